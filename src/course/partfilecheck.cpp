/*
 * Decides whether a part record made by the readers can be shown, checking in a fixed order: each
 * text against the per-field bound, then all texts together, then whether any list has an event to
 * play, then each event's type, and last the rules a player registered. The findLong and addChars
 * overloads walk a record recursively, one overload per record type generated from its
 * KIVRAN_*_FIELDS field list, with a template for lists. The player rules live in one
 * function-local static that setPlayerRules writes and problem and dropBlankOptions read.
 * playedLists and listName choose and name the lists a player walks.
 */
#include "partfilecheck.h"

#include <QStringList>
#include <QVector>

#include <algorithm>

namespace {

// Where the first text over the bound lies ("events[3].items[1].text") and its length.
struct LongText
{
    // Built back to front: each level prepends its piece as the walk unwinds. For a text at
    // events[3].items[1].text the text returns true, then ".text", "[1]", ".items", "[3]" and
    // ".events" are prepended, and formProblem drops the leading dot with mid(1).
    QString where;
    int length = 0;
};

// Sets only the length; the callers above it fill in the path. A text of exactly kMaxTextChars
// passes.
bool findLong(const QString &text, LongText &found)
{
    if (text.size() <= PartFileCheck::kMaxTextChars)
        return false;
    found.length = text.size();
    return true;
}
// Number and flag fields hold no text, so they never stop the walk.
bool findLong(int, LongText &)
{
    return false;
}
bool findLong(bool, LongText &)
{
    return false;
}
// Declared before the list template and the generated bodies, so that each can call the overload
// of any nested record type.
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

// Stops at the first entry holding a long text and adds that entry's index to the path.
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

// The field callback of the X-macro: each KIVRAN_*_FIELDS list expands it once per field with
// (type, name). The first field over the bound returns at once, so fields are checked in the order
// the list names them.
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
    // size() counts UTF-16 code units, so a character outside the Basic Multilingual Plane counts
    // two.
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

// No early exit, so the total covers every text of the whole part.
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
Refusal typeProblem(const QVector<kivranevents> &events, const QString &list)
{
    // Returns the first failing event. A type of spaces has no type, and "42" names no page
    // because it has no letter. "3a" passes.
    for (int i = 0; i < events.size(); ++i) {
        const QString &type = events.at(i).type;
        if (type.trimmed().isEmpty())
            return Refusal(Refusal::Failure::NothingAsked, QStringLiteral("%1[%2] has no type").arg(list).arg(i));
        if (std::none_of(type.begin(), type.end(), [](QChar c) { return c.isLetter(); }))
            return Refusal(Refusal::Failure::NothingAsked,
                           QStringLiteral("the type of %1[%2] names no page: \"%3\"").arg(list).arg(i).arg(type));
    }
    return Refusal();
}

PartFileCheck::PlayerRules &playerRulesHook()
{
    // Constructed on first use, with both functions empty until setPlayerRules fills them.
    static PartFileCheck::PlayerRules s_rules;
    return s_rules;
}

Refusal formProblem(const kivrangetClassInfo &part)
{
    // The per-field check comes first, so a single huge text is reported with its place rather
    // than only as part of the sum.
    LongText found;
    if (findLong(part, found))
        return Refusal(Refusal::Failure::HeldWindow, QStringLiteral("the text at %1 holds %2 characters, more than %3")
                                                         .arg(found.where.mid(1))
                                                         .arg(found.length)
                                                         .arg(PartFileCheck::kMaxTextChars));
    // Five texts of 16,000 characters each pass the per-field bound, but their 80,000 in all
    // exceed 65,536 and the part is refused.
    qint64 total = 0;
    addChars(part, total);
    if (total > PartFileCheck::kMaxPartTextChars)
        return Refusal(Refusal::Failure::HeldWindow, QStringLiteral("its texts hold %1 characters in all, more than %2")
                                                         .arg(total)
                                                         .arg(PartFileCheck::kMaxPartTextChars));
    const QVector<const QVector<kivranevents> *> played = PartFileCheck::playedLists(part);
    // all_of is true for an empty vector, so a part with no played list at all is refused here
    // too. This also keeps played.first() below from running on an empty vector.
    if (std::all_of(played.begin(), played.end(), [](const QVector<kivranevents> *list) { return list->isEmpty(); }))
        return Refusal(Refusal::Failure::NothingAsked, QStringLiteral("it has no event to play"));
    // The router gives the course page a summary's first group to start with: of an empty one it
    // gives it nothing, and the page, put up for the part, stands empty.
    if (played.first()->isEmpty())
        return Refusal(Refusal::Failure::NothingAsked,
                       QStringLiteral("%1 is empty: nothing is shown, and the course page stands empty, asking nothing")
                           .arg(PartFileCheck::listName(part, played.first())));
    // A summary's later groups are checked here as well, and the first bad type in any group
    // refuses the whole part.
    for (const QVector<kivranevents> *list : played) {
        const Refusal problem = typeProblem(*list, PartFileCheck::listName(part, list));
        if (!problem.isEmpty())
            return problem;
    }
    return Refusal();
}

} // namespace

Refusal PartFileCheck::problem(const kivrangetClassInfo &part, Player player)
{
    // The player rules only ever see parts that passed the form checks, so they may rely on a
    // nonempty first list and on typed events.
    const Refusal form = formProblem(part);
    if (!form.isEmpty())
        return form;
    const PlayerRules &rules = playerRulesHook();
    // With no rules registered, every part that passes the form checks is accepted.
    return rules.problem ? rules.problem(part, player) : Refusal();
}

void PartFileCheck::dropBlankOptions(kivrangetClassInfo &part, Player player)
{
    const PlayerRules &rules = playerRulesHook();
    // Does nothing until rules are registered.
    if (rules.dropBlankOptions)
        rules.dropBlankOptions(part, player);
}

QVector<const QVector<kivranevents> *> PartFileCheck::playedLists(const kivrangetClassInfo &part)
{
    // The pointers point into the part, so they stay valid only while the part lives and its lists
    // are not resized.
    QVector<const QVector<kivranevents> *> played;
    // A summary plays its groups in turn, and nothing beside them.
    if (part.part_type == QLatin1String("summary")) {
        for (const kivranEventListItem &group : part.eventLists)
            played << &group.events;
        return played;
    }
    // Outside a summary, the result holds at most one list: the first nonempty of events, dataList
    // and the first group's events, in that order. When all three are empty the result is empty.
    if (!part.events.isEmpty())
        played << &part.events;
    else if (!part.dataList.isEmpty())
        played << &part.dataList;
    else if (!part.eventLists.isEmpty() && !part.eventLists.first().events.isEmpty())
        played << &part.eventLists.first().events;
    return played;
}

void PartFileCheck::setPlayerRules(PlayerRules rules)
{
    playerRulesHook() = std::move(rules);
}

QString PartFileCheck::listName(const kivrangetClassInfo &part, const QVector<kivranevents> *list)
{
    // Matches by address, so the list must come from this same part, as playedLists returns it.
    // Any pointer that matches neither dataList nor a group, this part's events included, is named
    // "events".
    if (list == &part.dataList)
        return QStringLiteral("dataList");
    for (int g = 0; g < part.eventLists.size(); ++g)
        if (list == &part.eventLists.at(g).events)
            return QStringLiteral("eventLists[%1].events").arg(g);
    return QStringLiteral("events");
}

QString PartFileCheck::fileSizeProblem(qint64 bytes)
{
    // With 65,536 characters at 16 bytes each, the bound is 1,048,576 bytes, and a file of exactly
    // that size passes.
    if (bytes <= kMaxPartFileBytes)
        return QString();
    return QStringLiteral("its file holds %1 bytes, more than %2, too many for the texts a part may hold")
        .arg(bytes)
        .arg(kMaxPartFileBytes);
}
