#pragma once
#include <QList>
#include <QPointer>
#include <QVector>

#include "answerrules.h"
#include "exercisepage.h"
#include "pageneeds.h"

class PrimaryDialogueReadingSrItem;
class QScrollArea;
class QVBoxLayout;

// A dialogue read aloud sentence by sentence. The whole part is shown at once as speech bubbles,
// one per turn of a speaker, alternating left and right; sentences still to come are grey, the
// one to read is black, read ones keep their word colours. Each event is one sentence: its media,
// then its steps; a reading is answered by cue 18 (pass) or 19/20 (failures), and the row is
// written when that cue ends. One failed reading may be repeated.
class PrimaryDialogueReadingSr : public ExercisePage
{
    Q_OBJECT
public:
    explicit PrimaryDialogueReadingSr(QWidget *parent = nullptr);
    // What the page needs of an event of `type`, and what it passes over (pageneeds.h).
    static PageNeeds pageNeeds(const QString &type);

    // The part's whole event list, once, before the first load: it builds the bubbles.
    void setChildEvents(const QVector<kivranevents> &events);
    void loadData(const kivranevents event, const int step) override;

    static constexpr int kLastStepDelayMs = 1000;
    static const AnswerRules::TwoStrikeRetry::Rule kRetryRule;

public slots:
    void slot_playOverThenNext(QString _invoker) override;
    void slot_playSystemFinish(QString _str) override;
    void slot_recordFinish(QString _jsonStr) override;
    void slot_childEventItemFinish() override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void setupUi();
    void groupDialogueTurns();
    void createDialogueItems();
    // The bubble that shows sentence n, or null when the part has no such sentence.
    PrimaryDialogueReadingSrItem *bubbleOf(int sentence) const;
    void scrollTo(PrimaryDialogueReadingSrItem *bubble);
    void applyScroll();
    void continueAfterCue();
    void playEventMedia();
    void playNextSentence();
    void operaterchildEvents(const kivranchildEventsItem &child);
    void startSR();
    QString blackSpan() const;

    QVBoxLayout *verticalLayout = nullptr;
    QScrollArea *scrollArea = nullptr;
    QWidget *scrollAreaWidgetContents = nullptr;
    QVBoxLayout *verticalLayout_2 = nullptr;
    QVBoxLayout *verticalLayout_Item = nullptr;

    QVector<kivranevents> m_dialogueEvents;
    QList<QList<kivranevents>> m_dialogueTurns;
    QList<PrimaryDialogueReadingSrItem *> m_itemList;
    // The turn of each sentence, in the order of the part.
    QVector<int> m_sentenceTurn;
    // The bubble of the sentence being read, kept at the top of the view.
    QPointer<PrimaryDialogueReadingSrItem> m_scrollBubble;
    QVector<kivranchildEventsItem> m_childEvents;
    int m_childIndex = 0;
    int m_currentStep = 0;
    QString m_answerText;
    QString m_resultHtml;
    AnswerRules::TwoStrikeRetry m_retry{kRetryRule};
    AnswerRules::TwoStrikeRetry::Verdict m_lastVerdict = AnswerRules::TwoStrikeRetry::Right;
};
