#pragma once
#include <QString>
#include <QVector>
#include <functional>

#include "exercisefactory.h"
#include "kivrangetclassinfo.h"
#include "pageneeds.h"
#include "partfilecheck.h"

// How a part is stepped through: which event comes next, which page gets it (one built for it,
// the one up, kept, or none), whether the page passes over it before its load, where the part's
// introduction goes, a summary's groups, a run left to the passage button and the draws by chance.
// The course page, the homework page and the mastery test play a part by these steps, and the part
// check walks a part by them before it is shown (walk(), registered with the check as the player's
// rules), so that what the check says of a part is what the pages then do with it.
namespace PartSteps {

using Player = PartFileCheck::Player;

// The table of pages a player builds from (the mastery test has its own, masteryTestClassOf).
const QVector<ExerciseRow> &rowsOf(Player player);

// Where a player stands as it comes to an event of its list.
struct Stand
{
    const QVector<kivranevents> *list = nullptr;
    int step = 0;
    // The class of the page on screen (as the registry names it); empty for none.
    QString pageUp;
    // Whether that page was given the list it was built in (givesList), and asks from it.
    bool pageUpHoldsList = false;
    // Whether the part's introduction is still there for a page to take.
    bool introductionLeft = false;
    // What the page up keeps for its accuracy summary: the size of the list it was given and the
    // questions of it counted (ExercisePage::keepSummaryOf); 0 for none.
    int summaryEvents = 0;
    int summaryQuestions = 0;
    // The page built for the last event passed over while none is up, and never put up (it went on
    // at once): a type that keeps the page before it is loaded on that page, which is then put up.
    // The player builds it only then, as it was built for the event it passed over (at `step`).
    struct Built
    {
        QString page;
        int step = -1;
        int summaryEvents = 0;
        int summaryQuestions = 0;
        bool holdsList = false;
    };
    Built built;
};

// Where the player puts the event at the stand.
struct Placing
{
    enum Kind {
        PastTheEnd, // no event there: the player leaves the part at once (no record, no finish page)
        PassageRun, // a reading left to the passage button: the player goes on at `next`, with no page
        NewPage,    // a page of `page` is built for it (the one up goes)
        KeptPage,   // the page up, of `page`, is kept and gets it
        BuiltPage,  // a type that keeps the page before it, with none up: the page built for the event
                    // passed over before it (Stand::built) gets it, and is put up
        NoPageUp,   // a type that keeps the page before it, with none up or built: nothing is shown
        NoPage,     // the mastery test has no page for it: the test ends there
    };
    Kind kind = PastTheEnd;
    // The row of the course pages' table it is placed by.
    const ExerciseRow *row = nullptr;
    QString page;
    int next = 0;
    // What the page needs of it, and where it stands for the page.
    PageNeeds needs;
    EventPlace place;
    // What its page keeps for the accuracy summary once it has it (a new page given its list).
    int summaryEvents = 0;
    int summaryQuestions = 0;
    // Whether its page holds the list it was built in (givesList).
    bool holdsList = false;
    bool getsPage() const { return kind == NewPage || kind == KeptPage || kind == BuiltPage; }
};
// `rows` are the player's table (rowsOf); a page that changed its own passes it.
Placing placeEvent(const kivrangetClassInfo &part, Player player, const Stand &stand);
Placing placeEvent(const kivrangetClassInfo &part, Player player, const Stand &stand, const QVector<ExerciseRow> &rows);

// The page's way with the placed event (PageNeeds::judge); `where` names it for the log.
PageNeeds::Verdict verdict(const Placing &placed, const QString &where);
// Whether a page that passes over the event shows its accuracy summary on it instead, by what the
// stand's page (or a new or built page, as placed) keeps. The player tells the page so
// (ExercisePage::passOverEvent), and puts up a page built for it only then.
bool summaryOnPassOver(const Stand &stand, const Placing &placed);
// Brings the stand up to date once the page has the event (the step aside): the page up, what it
// keeps for its summary, the page built for an event passed over, the introduction.
void updateStand(Stand &stand, const Placing &placed, const PageNeeds::Verdict &verdict, bool summaryShown);

// Where the player goes once its page asks for the next event (the course page's nextOperate):
// the event at `step` of the list; the next group of a summary part; or the part's end, with its
// record and finish page.
struct Next
{
    enum Kind { Event, Group, PartEnds };
    Kind kind = Event;
    int step = 0;
    int group = 0;
};
Next next(const kivrangetClassInfo &part, const QVector<kivranevents> &list, int step, int group);
// Whether a summary's next group keeps the page up from the group before it: each group gets pages
// of its own (a page kept from the group before holds that group's list, and asks its sentences
// again for this one's), but one that begins with a type that keeps the page before it is given
// the page up, as such a type is within a group. A page built for an event passed over, and never
// put up, is not kept: it was built for an event of the group before; nor is one given the list of
// the group before (`pageUp` at the group's end): it takes the event by its place in that list,
// and the reading page asks the repetition's own sentence but writes its row under the event of
// the group before at that place.
bool keepsPageIntoGroup(const kivrangetClassInfo &part, Player player, const QVector<kivranevents> &group,
                        const Stand &pageUp);
// Whether a page built by `row` for an event of `type` is given the list the event is in, and not
// only the event.
bool givesList(const ExerciseRow &row, const QString &type);
// The step after the last event of `type` in the list (after none: 1), where a page that played a
// whole run of the type (signal_type_finish), or the passage button, sends the player
// (ExercisePage::lastOfType finds that last event, for the reading page too).
int afterRun(const QVector<kivranevents> &list, const QString &type);

// Draws by chance. Which events of the list it plays a player asks where it draws them (a
// homework task's one event, a page of questions, a unit test), by the rules its draw takes them
// by: their places in the list. Either `lists`, one of which is asked in its order, or `pools`,
// from each of which `drawn` events are asked, in an order of chance (for a page of questions, one
// the player's drawnPlaces can make); neither for a part played as
// it stands. A problem where the player can draw nothing of it.
struct Draws
{
    struct Pool
    {
        QVector<int> events;
        int drawn = 0;
    };
    QVector<QVector<int>> lists;
    QVector<Pool> pools;
    Refusal problem;
    bool byChance() const { return !lists.isEmpty() || !pools.isEmpty(); }
};
// A homework task's part asks one of its events, drawn by chance.
bool drawsOneEvent(const kivrangetClassInfo &part);
// How many of its events a page of questions asks, drawn by chance; 0 for a part that asks them
// all in their order.
qint64 drawnQuestions(const kivrangetClassInfo &part);
Draws draws(const kivrangetClassInfo &part, Player player);
// The list a course or homework page plays of `list`, drawn with `random` where the part draws.
QVector<kivranevents> drawnList(const kivrangetClassInfo &part, const QVector<kivranevents> &list,
                                const std::function<int()> &random);
// The places of the events a page of questions draws of `count`, `wanted` of them, with `random`:
// each pick the number's remainder by the events left. The player takes one number of its
// generator for every pick of a draw (it seeds the generator anew before each, with a number that
// changes once a second), so that the number decides the draw; the check draws by it too.
QVector<int> drawnPlaces(int count, qint64 wanted, const std::function<int()> &random);

// One event as its player places it, in the order the pupil meets them.
struct EventMet
{
    int list = 0;         // the list it is of (a summary's group), and its step there
    int step = 0;
    QString where;        // "events[2]", "eventLists[1].events[0]"
    QString page;         // the page it is on; empty where it has none
    bool kept = false;    // on the page up rather than one built for it
    bool putUp = false;   // its page is on screen with it (a page built for an event it passes over is not)
    bool introduction = false; // its page takes the part's introduction and plays it
    bool asks = false;    // its page shows it and asks what it asks (PageNeeds::Way::Shows)
    // Its page's way with it; passed over where it has no page.
    PageNeeds::Way way = PageNeeds::Way::PassesOver;
    // Where its page shows nothing of it: what the learner meets where nothing else asks.
    Refusal::Failure alone = Refusal::Failure::NothingAsked;
    // Its page takes its whole list and holds the part with it: it goes through the rest of the list
    // itself and ends the part there, before the events after it come (takesWholeList). A page that
    // passes the event over, or plays it and goes on, holds nothing; nor does one that hands the part
    // back later in its list, nor a unit test's, which builds a page for each of its questions.
    bool wholeList = false;
    // Its page takes the run of its type (takesRunOfItsType): once the learner is through the run
    // on it, the player goes on at this step (afterRun), and the events of the run after this one
    // never come; -1 for other pages.
    int runEnd = -1;
    // Where its page holds the part (wholeList): the other events of that list it lays out as its
    // own, in their order, each with the page's way with it there.
    struct LaidOut
    {
        int step = 0;            // its place in the list of `list`, or in the part's dataList
        bool inDataList = false; // a card of a grid of the part's words
        PageNeeds::Way way = PageNeeds::Way::Shows;
    };
    QVector<LaidOut> laidOut;
};
// How the part ends as the pupil goes on whenever a page asks: with the part's record and finish
// page (its list over, or a page that ends it; a test's part done); the player left without them
// (a summary's end, an empty group; a test left at a question it has no page for, or by its page);
// or the course page standing with nothing shown.
enum class Ending { Finished, Left, Stands };
struct Walked
{
    Refusal problem;
    // The event the problem lies with, as the list and step of `met` name them (the event never
    // shown, the one with no page up, the one its page cannot show); -1 for none.
    int problemList = -1;
    int problemStep = -1;
    // Where the problem lies with an event its page lays out as its own (a sentence of a passage, a
    // word of a grid): its place in that list (the part's dataList where `problemInDataList`), -1
    // for none.
    int problemLaidOut = -1;
    bool problemInDataList = false;
    QVector<EventMet> met;
    Ending ending = Ending::Finished;
    // Why each event met asks nothing, for the log of a part that asks nothing.
    QStringList asksNothing;
};
// The walk of `lists` (a summary's groups, or the one list, each as its player got it, drawn or
// not) by the steps above, the pupil going on whenever a page asks: what each event comes to, or
// the problem of the first event that cannot be shown.
Walked walk(const kivrangetClassInfo &part, Player player, const QVector<QVector<kivranevents>> &lists);
// The refusal of a walk whose pages ask nothing of any event the pupil meets, empty where one asks:
// a blank page where a page put up among them shows nothing of its event, otherwise nothing asked.
Refusal asksNothing(const Walked &walked);

// The check's rules: the problem of a part as its player would play it, every draw of it
// included, and the options that show nothing taken out where each event's page does without
// them.
Refusal problem(const kivrangetClassInfo &part, Player player);
void dropBlankOptions(kivrangetClassInfo &part, Player player);
// The two above, for the check (registered at start).
PartFileCheck::PlayerRules playerRules();

} // namespace PartSteps
