#pragma once
#include <QVector>
#include <map>

#include "newmiddlepage.h"
#include "pageneeds.h"

class MyLabel;
class MyLineEdit;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QScrollArea;
class QTimer;
class QVBoxLayout;

// A table of blanks, one row per second-level category and one blank per first-level category;
// below it every word of the part as a clickable option. The learner focuses a blank, then clicks
// an option; when as many blanks are settled as there are words, the part ends.
class NewSelfVocabularyLearning : public NewMiddlePage
{
    Q_OBJECT
public:
    explicit NewSelfVocabularyLearning(QWidget *parent = nullptr);
    // What the page needs of an event of `type`, and what it passes over (pageneeds.h).
    static PageNeeds pageNeeds(const QString &type);
    ~NewSelfVocabularyLearning() override;

    void setKivranEvents(const QVector<kivranevents> &events);
    void loadData(const kivranevents _event, const int _step) override;
    void showItems();
    QString findEventText(const QString &firstId, const QString &secondId) const;
    MyLabel *findOptionLabel(const QString &firstId, const QString &secondId) const;
    // Columns of the option grid for n words: half of them, and at least one.
    static int optionColumns(int words);

public slots:
    void slot_playSystemFinish(QString _str) override;
    void slot_playOverThenNext(QString _invoker) override;
    void slot_focusInEvent(MyLineEdit *_edit);
    void slot_focusOutEvent(MyLineEdit *_edit);
    void slot_clickWidgetItem(MyLabel *_label);
    void updateStyle();
    void setBackGroundIamge();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void setupUi();
    void fillAndCloseBlank(MyLineEdit *blank, MyLabel *option);

    QGridLayout *gridLayout = nullptr;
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
    QWidget *widgetBottom = nullptr;
    QWidget *widget_options = nullptr;
    QGridLayout *gridLayout_label = nullptr;

    QVector<kivranevents> m_kivranevents;
    QVector<kivranCategoryItem> m_categoryFirsts;
    QVector<kivranCategoryItem> m_categorySeconds;
    MyLineEdit *m_currentEdit = nullptr;
    int m_currentIndex = 0;
    int m_answeredNum = 0;
    QList<MyLabel *> m_optionLabels;
    QList<MyLineEdit *> m_blanks;
    QList<MyLineEdit *> m_settledBlanks;
    std::map<MyLineEdit *, AnswerRules::TwoStrikeRetry> m_retries;
    QTimer *m_hideTimer = nullptr;
};
