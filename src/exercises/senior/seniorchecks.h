#pragma once
#include <QString>
#include <QStringList>

#include "answerrules.h"
#include "courserecords.h"

// How the senior-high pages judge an answer, on top of the course layer's rules: the family's
// cues and hints, a spoken sentence coloured word by word, the fill-in blanks with their answer
// parts, and the reply segment chosen by the verdict.
namespace SeniorChecks {

constexpr int kRightCue = 18;
constexpr int kAgainCue = 19;
constexpr int kWrongCue = 20;
// The hint of the retry cue: its end starts the same attempt again.
extern const char *const kChooseAgain;
// A hint that only marks a cue as heard; its end changes nothing.
extern const char *const kSrAgain;

// A fresh count for one question: right 18, a first failure 19 with "chooseAgain", the second
// failure 20 with a row "0"/"0"; the count starts again after a right or settled answer.
AnswerRules::TwoStrikeRetry retryRule();

struct SpeechOutcome
{
    bool scored = false;
    bool right = false;
    // The sentence coloured by the word scores; empty when the result had no score.
    QString coloured;
    AnswerRules::TwoStrikeRetry::Outcome retry;
};
// Judges one engine result for `sentence`, worth `scores`, on the question's retry count. A result
// without a score counts as a failure but never writes a row, not even the settling one.
SpeechOutcome judgeSpeech(AnswerRules::TwoStrikeRetry &retry, const QString &json, const QString &sentence,
                          int scores);

// The blanks of a fill-in sentence and the answer parts they must take, in order.
class ChoiceCheck
{
public:
    static const QString kBlank; // "_____"

    // `sentence` shows each blank as the word "_____"; `answers` is the comma-separated answer.
    void start(const QString &sentence, const QString &answers);
    // Puts the picked word into the first blank and compares `answer` with the next answer part;
    // false (nothing changes) once every answer part is taken.
    bool pick(const QString &word, const QString &answer);
    bool complete() const { return m_picks >= m_answers.size(); }
    bool right() const { return m_right; }
    int picks() const { return m_picks; }
    // The sentence with the picks so far, in the pick colour.
    QString shown() const { return m_shown; }
    // The sentence with the picks in the verdict's colour.
    QString judged() const { return AnswerRules::recolourPicks(m_shown, m_right); }
    // Two answers are the same when they agree without their commas and white space (a tab or a
    // line break in the lesson's key is no more a part of its word than a blank is).
    static bool sameAnswer(const QString &a, const QString &b);
    // Whether `answers` (the key, or an option's answer) holds a word to judge a pick by: more than
    // commas and white space. The part check asks the page's own question by it.
    static bool holdsWord(const QString &answers);
    // Whether every pick of `options` is judged right against `answers`, whichever it is: no answer
    // part holds a word, nor any option an answer of its own.
    static bool rightWhateverPicked(const QString &answers, const kivranDataListItem_t &options);

private:
    QString m_shown;
    QStringList m_answers;
    int m_picks = 0;
    bool m_right = true;
};

// Whether the running part's study group already holds a row for the content: a sentence met
// again in the same part is answered for practice, not recorded twice. A content without an id
// (0) cannot be told apart and never counts as answered.
bool answeredInGroup(int contentId);

// An event has a reply when its "Yes" segment names a file.
bool hasReply(const kivranevents &event);
// The reply segment of a verdict.
kivranDataListItem reply(const kivranevents &event, bool right);

} // namespace SeniorChecks
