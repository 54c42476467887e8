#pragma once
#include <QMap>
#include <QPoint>
#include <QVector>

#include "newmiddlepage.h"
#include "pageneeds.h"

class CardDrag;

class MyLabel;
class QLabel;
class QHBoxLayout;
class QScrollArea;
class QVBoxLayout;

// Words and chunks sorted into up to three category columns: the words come one at a time on a
// card, the learner drags a copy of the card over a column, and every settled word is listed in
// the column it was dropped into, black when right and red when settled wrong.
class NewMiddleCommonClassification : public NewMiddlePage
{
    Q_OBJECT
public:
    // What the page needs of an event of `type`, and what it passes over (pageneeds.h).
    static PageNeeds pageNeeds(const QString &type);
    enum ROW_NUM { Left = 0, Middle = 1, Right = 2 };

    explicit NewMiddleCommonClassification(QWidget *parent = nullptr);

    void setKivranEvents(const QVector<kivranevents> &events);
    void loadData(const kivranevents _event, const int _step) override;

protected:
    void resizeEvent(QResizeEvent *event) override;

public slots:
    void slot_playSystemFinish(QString _str) override;
    void slot_playOverThenNext(QString _invoker) override;
    void updateStyle();

private:
    void setupUi();
    void operaterMedia(QString _mediaType, QString _mediaFile, QString _timeRange) override;
    void playWord();
    void operaterSelectEvent(bool);
    void afterFeedback();
    void setLabelStyle(QLabel *dragged);
    // The column the card lies over most (Left, Middle, Right), -1 for none.
    int columnUnder(QLabel *dragged) const;
    void dropItem();
    void kivraneventItemFinish(const QString &categoryId, ROW_NUM row, bool right);
    void showItems();
    void textLabelAdjustSize();
    QWidget *column(int k) const;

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
    int m_selectCategoryId = 0;
    QString m_type;
    QString m_leftCategoryId;
    QString m_middleCategoryId;
    QString m_rightCategoryId;
    QMap<int, bool> m_leftMap;
    QMap<int, bool> m_middleMap;
    QMap<int, bool> m_rightMap;
    QList<QLabel *> m_placedLabels;
    MyLabel *m_dragLabel = nullptr;
    CardDrag *m_cardDrag = nullptr;
    bool m_isPlaying = false;
    AnswerRules::TwoStrikeRetry m_retry{kRetryRule};
};
