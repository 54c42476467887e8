#pragma once
#include <QList>
#include <QVector>

#include "answerrules.h"
#include "exercisepage.h"
#include "pageneeds.h"

class PrimaryVocabularyQuizSentenceItem;
class QHBoxLayout;
class QVBoxLayout;

// A sentence is heard, and the pupil picks the option (a picture or a word) that matches it, or
// says the right option aloud when a step asks for it. Picks and readings share one retry: the
// first answer decided ends the question with its cue, one row and the next question 500 ms
// after that cue.
class PrimaryVocabularyQuizSentence : public ExercisePage
{
    Q_OBJECT
public:
    explicit PrimaryVocabularyQuizSentence(QWidget *parent = nullptr);
    // What the page needs of an event of `type`, and what it passes over (pageneeds.h).
    static PageNeeds pageNeeds(const QString &type);

    void loadData(const kivranevents event, const int step) override;

    static constexpr int kNextDelayMs = 500;
    static const AnswerRules::TwoStrikeRetry::Rule kRetryRule;

signals:
    void signal_resetChoose();

public slots:
    void slot_playOverThenNext(QString _invoker) override;
    void slot_playSystemFinish(QString _str) override;
    void slot_recordFinish(QString _jsonStr) override;
    void slot_childEventItemFinish() override;
    void slot_searchItem(bool _isCorrect, int _num);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void setupUi();
    void playEventMedia();
    void operaterchildEvents(const kivranchildEventsItem &child);
    void startSR();
    // A decided or retried answer: its cue, and the row when the answer settles the question.
    void answer(bool right, const QString &retryHint);
    void fitCards();

    QVBoxLayout *verticalLayout = nullptr;
    QHBoxLayout *horizontalLayout = nullptr;
    QWidget *widgetBg = nullptr;
    QHBoxLayout *horizontalLayout_bg = nullptr;

    QVector<kivranchildEventsItem> m_childEvents;
    QList<PrimaryVocabularyQuizSentenceItem *> m_itemList;
    QString m_answerText;
    int m_answerId = 0;
    int m_childIndex = 0;
    AnswerRules::TwoStrikeRetry m_retry{kRetryRule};
    // A pick may come while the sentence or a recording step still plays. A decided question runs
    // no further steps (its "yes" cue moves on); while a retry cue plays, the steps wait for its
    // end, because a recording's start cue would cut it off and with it the reopening of the
    // answers.
    bool m_decided = false;
    bool m_cuePlaying = false;
    bool m_stepsWaiting = false;
};
