#include "partfilecheck.h"

#include <QStringList>
#include <QVector>

#include <algorithm>
#include <numeric>

namespace {

// Where the first text over the bound lies ("events[3].items[1].text") and its length.
struct LongText
{
    QString where;
    int length = 0;
};

bool findLong(const QString &text, LongText &found)
{
    if (text.size() <= PartFileCheck::kMaxTextChars)
        return false;
    found.length = text.size();
    return true;
}
bool findLong(int, LongText &)
{
    return false;
}
bool findLong(bool, LongText &)
{
    return false;
}
bool findLong(const kivranDataListItem &record, LongText &found);
bool findLong(const kivranchildEventsItem &record, LongText &found);
bool findLong(const kivranSelectEvents &record, LongText &found);
bool findLong(const kivranClickEvents &record, LongText &found);
bool findLong(const kivranRolePictures &record, LongText &found);
bool findLong(const kivranMtText &record, LongText &found);
bool findLong(const kivranMultipleChoicesItem &record, LongText &found);
bool findLong(const kivranevents &record, LongText &found);
bool findLong(const kivranEventListItem &record, LongText &found);
bool findLong(const kivranCategoryItem &record, LongText &found);
bool findLong(const kivranKeyRandItem &record, LongText &found);
bool findLong(const kivranKeyRand &record, LongText &found);

template <typename T>
bool findLong(const QVector<T> &list, LongText &found)
{
    for (int i = 0; i < list.size(); ++i) {
        if (findLong(list.at(i), found)) {
            found.where.prepend(QStringLiteral("[%1]").arg(i));
            return true;
        }
    }
    return false;
}

#define PART_TEXT_FIELD(type, name)                                                                                    \
    if (findLong(record.name, found)) {                                                                                \
        found.where.prepend(QLatin1String("." #name));                                                                 \
        return true;                                                                                                   \
    }
#define PART_TEXT_RECORD(Record, FIELDS)                                                                               \
    bool findLong(const Record &record, LongText &found)                                                               \
    {                                                                                                                  \
        FIELDS(PART_TEXT_FIELD)                                                                                        \
        return false;                                                                                                  \
    }

PART_TEXT_RECORD(kivranDataListItem, KIVRAN_DATALISTITEM_FIELDS)
PART_TEXT_RECORD(kivranchildEventsItem, KIVRAN_CHILDEVENTSITEM_FIELDS)
PART_TEXT_RECORD(kivranSelectEvents, KIVRAN_SELECTEVENTS_FIELDS)
PART_TEXT_RECORD(kivranClickEvents, KIVRAN_CLICKEVENTS_FIELDS)
PART_TEXT_RECORD(kivranRolePictures, KIVRAN_ROLEPICTURES_FIELDS)
PART_TEXT_RECORD(kivranMtText, KIVRAN_MTTEXT_FIELDS)
PART_TEXT_RECORD(kivranMultipleChoicesItem, KIVRAN_MULTIPLECHOICESITEM_FIELDS)
PART_TEXT_RECORD(kivranevents, KIVRAN_EVENTS_FIELDS)
PART_TEXT_RECORD(kivranEventListItem, KIVRAN_EVENTLISTITEM_FIELDS)
PART_TEXT_RECORD(kivranCategoryItem, KIVRAN_CATEGORYITEM_FIELDS)
PART_TEXT_RECORD(kivranKeyRandItem, KIVRAN_KEYRANDITEM_FIELDS)
PART_TEXT_RECORD(kivranKeyRand, KIVRAN_KEYRAND_FIELDS)
PART_TEXT_RECORD(kivrangetClassInfo, KIVRAN_GETCLASSINFO_FIELDS)

// The characters of every text of a record, its lists and the records it holds.
void addChars(const QString &text, qint64 &total)
{
    total += text.size();
}
void addChars(int, qint64 &) {}
void addChars(bool, qint64 &) {}
void addChars(const kivranDataListItem &record, qint64 &total);
void addChars(const kivranchildEventsItem &record, qint64 &total);
void addChars(const kivranSelectEvents &record, qint64 &total);
void addChars(const kivranClickEvents &record, qint64 &total);
void addChars(const kivranRolePictures &record, qint64 &total);
void addChars(const kivranMtText &record, qint64 &total);
void addChars(const kivranMultipleChoicesItem &record, qint64 &total);
void addChars(const kivranevents &record, qint64 &total);
void addChars(const kivranEventListItem &record, qint64 &total);
void addChars(const kivranCategoryItem &record, qint64 &total);
void addChars(const kivranKeyRandItem &record, qint64 &total);
void addChars(const kivranKeyRand &record, qint64 &total);

template <typename T>
void addChars(const QVector<T> &list, qint64 &total)
{
    for (const T &item : list)
        addChars(item, total);
}

#define PART_CHARS_FIELD(type, name) addChars(record.name, total);
#define PART_CHARS_RECORD(Record, FIELDS)                                                                              \
    void addChars(const Record &record, qint64 &total)                                                                 \
    {                                                                                                                  \
        FIELDS(PART_CHARS_FIELD)                                                                                       \
    }

PART_CHARS_RECORD(kivranDataListItem, KIVRAN_DATALISTITEM_FIELDS)
PART_CHARS_RECORD(kivranchildEventsItem, KIVRAN_CHILDEVENTSITEM_FIELDS)
PART_CHARS_RECORD(kivranSelectEvents, KIVRAN_SELECTEVENTS_FIELDS)
PART_CHARS_RECORD(kivranClickEvents, KIVRAN_CLICKEVENTS_FIELDS)
PART_CHARS_RECORD(kivranRolePictures, KIVRAN_ROLEPICTURES_FIELDS)
PART_CHARS_RECORD(kivranMtText, KIVRAN_MTTEXT_FIELDS)
PART_CHARS_RECORD(kivranMultipleChoicesItem, KIVRAN_MULTIPLECHOICESITEM_FIELDS)
PART_CHARS_RECORD(kivranevents, KIVRAN_EVENTS_FIELDS)
PART_CHARS_RECORD(kivranEventListItem, KIVRAN_EVENTLISTITEM_FIELDS)
PART_CHARS_RECORD(kivranCategoryItem, KIVRAN_CATEGORYITEM_FIELDS)
PART_CHARS_RECORD(kivranKeyRandItem, KIVRAN_KEYRANDITEM_FIELDS)
PART_CHARS_RECORD(kivranKeyRand, KIVRAN_KEYRAND_FIELDS)
PART_CHARS_RECORD(kivrangetClassInfo, KIVRAN_GETCLASSINFO_FIELDS)

// An event opens the page its type names, and every name of a page has letters. The readers
// turn a type given as an object, a list or a flag into an empty text and one given as a number
// into its digits: such an event could only open the placeholder, which tells the learner that
// the course is not open yet, the wrong reason.
QString typeProblem(const QVector<kivranevents> &events, const QString &list)
{
    for (int i = 0; i < events.size(); ++i) {
        const QString &type = events.at(i).type;
        if (type.trimmed().isEmpty())
            return QStringLiteral("%1[%2] has no type").arg(list).arg(i);
        if (std::none_of(type.begin(), type.end(), [](QChar c) { return c.isLetter(); }))
            return QStringLiteral("the type of %1[%2] names no page: \"%3\"").arg(list).arg(i).arg(type);
    }
    return QString();
}

PartFileCheck::NeedsLookup &needsLookup()
{
    static PartFileCheck::NeedsLookup s_lookup;
    return s_lookup;
}

PartFileCheck::DrawLookup &drawLookupHook()
{
    static PartFileCheck::DrawLookup s_lookup;
    return s_lookup;
}

// The list's name in the part file, for the log ("events", "eventLists[1].events").
QString listName(const kivrangetClassInfo &part, const QVector<kivranevents> *list)
{
    if (list == &part.dataList)
        return QStringLiteral("dataList");
    for (int g = 0; g < part.eventLists.size(); ++g)
        if (list == &part.eventLists.at(g).events)
            return QStringLiteral("eventLists[%1].events").arg(g);
    return QStringLiteral("events");
}

QString formProblem(const kivrangetClassInfo &part)
{
    LongText found;
    if (findLong(part, found))
        return QStringLiteral("the text at %1 holds %2 characters, more than %3")
            .arg(found.where.mid(1))
            .arg(found.length)
            .arg(PartFileCheck::kMaxTextChars);
    qint64 total = 0;
    addChars(part, total);
    if (total > PartFileCheck::kMaxPartTextChars)
        return QStringLiteral("its texts hold %1 characters in all, more than %2")
            .arg(total)
            .arg(PartFileCheck::kMaxPartTextChars);
    const QVector<const QVector<kivranevents> *> played = PartFileCheck::playedLists(part);
    if (played.isEmpty())
        return QStringLiteral("it has no event to play");
    for (const QVector<kivranevents> *list : played) {
        const QString problem = typeProblem(*list, listName(part, list));
        if (!problem.isEmpty())
            return problem;
    }
    return QString();
}

// What the pages would ask of the part, event by event in the order they are played.
class Walk
{
public:
    // `where`, of the list `list`, with the way its page goes with it; a problem when the part
    // cannot be shown so.
    QString add(const QString &where, const QString &list, const kivranevents &event, const PageNeeds::Verdict &verdict)
    {
        const QString named = QStringLiteral("%1 (%2)").arg(where, event.type);
        // Nothing is shown after a page that ends the part, nor by a page of its own after one
        // that takes its whole list and ends the part (its own list's events are its passage).
        const bool shown = verdict.way == PageNeeds::Way::Shows;
        if (!m_wholeListBy.isEmpty() && shown && (event.type != m_wholeListType || list != m_wholeListList))
            return QStringLiteral("%1 is never shown: %2 takes the whole part and ends it").arg(named, m_wholeListBy);
        if (!m_endedBy.isEmpty() && shown)
            return QStringLiteral("%1 ends the part before %2 is shown: %3").arg(m_endedBy, named, m_endReason);
        // Its page is built for it whatever it shows, and takes the rest.
        if (verdict.takesWholeList && m_wholeListBy.isEmpty()) {
            m_wholeListBy = named;
            m_wholeListType = event.type;
            m_wholeListList = list;
        }
        switch (verdict.way) {
        case PageNeeds::Way::Shows:
            ++m_shown;
            return QString();
        case PageNeeds::Way::EndsPart:
            if (m_endedBy.isEmpty()) {
                m_endedBy = named;
                m_endReason = verdict.reason;
            }
            break;
        case PageNeeds::Way::PassesOver:
        case PageNeeds::Way::PlaysAndGoesOn:
        case PageNeeds::Way::ShowsNothing:
            break;
        }
        m_asksNothing << QStringLiteral("%1: %2").arg(named, verdict.reason);
        return QString();
    }
    bool asksSomething() const { return m_shown > 0; }
    QString asksNothing() const { return m_asksNothing.join(QStringLiteral("; ")); }
    QString end() const
    {
        if (m_shown == 0)
            return QStringLiteral("its pages ask nothing of any event it plays: %1").arg(asksNothing());
        return QString();
    }

private:
    int m_shown = 0;
    QStringList m_asksNothing;
    QString m_endedBy;
    QString m_endReason;
    QString m_wholeListBy;
    QString m_wholeListType;
    QString m_wholeListList;
};

// What the page of an event finds when the event comes: the introduction still there, the page
// of an earlier event still up.
struct PlayState
{
    bool introductionLeft = false;
    QString pageUp;

    void after(const PageNeeds::Verdict &verdict)
    {
        // The player goes past it without a page: the one up stays, and the introduction.
        if (!verdict.skipsRunOf.isEmpty())
            return;
        const bool passedOver = verdict.way == PageNeeds::Way::PassesOver;
        // A page passed over at load leaves the introduction for the next.
        if (!passedOver && verdict.takesIntroduction)
            introductionLeft = false;
        // A new page that passes over at load is taken down again; one kept from the event before
        // stays up.
        if (!passedOver)
            pageUp = verdict.page;
        else if (verdict.page != pageUp)
            pageUp.clear();
    }
};

// The event of `events` (named `name`) at `at`, judged at the place `place`.
PageNeeds::Verdict judged(const kivrangetClassInfo &part, const QVector<kivranevents> &events, const QString &name,
                          int at, const EventPlace &place, PartFileCheck::Player player,
                          const PartFileCheck::NeedsLookup &lookup)
{
    const kivranevents &event = events.at(at);
    return lookup(event, part, player).judge(event, QStringLiteral("%1[%2]").arg(name).arg(at), place);
}

// The events of `events` at `order`, in that order, as the player plays them one after another.
QString walkInOrder(const kivrangetClassInfo &part, const QVector<kivranevents> &events, const QString &name,
                    const QVector<int> &order, PartFileCheck::Player player, const PartFileCheck::NeedsLookup &lookup,
                    Walk &walk, PlayState &state)
{
    // The list as the pages get it: the drawn events in their order.
    QVector<kivranevents> played;
    played.reserve(order.size());
    for (int i : order)
        played << events.at(i);
    for (int k = 0; k < order.size(); ++k) {
        const int at = order.at(k);
        if (at < 0 || at >= events.size())
            return QStringLiteral("its draw names %1[%2], which it does not hold").arg(name).arg(at);
        EventPlace place;
        place.index = k;
        place.count = played.size();
        place.introductionLeft = state.introductionLeft;
        place.list = &played;
        place.pageUp = state.pageUp;
        const PageNeeds::Verdict verdict = judged(part, events, name, at, place, player, lookup);
        if (!verdict.problem.isEmpty())
            return verdict.problem;
        const QString problem = walk.add(QStringLiteral("%1[%2]").arg(name).arg(at), name, events.at(at), verdict);
        if (!problem.isEmpty())
            return problem;
        state.after(verdict);
        if (!verdict.skipsRunOf.isEmpty()) {
            // The player goes on after the last of the run, whatever stands between.
            for (int j = played.size() - 1; j > k; --j) {
                if (played.at(j).type == verdict.skipsRunOf) {
                    PageNeeds::Verdict skipped;
                    skipped.way = PageNeeds::Way::PassesOver;
                    skipped.reason = QStringLiteral("passed over with the run before it");
                    for (int m = k + 1; m <= j; ++m)
                        walk.add(QStringLiteral("%1[%2]").arg(name).arg(order.at(m)), name, played.at(m), skipped);
                    k = j;
                    break;
                }
            }
        }
    }
    return QString();
}

QVector<int> everyPlace(int count)
{
    QVector<int> order(count);
    std::iota(order.begin(), order.end(), 0);
    return order;
}

// A draw of `drawn` of each pool's events, in an order of chance: each event may come first and
// be asked on its own, so each is judged as the first (with the introduction where the draw takes
// one event alone, and so takes it first). The draw must ask something whichever events it takes;
// on the course page, in whatever order: an event whose page ends the part may come before one
// that asks. A test ends at a question it has no page for, wherever the draw puts it, as it is
// meant to; only a test whose draw may ask nothing at all is refused.
QString judgePools(const kivrangetClassInfo &part, const QVector<kivranevents> &events, const QString &name,
                   const QVector<PartFileCheck::Draws::Pool> &pools, PartFileCheck::Player player,
                   const PartFileCheck::NeedsLookup &lookup)
{
    bool mayAskNothing = true;
    bool asksSomething = false;
    QStringList asksNothing;
    const bool oneAlone = pools.size() == 1 && pools.first().drawn == 1;
    for (const PartFileCheck::Draws::Pool &pool : pools) {
        int notAsking = 0;
        for (int at : pool.events) {
            if (at < 0 || at >= events.size())
                return QStringLiteral("its draw names %1[%2], which it does not hold").arg(name).arg(at);
            EventPlace place;
            const QVector<kivranevents> alone{events.at(at)};
            place.list = &alone;
            place.introductionLeft = oneAlone && !part.systems.isEmpty();
            const PageNeeds::Verdict verdict = judged(part, events, name, at, place, player, lookup);
            if (!verdict.problem.isEmpty())
                return verdict.problem;
            const QString named = QStringLiteral("%1[%2] (%3)").arg(name).arg(at).arg(events.at(at).type);
            if ((verdict.way == PageNeeds::Way::EndsPart || verdict.takesWholeList) && pool.drawn > 1
                && player == PartFileCheck::Player::Course)
                return QStringLiteral("%1 may be drawn before an event that asks, and ends the part there: %2")
                    .arg(named, verdict.reason.isEmpty() ? QStringLiteral("its page takes the whole part") : verdict.reason);
            if (verdict.way != PageNeeds::Way::Shows) {
                ++notAsking;
                asksNothing << QStringLiteral("%1: %2").arg(named, verdict.reason);
            } else {
                asksSomething = true;
            }
        }
        if (notAsking < qMin(pool.drawn, int(pool.events.size())))
            mayAskNothing = false;
    }
    if (!asksSomething)
        return QStringLiteral("its pages ask nothing of any event it plays: %1").arg(asksNothing.join(QStringLiteral("; ")));
    if (mayAskNothing)
        return QStringLiteral("a draw of it may ask nothing, of events that ask nothing: %1")
            .arg(asksNothing.join(QStringLiteral("; ")));
    return QString();
}

QString partProblem(const kivrangetClassInfo &part, PartFileCheck::Player player,
                    const PartFileCheck::NeedsLookup &lookup)
{
    const PartFileCheck::DrawLookup &drawLookup = drawLookupHook();
    PartFileCheck::Draws draws;
    if (drawLookup)
        draws = drawLookup(part, player);
    if (!draws.problem.isEmpty())
        return draws.problem;
    const QVector<const QVector<kivranevents> *> played = PartFileCheck::playedLists(part);
    if (!draws.byChance()) {
        // Played as it stands: the list, or a summary's groups in turn.
        Walk walk;
        PlayState state;
        state.introductionLeft = !part.systems.isEmpty();
        for (const QVector<kivranevents> *list : played) {
            const QString problem = walkInOrder(part, *list, listName(part, list), everyPlace(list->size()), player,
                                                lookup, walk, state);
            if (!problem.isEmpty())
                return problem;
        }
        return walk.end();
    }
    // A test draws from the part's events; the course page from the list it plays.
    const QVector<kivranevents> &events =
        player == PartFileCheck::Player::MasteryTest || played.isEmpty() ? part.events : *played.first();
    const QString name = player == PartFileCheck::Player::MasteryTest || played.isEmpty()
                             ? QStringLiteral("events")
                             : listName(part, played.first());
    if (!draws.pools.isEmpty())
        return judgePools(part, events, name, draws.pools, player, lookup);
    // One of the lists is asked, each a part of its own.
    QStringList asksNothing;
    bool asksSomething = false;
    for (const QVector<int> &list : qAsConst(draws.lists)) {
        Walk walk;
        PlayState state;
        state.introductionLeft = !part.systems.isEmpty();
        const QString problem = walkInOrder(part, events, name, list, player, lookup, walk, state);
        if (!problem.isEmpty())
            return problem;
        if (walk.asksSomething())
            asksSomething = true;
        else
            asksNothing << walk.asksNothing();
    }
    if (!asksSomething)
        return QStringLiteral("its pages ask nothing of any event it plays: %1").arg(asksNothing.join(QStringLiteral("; ")));
    if (!asksNothing.isEmpty())
        return QStringLiteral("a draw of it may ask nothing: %1").arg(asksNothing.join(QStringLiteral("; ")));
    return QString();
}

} // namespace

QString PartFileCheck::problem(const kivrangetClassInfo &part, Player player)
{
    const QString form = formProblem(part);
    if (!form.isEmpty())
        return form;
    const NeedsLookup &lookup = needsLookup();
    if (!lookup)
        return QString();
    return partProblem(part, player, lookup);
}

void PartFileCheck::dropBlankOptions(kivrangetClassInfo &part, Player player)
{
    const NeedsLookup &lookup = needsLookup();
    if (!lookup)
        return;
    const auto drop = [&](QVector<kivranevents> &events, const QString &name) {
        for (int i = 0; i < events.size(); ++i)
            lookup(events.at(i), part, player).dropBlankOptions(events[i], QStringLiteral("%1[%2]").arg(name).arg(i));
    };
    drop(part.events, QStringLiteral("events"));
    drop(part.dataList, QStringLiteral("dataList"));
    for (int g = 0; g < part.eventLists.size(); ++g)
        drop(part.eventLists[g].events, QStringLiteral("eventLists[%1].events").arg(g));
}

QVector<const QVector<kivranevents> *> PartFileCheck::playedLists(const kivrangetClassInfo &part)
{
    QVector<const QVector<kivranevents> *> played;
    // A summary plays its groups in turn, and nothing beside them.
    if (part.part_type == QLatin1String("summary")) {
        for (const kivranEventListItem &group : part.eventLists)
            if (!group.events.isEmpty())
                played << &group.events;
        return played;
    }
    if (!part.events.isEmpty())
        played << &part.events;
    else if (!part.dataList.isEmpty())
        played << &part.dataList;
    else if (!part.eventLists.isEmpty() && !part.eventLists.first().events.isEmpty())
        played << &part.eventLists.first().events;
    return played;
}

void PartFileCheck::setNeedsLookup(NeedsLookup lookup)
{
    needsLookup() = std::move(lookup);
}

void PartFileCheck::setDrawLookup(DrawLookup lookup)
{
    drawLookupHook() = std::move(lookup);
}

QString PartFileCheck::fileSizeProblem(qint64 bytes)
{
    if (bytes <= kMaxPartFileBytes)
        return QString();
    return QStringLiteral("its file holds %1 bytes, more than %2, too many for the texts a part may hold")
        .arg(bytes)
        .arg(kMaxPartFileBytes);
}
