#pragma once
#include <QList>

#include "juniorpage.h"
#include "pageneeds.h"

class QGridLayout;
class QHBoxLayout;
class QLabel;
class QVBoxLayout;

// The words of a sentence as tiles under a row of blanks: the learner reads the sentence aloud,
// and its words turn blue or red by their scores, with one retry; the model sentence plays after
// the answer is settled. The cues follow the school type. In the mastery test one reading settles
// the question without a cue.
class MReadAndSpeakSentenceFormationSrWidget : public JuniorPage
{
    Q_OBJECT
public:
    explicit MReadAndSpeakSentenceFormationSrWidget(QWidget *parent = nullptr);
    // What the page needs of an event of `type`, and what it passes over (pageneeds.h).
    static PageNeeds pageNeeds(const QString &type);

    void loadData(const kivranevents event, const int step) override;

public slots:
    void slot_playerFinished();
    void slot_showSR();
    void slot_finishedSR(QString jsonStr);
    void slot_playSystemFinished(QString _str);
    void slot_playSystemMedia(int _index, QString _flag) { playSystemMedia(_index, _flag); }

    void slot_playOverThenNext(QString) override { slot_playerFinished(); }
    void slot_recordFinish(QString _jsonStr) override { slot_finishedSR(_jsonStr); }
    void slot_playSystemFinish(QString _str) override { slot_playSystemFinished(_str); }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void setupUi();
    void showItems();
    QString colouredSentence(const SpeechRecognitionResult &result) const;
    const Cues &cues() const;
    // After the model sentence: the second reading after a first failure, else the next event.
    void continueAfterModel();

    QHBoxLayout *horizontalLayout = nullptr;
    QVBoxLayout *verticalLayout = nullptr;
    QLabel *label = nullptr;
    QWidget *widget_vertical = nullptr;
    QVBoxLayout *verticalLayout_items = nullptr;
    QWidget *widget_grid = nullptr;
    QGridLayout *gridLayout = nullptr;

    QList<kivranDataListItem> m_selectedItems;
    kivranevents &m_currentEventInfo = m_operateDataInfo;
    int m_contentId = 0;
    // The introduction and the model sentence both play with the empty invoker.
    bool m_introPlaying = false;
    // One retry per event; each reading is judged with the cues of the school type (cues()).
    AnswerRules::TwoStrikeRetry m_retry{retryRule(kFirstCues, QString(), QString(), QString())};
    AnswerRules::TwoStrikeRetry::Verdict m_lastVerdict = AnswerRules::TwoStrikeRetry::Right;
};
