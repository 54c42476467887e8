#include "partfilecheck.h"

#include <QStringList>
#include <QVector>

#include <algorithm>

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

PartFileCheck::DrawLookup &drawLookup()
{
    static PartFileCheck::DrawLookup s_lookup;
    return s_lookup;
}

// The lists the router and the course page play: the first of them that holds an event, and
// every group of a summary part, which plays them in turn. A group is named by its place in
// eventLists, the other two by the two before it.
constexpr int kEvents = -2;
constexpr int kDataList = -1;

QVector<int> playedLists(const kivrangetClassInfo &part)
{
    QVector<int> played;
    if (!part.events.isEmpty())
        played << kEvents;
    else if (!part.dataList.isEmpty())
        played << kDataList;
    else if (!part.eventLists.isEmpty() && !part.eventLists.first().events.isEmpty())
        played << 0;
    else
        return played;
    if (part.part_type == QLatin1String("summary")) {
        for (int g = 0; g < part.eventLists.size(); ++g)
            if (!played.contains(g))
                played << g;
    }
    return played;
}

const QVector<kivranevents> &playedList(const kivrangetClassInfo &part, int which)
{
    return which == kEvents ? part.events : which == kDataList ? part.dataList : part.eventLists.at(which).events;
}

QVector<kivranevents> &playedList(kivrangetClassInfo &part, int which)
{
    return which == kEvents ? part.events : which == kDataList ? part.dataList : part.eventLists[which].events;
}

QString listName(int which)
{
    return which == kEvents     ? QStringLiteral("events")
           : which == kDataList ? QStringLiteral("dataList")
                                : QStringLiteral("eventLists[%1].events").arg(which);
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
    const QVector<int> played = playedLists(part);
    if (played.isEmpty())
        return QStringLiteral("it has no event to play");
    for (int which : played) {
        const QString problem = typeProblem(playedList(part, which), listName(which));
        if (!problem.isEmpty())
            return problem;
    }
    return QString();
}

// What the pages would ask of the part, event by event in the order they are played.
class Walk
{
public:
    // `where` with the way its page goes with it; a problem when the part cannot be shown so.
    QString add(const QString &where, const kivranevents &event, const PageNeeds::Verdict &verdict, bool ordered)
    {
        const QString named = QStringLiteral("%1 (%2)").arg(where, event.type);
        switch (verdict.way) {
        case PageNeeds::Way::Shows:
            // Nothing is shown after a page that ends the part.
            if (ordered && !m_endedBy.isEmpty())
                return QStringLiteral("%1 ends the part before %2 is shown: %3").arg(m_endedBy, named, m_endReason);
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
    QString end() const
    {
        if (m_shown == 0)
            return QStringLiteral("its pages ask nothing of any event it plays: %1")
                .arg(m_asksNothing.join(QStringLiteral("; ")));
        return QString();
    }

private:
    int m_shown = 0;
    QStringList m_asksNothing;
    QString m_endedBy;
    QString m_endReason;
};

// Whether a page that gets the event takes the part's introduction with it: every page that
// shows or plays it does; one passed over at load leaves it for the next.
bool takesIntroduction(PageNeeds::Way way)
{
    return way != PageNeeds::Way::PassesOver;
}

QString courseProblem(const kivrangetClassInfo &part, const PartFileCheck::NeedsLookup &lookup)
{
    Walk walk;
    PageNeeds::Context context;
    context.introductionLeft = !part.systems.isEmpty();
    for (int which : playedLists(part)) {
        const QVector<kivranevents> &events = playedList(part, which);
        context.count = events.size();
        for (int i = 0; i < events.size(); ++i) {
            const kivranevents &event = events.at(i);
            const QString where = QStringLiteral("%1[%2]").arg(listName(which)).arg(i);
            context.index = i;
            const PageNeeds::Verdict verdict = lookup(event, part, PartFileCheck::Player::Course).judge(event, where, context);
            if (!verdict.problem.isEmpty())
                return verdict.problem;
            const QString problem = walk.add(where, event, verdict, true);
            if (!problem.isEmpty())
                return problem;
            if (takesIntroduction(verdict.way))
                context.introductionLeft = false;
        }
    }
    return walk.end();
}

// A test asks the events its draw takes, one page each, in an order of chance: each is judged
// alone, and a page that ends the test ends it whenever it is drawn.
QString masteryTestProblem(const kivrangetClassInfo &part, const PartFileCheck::NeedsLookup &lookup)
{
    PartFileCheck::Draw draw;
    if (const PartFileCheck::DrawLookup &drawn = drawLookup()) {
        draw = drawn(part);
    } else {
        for (int i = 0; i < part.events.size(); ++i)
            draw.events << i;
    }
    if (!draw.problem.isEmpty())
        return draw.problem;
    if (draw.events.isEmpty())
        return QStringLiteral("its draw takes none of its events");
    Walk walk;
    PageNeeds::Context context;
    context.count = part.events.size();
    for (int i : qAsConst(draw.events)) {
        const kivranevents &event = part.events.at(i);
        const QString where = QStringLiteral("events[%1]").arg(i);
        context.index = i;
        const PageNeeds::Verdict verdict =
            lookup(event, part, PartFileCheck::Player::MasteryTest).judge(event, where, context);
        if (!verdict.problem.isEmpty())
            return verdict.problem;
        walk.add(where, event, verdict, false);
    }
    return walk.end();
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
    return player == Player::MasteryTest ? masteryTestProblem(part, lookup) : courseProblem(part, lookup);
}

void PartFileCheck::dropBlankOptions(kivrangetClassInfo &part, Player player)
{
    const NeedsLookup &lookup = needsLookup();
    if (!lookup)
        return;
    for (int which : playedLists(part)) {
        QVector<kivranevents> &events = playedList(part, which);
        for (int i = 0; i < events.size(); ++i)
            lookup(events.at(i), part, player).dropBlankOptions(events[i], QStringLiteral("%1[%2]").arg(listName(which)).arg(i));
    }
}

void PartFileCheck::setNeedsLookup(NeedsLookup lookup)
{
    needsLookup() = std::move(lookup);
}

void PartFileCheck::setDrawLookup(DrawLookup lookup)
{
    drawLookup() = std::move(lookup);
}

QString PartFileCheck::fileSizeProblem(qint64 bytes)
{
    if (bytes <= kMaxPartFileBytes)
        return QString();
    return QStringLiteral("its file holds %1 bytes, more than %2, too many for the texts a part may hold")
        .arg(bytes)
        .arg(kMaxPartFileBytes);
}
