#include "partsteps.h"

#include <QMap>
#include <QSet>
#include <QStringList>

#include <algorithm>
#include <numeric>
#include <set>
#include <tuple>

#include "exercisepage.h"
#include "masterytestmainwidget.h"
#include "masterytestselection.h"
#include "playerlog.h"

using namespace PartSteps;

namespace {

const ExerciseClassRegistry &registry()
{
    return ExerciseClassRegistry::instance();
}

const QString &placeholderClass()
{
    static const QString name = QStringLiteral("UnderDevelopmentWidget");
    return name;
}

// The placeholder for a type no family knows: it says the course is not open yet and ends the
// part with its record (underdevelopmentwidget.cpp).
PageNeeds placeholderNeeds()
{
    return PageNeeds().leavesIntroduction().decides([](const kivranevents &, const EventPlace &) {
        return PageNeeds::Decision::goes(PageNeeds::Way::ShowsAndEndsPart,
                                         QStringLiteral("no page plays its type: the placeholder says the course is "
                                                        "not open yet and ends the part"));
    });
}

PageNeeds needsOf(const QString &page, const QString &type)
{
    if (page == placeholderClass())
        return placeholderNeeds();
    return registry().needs(page, type);
}

// The events of a list as a player got them, and where each stands in the part file, for the log.
struct Listed
{
    QVector<kivranevents> events;
    QString name;        // "events", "eventLists[1].events"
    QVector<int> places; // each event's place in the part's list; its place here where empty
    // The part's own list, for taking options out of its events.
    QVector<kivranevents> *source = nullptr;
};

QString whereOf(const Listed &listed, int k)
{
    return QStringLiteral("%1[%2]").arg(listed.name).arg(listed.places.value(k, k));
}

int sourcePlace(const Listed &listed, int k)
{
    return listed.places.value(k, k);
}

using PartFileCheck::listName;

QVector<kivranevents> *mutableList(kivrangetClassInfo &part, const QVector<kivranevents> *list)
{
    if (list == &part.dataList)
        return &part.dataList;
    for (kivranEventListItem &group : part.eventLists)
        if (list == &group.events)
            return &group.events;
    return &part.events;
}

// What the walk makes of a part: the events as the pupil meets them, and, for the check, whether
// its pages ask anything before the part ends and whether an event that asks comes after its end.
struct Walking
{
    Walked walked;
    int asked = 0;
    QStringList asksNothing;
    bool ended = false;
    QString endedBy;
    QString endReason;
    QString wholeListBy;
    QString wholeListType;
    QString wholeListName;
    // Each event a page took, with what it needs, for taking options out.
    struct Visit
    {
        int list = 0;
        int place = 0;
        PageNeeds needs;
    };
    QVector<Visit> visits;

    void end(Ending ending, const QString &by, const QString &reason)
    {
        if (ended)
            return;
        ended = true;
        walked.ending = ending;
        endedBy = by;
        endReason = reason;
    }
};

bool shows(PageNeeds::Way way)
{
    return way == PageNeeds::Way::Shows || way == PageNeeds::Way::ShowsAndEndsPart;
}

// The check's account of one event the walk came to: a problem where the part cannot be shown so.
// A test ends where its rules end it (a question without a page, a page that leaves it), whatever
// it would have asked after; the course pages must not end a part before an event that asks.
QString account(Walking &w, bool test, const QString &where, const QString &listName, const kivranevents &event,
                const PageNeeds::Verdict &v)
{
    // A page that ends the part: the course page shows its finish page; the test is left.
    const Ending endedByPage = test ? Ending::Left : Ending::Finished;
    const QString named = QStringLiteral("%1 (%2)").arg(where, event.type);
    const bool shown = shows(v.way);
    // What is lost where the part ends before it: an event that asks (a notice of its own, as the
    // placeholder's, loses the pupil nothing).
    const bool asks = v.way == PageNeeds::Way::Shows;
    if (!test && !w.wholeListBy.isEmpty() && asks && (event.type != w.wholeListType || listName != w.wholeListName))
        return QStringLiteral("%1 is never shown: %2 takes the whole part and ends it").arg(named, w.wholeListBy);
    if (!test && w.ended && asks)
        return QStringLiteral("%1 ends the part before %2 is shown: %3").arg(w.endedBy, named, w.endReason);
    if (v.takesWholeList && w.wholeListBy.isEmpty()) {
        w.wholeListBy = named;
        w.wholeListType = event.type;
        w.wholeListName = listName;
    }
    if (shown && !w.ended)
        ++w.asked;
    if (!shown || w.ended)
        w.asksNothing << QStringLiteral("%1: %2").arg(named, v.reason.isEmpty() ? QStringLiteral("after the part's end")
                                                                                 : v.reason);
    if (v.way == PageNeeds::Way::EndsPart || v.way == PageNeeds::Way::ShowsAndEndsPart)
        w.end(endedByPage, named, v.reason);
    return QString();
}

// A page that takes its whole list lays out every event of it as its own (a passage, word cards):
// each is judged by what that page needs of it. A problem where the page cannot show one.
QString judgeWhole(const kivrangetClassInfo &part, const Placing &t, const PageNeeds::Verdict &v, const Listed &listed,
                   int step)
{
    const bool dataList = v.whole == PageNeeds::Whole::PartDataList;
    const QVector<kivranevents> &whole = dataList ? part.dataList : listed.events;
    const QString named = QStringLiteral("%1 (%2)").arg(whereOf(listed, step), listed.events.at(step).type);
    for (int i = 0; i < whole.size(); ++i) {
        if (!dataList && i == step)
            continue;
        EventPlace place = t.place;
        place.index = i;
        place.count = whole.size();
        place.list = &whole;
        place.laidOut = true;
        const QString where = dataList ? QStringLiteral("dataList[%1]").arg(i) : whereOf(listed, i);
        const PageNeeds::Verdict member = t.needs.judge(whole.at(i), where, place);
        if (!member.problem.isEmpty())
            return QStringLiteral("%1 lays out %2 as its own: %3").arg(named, where, member.problem);
    }
    return QString();
}

// A page that takes every event of its type: its player goes on after the last of them, and an
// event of another type between them is never shown. A problem where that one asks.
QString judgeRun(const kivrangetClassInfo &part, Player player, const Stand &stand, const Listed &listed)
{
    const QString type = listed.events.at(stand.step).type;
    const int after = afterRun(listed.events, type);
    for (int m = stand.step + 1; m < after; ++m) {
        if (listed.events.at(m).type == type)
            continue;
        Stand between = stand;
        between.step = m;
        const Placing other = placing(part, player, between);
        if (!other.getsPage())
            continue;
        const PageNeeds::Verdict its = verdict(other, whereOf(listed, m));
        if (its.problem.isEmpty() && its.way == PageNeeds::Way::Shows)
            return QStringLiteral("%1 (%2) is never shown: the page of %3 takes every %4 of %5, and the course "
                                  "page goes on after the last")
                .arg(whereOf(listed, m), listed.events.at(m).type, whereOf(listed, stand.step), type, listed.name);
    }
    return QString();
}

// The walk of `lists` in turn, each in its order, the pupil going on whenever a page asks.
Walking walkListed(const kivrangetClassInfo &part, Player player, const QVector<Listed> &lists)
{
    Walking w;
    const bool test = player == Player::MasteryTest;
    Stand stand;
    stand.introductionLeft = !part.systems.isEmpty();
    const auto meet = [&w](const EventMet &m) {
        if (!w.ended)
            w.walked.met << m;
    };
    for (int g = 0; g < lists.size(); ++g) {
        const Listed &listed = lists.at(g);
        stand.list = &listed.events;
        stand.step = 0;
        // Each of a summary's groups gets pages of its own (nextSummaryGroup).
        if (g > 0) {
            stand.pageUp.clear();
            stand.summaryEvents = 0;
            stand.summaryQuestions = 0;
            stand.built = Stand::Built();
        }
        // A summary's empty group: the course page leaves the part there.
        if (listed.events.isEmpty()) {
            w.end(Ending::Left, listed.name, QStringLiteral("the group is empty, and the course page leaves the part "
                                                            "there"));
            continue;
        }
        while (stand.step < listed.events.size()) {
            const Placing t = placing(part, player, stand);
            const QString where = whereOf(listed, stand.step);
            const kivranevents &event = listed.events.at(stand.step);
            if (t.kind == Placing::PassageRun) {
                // The course page goes on after the run's last reading, whatever lies between: the
                // readings are the passage its button shows, and what lies between them is passed
                // with them, as the lesson player is made to. A run that sent it no further would
                // have it take the same reading again for ever, the window held.
                if (t.next <= stand.step) {
                    w.walked.problem = QStringLiteral("%1 (%2) is left to the passage button, which sends the course "
                                                      "page back to events[%3]: it would take it again for ever")
                                           .arg(where, event.type)
                                           .arg(t.next);
                    w.walked.ending = Ending::Stands;
                    return w;
                }
                for (int m = stand.step; m < t.next && m < listed.events.size(); ++m) {
                    PageNeeds::Verdict skipped;
                    skipped.way = PageNeeds::Way::PassesOver;
                    skipped.reason = QStringLiteral("the course page leaves it to the passage button");
                    account(w, test, whereOf(listed, m), listed.name, listed.events.at(m), skipped);
                }
                stand.step = t.next;
                continue;
            }
            // After the part's end the pupil never comes to it: it shows nothing there either.
            if (t.kind == Placing::NoPageUp && w.ended) {
                PageNeeds::Verdict none;
                none.way = PageNeeds::Way::PassesOver;
                none.reason = QStringLiteral("it keeps the page of the event before it, and none is up");
                account(w, test, where, listed.name, event, none);
                ++stand.step;
                continue;
            }
            if (t.kind == Placing::NoPageUp) {
                w.walked.problem = QStringLiteral("%1 (%2) keeps the page of the event before it, and no page is up: "
                                                  "the course page stands empty")
                                       .arg(where, event.type);
                w.walked.ending = Ending::Stands;
                return w;
            }
            PageNeeds::Verdict v;
            if (t.kind == Placing::NoPage) {
                v.way = PageNeeds::Way::EndsPart;
                v.reason = QStringLiteral("the test has no page for it and ends there");
                v.takesIntroduction = false;
                EventMet m;
                m.list = g;
                m.step = stand.step;
                m.where = where;
                m.way = v.way;
                meet(m);
                const QString problem = account(w, test, where, listed.name, event, v);
                if (!problem.isEmpty()) {
                    w.walked.problem = problem;
                    return w;
                }
                ++stand.step;
                continue;
            }
            v = verdict(t, where);
            if (v.problem.isEmpty() && t.kind == Placing::NewPage && v.takesWholeList
                && v.way != PageNeeds::Way::PassesOver)
                v.problem = judgeWhole(part, t, v, listed, stand.step);
            if (v.problem.isEmpty() && !test && v.takesRunOfItsType && v.way != PageNeeds::Way::PassesOver
                && !w.ended)
                v.problem = judgeRun(part, player, stand, listed);
            if (!v.problem.isEmpty()) {
                w.walked.problem = v.problem;
                return w;
            }
            w.visits << Walking::Visit{g, sourcePlace(listed, stand.step), t.needs};
            const bool passedOver = v.way == PageNeeds::Way::PassesOver;
            const bool summaryShown = passedOver && summaryOnPassOver(stand, t);
            EventMet m;
            m.list = g;
            m.step = stand.step;
            m.where = where;
            m.page = t.page;
            m.kept = t.kind == Placing::KeptPage;
            m.putUp = m.kept || !passedOver || summaryShown;
            // A page built for an event it passes over is gone again, or not put up: the event has none.
            if (!m.putUp)
                m.page.clear();
            m.introduction = !passedOver && v.playsIntroduction && stand.introductionLeft;
            m.asks = v.way == PageNeeds::Way::Shows;
            m.way = v.way;
            m.wholeList = v.takesWholeList;
            meet(m);
            const QString problem = account(w, test, where, listed.name, event, v);
            if (!problem.isEmpty()) {
                w.walked.problem = problem;
                return w;
            }
            settle(stand, t, v, summaryShown);
            ++stand.step;
        }
        // The list is over: the next group, or the part's end (a test's part always).
        if (test || next(part, listed.events, stand.step, g).kind == Next::PartEnds)
            w.end(Ending::Finished, QString(), QString());
    }
    // A summary's last group over: the course page leaves the part without its finish page.
    w.end(Ending::Left, QString(), QString());
    return w;
}

// The lists a part is played in as it stands: its list, or a summary's groups.
QVector<Listed> playedAsItStands(const kivrangetClassInfo &part)
{
    QVector<Listed> lists;
    for (const QVector<kivranevents> *list : PartFileCheck::playedLists(part)) {
        Listed listed;
        listed.events = *list;
        listed.name = listName(part, list);
        listed.source = const_cast<QVector<kivranevents> *>(list);
        lists << listed;
    }
    return lists;
}

// The list a draw takes its events from: the part's events for a test, the played list otherwise.
Listed drawnFrom(const kivrangetClassInfo &part, Player player)
{
    const QVector<const QVector<kivranevents> *> played = PartFileCheck::playedLists(part);
    const QVector<kivranevents> *list =
        player == Player::MasteryTest || played.isEmpty() ? &part.events : played.first();
    Listed listed;
    listed.events = *list;
    listed.name = listName(part, list);
    listed.source = const_cast<QVector<kivranevents> *>(list);
    return listed;
}

Listed inOrder(const Listed &from, const QVector<int> &order)
{
    Listed listed;
    listed.name = from.name;
    listed.source = from.source;
    for (int at : order) {
        listed.events << from.events.at(at);
        listed.places << at;
    }
    return listed;
}

QString nameOutOfRange(const Listed &from, const QVector<int> &order)
{
    for (int at : order)
        if (at < 0 || at >= from.events.size())
            return QStringLiteral("its draw names %1[%2], which it does not hold").arg(from.name).arg(at);
    return QString();
}

// A draw of `drawn` of a pool's events: the player seeds its generator anew before each pick, with
// the seconds since midnight, so that one number of it makes each draw (drawnPlaces): the draws it
// can make are those of each number's remainder by the counts it picks from.
// Every draw of `drawn` of `count` places the player can make, unless more than `bound` numbers
// decide them: false then.
bool reachableDraws(int count, int drawn, qint64 bound, QVector<QVector<int>> &out)
{
    qint64 numbers = 1;
    for (int i = 0; i < drawn && count - i > 0; ++i) {
        numbers = std::lcm(numbers, qint64(count - i));
        if (numbers > bound)
            return false;
    }
    std::set<QVector<int>> seen;
    for (qint64 r = 0; r < numbers; ++r) {
        const QVector<int> places = drawnPlaces(count, drawn, [r] { return int(r); });
        if (seen.insert(places).second)
            out << places;
    }
    return true;
}

// The most numbers whose draws the check makes to see which orders a page of questions can draw
// (a draw of four of eight is decided by 840 numbers, of five of ten by 5,040): a draw is a few
// list operations.
constexpr qint64 kDrawNumbers = 5040;

// The most events a walk of every draw of a page of questions may judge, the events a page that
// takes its whole list lays out counted with each: the router checks a part on the window's thread,
// and a judgement of a passage of a thousand words takes some 50 microseconds. A larger pool is
// judged event by event, by what the draws can put first, last and before another.
constexpr int kEventsWalked = 1000;

// How many events a walk of one draw judges at most: each drawn one, and where a page may take its
// whole list, every event of that list again.
int eventsJudgedPerOrder(const kivrangetClassInfo &part, Player player, const Listed &from, const Draws::Pool &pool)
{
    const int drawn = qMin(pool.drawn, int(pool.events.size()));
    int most = 0;
    for (int at : pool.events) {
        Listed alone = inOrder(from, {at});
        Stand stand;
        stand.list = &alone.events;
        const Placing t = placing(part, player, stand);
        if (t.getsPage() && verdict(t, whereOf(alone, 0)).takesWholeList)
            most = qMax(most, int(part.dataList.size()) + drawn);
    }
    return drawn * (1 + most);
}

QString judgePools(const kivrangetClassInfo &part, Player player, const Listed &from, const QVector<Draws::Pool> &pools)
{
    // A page of questions plays its draw as a list: each draw it can make is walked as the page
    // plays it (a reading that sends the page past the draw's last reading, a page that ends the
    // part before the others), where there are few enough to walk in a moment.
    // The draws of a page of questions the player can make, each as places of the pool; none where
    // more numbers decide them than the check makes draws of.
    QVector<QVector<int>> orders;
    const bool coursePool = player != Player::MasteryTest && pools.size() == 1
                            && nameOutOfRange(from, pools.first().events).isEmpty();
    if (coursePool) {
        const Draws::Pool &pool = pools.first();
        QVector<QVector<int>> draws;
        if (reachableDraws(pool.events.size(), qMin(pool.drawn, int(pool.events.size())), kDrawNumbers, draws))
            for (const QVector<int> &draw : qAsConst(draws)) {
                QVector<int> order;
                for (int at : draw)
                    order << pool.events.at(at);
                orders << order;
            }
    }
    const int perOrder = coursePool ? eventsJudgedPerOrder(part, player, from, pools.first()) : 0;
    if (!orders.isEmpty() && perOrder > 0 && orders.size() <= kEventsWalked / perOrder) {
        for (const QVector<int> &order : qAsConst(orders)) {
            const Walking w = walkListed(part, player, {inOrder(from, order)});
            if (!w.walked.problem.isEmpty())
                return w.walked.problem;
            if (w.asked == 0)
                return QStringLiteral("a draw of it may ask nothing: %1").arg(w.asksNothing.join(QStringLiteral("; ")));
        }
        return QString();
    }
    const bool test = player == Player::MasteryTest;
    bool mayAskNothing = true;
    bool asksSomething = false;
    QStringList asksNothing;
    // Readings the course page leaves to the passage button: a draw that puts two of them first and
    // last is passed whole, the page going on after the last.
    QStringList passageReadings;
    // An event that asks, that a draw of several may take.
    bool asksInDrawOfSeveral = false;
    // By place in the part's list: events whose page ends the part, events that ask, readings left to
    // the passage button, and events that ask nothing; for the draws the player can make, where
    // they are known (`orders`).
    QMap<int, QString> enders;
    QSet<int> askers;
    QSet<int> readings;
    QSet<int> silent;
    const bool oneAlone = pools.size() == 1 && pools.first().drawn == 1;
    for (const Draws::Pool &pool : pools) {
        const QString outOfRange = nameOutOfRange(from, pool.events);
        if (!outOfRange.isEmpty())
            return outOfRange;
        int notAsking = 0;
        for (int at : pool.events) {
            Listed alone = inOrder(from, {at});
            Stand stand;
            stand.list = &alone.events;
            stand.introductionLeft = oneAlone && !part.systems.isEmpty();
            const Placing t = placing(part, player, stand);
            const QString where = whereOf(alone, 0);
            const QString named = QStringLiteral("%1 (%2)").arg(where, alone.events.first().type);
            PageNeeds::Verdict v;
            if (t.kind == Placing::NoPageUp)
                return QStringLiteral("%1 keeps the page of the event before it, and may be drawn with no page up: "
                                      "the course page stands empty")
                    .arg(named);
            if (t.kind == Placing::NoPage) {
                v.way = PageNeeds::Way::EndsPart;
                v.reason = QStringLiteral("the test has no page for it and ends there");
            } else if (t.kind == Placing::PassageRun) {
                v.way = PageNeeds::Way::PassesOver;
                v.reason = QStringLiteral("the course page leaves it to the passage button");
                passageReadings << named;
                readings << at;
            } else {
                v = verdict(t, where);
                if (!v.problem.isEmpty())
                    return v.problem;
            }
            // A page that takes its whole list ends the part after it, whatever it makes of this event:
            // judged here alone and first, an event it passes over may be shown in another place.
            const bool endedByPage = v.way == PageNeeds::Way::EndsPart || v.way == PageNeeds::Way::ShowsAndEndsPart;
            const bool takesAll = v.takesWholeList;
            if ((endedByPage || takesAll) && pool.drawn > 1)
                enders.insert(at, QStringLiteral("%1 may be drawn before an event that asks, and ends the part there: %2")
                                      .arg(named, endedByPage ? v.reason : QStringLiteral("its page takes the whole part")));
            if (v.way == PageNeeds::Way::Shows && pool.drawn > 1)
                asksInDrawOfSeveral = true;
            if (v.way == PageNeeds::Way::Shows)
                askers << at;
            if (shows(v.way)) {
                asksSomething = true;
            } else {
                ++notAsking;
                silent << at;
                asksNothing << QStringLiteral("%1: %2").arg(named, v.reason);
            }
        }
        if (notAsking < qMin(pool.drawn, int(pool.events.size())))
            mayAskNothing = false;
    }
    // Where the draws the player can make are known, a rule holds only of a draw among them.
    const auto anyDraw = [&orders](const std::function<bool(const QVector<int> &)> &holds) {
        return std::any_of(orders.begin(), orders.end(), holds);
    };
    // An event whose page ends the part, drawn before one that asks.
    QString endsPart = enders.isEmpty() ? QString() : enders.first();
    if (!orders.isEmpty()) {
        endsPart.clear();
        anyDraw([&](const QVector<int> &order) {
            for (int i = 0; i < order.size(); ++i) {
                if (enders.contains(order.at(i))
                    && std::any_of(order.begin() + i + 1, order.end(), [&](int at) { return askers.contains(at); })) {
                    endsPart = enders.value(order.at(i));
                    return true;
                }
            }
            return false;
        });
        if (!anyDraw([&](const QVector<int> &order) {
                return order.size() > 1 && readings.contains(order.first()) && readings.contains(order.last());
            }))
            passageReadings.clear();
        mayAskNothing = mayAskNothing && anyDraw([&](const QVector<int> &order) {
            return std::all_of(order.begin(), order.end(), [&](int at) { return silent.contains(at); });
        });
    }
    if (!test && !endsPart.isEmpty() && asksInDrawOfSeveral)
        return endsPart;
    if (!test && pools.size() == 1 && pools.first().drawn > 1 && passageReadings.size() > 1)
        return QStringLiteral("a draw of it may begin and end with a reading left to the passage button, and the "
                              "course page passes everything between: %1")
            .arg(passageReadings.join(QStringLiteral("; ")));
    if (!asksSomething)
        return QStringLiteral("its pages ask nothing of any event it plays: %1").arg(asksNothing.join(QStringLiteral("; ")));
    if (mayAskNothing && !test)
        return QStringLiteral("a draw of it may ask nothing, of events that ask nothing: %1")
            .arg(asksNothing.join(QStringLiteral("; ")));
    return QString();
}

// The problem of a walk that asked nothing, or none.
QString askedNothing(const Walking &w)
{
    if (w.asked > 0)
        return QString();
    return QStringLiteral("its pages ask nothing of any event it plays: %1").arg(w.asksNothing.join(QStringLiteral("; ")));
}

// Each event a page takes, with what that page needs of it, as the part is played; for a part drawn
// by chance, each event as a page built for it alone.
void forEachPlaced(const kivrangetClassInfo &part, Player player,
                  const std::function<void(const QVector<kivranevents> *list, int place, const PageNeeds &)> &visit)
{
    const Draws d = draws(part, player);
    if (d.byChance()) {
        const Listed from = drawnFrom(part, player);
        for (int at = 0; at < from.events.size(); ++at) {
            Listed alone = inOrder(from, {at});
            Stand stand;
            stand.list = &alone.events;
            const Placing t = placing(part, player, stand);
            if (t.getsPage())
                visit(from.source, at, t.needs);
        }
        return;
    }
    const QVector<Listed> lists = playedAsItStands(part);
    const Walking w = walkListed(part, player, lists);
    for (const Walking::Visit &v : w.visits)
        visit(lists.at(v.list).source, v.place, v.needs);
}

} // namespace

namespace PartSteps {

const QVector<ExerciseRow> &rowsOf(Player player)
{
    static const QVector<ExerciseRow> course = courseExerciseRows();
    static const QVector<ExerciseRow> homework = taskExerciseRows();
    return player == Player::Homework ? homework : course;
}

Placing placing(const kivrangetClassInfo &part, Player player, const Stand &stand)
{
    return placing(part, player, stand, rowsOf(player));
}

Placing placing(const kivrangetClassInfo &part, Player player, const Stand &stand, const QVector<ExerciseRow> &rows)
{
    Placing t;
    if (!stand.list || stand.step < 0 || stand.step >= stand.list->size())
        return t;
    const kivranevents &event = stand.list->at(stand.step);
    t.place.index = stand.step;
    t.place.count = stand.list->size();
    t.place.introductionLeft = stand.introductionLeft;
    t.place.list = stand.list;
    t.place.part = &part;
    if (player == Player::MasteryTest) {
        // Every question on a page of its own, built for it.
        t.page = masteryTestClassOf(event.type);
        if (t.page.isEmpty()) {
            t.kind = Placing::NoPage;
            return t;
        }
        t.kind = Placing::NewPage;
        t.needs = needsOf(t.page, event.type);
        return t;
    }
    const ExerciseRow &row = findExerciseRow(rows, event.type);
    t.row = &row;
    if (leavesToPassageButton(row, part)) {
        t.kind = Placing::PassageRun;
        t.next = afterRun(*stand.list, event.type);
        return t;
    }
    if (row.noWidget) {
        // The page before it is the one up, or else the one built for the event passed over before
        // it, which went on at once and was never put up.
        if (!stand.pageUp.isEmpty()) {
            t.kind = Placing::KeptPage;
            t.page = stand.pageUp;
        } else if (!stand.built.page.isEmpty()) {
            t.kind = Placing::BuiltPage;
            t.page = stand.built.page;
            t.summaryEvents = stand.built.summaryEvents;
            t.summaryQuestions = stand.built.summaryQuestions;
        } else {
            t.kind = Placing::NoPageUp;
            return t;
        }
        t.needs = needsOf(t.page, event.type);
        return t;
    }
    const QString cls = row.chooseClass ? row.chooseClass(event, part) : row.className;
    const QString reuse = row.chooseReuseClass ? row.chooseReuseClass(part) : row.reuseClass;
    if (!stand.pageUp.isEmpty() && !reuse.isEmpty() && registry().classIsA(stand.pageUp, reuse)) {
        t.kind = Placing::KeptPage;
        t.page = stand.pageUp;
        t.needs = needsOf(t.page, event.type);
        return t;
    }
    t.kind = Placing::NewPage;
    t.page = registry().has(cls) ? cls : placeholderClass();
    t.needs = needsOf(t.page, event.type);
    const bool givenList = std::any_of(row.onNew.begin(), row.onNew.end(), [&event](const ExerciseStep &s) {
        return s.op == ExerciseOp::SetAllEventList && (s.onlyForType.isEmpty() || s.onlyForType == event.type);
    });
    if (givenList && t.needs.keepsSummary()) {
        t.summaryEvents = stand.list->size();
        t.summaryQuestions = ExercisePage::countSummaryQuestions(*stand.list, part.part_type);
    }
    return t;
}

PageNeeds::Verdict verdict(const Placing &placed, const QString &where)
{
    PageNeeds::Verdict v;
    if (!placed.getsPage() || !placed.place.list)
        return v;
    return placed.needs.judge(placed.place.list->at(placed.place.index), where, placed.place);
}

bool summaryOnPassOver(const Stand &stand, const Placing &placed)
{
    if (placed.kind == Placing::NewPage || placed.kind == Placing::BuiltPage)
        return ExercisePage::showsSummaryAt(placed.place.index, placed.summaryEvents, placed.summaryQuestions);
    if (placed.kind == Placing::KeptPage)
        return ExercisePage::showsSummaryAt(placed.place.index, stand.summaryEvents, stand.summaryQuestions);
    return false;
}

void settle(Stand &stand, const Placing &placed, const PageNeeds::Verdict &v, bool summaryShown)
{
    const bool passedOver = v.way == PageNeeds::Way::PassesOver;
    // Put up unless it was passed over, where it shows no summary instead.
    const bool up = !passedOver || summaryShown;
    if (placed.kind == Placing::NewPage) {
        // The page before it went when this one was built. One built for an event it passes over
        // is not put up; it is what a type that keeps the page before it is loaded on next.
        stand.pageUp = up ? placed.page : QString();
        stand.summaryEvents = up ? placed.summaryEvents : 0;
        stand.summaryQuestions = up ? placed.summaryQuestions : 0;
        stand.built = up ? Stand::Built() : Stand::Built{placed.page, placed.place.index, placed.summaryEvents,
                                                         placed.summaryQuestions};
    } else if (placed.kind == Placing::BuiltPage && up) {
        stand.pageUp = placed.page;
        stand.summaryEvents = placed.summaryEvents;
        stand.summaryQuestions = placed.summaryQuestions;
        stand.built = Stand::Built();
    }
    // A page kept for an event it passes over stays up, and a built one it passes over stays as it is.
    if (!passedOver && v.takesIntroduction)
        stand.introductionLeft = false;
}

Next next(const kivrangetClassInfo &part, const QVector<kivranevents> &list, int step, int group)
{
    Next n;
    if (step < list.size()) {
        n.step = step;
        n.group = group;
        return n;
    }
    if (part.part_type == QLatin1String("summary")) {
        n.kind = Next::Group;
        n.group = group + 1;
        return n;
    }
    n.kind = Next::PartEnds;
    return n;
}

int afterRun(const QVector<kivranevents> &list, const QString &type)
{
    return qMax(ExercisePage::lastOfType(list, type), 0) + 1;
}

bool drawsOneEvent(const kivrangetClassInfo &part)
{
    return part.part_type == QLatin1String("task");
}

qint64 drawnQuestions(const kivrangetClassInfo &part)
{
    if (part.part_type != QLatin1String("questions") || part.content_perpage <= 0 || part.content_perPageCount <= 0)
        return 0;
    // 64-bit product: a large pair from the part file must not wrap to a negative count.
    return qint64(part.content_perpage) * part.content_perPageCount;
}

Draws draws(const kivrangetClassInfo &part, Player player)
{
    if (player == Player::MasteryTest)
        return masteryTestDraws(part);
    Draws d;
    const QVector<const QVector<kivranevents> *> played = PartFileCheck::playedLists(part);
    if (played.isEmpty() || part.part_type == QLatin1String("summary"))
        return d;
    const int count = played.first()->size();
    if (drawsOneEvent(part)) {
        for (int i = 0; i < count; ++i)
            d.lists << QVector<int>{i};
    } else if (const qint64 wanted = drawnQuestions(part); wanted > 0) {
        Draws::Pool pool;
        for (int i = 0; i < count; ++i)
            pool.events << i;
        pool.drawn = int(qMin<qint64>(wanted, count));
        d.pools << pool;
    }
    return d;
}

QVector<kivranevents> drawnList(const kivrangetClassInfo &part, const QVector<kivranevents> &list,
                                const std::function<int()> &random)
{
    if (list.isEmpty())
        return list;
    if (drawsOneEvent(part))
        return {list.at(random() % list.size())};
    const qint64 wanted = drawnQuestions(part);
    if (wanted <= 0)
        return list;
    QVector<kivranevents> drawn;
    for (int at : drawnPlaces(list.size(), wanted, random))
        drawn << list.at(at);
    return drawn;
}

QVector<int> drawnPlaces(int count, qint64 wanted, const std::function<int()> &random)
{
    QVector<int> pool;
    for (int i = 0; i < count; ++i)
        pool << i;
    QVector<int> drawn;
    const int rounds = pool.size();
    for (int i = 0; i < rounds && drawn.size() < wanted && !pool.isEmpty(); ++i) {
        const int m = random() % pool.size();
        drawn << pool.at(m);
        pool.remove(m);
    }
    return drawn;
}

Walked walk(const kivrangetClassInfo &part, Player player, const QVector<QVector<kivranevents>> &lists)
{
    QVector<Listed> listed;
    const QVector<const QVector<kivranevents> *> played = PartFileCheck::playedLists(part);
    for (int g = 0; g < lists.size(); ++g) {
        Listed l;
        l.events = lists.at(g);
        l.name = player == Player::MasteryTest ? QStringLiteral("selection")
                 : g < played.size()           ? listName(part, played.at(g))
                                               : QStringLiteral("events");
        listed << l;
    }
    return walkListed(part, player, listed).walked;
}

QString problem(const kivrangetClassInfo &part, Player player)
{
    const Draws d = draws(part, player);
    if (!d.problem.isEmpty())
        return d.problem;
    if (!d.byChance()) {
        const Walking w = walkListed(part, player, playedAsItStands(part));
        return w.walked.problem.isEmpty() ? askedNothing(w) : w.walked.problem;
    }
    const Listed from = drawnFrom(part, player);
    if (!d.pools.isEmpty())
        return judgePools(part, player, from, d.pools);
    // One of the lists is asked, each a part of its own. A test is refused only when none of them
    // asks anything; a homework task's draw must ask whichever event it takes.
    const bool test = player == Player::MasteryTest;
    QStringList asksNothing;
    bool asksSomething = false;
    for (const QVector<int> &order : d.lists) {
        const QString outOfRange = nameOutOfRange(from, order);
        if (!outOfRange.isEmpty())
            return outOfRange;
        const Walking w = walkListed(part, player, {inOrder(from, order)});
        if (!w.walked.problem.isEmpty())
            return w.walked.problem;
        if (w.asked > 0)
            asksSomething = true;
        else
            asksNothing << w.asksNothing;
    }
    if (!asksSomething)
        return QStringLiteral("its pages ask nothing of any event it plays: %1").arg(asksNothing.join(QStringLiteral("; ")));
    if (!asksNothing.isEmpty() && !test)
        return QStringLiteral("a draw of it may ask nothing: %1").arg(asksNothing.join(QStringLiteral("; ")));
    return QString();
}

void dropBlankOptions(kivrangetClassInfo &part, Player player)
{
    QVector<std::tuple<const QVector<kivranevents> *, int, PageNeeds>> drops;
    forEachPlaced(part, player, [&drops](const QVector<kivranevents> *list, int place, const PageNeeds &needs) {
        drops << std::make_tuple(list, place, needs);
    });
    for (const auto &drop : drops) {
        QVector<kivranevents> *list = mutableList(part, std::get<0>(drop));
        const int place = std::get<1>(drop);
        if (place >= 0 && place < list->size())
            std::get<2>(drop).dropBlankOptions((*list)[place],
                                               QStringLiteral("%1[%2]").arg(listName(part, list)).arg(place));
    }
}

PartFileCheck::PlayerRules playerRules()
{
    return {&PartSteps::problem, &PartSteps::dropBlankOptions};
}

} // namespace PartSteps
