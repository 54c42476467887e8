#include "answerrules.h"

#include <QStringList>

#include "sqlutlity.h"
#include "zoroutermanager.h"

namespace AnswerRules {

const char *const kRightColour = "#17B6FE";
const char *const kWrongColour = "#C50A0A";

QMap<QString, QString> studyRow(bool right, const QString &contentId, int scores)
{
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
    if (!json.contains(QLatin1String("overall")))
        return verdict;
    verdict.scored = true;
    fromJson(json, verdict.info);
    verdict.right = verdict.info.result.overall >= kPassMark;
    return verdict;
}

QString colourWord(const QString &word, int score)
{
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

} // namespace AnswerRules
