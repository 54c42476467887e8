#pragma once
#include <QMap>
#include <QString>

#include "speechrecognitioninfo.h"

// How every exercise family records and judges an answer: the study row, the speech judge, the
// colours of a judged text, the retry, the trophies, the blanks of a fill-in sentence and the
// summary texts. A family looks here before it writes a rule of its own: a rule that two families
// share lives here once, with its variants as parameters.
namespace AnswerRules {

// A spoken answer is right from this overall score on.
constexpr int kPassMark = 60;

// A game of things to pick or to match with their words is played from this many things on; one
// of fewer is passed over, with no sound and no row: there is too little to choose among.
constexpr int kFewestGameThings = 3;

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
// One engine result of a recognition (mode 1: which of several texts was said): a text with
// "conf" and "rec" is scored, and right from the pass mark of its confidence on; anything else
// is no score, and so not right.
SpeechVerdict judgeRecognition(const QString &json);

// One word (or a whole option shown as one) in the colour of its score, followed by a blank.
QString colourWord(const QString &word, int score);
// Every word of a scored result in the colour of its own score.
QString colourWords(const SpeechRecognitionResult &result);
// A whole sentence shown as right or wrong.
QString colourSentence(const QString &text, bool right);
// A read sentence: with one word score for each of its blank-separated parts, every part in the
// colour of its own score; otherwise the whole sentence in the colour of the overall score.
QString colourReadSentence(const QString &sentence, const SpeechRecognitionResult &result);

// Words of a judged sentence coloured by position, without the whole-sentence fallback: the text
// split at single blanks (empty pieces count), piece i in the colour of the i-th word score, and
// a piece past the last score red.
QString colourWordsByPosition(const QString &text, const SpeechRecognitionResult &result);

// A sentence of a dialogue still to be read: grey while its turn has not come, black while it is
// the one to read. Each is the span the page looks for when it recolours that sentence, and the
// bubble shows its text with blanks simplified, so the span simplifies them too: a doubled blank
// in a part file must not leave a sentence that can never be found again.
QString dialogueSentence(const QString &sentence, bool current);

// Trophies a passed spoken answer lights: 0 below the pass mark, 1 up to 70, 2 from 71 to 79,
// 3 from 80.
int trophies(int score);

// "A" to "F" for the first six options shown (n from 0), then no letter.
QString optionLetter(int n);

// The accuracy panel of a series: "正确率为 right/total".
QString accuracyText(int right, int total);
// The share form of the cloze pages: "正确率为 67%" for a share from 0 to 1.
QString accuracyShareText(double share);
// The right rows of the running part's study group, from every page of the part.
int groupRightCount();

// Blanks of a fill-in sentence. A piece of the text (split at single blanks) is a blank when it is
// exactly the blank once the punctuation and signs around it are set aside: "_." ends a sentence,
// "(_)" and "“_”" are written against their brackets and quotes, "$_" against its currency, and
// each is still a blank, or the sentence could never be completed. The marks stay in their place
// around the word that fills it.
struct BlankPiece
{
    bool blank = false;
    QString before; // the marks before the blank
    QString after;  // the marks after it
};
BlankPiece blankPiece(const QString &piece, const QString &blank);
// Whether any piece of the text is still a blank.
bool hasBlank(const QString &text, const QString &blank);
// A pick goes into the first blank, wrapped in the pick colour; every piece is then followed by
// one blank. Once the attempt is judged, the picks take the verdict's colour.
extern const char *const kPickColour;     // "#fead00"
QString fillFirstBlank(const QString &text, const QString &blank, const QString &word);
QString pickedWord(const QString &word);  // <span style='color:#fead00'>word</span>
QString recolourPicks(QString text, bool right);

// A sentence as it is compared with the answer it should match: its words in order, one blank
// apart, with every mark that blankPiece knows (any script's punctuation and signs: "？", "！",
// "：", quotes, brackets, dashes) read as a break between words, as a blank is. The learner places
// words without marks, the sentence's end comes from the lesson, and an answer is written with its
// marks, sometimes against the next word ("Yes,I", "me—the"). An apostrophe parts a word too, so
// that "it's" is still not "its"; case is left to the caller.
QString comparableSentence(const QString &sentence);

// The part's background picture on a page's "widgetBg", as the style sheet says it
// ("QWidget#widgetBg{border-image: url(...);}"); empty when the part names none.
QString partBackgroundStyle(const QString &sheet = QStringLiteral("QWidget#widgetBg{border-image: url(%1);}"));

// How one judged attempt is answered when a question allows one retry: right, try again, or
// settled wrong at the second failure in a row. The cues and hints belong to the family; so does
// whether a settled wrong answer writes a row and whether it starts the count again.
class TwoStrikeRetry
{
public:
    struct Cue
    {
        int number;
        QString hint;
    };
    struct Rule
    {
        Cue right;
        Cue again;
        Cue settled;
        bool rowOnSettledWrong = true;
        // A settled wrong answer starts the count again; otherwise only a right one does, and the
        // next question's first failure settles it at once.
        bool resetOnSettledWrong = true;
        // A right answer starts the count again; otherwise the count runs until reset(), and a
        // question (an event, say) allows one retry in all, whatever was right in between.
        bool resetOnRight = true;
    };
    enum Verdict { Right, TryAgain, SettledWrong };
    struct Outcome
    {
        Verdict verdict;
        Cue cue;
        bool writesRow;
        // The row's scores: the question's own for a right answer, else 0.
        int rowScores;
    };

    explicit TwoStrikeRetry(const Rule &rule) : m_rule(rule) {}
    Outcome judge(bool right, int scores) { return judge(right, scores, m_rule); }
    // The same count under another rule: a question answered two ways (a click or a spoken
    // answer) has one retry in all, each way with its own cues.
    Outcome judge(bool right, int scores, const Rule &rule);
    int failures() const { return m_failures; }
    void reset() { m_failures = 0; }

private:
    Rule m_rule;
    int m_failures = 0;
};

} // namespace AnswerRules
