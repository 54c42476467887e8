#pragma once
#include <QList>
#include <QPointer>
#include <QStringList>

#include "juniorpage.h"
#include "juniorpassage.h"
#include "pageneeds.h"

class MultipleChoiceQuestionsItem;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QVBoxLayout;

// One question with lettered options of which one or several are right: the learner clicks as
// many tiles as there are right options, and the answer is right when every clicked one is. A
// part that opens with a passage lets the learner switch between question and passage.
class MmultipleChoiceQuestions : public JuniorPage
{
    Q_OBJECT
public:
    explicit MmultipleChoiceQuestions(QWidget *parent = nullptr);
    // What the page needs of an event of `type`, and what it passes over (pageneeds.h).
    static PageNeeds pageNeeds(const QString &type);

    void loadData(const kivranevents _event, const int _step) override;
    void setKivranEvents(const QVector<kivranevents> &_events, int _mode);

    // Tiles in the order shown.
    QList<MultipleChoiceQuestionsItem *> items() const;

public slots:
    void slot_playOverThenNext(QString _str) override;
    void slot_selectFinishWithItemInfo(QString _answerStr, MultipleChoiceQuestionsItem *_questionsItem);
    void updateItems();
    void slot_playSystemFinish(QString _str) override;
    void on_pushButtonText_clicked();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void setupUi();
    void fitTiles();

    QVBoxLayout *verticalLayout = nullptr;
    QHBoxLayout *horizontalLayout = nullptr;
    QPushButton *pushButtonText = nullptr;
    QWidget *widgetBack = nullptr;
    QVBoxLayout *verticalLayout_2 = nullptr;
    QLabel *questionLable = nullptr;
    QWidget *widgetItems = nullptr;
    QGridLayout *gridLayout = nullptr;
    QWidget *widget_reading = nullptr;
    QVBoxLayout *verticalLayout_3 = nullptr;
    JuniorPassage m_passage;

    bool m_answerFlag = false;
    QStringList m_chooseAnswers;
    QStringList m_rightAnswers;
    QList<QPointer<MultipleChoiceQuestionsItem>> m_chooseItems;
    QList<QPointer<MultipleChoiceQuestionsItem>> m_itemWidgets;
    QVector<kivranDataListItem> m_randomItems;
    bool m_isShowText = false;
    int m_contentId = 0;
    // Set once the clicks of a try are checked; the try then takes no more clicks.
    bool m_trySettled = false;
    AnswerRules::TwoStrikeRetry m_retry{retryRule(kSecondCues, QStringLiteral("end"), QStringLiteral("again"),
                                                  QStringLiteral("end"))};
};
