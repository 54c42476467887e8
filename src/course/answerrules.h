#pragma once
#include <QMap>
#include <QString>

#include "speechrecognitioninfo.h"

// How every exercise family records and judges an answer: the study row, the speech judge and
// the colours of a judged text.
namespace AnswerRules {

// A spoken answer is right from this overall score on.
constexpr int kPassMark = 60;

extern const char *const kRightColour; // "#17B6FE"
extern const char *const kWrongColour; // "#C50A0A"

// The seven keys of one study row, all as text, for the router's running part and group.
QMap<QString, QString> studyRow(bool right, const QString &contentId, int scores);
// Writes that row to the store.
void writeStudyRow(bool right, const QString &contentId, int scores);

// One engine result as the pages judge it. A text without "overall" (an empty result, an
// engine message) is not scored, and so not right.
struct SpeechVerdict
{
    bool scored = false;
    bool right = false;
    SpeechRecognitionInfo info;
};
SpeechVerdict judgeSpeech(const QString &json);

// One word (or a whole option shown as one) in the colour of its score, followed by a blank.
QString colourWord(const QString &word, int score);
// Every word of a scored result in the colour of its own score.
QString colourWords(const SpeechRecognitionResult &result);
// A whole sentence shown as right or wrong.
QString colourSentence(const QString &text, bool right);
// A read sentence: with one word score for each of its blank-separated parts, every part in the
// colour of its own score; otherwise the whole sentence in the colour of the overall score.
QString colourReadSentence(const QString &sentence, const SpeechRecognitionResult &result);

} // namespace AnswerRules
