#pragma once
#include <QString>
#include <QVector>
#include <functional>

#include "kivrangetclassinfo.h"
#include "refusal.h"

// Whether a part file that reads as JSON is one the player can show. The record readers make a
// record of anything (a value of the wrong kind becomes an empty text or list), so without this a
// damaged file opened as a blank page with the clock standing, as the placeholder that says the
// course is not open yet, or as a text of megabytes that a page then lays out for minutes with
// the window frozen.
namespace PartFileCheck {

// The longest text a part may hold in one field. Lesson texts are sentences and passages of a
// few hundred characters (the sample course's longest is 160); a page lays out a text of this
// length in about a tenth of a second, one of a few megabytes for minutes.
constexpr int kMaxTextChars = 16384;

// The most characters a part may hold in all its texts together. The passage pages join the
// texts of every event of a part into one label, and a label lays out about a hundred thousand
// characters a second: a part of dozens of texts near the bound above held the window for
// seconds. The sample course's largest part holds 1,896 characters in all, a long reading
// passage with its translation a few thousand.
constexpr int kMaxPartTextChars = 65536;

// The largest file that can hold a part within the bounds above. A character of text takes at
// most six bytes in a file (written as an escape, \uXXXX); the names, marks, numbers and
// indentation around the texts take less than ten bytes more per character of text in any real
// part (the sample course's parts, indented and with every character escaped, take at most eight
// bytes in all). A larger file is refused before it is read: reading and parsing a file of
// hundreds of megabytes held the window for seconds, only to find its texts too long.
constexpr qint64 kMaxFileBytesPerTextChar = 16;
constexpr qint64 kMaxPartFileBytes = kMaxPartTextChars * kMaxFileBytesPerTextChar;

// The page that will play the part: the course page, the homework page (which builds the same
// pages, with a table of its own), or the mastery test, which builds some types on pages of its
// own.
enum class Player { Course, Homework, MasteryTest };

// How the pages of a player take a part, walked before it is shown (the player layer's part
// steps, which the pages play by too, registered at start): the refusal of the part as its pages
// would take it, empty when none; and the part with the options that show nothing taken out of
// the events whose pages do without them. Without them only the file's form and size are checked.
struct PlayerRules
{
    std::function<Refusal(const kivrangetClassInfo &part, Player player)> problem;
    std::function<void(kivrangetClassInfo &part, Player player)> dropBlankOptions;
};
void setPlayerRules(PlayerRules rules);

// The list of a part the course page plays, or its groups in turn for a summary part (an empty
// group among them: the page stops there); empty when there is none.
QVector<const QVector<kivranevents> *> playedLists(const kivrangetClassInfo &part);
// The name in the part file of one of its lists, for the log ("events", "eventLists[1].events").
QString listName(const kivrangetClassInfo &part, const QVector<kivranevents> *list);

// Empty when the part the reader made of a file can be shown; otherwise what is wrong with it, for
// the log, with the failure the learner would meet were it shown all the same. A part is refused as a whole when a text
// is too long, when it has no event to play or an event without a type naming a page, and, by the walk of its player
// (setPlayerRules), when its pages could not show it: an event lacks what its page cannot do without (the items of a
// choice, the sentence to say, the passage of a cloze), no page would ask anything of it, or a page would end it before
// an event that asks.
Refusal problem(const kivrangetClassInfo &part, Player player = Player::Course);

// Takes out of a part that problem() admitted the options that show nothing (a word, null or a
// number where an option belongs), each with a line in the log, so that its pages ask with the
// others.
void dropBlankOptions(kivrangetClassInfo &part, Player player = Player::Course);

// Empty when a part file of this many bytes can hold a part; otherwise why not, for the log.
QString fileSizeProblem(qint64 bytes);

} // namespace PartFileCheck
