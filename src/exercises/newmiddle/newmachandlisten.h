#pragma once
#include <QPoint>
#include <QVector>

#include "newmiddlepage.h"
#include "pageneeds.h"

class CardDrag;

class MyLabel;
class QHBoxLayout;
class QLabel;
class QScrollArea;
class QVBoxLayout;

// The part's second-level categories as rows, each with an empty target cell; the words come one
// at a time on a card and the learner drags a copy of the card onto the cell of the word's row.
// A right word stays in its cell; when every word is settled the part ends.
class NewMachAndListen : public NewMiddlePage
{
    Q_OBJECT
public:
    explicit NewMachAndListen(QWidget *parent = nullptr);
    // What the page needs of an event of `type`, and what it passes over (pageneeds.h).
    static PageNeeds pageNeeds(const QString &type);

    void setKivranEvents(const QVector<kivranevents> &events);
    void showItems();
    void dropItem(QLabel *dragged);

protected:
    void resizeEvent(QResizeEvent *event) override;

public slots:
    void slot_playSystemFinish(QString _str) override;
    void slot_playOverThenNext(QString _invoker) override;
    void slot_clickWidgetItem(MyLabel *editItem);
    void updateStyle();
    void updatekivranevent();
    void chooseWidgetHover(MyLabel *_edit);

private:
    void setupUi();
    void playWord();
    void afterFeedback();
    // The target of the row whose cell the card lies over most, or none.
    MyLabel *cellUnder(QLabel *dragged) const;
    QString currentText() const;

    QVBoxLayout *verticalLayout_2 = nullptr;
    QWidget *widget_back = nullptr;
    QVBoxLayout *verticalLayout = nullptr;
    QHBoxLayout *horizontalLayout = nullptr;
    QWidget *widgetLeft = nullptr;
    QWidget *widgetMidle = nullptr;
    QWidget *widgetRight = nullptr;
    QLabel *labelLeft = nullptr;
    QLabel *labelMidle = nullptr;
    QLabel *labelRight = nullptr;
    QScrollArea *scrollAreaLeft = nullptr;
    QScrollArea *scrollAreaMidle = nullptr;
    QScrollArea *scrollAreaRight = nullptr;
    QVBoxLayout *verticalLayoutLeft = nullptr;
    QVBoxLayout *verticalLayoutMIdle = nullptr;
    QVBoxLayout *verticalLayoutRight = nullptr;
    QLabel *labelText = nullptr;

    QVector<kivranevents> m_kivranevents;
    int m_currentIndex = 0;
    QVector<kivranCategoryItem> m_categoryFirsts;
    QVector<kivranCategoryItem> m_categorySeconds;
    QList<MyLabel *> m_targetLabels;
    QList<QWidget *> m_rescaled;
    MyLabel *m_dragLabel = nullptr;
    CardDrag *m_cardDrag = nullptr;
    // The word on the card is settled; the next one comes after its cue and feedback.
    bool m_settled = false;
    AnswerRules::TwoStrikeRetry m_retry{kRetryRule};
};
