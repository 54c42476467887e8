#pragma once
#include <QString>
#include <QVector>
#include <algorithm>
#include <functional>

#include "kivrangetclassinfo.h"
#include "pageneeds.h"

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

// The page that will play the part: the course page (and the homework page, which builds the
// same pages), or the mastery test, which builds some types on pages of its own.
enum class Player { Course, MasteryTest };

// What the page built for an event needs of it (pageneeds.h). The player layer, which knows the
// pages, registers it at start; without it only the file's form and size are checked.
using NeedsLookup = std::function<PageNeeds(const kivranevents &event, const kivrangetClassInfo &part, Player player)>;
void setNeedsLookup(NeedsLookup lookup);

// Which events of the list it plays a player asks where it draws them by chance (a homework task's
// one event, a page of questions, a unit test), by the rules its draw takes them by: their places
// in the list. Either `lists`, one of which is asked in its order, or `pools`, from each of which
// `drawn` events are asked, all of them in an order of chance; neither for a part played as it
// stands. A problem where the player can draw nothing of it. The player layer, which draws them,
// registers it at start; without it a part is played as it stands.
struct Draws
{
    struct Pool
    {
        QVector<int> events;
        int drawn = 0;
    };
    QVector<QVector<int>> lists;
    QVector<Pool> pools;
    QString problem;
    bool byChance() const { return !lists.isEmpty() || !pools.isEmpty(); }
    // Every place a draw may take, in order.
    QVector<int> drawable() const
    {
        QVector<int> all;
        for (const QVector<int> &list : lists)
            all += list;
        for (const Pool &pool : pools)
            all += pool.events;
        std::sort(all.begin(), all.end());
        all.erase(std::unique(all.begin(), all.end()), all.end());
        return all;
    }
};
using DrawLookup = std::function<Draws(const kivrangetClassInfo &part, Player player)>;
void setDrawLookup(DrawLookup lookup);

// The list of a part the course page plays, or its groups in turn for a summary part: empty when
// there is none.
QVector<const QVector<kivranevents> *> playedLists(const kivrangetClassInfo &part);

// Empty when the part the reader made of a file can be shown; otherwise what is wrong with it,
// for the log. A part is refused as a whole when an event it plays lacks what its page cannot do
// without (the items of a choice, the sentence to say, the passage of a cloze): the page stood
// blank or asked what nobody could answer, and the part's rows said it was studied. It is refused
// too when its pages would ask nothing of it (every event passed over, shown empty, or played
// without a question): it would end with a record saying it was studied; and when a page would
// end the part before an event after it that asks something. A mastery test is judged by what
// its draw may ask: one that can ask nothing is refused. An event its page passes over (a
// question event without questions, a game of fewer than three things) is left in, for the page
// to pass over as it does; an option that shows nothing is judged as gone, where the question
// can still be asked with the others (dropBlankOptions), not a right one, nor a piece of the
// answer (a word of a sentence to form).
QString problem(const kivrangetClassInfo &part, Player player = Player::Course);

// Takes out of a part that problem() admitted the options that show nothing (a word, null or a
// number where an option belongs), each with a line in the log, so that its pages ask with the
// others.
void dropBlankOptions(kivrangetClassInfo &part, Player player = Player::Course);

// Empty when a part file of this many bytes can hold a part; otherwise why not, for the log.
QString fileSizeProblem(qint64 bytes);

} // namespace PartFileCheck
