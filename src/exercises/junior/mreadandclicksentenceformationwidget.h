#pragma once
#include <QList>

#include "juniorpage.h"
#include "pageneeds.h"

class QGridLayout;
class QHBoxLayout;
class QLabel;
class QScrollArea;
class QVBoxLayout;

// The words of a sentence as tiles: each click places a word or takes it back, and the placed
// sentence is judged against the answer without regard to case, punctuation or extra blanks,
// with one retry. The model sentence plays after the answer is settled.
class MReadAndClickSentenceFormationWidget : public JuniorPage
{
    Q_OBJECT
public:
    explicit MReadAndClickSentenceFormationWidget(QWidget *parent = nullptr);
    // What the page needs of an event of `type`, and what it passes over (pageneeds.h).
    static PageNeeds pageNeeds(const QString &type);

    void loadData(const kivranevents event, const int step) override;

public slots:
    void slot_didSeletcItem(kivranDataListItem itemInfo);
    void slot_playerFinished();
    void slot_playSystemFinished(QString _str);

    void slot_playOverThenNext(QString) override { slot_playerFinished(); }
    void slot_playSystemFinish(QString _str) override { slot_playSystemFinished(_str); }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void setupUi();
    void showItems();
    void judge(const QString &sentence);
    void beginLearnersTurn();
    void playModel();

    QVBoxLayout *verticalLayout_2 = nullptr;
    QVBoxLayout *verticalLayout = nullptr;
    QLabel *label = nullptr;
    QWidget *gridWidget = nullptr;
    QHBoxLayout *horizontalLayout_2 = nullptr;
    QLabel *labelPic2 = nullptr;
    QWidget *widgetItems = nullptr;
    QGridLayout *gridLayout = nullptr;
    QScrollArea *scrollArea = nullptr;
    QWidget *scrollAreaWidgetContents = nullptr;
    QVBoxLayout *verticalLayout_3 = nullptr;
    QWidget *widget = nullptr;
    QHBoxLayout *horizontalLayout = nullptr;
    QLabel *labelPic = nullptr;
    QWidget *widgetVertical = nullptr;
    QVBoxLayout *verticalLayout_items = nullptr;

    QList<kivranDataListItem> m_selectedItems;
    // The event shown, its items renumbered and shuffled.
    kivranevents &m_currentEventInfo = m_operateDataInfo;
    // The event's sounds have been heard: the learner places the words.
    bool m_learnersTurn = false;
    int m_contentId = 0;
    AnswerRules::TwoStrikeRetry m_retry{retryRule(kSecondCues, QStringLiteral("playNext"), QStringLiteral("playAgain"),
                                                  QStringLiteral("playNext"))};
    // What the last sentence placed came to (Right before any).
    AnswerRules::TwoStrikeRetry::Verdict m_lastVerdict = AnswerRules::TwoStrikeRetry::Right;
};
