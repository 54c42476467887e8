/*
 * Judges learners' answers and turns the verdicts into study-data rows, coloured rich text and
 * trophy counts for the course pages. Speech results arrive as JSON and are measured against
 * kPassMark, which also decides word colours and trophies. The fill-in-the-blank helpers split
 * text on single spaces and find a blank by stripping punctuation and signs from each piece's
 * ends. Rows take group, part and lesson from the router's current state, so they describe
 * whatever part is open when they are written. TwoStrikeRetry keeps a failure count between calls,
 * which allows one retry before an answer is settled as wrong.
 */
#include "answerrules.h"

#include <QStringList>
#include <algorithm>

#include "sqlutlity.h"
#include "stylesheetutil.h"
#include "zoroutermanager.h"

namespace AnswerRules {

// Shared by word, sentence and pick colouring, so changing one recolours every judged display.
const char *const kRightColour = "#17B6FE";
const char *const kWrongColour = "#C50A0A";

QMap<QString, QString> studyRow(bool right, const QString &contentId, int scores)
{
    // Group, part and lesson come from the router at call time, not from the caller.
    ZoRouterManager *router = ZoRouterManager::instance();
    const kivrangetClassInfo part = router->getClassInfo();
    QMap<QString, QString> row;
    row.insert(QStringLiteral("group_id"), QString::number(router->getGroupId()));
    row.insert(QStringLiteral("timestamp"), SqlUtlity::getTimestamp());
    row.insert(QStringLiteral("part_id"), QString::number(part.part_id));
    row.insert(QStringLiteral("lesson_id"), QString::number(part.lesson_id));
    row.insert(QStringLiteral("iscorrect"), right ? QStringLiteral("1") : QStringLiteral("0"));
    row.insert(QStringLiteral("content_id"), contentId);
    row.insert(QStringLiteral("scores"), QString::number(scores));
    return row;
}

void writeStudyRow(bool right, const QString &contentId, int scores)
{
    SqlUtlity::instance()->insertStudydata(studyRow(right, contentId, scores));
}

SpeechVerdict judgeSpeech(const QString &json)
{
    SpeechVerdict verdict;
    // A reply without an "overall" score is returned as constructed, with scored left unset, so
    // callers can tell an unscored reply from a wrong answer.
    if (!json.contains(QLatin1String("overall")))
        return verdict;
    verdict.scored = true;
    fromJson(json, verdict.info);
    verdict.right = verdict.info.result.overall >= kPassMark;
    return verdict;
}

SpeechVerdict judgeRecognition(const QString &json)
{
    SpeechVerdict verdict;
    // Both keys must appear; the verdict rests on the confidence value rather than on the overall
    // score.
    if (!json.contains(QLatin1String("conf")) || !json.contains(QLatin1String("rec")))
        return verdict;
    verdict.scored = true;
    fromJson(json, verdict.info);
    verdict.right = verdict.info.result.conf >= kPassMark;
    return verdict;
}

QString colourWord(const QString &word, int score)
{
    // The trailing space inside the tag lets coloured words be concatenated without separators.
    return QStringLiteral("<font color=\"%1\">%2 </font>")
        .arg(QLatin1String(score < kPassMark ? kWrongColour : kRightColour), word);
}

QString colourWords(const SpeechRecognitionResult &result)
{
    QString text;
    for (const SpeechRecognitionWord &w : result.details)
        text += colourWord(w.word, w.score);
    return text;
}

QString colourSentence(const QString &text, bool right)
{
    return QStringLiteral("<font color=\"%1\">%2</font>")
        .arg(QLatin1String(right ? kRightColour : kWrongColour), text);
}

QString colourReadSentence(const QString &sentence, const SpeechRecognitionResult &result)
{
    const QStringList parts = sentence.split(QLatin1Char(' '));
    if (parts.size() != result.details.size())
        return colourSentence(sentence, result.overall >= kPassMark);
    QString text;
    for (int i = 0; i < parts.size(); ++i)
        text += colourWord(parts.at(i), result.details.at(i).score);
    return text;
}

QString colourWordsByPosition(const QString &text, const SpeechRecognitionResult &result)
{
    const QStringList parts = text.split(QLatin1Char(' '));
    QString coloured;
    for (int i = 0; i < parts.size(); ++i)
        coloured += colourWord(parts.at(i), i < result.details.size() ? result.details.at(i).score : 0);
    return coloured;
}

QString dialogueSentence(const QString &sentence, bool current)
{
    return QStringLiteral("<font color=\"%1\">%2 </font>")
        .arg(current ? QStringLiteral("#000000") : QStringLiteral("#999999"), sentence.simplified());
}

int trophies(int score)
{
    // Assuming the score reaches the pass mark, 70 earns one trophy, 75 earns two and 80 earns
    // three.
    if (score < kPassMark)
        return 0;
    if (score <= 70)
        return 1;
    if (score < 80)
        return 2;
    return 3;
}

QString optionLetter(int n)
{
    // 0 to 5 map to A to F; anything else gives an empty string.
    return (n >= 0 && n < 6) ? QString(QChar('A' + n)) : QString();
}

QString accuracyText(int right, int total)
{
    return QString::fromUtf8("正确率为 %1/%2").arg(right).arg(total);
}

QString accuracyShareText(double share)
{
    // A share of 0.756 prints as "76", giving "正确率为 76%".
    return QString::fromUtf8("正确率为 ") + QString::number(share * 100.0, 'f', 0) + QLatin1Char('%');
}

int groupRightCount()
{
    return SqlUtlity::instance()->selectGroupCorrectCount(ZoRouterManager::instance()->getGroupId());
}

const char *const kPickColour = "#fead00";

namespace {

// What may be written against a blank without making it part of a word: any script's punctuation
// ("_.", "（_）", "《_》", "_—") and signs ("$_"), known by their class rather than by a list that
// would miss those of lessons made elsewhere. A connector such as "_" itself belongs to the blank.
bool isMark(QChar c)
{
    // Spaces also count as marks, which comparableSentence relies on.
    return !c.isLetterOrNumber() && c.category() != QChar::Punctuation_Connector;
}

} // namespace

BlankPiece blankPiece(const QString &piece, const QString &blank)
{
    int from = 0;
    int to = piece.size();
    // With blank "___", the piece "（___）" trims to the core "___", giving before "（" and after
    // "）". A piece made only of marks trims to nothing and never matches.
    while (from < to && isMark(piece.at(from)))
        ++from;
    while (to > from && isMark(piece.at(to - 1)))
        --to;
    BlankPiece out;
    // An empty blank never matches, so text without a blank marker has no blanks.
    if (!blank.isEmpty() && piece.midRef(from, to - from) == blank) {
        out.blank = true;
        out.before = piece.left(from);
        out.after = piece.mid(to);
    }
    return out;
}

bool hasBlank(const QString &text, const QString &blank)
{
    const QStringList parts = text.split(QLatin1Char(' '));
    return std::any_of(parts.begin(), parts.end(), [&](const QString &p) { return blankPiece(p, blank).blank; });
}

QString comparableSentence(const QString &sentence)
{
    QString words = sentence;
    // "Hello, world!" becomes "Hello world", because marks turn into spaces and simplified()
    // collapses them.
    for (QChar &c : words)
        if (isMark(c))
            c = QLatin1Char(' ');
    return words.simplified();
}

QString fillFirstBlank(const QString &text, const QString &blank, const QString &word)
{
    QStringList parts = text.split(QLatin1Char(' '));
    // Only the first blank is filled; later blanks stay as they are.
    for (QString &part : parts) {
        const BlankPiece piece = blankPiece(part, blank);
        if (piece.blank) {
            part = piece.before + word + piece.after;
            break;
        }
    }
    QString filled;
    for (const QString &part : parts)
        filled += part + QLatin1Char(' ');
    return filled;
}

QString pickedWord(const QString &word)
{
    return QStringLiteral("<span style='color:%1'>%2</span>").arg(QLatin1String(kPickColour), word);
}

QString recolourPicks(QString text, bool right)
{
    // The judged picks name their colour in lower case, as the picks themselves do.
    return text.replace(QLatin1String(kPickColour), QString::fromLatin1(right ? kRightColour : kWrongColour).toLower());
}

QString partBackgroundStyle(const QString &sheet)
{
    ZoRouterManager *router = ZoRouterManager::instance();
    const QString background = router->getClassInfo().background_file_url;
    if (background.isEmpty())
        return QString();
    // The sheet must hold a %1 placeholder for the resource URL; a part without a background gets
    // an empty style.
    return sheet.arg(StyleSheetUtil::urlArgument(router->getResourceFilePath(background)));
}

// m_failures persists across calls. If resetOnRight is false, an earlier miss still counts, so the
// next wrong answer settles at once. If resetOnSettledWrong is false, every later wrong answer
// also settles. A first miss yields TryAgain with no row and zero score.
TwoStrikeRetry::Outcome TwoStrikeRetry::judge(bool right, int scores, const Rule &rule)
{
    if (right) {
        if (rule.resetOnRight)
            m_failures = 0;
        return {Right, rule.right, true, scores};
    }
    ++m_failures;
    if (m_failures < 2)
        return {TryAgain, rule.again, false, 0};
    if (rule.resetOnSettledWrong)
        m_failures = 0;
    return {SettledWrong, rule.settled, rule.rowOnSettledWrong, 0};
}

} // namespace AnswerRules
