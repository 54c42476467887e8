#include "partsteps.h"

#include <QMap>
#include <QSet>
#include <QStringList>

#include <algorithm>
#include <numeric>
#include <optional>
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

// The hold of a part by a page that takes its whole list (PageNeeds::takesWholeList) and is put up
// with the event it is given: the page lays out the events of that list (or the part's dataList)
// as its own, each shown as the page needs it, goes through them itself and ends the part, so that
// an event of another type or list after it never gets a page of its own. A page that passes its
// event over, or plays it and goes on, holds nothing: its player's next event gets a page of its
// own. A page that hands the part back at an event it passes over (handsBackAtPassedOver) does so
// where it comes, after its own event, to such an event of its list: its player then goes on from
// the event after the one the page was given, and every event after it gets its page.
struct Hold
{
    // The event the page is given, as the log names it ("events[2] (middle_new_cloze)"), its type
    // and the list it is of; what the page needs, its way with the event, and where it stands.
    QString named;
    QString type;
    QString listName;
    PageNeeds needs;
    PageNeeds::Verdict given;
    EventPlace place;

    // Whether a page that has this way with the event it is given holds the part with it.
    static bool holds(const PageNeeds::Verdict &v)
    {
        return v.takesWholeList && v.way != PageNeeds::Way::PassesOver && v.way != PageNeeds::Way::PlaysAndGoesOn;
    }

    // The hold of the page given the event at `step` of `listed`, as placed.
    static Hold of(const Listed &listed, int step, const Placing &t, const PageNeeds::Verdict &v)
    {
        const QString &type = listed.events.at(step).type;
        return Hold{QStringLiteral("%1 (%2)").arg(whereOf(listed, step), type), type, listed.name, t.needs, v, t.place};
    }

    // Whether an event of `eventType` in the list named `eventList` is past the page while it holds
    // the part: one of another type or list than the page's own, which the pupil never comes to. A
    // grid's cards are the part's dataList whatever list its event is of: after its last card it
    // ends the part, and no event of another list, of its own type or not, is ever given to it.
    bool holdsPast(const QString &eventType, const QString &eventList) const
    {
        if (given.whole == PageNeeds::Whole::PartDataList && eventList != QLatin1String("dataList"))
            return true;
        return eventType != type || eventList != listName;
    }

    // Whether the page may hand the part back before its list's end at all.
    bool handsBack() const { return given.handsBack && given.whole == PageNeeds::Whole::PlayedList; }
    // Whether it hands the part back at an event of its list it lays out with this way: one it
    // passes over, or plays and goes on from.
    bool handsBackAt(const PageNeeds::Verdict &member) const
    {
        return handsBack() && member.problem.isEmpty()
               && (member.way == PageNeeds::Way::PassesOver || member.way == PageNeeds::Way::PlaysAndGoesOn);
    }

    // One event the page lays out as its own, and its way with it there.
    struct Member
    {
        int index = 0;
        QString where;
        PageNeeds::Verdict verdict;
    };
    // The page's list laid out: its members in order (of the part's dataList, where the page lays
    // that out), and the place of the first after the page's own event at which it hands the part
    // back, -1 where it holds the part to its end.
    struct LaidOut
    {
        bool dataList = false;
        QVector<Member> members;
        int handsBackAt = -1;
        // The first member the page cannot show, or none.
        const Member *problem() const
        {
            const auto m = std::find_if(members.begin(), members.end(),
                                        [](const Member &member) { return !member.verdict.problem.isEmpty(); });
            return m == members.end() ? nullptr : &*m;
        }
    };

    // The page's list laid out around the event it is given, at `place.index` of `listed` (the part's
    // dataList instead, where the page lays that out): every other event of it, or only those after
    // it where the page goes on from its event (laysOutFromItsEvent), each judged as the page has it
    // there, where the part's introduction is gone with the page's own event if the page took it.
    LaidOut layOut(const kivrangetClassInfo &part, const Listed &listed) const
    {
        LaidOut out;
        out.dataList = given.whole == PageNeeds::Whole::PartDataList;
        const QVector<kivranevents> &whole = out.dataList ? part.dataList : listed.events;
        EventPlace at = place;
        at.laidOut = true;
        if (given.takesIntroduction)
            at.introductionLeft = false;
        at.count = whole.size();
        at.list = &whole;
        for (int i = 0; i < whole.size(); ++i) {
            if (!out.dataList && (i == place.index || (i < place.index && given.laysOutFromItsEvent)))
                continue;
            at.index = i;
            Member m;
            m.index = i;
            m.where = out.dataList ? QStringLiteral("dataList[%1]").arg(i) : whereOf(listed, i);
            m.verdict = needs.judge(whole.at(i), m.where, at);
            if (out.handsBackAt < 0 && i > place.index && handsBackAt(m.verdict))
                out.handsBackAt = i;
            out.members << m;
        }
        return out;
    }
};

// What a page built for the event at `step` of `listed` lays out as its own and cannot show, where
// it holds the part with that event (Hold): the first such event, where it lies, and the problem told
// as that page's. The walk of a list and the judgement of drawn events one by one both ask it here,
// so that a grid's cards are judged alike however its event comes.
struct LaidOutProblem
{
    Refusal problem;
    // Its place in the page's list, the part's dataList where `inDataList`; -1 for none.
    int index = -1;
    bool inDataList = false;
    // Where none lies: every event the page lays out, with its way with it there.
    QVector<EventMet::LaidOut> members;
};

LaidOutProblem laidOutProblem(const kivrangetClassInfo &part, const Listed &listed, int step, const Placing &t,
                              const PageNeeds::Verdict &v)
{
    LaidOutProblem out;
    if (t.kind != Placing::NewPage || !Hold::holds(v))
        return out;
    const Hold hold = Hold::of(listed, step, t, v);
    const Hold::LaidOut laid = hold.layOut(part, listed);
    if (const Hold::Member *m = laid.problem()) {
        out.index = m->index;
        out.inDataList = laid.dataList;
        out.problem = m->verdict.problem.told(
            QStringLiteral("%1 lays out %2 as its own: %3").arg(hold.named, m->where, m->verdict.problem.reason));
        return out;
    }
    for (const Hold::Member &m : laid.members)
        out.members << EventMet::LaidOut{m.index, laid.dataList, m.verdict.way};
    return out;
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
    // The page that holds the part, where one does.
    std::optional<Hold> hold;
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
Refusal account(Walking &w, bool test, const QString &where, const QString &listName, const kivranevents &event,
                const PageNeeds::Verdict &v)
{
    // A page that ends the part: the course page shows its finish page; the test is left.
    const Ending endedByPage = test ? Ending::Left : Ending::Finished;
    const QString named = QStringLiteral("%1 (%2)").arg(where, event.type);
    const bool shown = shows(v.way);
    // What is lost where the part ends before it: an event that asks (a notice of its own, as the
    // placeholder's, loses the pupil nothing).
    const bool asks = v.way == PageNeeds::Way::Shows;
    if (!test && w.hold && asks && w.hold->holdsPast(event.type, listName))
        return Refusal(Refusal::Failure::NeverShown,
                       QStringLiteral("%1 is never shown: %2 takes the whole part and ends it").arg(named, w.hold->named));
    if (!test && w.ended && asks)
        return Refusal(Refusal::Failure::NeverShown,
                       QStringLiteral("%1 ends the part before %2 is shown: %3").arg(w.endedBy, named, w.endReason));
    if (shown && !w.ended)
        ++w.asked;
    if (!shown || w.ended)
        w.asksNothing << QStringLiteral("%1: %2").arg(named, v.reason.isEmpty() ? QStringLiteral("after the part's end")
                                                                                 : v.reason);
    if (v.way == PageNeeds::Way::EndsPart || v.way == PageNeeds::Way::ShowsAndEndsPart)
        w.end(endedByPage, named, v.reason);
    return Refusal();
}

// A page that takes every event of its type: its player goes on after the last of them, and an
// event of another type between them is never shown. A problem where that one asks, and its step.
Refusal judgeRun(const kivrangetClassInfo &part, Player player, const Stand &stand, const Listed &listed, int *at)
{
    const QString type = listed.events.at(stand.step).type;
    const int after = afterRun(listed.events, type);
    for (int m = stand.step + 1; m < after; ++m) {
        if (listed.events.at(m).type == type)
            continue;
        Stand between = stand;
        between.step = m;
        const Placing other = placeEvent(part, player, between);
        if (!other.getsPage())
            continue;
        const PageNeeds::Verdict its = verdict(other, whereOf(listed, m));
        if (its.problem.isEmpty() && its.way == PageNeeds::Way::Shows) {
            *at = m;
            return Refusal(
                Refusal::Failure::NeverShown,
                QStringLiteral("%1 (%2) is never shown: the page of %3 takes every %4 of %5, and the course "
                               "page goes on after the last")
                    .arg(whereOf(listed, m), listed.events.at(m).type, whereOf(listed, stand.step), type, listed.name));
        }
    }
    return Refusal();
}

// A walk of a part's lists in turn: where the player stands, and what the walk has made of the
// part so far. Each step takes the event at the stand and moves the stand past it; a step returns
// false where the part cannot be shown so, with the walk's problem set, and the walk stops there.
struct ListWalk
{
    const kivrangetClassInfo &part;
    Player player;
    // A test ends where its rules end it, whatever it would have asked after (account()).
    bool test;
    Walking w;
    Stand stand;
    // The list of the stand (a summary's group).
    int group = 0;

    ListWalk(const kivrangetClassInfo &part, Player player)
        : part(part), player(player), test(player == Player::MasteryTest)
    {
        stand.introductionLeft = !part.systems.isEmpty();
    }

    // The pupil meets no event after the part's end.
    void meet(const EventMet &m)
    {
        if (!w.ended)
            w.walked.met << m;
    }

    // The problem of the event at `step` of the stand's list (the stand's own by default).
    bool fail(const Refusal &problem, int step = -1)
    {
        w.walked.problem = problem;
        w.walked.problemList = group;
        w.walked.problemStep = step < 0 ? stand.step : step;
        return false;
    }

    // A fault that leaves the course page standing, with no way on for the pupil.
    bool stands(const Refusal &problem)
    {
        w.walked.ending = Ending::Stands;
        return fail(problem);
    }

    // The check's account of the event at the stand (account()).
    bool accountFor(const Listed &listed, const PageNeeds::Verdict &v)
    {
        const Refusal problem =
            account(w, test, whereOf(listed, stand.step), listed.name, listed.events.at(stand.step), v);
        return problem.isEmpty() || fail(problem);
    }

    // One list in its order: the list over, the next group follows, or the part ends.
    bool walkGroup(int g, const Listed &listed)
    {
        stand.list = &listed.events;
        stand.step = 0;
        group = g;
        // Each of a summary's groups gets pages of its own, but where it begins with a type that
        // keeps the page before it (nextSummaryGroup): that page stays up for it.
        if (g > 0 && !keepsPageIntoGroup(part, player, listed.events, stand)) {
            stand.pageUp.clear();
            stand.pageUpHoldsList = false;
        }
        if (g > 0) {
            if (stand.pageUp.isEmpty()) {
                stand.summaryEvents = 0;
                stand.summaryQuestions = 0;
            }
            stand.built = Stand::Built();
        }
        // An empty list: the first is the one the router gives the course page, which is put up
        // and given nothing to play; a later group of a summary ends its list at once, and the
        // course page leaves the part there.
        if (listed.events.isEmpty()) {
            if (g == 0 && !test) {
                stands(Refusal(Refusal::Failure::NothingAsked,
                               QStringLiteral("%1 is empty: nothing is shown, and the course page stands empty, "
                                              "asking nothing")
                                   .arg(listed.name)));
                // The problem lies with the list, not with an event of it.
                w.walked.problemStep = -1;
                return false;
            }
            w.end(Ending::Left, listed.name,
                  QStringLiteral("the group is empty, and the course page leaves the part there, without its record "
                                 "or finish page"));
            return true;
        }
        while (stand.step < listed.events.size())
            if (!walkEvent(g, listed))
                return false;
        // The list is over: the next group, or the part's end (a test's part always).
        if (test || next(part, listed.events, stand.step, g).kind == Next::PartEnds)
            w.end(Ending::Finished, QString(), QString());
        return true;
    }

    bool walkEvent(int g, const Listed &listed)
    {
        const Placing t = placeEvent(part, player, stand);
        if (t.kind == Placing::PassageRun)
            return passPassageRun(listed, t);
        if (t.kind == Placing::NoPageUp)
            return meetNoPageUp(listed);
        if (t.kind == Placing::NoPage)
            return endTestWithoutPage(g, listed);
        return giveToPage(g, listed, t);
    }

    // The course page goes on after the run's last reading, whatever lies between: the readings
    // are the passage its button shows, and what lies between them is passed with them, as the
    // lesson player is made to. A run that sent it no further would have it take the same reading
    // again for ever, the window held.
    bool passPassageRun(const Listed &listed, const Placing &t)
    {
        if (t.next <= stand.step)
            return stands(Refusal(Refusal::Failure::Stands,
                                  QStringLiteral("%1 (%2) is left to the passage button, which sends the course "
                                                 "page back to events[%3]: it would take it again for ever")
                                      .arg(whereOf(listed, stand.step), listed.events.at(stand.step).type)
                                      .arg(t.next)));
        for (int m = stand.step; m < t.next && m < listed.events.size(); ++m) {
            PageNeeds::Verdict skipped;
            skipped.way = PageNeeds::Way::PassesOver;
            skipped.reason = QStringLiteral("the course page leaves it to the passage button");
            account(w, test, whereOf(listed, m), listed.name, listed.events.at(m), skipped);
        }
        stand.step = t.next;
        return true;
    }

    // A type that keeps the page before it, with none up or built: the course page stands empty.
    // Past a page that holds the part (a summary's next group after a vocabulary page, which ends
    // the part after its last word) or after the part's end, the pupil never comes to it.
    bool meetNoPageUp(const Listed &listed)
    {
        const QString &type = listed.events.at(stand.step).type;
        if (!test && !w.ended && w.hold && w.hold->holdsPast(type, listed.name))
            return fail(Refusal(Refusal::Failure::NeverShown,
                                QStringLiteral("%1 (%2) is never shown: %3 takes the whole part and ends it")
                                    .arg(whereOf(listed, stand.step), type, w.hold->named)));
        if (!w.ended)
            return stands(Refusal(Refusal::Failure::NoPageUp,
                                  QStringLiteral("%1 (%2) keeps the page of the event before it, and no page is up: "
                                                 "nothing of it shows, and the pupil goes on from the empty course "
                                                 "page by herself")
                                      .arg(whereOf(listed, stand.step), listed.events.at(stand.step).type)));
        PageNeeds::Verdict none;
        none.way = PageNeeds::Way::PassesOver;
        none.reason = QStringLiteral("it keeps the page of the event before it, and none is up");
        accountFor(listed, none);
        ++stand.step;
        return true;
    }

    // A question the test has no page for: the pupil meets it as the test's end, with no page.
    bool endTestWithoutPage(int g, const Listed &listed)
    {
        PageNeeds::Verdict v;
        v.way = PageNeeds::Way::EndsPart;
        v.reason = QStringLiteral("the test has no page for it and ends there");
        v.takesIntroduction = false;
        EventMet m;
        m.list = g;
        m.step = stand.step;
        m.where = whereOf(listed, stand.step);
        m.way = v.way;
        meet(m);
        if (!accountFor(listed, v))
            return false;
        ++stand.step;
        return true;
    }

    // What a page that takes more than its event (its whole list, or the run of its type) takes
    // with it, each judged as that page has it: a problem where one cannot be shown so, and the step
    // of the event it lies with (`at`, the stand's own unless another), or else the events it lays
    // out (`members`). A page that passes over its event takes nothing with it, nor lays out its list
    // where it plays its event and goes on.
    Refusal judgeTakenWith(const Listed &listed, const Placing &t, const PageNeeds::Verdict &v, int *at,
                           QVector<EventMet::LaidOut> *members)
    {
        if (v.way == PageNeeds::Way::PassesOver)
            return Refusal();
        const LaidOutProblem laidOut = laidOutProblem(part, listed, stand.step, t, v);
        if (!laidOut.problem.isEmpty()) {
            w.walked.problemLaidOut = laidOut.index;
            w.walked.problemInDataList = laidOut.inDataList;
            return laidOut.problem;
        }
        *members = laidOut.members;
        // After the part's end the run is never come to.
        if (!test && v.takesRunOfItsType && !w.ended)
            return judgeRun(part, player, stand, listed, at);
        return Refusal();
    }

    // The event as the pupil meets it on its page.
    EventMet metOnPage(int g, const Listed &listed, const Placing &t, const PageNeeds::Verdict &v, bool summaryShown) const
    {
        const bool passedOver = v.way == PageNeeds::Way::PassesOver;
        EventMet m;
        m.list = g;
        m.step = stand.step;
        m.where = whereOf(listed, stand.step);
        m.page = t.page;
        m.kept = t.kind == Placing::KeptPage;
        m.putUp = m.kept || !passedOver || summaryShown;
        // A page built for an event it passes over is gone again, or not put up: the event has none.
        if (!m.putUp)
            m.page.clear();
        m.introduction = !passedOver && v.playsIntroduction && stand.introductionLeft;
        m.asks = v.way == PageNeeds::Way::Shows;
        m.way = v.way;
        m.alone = v.alone;
        // A test builds a page for each of its questions and goes on to the next itself.
        m.wholeList = !test && Hold::holds(v);
        if (v.takesRunOfItsType && v.way == PageNeeds::Way::Shows)
            m.runEnd = afterRun(listed.events, listed.events.at(stand.step).type);
        return m;
    }

    // An event a page gets (built for it, kept or built before): judged by what that page needs,
    // met, and the stand moved past it as the page leaves it.
    bool giveToPage(int g, const Listed &listed, const Placing &t)
    {
        PageNeeds::Verdict v = verdict(t, whereOf(listed, stand.step));
        // After the part's end, or past a page that holds the part, the pupil never comes to it: what
        // its page could not show of it is lost to no one.
        const QString type = listed.events.at(stand.step).type;
        const bool heldPast = w.hold && w.hold->holdsPast(type, listed.name);
        if ((w.ended || heldPast) && !v.problem.isEmpty()) {
            v.problem = Refusal();
            v.way = PageNeeds::Way::PassesOver;
            v.reason = QStringLiteral("after the part's end, never come to");
        }
        int at = -1;
        QVector<EventMet::LaidOut> laidOut;
        if (v.problem.isEmpty() && !w.ended && !heldPast)
            v.problem = judgeTakenWith(listed, t, v, &at, &laidOut);
        if (!v.problem.isEmpty())
            return fail(v.problem, at);
        w.visits << Walking::Visit{g, sourcePlace(listed, stand.step), t.needs};
        const bool summaryShown = v.way == PageNeeds::Way::PassesOver && summaryOnPassOver(stand, t);
        EventMet met = metOnPage(g, listed, t, v, summaryShown);
        if (met.wholeList)
            met.laidOut = laidOut;
        const bool metNow = !w.ended;
        meet(met);
        if (!accountFor(listed, v))
            return false;
        // The page holds the part from here, unless it comes, laying out its list after the event,
        // to one it hands the part back at: its player then goes on from the event after this one,
        // and every event after it gets its page, those laid out before included.
        if (!w.hold && Hold::holds(v)) {
            const Hold hold = Hold::of(listed, stand.step, t, v);
            const int handsBackAt = hold.handsBack() ? hold.layOut(part, listed).handsBackAt : -1;
            if (handsBackAt < 0) {
                w.hold = hold;
            } else if (metNow) {
                // It lays out its list up to that event only, and holds the part no further.
                EventMet &held = w.walked.met.last();
                held.wholeList = false;
                held.laidOut.erase(std::remove_if(held.laidOut.begin(), held.laidOut.end(),
                                                  [&](const EventMet::LaidOut &o) {
                                                      return o.step <= stand.step || o.step >= handsBackAt;
                                                  }),
                                   held.laidOut.end());
            }
        }
        updateStand(stand, t, v, summaryShown);
        ++stand.step;
        return true;
    }
};

// The walk of `lists` in turn, each in its order, the pupil going on whenever a page asks.
Walking walkListed(const kivrangetClassInfo &part, Player player, const QVector<Listed> &lists)
{
    ListWalk walk(part, player);
    for (int g = 0; g < lists.size(); ++g)
        if (!walk.walkGroup(g, lists.at(g)))
            break;
    // A summary's last group over: the course page leaves the part without its finish page.
    if (walk.w.walked.problem.isEmpty())
        walk.w.end(Ending::Left, QString(), QString());
    walk.w.walked.asksNothing = walk.w.asksNothing;
    return walk.w;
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

// A draw that names an event the list does not hold (the draws are made of its own places, so this
// is a fault of the draw's rules): the player would ask nothing for it.
Refusal nameOutOfRange(const Listed &from, const QVector<int> &order)
{
    for (int at : order)
        if (at < 0 || at >= from.events.size())
            return Refusal(Refusal::Failure::NothingAsked,
                           QStringLiteral("its draw names %1[%2], which it does not hold").arg(from.name).arg(at));
    return Refusal();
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
        const Placing t = placeEvent(part, player, stand);
        if (t.getsPage() && verdict(t, whereOf(alone, 0)).takesWholeList)
            most = qMax(most, int(part.dataList.size()) + drawn);
    }
    return drawn * (1 + most);
}

// One pool, every place of which the part holds: a course's page of questions, or a test's
// selection drawn from one pool, which picks as a page of questions does (drawWithoutReplacement,
// and drawByQuota of a single type). Only its draws are known in full (reachableDraws).
bool isKnownPool(const Listed &from, const QVector<Draws::Pool> &pools)
{
    return pools.size() == 1 && nameOutOfRange(from, pools.first().events).isEmpty();
}

// The draws of a known pool the player can make, each as places of the part's list; none where
// more numbers decide them than the check makes draws of.
QVector<QVector<int>> knownDraws(const Listed &from, const QVector<Draws::Pool> &pools)
{
    QVector<QVector<int>> orders;
    if (!isKnownPool(from, pools))
        return orders;
    const Draws::Pool &pool = pools.first();
    QVector<QVector<int>> draws;
    if (reachableDraws(pool.events.size(), qMin(pool.drawn, int(pool.events.size())), kDrawNumbers, draws))
        for (const QVector<int> &draw : qAsConst(draws)) {
            QVector<int> order;
            for (int at : draw)
                order << pool.events.at(at);
            orders << order;
        }
    return orders;
}

// Whether the known draws are few and short enough to walk each in a moment: the router checks a
// part on the window's thread.
bool fewEnoughToWalk(const kivrangetClassInfo &part, Player player, const Listed &from,
                     const QVector<Draws::Pool> &pools, const QVector<QVector<int>> &orders)
{
    const int perOrder = isKnownPool(from, pools) ? eventsJudgedPerOrder(part, player, from, pools.first()) : 0;
    return !orders.isEmpty() && perOrder > 0 && orders.size() <= kEventsWalked / perOrder;
}

// Each draw walked as the page plays it as a list (a reading that sends the page past the draw's
// last reading, a page that ends the part before the others): the problem of the first that
// cannot be shown or asks nothing. A test ends where its draw ends it: it is refused for asking
// nothing only where none of its draws asks anything.
Refusal walkEachDraw(const kivrangetClassInfo &part, Player player, const Listed &from,
                     const QVector<QVector<int>> &orders)
{
    const bool test = player == Player::MasteryTest;
    bool asks = false;
    Refusal silent;
    QStringList silentReasons;
    for (const QVector<int> &order : orders) {
        const Walking w = walkListed(part, player, {inOrder(from, order)});
        if (!w.walked.problem.isEmpty())
            return w.walked.problem;
        const Refusal none = asksNothing(w.walked);
        if (none.isEmpty()) {
            asks = true;
            continue;
        }
        if (!test)
            return none.told(
                QStringLiteral("a draw of it may ask nothing: %1").arg(w.asksNothing.join(QStringLiteral("; "))));
        // A draw that puts up a page that shows nothing is the failure its pupil meets, before
        // nothing asked.
        if (silent.isEmpty() || none.failure != Refusal::Failure::NothingAsked)
            silent = none;
        silentReasons << w.asksNothing;
    }
    if (asks || silent.isEmpty())
        return Refusal();
    silentReasons.removeDuplicates();
    return silent.told(
        QStringLiteral("its pages ask nothing of any event it plays: %1").arg(silentReasons.join(QStringLiteral("; "))));
}

// One event of a pool as the page built for it alone takes it, drawn first: its name for the log and
// its page's way with it, or a problem where it can be drawn and not shown.
struct DrawnAlone
{
    QString named;
    PageNeeds::Verdict verdict;
    bool leftToPassageButton = false;
    // Its page takes its whole list, and holds the part with it in some place of a draw of several.
    bool mayHoldPart = false;
    // That page hands the part back at every event of another type the pool may draw after it.
    bool handsBackBeforeOthers = false;
    Refusal problem;
};

// Whether the page that holds the part with the event at `at` hands it back (handsBackAtPassedOver)
// at every event of another type of the pool, laid out as it comes to it: its player then gives that
// one a page of its own, and the page keeps no event that asks from the pupil.
bool handsBackBeforeEveryOther(const kivrangetClassInfo &part, Hold hold, const Listed &from, const QVector<int> &pool,
                               int at)
{
    if (!hold.handsBack())
        return false;
    // Any of them may come after it: each laid out at its own place in the list drawn from.
    hold.place.index = at;
    const Hold::LaidOut laid = hold.layOut(part, from);
    const QSet<int> drawable(pool.begin(), pool.end());
    return std::all_of(laid.members.begin(), laid.members.end(), [&](const Hold::Member &m) {
        return !drawable.contains(m.index) || from.events.at(m.index).type == hold.type || hold.handsBackAt(m.verdict);
    });
}

// Whether the page that takes an event holds the part with it where the event is drawn among
// others: its way with an event may depend on its place (the title of a new cloze is its first
// event of several), so it is judged first and later in a draw of two.
bool mayHoldPartInDraw(const kivrangetClassInfo &part, Player player, const Listed &from, int at)
{
    for (int place : {0, 1}) {
        Listed two = inOrder(from, {at, at});
        Stand stand;
        stand.list = &two.events;
        stand.step = place;
        const Placing t = placeEvent(part, player, stand);
        if (t.getsPage() && Hold::holds(verdict(t, whereOf(two, place))))
            return true;
    }
    return false;
}

DrawnAlone judgeDrawnAlone(const kivrangetClassInfo &part, Player player, const Listed &from, const QVector<int> &pool,
                           int at, bool introductionLeft)
{
    DrawnAlone e;
    Listed alone = inOrder(from, {at});
    Stand stand;
    stand.list = &alone.events;
    stand.introductionLeft = introductionLeft;
    const Placing t = placeEvent(part, player, stand);
    const QString where = whereOf(alone, 0);
    e.named = QStringLiteral("%1 (%2)").arg(where, alone.events.first().type);
    if (t.kind == Placing::NoPageUp) {
        e.problem =
            Refusal(Refusal::Failure::NoPageUp,
                    QStringLiteral("%1 keeps the page of the event before it, and may be drawn with no page up: "
                                   "nothing of it shows, and the pupil goes on from the empty course page by "
                                   "herself")
                        .arg(e.named));
    } else if (t.kind == Placing::NoPage) {
        e.verdict.way = PageNeeds::Way::EndsPart;
        e.verdict.reason = QStringLiteral("the test has no page for it and ends there");
    } else if (t.kind == Placing::PassageRun) {
        e.verdict.way = PageNeeds::Way::PassesOver;
        e.verdict.reason = QStringLiteral("the course page leaves it to the passage button");
        e.leftToPassageButton = true;
    } else {
        e.verdict = verdict(t, where);
        e.problem = e.verdict.problem;
        // Drawn alone, its page lays out no other event of its list; a page that lays out the part's
        // dataList (a grid's cards) lays out all of it, in any draw that puts it up.
        if (e.problem.isEmpty())
            e.problem = laidOutProblem(part, alone, 0, t, e.verdict).problem;
        e.mayHoldPart = Hold::holds(e.verdict) || (e.verdict.takesWholeList && mayHoldPartInDraw(part, player, from, at));
        e.handsBackBeforeOthers =
            e.mayHoldPart && handsBackBeforeEveryOther(part, Hold::of(alone, 0, t, e.verdict), from, pool, at);
    }
    return e;
}

// An event whose page takes its whole list, drawn before another of its pool: that page lays the
// other out as its own (Hold::layOut). A problem where it cannot show it.
Refusal laidOutWithOther(const kivrangetClassInfo &part, Player player, const Listed &from, const QVector<int> &pool,
                         int at)
{
    for (int other : pool) {
        if (other == at)
            continue;
        const Listed two = inOrder(from, {at, other});
        Stand stand;
        stand.list = &two.events;
        const Placing t = placeEvent(part, player, stand);
        if (!t.getsPage())
            continue;
        const PageNeeds::Verdict v = verdict(t, whereOf(from, at));
        if (!Hold::holds(v) || v.whole != PageNeeds::Whole::PlayedList)
            continue;
        const Hold hold = Hold::of(two, 0, t, v);
        const Hold::LaidOut laid = hold.layOut(part, two);
        if (const Hold::Member *m = laid.problem())
            return m->verdict.problem.told(
                QStringLiteral("%1 may be drawn before %2, and its page lays it out as its own: %3")
                    .arg(hold.named, m->where, m->verdict.problem.reason));
    }
    return Refusal();
}

// The pools judged event by event, where their draws are too many to walk: what each event comes to
// drawn alone, by its place in the part's list, and what a draw of them may then do.
struct PoolEvents
{
    bool mayAskNothing = true;
    bool asksSomething = false;
    QStringList asksNothing;
    // Readings the course page leaves to the passage button: a draw that puts two of them first and
    // last is passed whole, the page going on after the last.
    QStringList passageReadings;
    // An event that asks, that a draw of several may take.
    bool asksInDrawOfSeveral = false;
    // By place: events whose page ends the part, events that ask, readings left to the passage
    // button, and events that ask nothing; for the draws the player can make, where they are known.
    QMap<int, QString> enders;
    QSet<int> askers;
    QSet<int> readings;
    QSet<int> silent;
    // What a page among the silent ones that is put up and shows nothing of its event fails the
    // learner by, where one is; nothing asked otherwise.
    Refusal::Failure silentFailure = Refusal::Failure::NothingAsked;
    // By place: events whose page takes the run of their type (judgeRun), with their type and name;
    // the type of every event; and the most events a draw takes.
    QMap<int, QString> runStarters;
    QMap<int, QString> typeAt;
    int mostDrawn = 0;

    // Every event of every pool, in turn: the problem of the first that cannot be drawn, or none.
    Refusal judge(const kivrangetClassInfo &part, Player player, const Listed &from, const QVector<Draws::Pool> &pools)
    {
        // The part's introduction is left for an event drawn alone only where each draw is of one.
        const bool oneAlone = pools.size() == 1 && pools.first().drawn == 1;
        for (const Draws::Pool &pool : pools) {
            const Refusal outOfRange = nameOutOfRange(from, pool.events);
            if (!outOfRange.isEmpty())
                return outOfRange;
            int notAsking = 0;
            for (int at : pool.events) {
                const DrawnAlone e =
                    judgeDrawnAlone(part, player, from, pool.events, at, oneAlone && !part.systems.isEmpty());
                if (!e.problem.isEmpty())
                    return e.problem;
                if (e.mayHoldPart && pool.drawn > 1) {
                    const Refusal laidOut = laidOutWithOther(part, player, from, pool.events, at);
                    if (!laidOut.isEmpty())
                        return laidOut;
                }
                if (!take(at, pool, e))
                    ++notAsking;
                typeAt.insert(at, from.events.at(at).type);
                if (player != Player::MasteryTest && e.verdict.takesRunOfItsType && e.verdict.way == PageNeeds::Way::Shows)
                    runStarters.insert(at, e.named);
            }
            mostDrawn = qMax(mostDrawn, qMin(pool.drawn, int(pool.events.size())));
            // A draw may ask nothing only where it can take as many events that ask nothing.
            if (notAsking < qMin(pool.drawn, int(pool.events.size())))
                mayAskNothing = false;
        }
        return Refusal();
    }

    // Counts the event drawn alone in; whether its page shows it.
    bool take(int at, const Draws::Pool &pool, const DrawnAlone &e)
    {
        const PageNeeds::Verdict &v = e.verdict;
        if (e.leftToPassageButton) {
            passageReadings << e.named;
            readings << at;
        }
        // A page that takes its whole list and holds the part with the event ends the part after it:
        // judged here alone, an event it passes over may be held in another place of a draw. One
        // that hands the part back at every other event it may come to ends the part only after
        // those of its own type.
        const bool endedByPage = v.way == PageNeeds::Way::EndsPart || v.way == PageNeeds::Way::ShowsAndEndsPart;
        const bool takesAll = e.mayHoldPart && !e.handsBackBeforeOthers;
        if ((endedByPage || takesAll) && pool.drawn > 1)
            enders.insert(at,
                          QStringLiteral("%1 may be drawn before an event that asks, and ends the part there: %2")
                              .arg(e.named, endedByPage ? v.reason : QStringLiteral("its page takes the whole part")));
        if (v.way == PageNeeds::Way::Shows && pool.drawn > 1)
            asksInDrawOfSeveral = true;
        if (v.way == PageNeeds::Way::Shows)
            askers << at;
        if (shows(v.way)) {
            asksSomething = true;
            return true;
        }
        silent << at;
        if (v.way == PageNeeds::Way::ShowsNothing && silentFailure == Refusal::Failure::NothingAsked)
            silentFailure = v.alone;
        asksNothing << QStringLiteral("%1: %2").arg(e.named, v.reason);
        return false;
    }

    // An event whose page takes the run of its type, drawn before another of its type with one that
    // asks between them: its player goes on after the last of the run, and the one between is never
    // shown. Of a draw the player can make, where those are known; otherwise of any draw of three.
    QString runAroundAsker(const QVector<QVector<int>> &orders) const
    {
        const auto told = [&](int starter, int between) {
            return QStringLiteral("%1 may be drawn before another %2 with %3 between them, which is never shown: its "
                                  "page takes every %2 of the draw, and the course page goes on after the last")
                .arg(runStarters.value(starter), typeAt.value(starter), typeAt.value(between));
        };
        if (orders.isEmpty()) {
            if (mostDrawn < 3)
                return QString();
            for (auto r = runStarters.begin(); r != runStarters.end(); ++r) {
                const QString &type = typeAt.value(r.key());
                const bool another = typeAt.keys(type).size() > 1;
                for (int asker : askers)
                    if (another && typeAt.value(asker) != type)
                        return told(r.key(), asker);
            }
            return QString();
        }
        for (const QVector<int> &order : orders)
            for (int i = 0; i < order.size(); ++i) {
                if (!runStarters.contains(order.at(i)))
                    continue;
                const QString &type = typeAt.value(order.at(i));
                int last = i;
                for (int k = i + 1; k < order.size(); ++k)
                    if (typeAt.value(order.at(k)) == type)
                        last = k;
                for (int k = i + 1; k < last; ++k)
                    if (askers.contains(order.at(k)) && typeAt.value(order.at(k)) != type)
                        return told(order.at(i), order.at(k));
            }
        return QString();
    }

    // An event whose page ends the part, drawn before one that asks: of a draw the player can make,
    // where those are known.
    QString endsBeforeAsker(const QVector<QVector<int>> &orders) const
    {
        if (orders.isEmpty())
            return enders.isEmpty() ? QString() : enders.first();
        for (const QVector<int> &order : orders)
            for (int i = 0; i < order.size(); ++i)
                if (enders.contains(order.at(i))
                    && std::any_of(order.begin() + i + 1, order.end(), [&](int at) { return askers.contains(at); }))
                    return enders.value(order.at(i));
        return QString();
    }

    // Where the draws the player can make are known, a rule holds only of a draw among them.
    void keepToDraws(const QVector<QVector<int>> &orders)
    {
        if (orders.isEmpty())
            return;
        const auto anyDraw = [&orders](const std::function<bool(const QVector<int> &)> &holds) {
            return std::any_of(orders.begin(), orders.end(), holds);
        };
        if (!anyDraw([&](const QVector<int> &order) {
                return order.size() > 1 && readings.contains(order.first()) && readings.contains(order.last());
            }))
            passageReadings.clear();
        mayAskNothing = mayAskNothing && anyDraw([&](const QVector<int> &order) {
                            return std::all_of(order.begin(), order.end(), [&](int at) { return silent.contains(at); });
                        });
    }

    // The part's refusal, or none. A test is refused only where none of its draws asks anything.
    Refusal refusal(bool test, const QVector<Draws::Pool> &pools, const QVector<QVector<int>> &orders) const
    {
        const QString endsPart = endsBeforeAsker(orders);
        if (!test && !endsPart.isEmpty() && asksInDrawOfSeveral)
            return Refusal(Refusal::Failure::NeverShown, endsPart);
        const QString runPast = runAroundAsker(orders);
        if (!runPast.isEmpty())
            return Refusal(Refusal::Failure::NeverShown, runPast);
        if (!test && pools.size() == 1 && pools.first().drawn > 1 && passageReadings.size() > 1)
            return Refusal(Refusal::Failure::NothingAsked,
                           QStringLiteral("a draw of it may begin and end with a reading left to the passage button, "
                                          "and the course page passes everything between: %1")
                               .arg(passageReadings.join(QStringLiteral("; "))));
        const Refusal::Failure silentDraw = silentFailure;
        if (!asksSomething)
            return Refusal(silentDraw, QStringLiteral("its pages ask nothing of any event it plays: %1")
                                           .arg(asksNothing.join(QStringLiteral("; "))));
        if (mayAskNothing && !test)
            return Refusal(silentDraw, QStringLiteral("a draw of it may ask nothing, of events that ask nothing: %1")
                                           .arg(asksNothing.join(QStringLiteral("; "))));
        return Refusal();
    }
};

// A page of questions plays its draw as a list: each draw it can make is walked as the page plays
// it, where there are few enough to walk in a moment; otherwise its events are judged one by one,
// by what the draws can put first, last and before another.
Refusal judgePools(const kivrangetClassInfo &part, Player player, const Listed &from, const QVector<Draws::Pool> &pools)
{
    const QVector<QVector<int>> orders = knownDraws(from, pools);
    if (fewEnoughToWalk(part, player, from, pools, orders))
        return walkEachDraw(part, player, from, orders);
    PoolEvents events;
    const Refusal problem = events.judge(part, player, from, pools);
    if (!problem.isEmpty())
        return problem;
    events.keepToDraws(orders);
    return events.refusal(player == Player::MasteryTest, pools, orders);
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
            const Placing t = placeEvent(part, player, stand);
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

Placing placeEvent(const kivrangetClassInfo &part, Player player, const Stand &stand)
{
    return placeEvent(part, player, stand, rowsOf(player));
}

Placing placeEvent(const kivrangetClassInfo &part, Player player, const Stand &stand, const QVector<ExerciseRow> &rows)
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
    t.place.test = player == Player::MasteryTest;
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
            t.holdsList = stand.pageUpHoldsList;
        } else if (!stand.built.page.isEmpty()) {
            t.kind = Placing::BuiltPage;
            t.page = stand.built.page;
            t.summaryEvents = stand.built.summaryEvents;
            t.summaryQuestions = stand.built.summaryQuestions;
            t.holdsList = stand.built.holdsList;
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
    t.holdsList = givesList(row, event.type);
    const bool givenList = std::any_of(row.onNew.begin(), row.onNew.end(), [&event](const ExerciseStep &s) {
        return s.op == ExerciseOp::SetAllEventList && (s.onlyForType.isEmpty() || s.onlyForType == event.type);
    });
    if (givenList && t.needs.keepsSummary()) {
        t.summaryEvents = stand.list->size();
        t.summaryQuestions = ExercisePage::countSummaryQuestions(*stand.list, part.part_type);
    }
    return t;
}

namespace {

// Whether the player's row puts the top bar's finish up with the event (homework, for the grids
// that never end by themselves).
bool finishOnTopBar(const Placing &placed)
{
    if (!placed.row || !placed.place.list)
        return false;
    const QString &type = placed.place.list->at(placed.place.index).type;
    return std::any_of(placed.row->first.begin(), placed.row->first.end(), [&type](const ExerciseStep &s) {
        return s.op == ExerciseOp::FinishButtonOn && (s.onlyForType.isEmpty() || s.onlyForType == type);
    });
}

} // namespace

PageNeeds::Verdict verdict(const Placing &placed, const QString &where)
{
    PageNeeds::Verdict v;
    if (!placed.getsPage() || !placed.place.list)
        return v;
    v = placed.needs.judge(placed.place.list->at(placed.place.index), where, placed.place);
    // A page that shows nothing and would stand is left through the top bar's finish where that is
    // up: the part ends as done, with nothing asked.
    if (v.way == PageNeeds::Way::ShowsNothing && v.alone == Refusal::Failure::Stands && finishOnTopBar(placed))
        v.alone = Refusal::Failure::NothingAsked;
    return v;
}

bool summaryOnPassOver(const Stand &stand, const Placing &placed)
{
    if (placed.kind == Placing::NewPage || placed.kind == Placing::BuiltPage)
        return ExercisePage::showsSummaryAt(placed.place.index, placed.summaryEvents, placed.summaryQuestions);
    if (placed.kind == Placing::KeptPage)
        return ExercisePage::showsSummaryAt(placed.place.index, stand.summaryEvents, stand.summaryQuestions);
    return false;
}

void updateStand(Stand &stand, const Placing &placed, const PageNeeds::Verdict &v, bool summaryShown)
{
    const bool passedOver = v.way == PageNeeds::Way::PassesOver;
    // Put up unless it was passed over, where it shows no summary instead.
    const bool up = !passedOver || summaryShown;
    if (placed.kind == Placing::NewPage) {
        // The page before it went when this one was built. One built for an event it passes over
        // is not put up; it is what a type that keeps the page before it is loaded on next.
        stand.pageUp = up ? placed.page : QString();
        stand.pageUpHoldsList = up && placed.holdsList;
        stand.summaryEvents = up ? placed.summaryEvents : 0;
        stand.summaryQuestions = up ? placed.summaryQuestions : 0;
        stand.built = up ? Stand::Built()
                         : Stand::Built{placed.page, placed.place.index, placed.summaryEvents, placed.summaryQuestions,
                                        placed.holdsList};
    } else if (placed.kind == Placing::BuiltPage && up) {
        stand.pageUp = placed.page;
        stand.pageUpHoldsList = placed.holdsList;
        stand.summaryEvents = placed.summaryEvents;
        stand.summaryQuestions = placed.summaryQuestions;
        stand.built = Stand::Built();
    }
    // A page kept for an event it passes over stays up, and a built one it passes over stays as it is.
    if (!passedOver && v.takesIntroduction)
        stand.introductionLeft = false;
}

bool keepsPageIntoGroup(const kivrangetClassInfo &part, Player player, const QVector<kivranevents> &group,
                        const Stand &pageUp)
{
    return part.part_type == QLatin1String("summary") && player != Player::MasteryTest && !group.isEmpty()
           && !pageUp.pageUpHoldsList && findExerciseRow(rowsOf(player), group.first().type).noWidget;
}

bool givesList(const ExerciseRow &row, const QString &type)
{
    const auto givesIt = [&type](const ExerciseStep &s) {
        switch (s.op) {
        case ExerciseOp::SetAllEventList:
        case ExerciseOp::SetKivranEvents:
        case ExerciseOp::SetKivranEventsArticle:
        case ExerciseOp::SetKivranEventsStep:
        case ExerciseOp::SetChildEvents:
        case ExerciseOp::SetData:
            return s.onlyForType.isEmpty() || s.onlyForType == type;
        default:
            return false;
        }
    };
    return std::any_of(row.first.begin(), row.first.end(), givesIt)
           || std::any_of(row.onNew.begin(), row.onNew.end(), givesIt);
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

Refusal asksNothing(const Walked &walked)
{
    if (std::any_of(walked.met.begin(), walked.met.end(), [](const EventMet &m) { return shows(m.way); }))
        return Refusal();
    // A page put up with an event it shows nothing of fails the learner as that page says (a blank
    // page that waits, a page that stands); otherwise nothing waits at all.
    const auto shownBlank = std::find_if(walked.met.begin(), walked.met.end(), [](const EventMet &m) {
        return m.putUp && m.way == PageNeeds::Way::ShowsNothing;
    });
    return Refusal(shownBlank == walked.met.end() ? Refusal::Failure::NothingAsked : shownBlank->alone,
                   QStringLiteral("its pages ask nothing of any event it plays: %1")
                       .arg(walked.asksNothing.join(QStringLiteral("; "))));
}

Refusal problem(const kivrangetClassInfo &part, Player player)
{
    const Draws d = draws(part, player);
    if (!d.problem.isEmpty())
        return d.problem;
    if (!d.byChance()) {
        const Walking w = walkListed(part, player, playedAsItStands(part));
        return w.walked.problem.isEmpty() ? asksNothing(w.walked) : w.walked.problem;
    }
    const Listed from = drawnFrom(part, player);
    if (!d.pools.isEmpty())
        return judgePools(part, player, from, d.pools);
    // One of the lists is asked, each a part of its own. A test is refused only when none of them
    // asks anything; a homework task's draw must ask whichever event it takes.
    const bool test = player == Player::MasteryTest;
    QStringList silentReasons;
    Refusal silent;
    bool asksSomething = false;
    for (const QVector<int> &order : d.lists) {
        const Refusal outOfRange = nameOutOfRange(from, order);
        if (!outOfRange.isEmpty())
            return outOfRange;
        const Walking w = walkListed(part, player, {inOrder(from, order)});
        if (!w.walked.problem.isEmpty())
            return w.walked.problem;
        const Refusal none = asksNothing(w.walked);
        if (none.isEmpty()) {
            asksSomething = true;
        } else {
            silentReasons << w.asksNothing;
            // A draw that puts up a page that shows nothing is the failure its pupil meets, before
            // nothing asked.
            if (silent.isEmpty() || none.failure != Refusal::Failure::NothingAsked)
                silent = none;
        }
    }
    if (!asksSomething)
        return silent.told(QStringLiteral("its pages ask nothing of any event it plays: %1")
                               .arg(silentReasons.join(QStringLiteral("; "))));
    if (!silent.isEmpty() && !test)
        return silent.told(
            QStringLiteral("a draw of it may ask nothing: %1").arg(silentReasons.join(QStringLiteral("; "))));
    return Refusal();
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
