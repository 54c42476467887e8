/*
 * Builds the senior-high pages' judging on top of AnswerRules. A speech result first becomes a
 * verdict, then a step of the caller's retry count, then a sentence coloured by word scores.
 * ChoiceCheck holds a fill-in sentence and its comma-separated answer parts. Each pick fills the
 * next blank and is compared with the part of the same index. Outside the class, the module checks
 * the running group's stored study rows for a content id and picks the Yes or No segment of an
 * event by verdict.
 */
#include "seniorchecks.h"

#include <algorithm>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "sqlutlity.h"
#include "zoroutermanager.h"

namespace SeniorChecks {

const char *const kChooseAgain = "chooseAgain";
const char *const kSrAgain = "srAgain";
const QString ChoiceCheck::kBlank = QStringLiteral("_____");

AnswerRules::TwoStrikeRetry retryRule()
{
    // Returned by value, so each call gives a count of its own, starting from nothing.
    return AnswerRules::TwoStrikeRetry({{kRightCue, QString()},
                                        {kAgainCue, QLatin1String(kChooseAgain)},
                                        {kWrongCue, QString()},
                                        true,
                                        true});
}

SpeechOutcome judgeSpeech(AnswerRules::TwoStrikeRetry &retry, const QString &json, const QString &sentence,
                          int scores)
{
    SpeechOutcome out;
    const AnswerRules::SpeechVerdict verdict = AnswerRules::judgeSpeech(json);
    out.scored = verdict.scored;
    out.right = verdict.right;
    // The count is stepped before the scored test, so an unscored result still uses up an attempt
    // of the question.
    out.retry = retry.judge(verdict.right, scores);
    if (!verdict.scored) {
        out.retry.writesRow = false;
        return out;
    }
    out.coloured = AnswerRules::colourWordsByPosition(sentence, verdict.info.result);
    return out;
}

void ChoiceCheck::start(const QString &sentence, const QString &answers)
{
    m_shown = sentence;
    // With the default split, "a,b" gives two parts and an empty text gives one empty part, so an
    // empty key is complete after a single pick.
    m_answers = answers.split(QLatin1Char(','));
    m_picks = 0;
    m_right = true;
}

bool ChoiceCheck::pick(const QString &word, const QString &answer)
{
    if (complete())
        return false;
    m_shown = AnswerRules::fillFirstBlank(m_shown, kBlank, AnswerRules::pickedWord(word));
    // A single wrong pick makes the whole check wrong, and later right picks never set it back;
    // complete() has already kept m_picks inside m_answers.
    if (!sameAnswer(answer, m_answers.at(m_picks)))
        m_right = false;
    ++m_picks;
    return true;
}

namespace {
// An answer as it is compared: its commas and white space taken out.
QString bare(const QString &answer)
{
    QString out;
    out.reserve(answer.size());
    // Example: " a, b\t" becomes "ab", so "a,b" and "a b" compare equal.
    for (const QChar c : answer)
        if (c != QLatin1Char(',') && !c.isSpace())
            out += c;
    return out;
}
} // namespace

bool ChoiceCheck::sameAnswer(const QString &a, const QString &b)
{
    return bare(a) == bare(b);
}

bool ChoiceCheck::holdsWord(const QString &answers)
{
    return !bare(answers).isEmpty();
}

bool ChoiceCheck::rightWhateverPicked(const QString &answers, const kivranDataListItem_t &options)
{
    return !holdsWord(answers) && std::none_of(options.begin(), options.end(), [](const kivranDataListItem &option) {
        return holdsWord(option.answer);
    });
}

bool answeredInGroup(int contentId)
{
    if (contentId == 0)
        return false;
    const int group = ZoRouterManager::instance()->getGroupId();
    // A text that is not a JSON array gives an empty array, so nothing counts as answered.
    const QJsonArray rows = QJsonDocument::fromJson(SqlUtlity::instance()->selectStudydata(group).toUtf8()).array();
    for (const QJsonValue &row : rows) {
        // Read through QVariant, so both a number 5 and a string "5" match content id 5.
        if (row.toObject().value(QStringLiteral("content_id")).toVariant().toInt() == contentId)
            return true;
    }
    return false;
}

bool hasReply(const kivranevents &event)
{
    // Only the Yes segment is looked at; the No segment is assumed present alongside it.
    return !event.selectEvents.Yes.media_filename.isEmpty();
}

kivranDataListItem reply(const kivranevents &event, bool right)
{
    return right ? event.selectEvents.Yes : event.selectEvents.No;
}

} // namespace SeniorChecks
