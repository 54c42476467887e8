#include "partfilecheck.h"

#include <QJsonValue>
#include <QVector>

namespace {

// The kind a value has in the file, of which the records keep no trace: an event type given as
// a number reads as the text of that number, one given as an object as an empty text.
struct JsonKind
{
    QJsonValue::Type type = QJsonValue::Undefined;
};

// What of a part file decides which pages its events open: the event lists and each event's type.
#define PART_SHAPE_EVENT_FIELDS(F) F(JsonKind, type)
struct EventShape
{
    YELT_JSON_RECORD_FIELDS(PART_SHAPE_EVENT_FIELDS)
};

#define PART_SHAPE_GROUP_FIELDS(F) F(QVector<EventShape>, events)
struct GroupShape
{
    YELT_JSON_RECORD_FIELDS(PART_SHAPE_GROUP_FIELDS)
};

#define PART_SHAPE_FIELDS(F)                                                                                           \
    F(QVector<EventShape>, events)                                                                                     \
    F(QVector<EventShape>, dataList)                                                                                   \
    F(QVector<GroupShape>, eventLists)
struct PartShape
{
    YELT_JSON_RECORD_FIELDS(PART_SHAPE_FIELDS)
};

} // namespace

void fromJson(const QJsonValue &value, JsonKind &out)
{
    out.type = value.type();
}

namespace yeltjson {
void fastRead(Cursor &c, JsonKind &out)
{
    switch (c.kind()) {
    case Cursor::Null:
        out.type = QJsonValue::Null;
        break;
    case Cursor::True:
    case Cursor::False:
        out.type = QJsonValue::Bool;
        break;
    case Cursor::Number:
        out.type = QJsonValue::Double;
        break;
    case Cursor::String:
        out.type = QJsonValue::String;
        break;
    case Cursor::Array:
        out.type = QJsonValue::Array;
        break;
    case Cursor::Object:
        out.type = QJsonValue::Object;
        break;
    case Cursor::Invalid:
        break;
    }
    c.skipValue();
}
} // namespace yeltjson

// Both roads of the readers (direct and through QJsonDocument) come from the same tables, so the
// shape's lists match the record's element by element.
YELT_JSON_DECLARE_READERS(EventShape)
YELT_JSON_DECLARE_READERS(GroupShape)
YELT_JSON_DECLARE_READERS(PartShape)
YELT_JSON_DEFINE_READER(EventShape, PART_SHAPE_EVENT_FIELDS)
YELT_JSON_DEFINE_READER(GroupShape, PART_SHAPE_GROUP_FIELDS)
YELT_JSON_DEFINE_READER(PartShape, PART_SHAPE_FIELDS)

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

// An event opens the page its type names. Without a type given as a text it could only open the
// placeholder, which tells the learner that the course is not open yet: the wrong reason.
QString typeProblem(const QVector<EventShape> &shapes, const QVector<kivranevents> &events, const QString &list)
{
    for (int i = 0; i < shapes.size() && i < events.size(); ++i) {
        const QJsonValue::Type kind = shapes.at(i).type.type;
        if (kind == QJsonValue::Undefined || kind == QJsonValue::Null)
            return QStringLiteral("%1[%2] has no type").arg(list).arg(i);
        if (kind != QJsonValue::String)
            return QStringLiteral("the type of %1[%2] is not a text").arg(list).arg(i);
        if (events.at(i).type.trimmed().isEmpty())
            return QStringLiteral("the type of %1[%2] is empty").arg(list).arg(i);
    }
    return QString();
}

} // namespace

QString PartFileCheck::problem(const QString &text, const kivrangetClassInfo &part)
{
    LongText found;
    if (findLong(part, found))
        return QStringLiteral("the text at %1 holds %2 characters, more than %3")
            .arg(found.where.mid(1))
            .arg(found.length)
            .arg(kMaxTextChars);

    PartShape shape;
    if (!fromJson(text, shape))
        return QStringLiteral("it is not JSON");
    // The list the router starts, in its order of preference.
    QString problem;
    if (!part.events.isEmpty())
        problem = typeProblem(shape.events, part.events, QStringLiteral("events"));
    else if (!part.dataList.isEmpty())
        problem = typeProblem(shape.dataList, part.dataList, QStringLiteral("dataList"));
    else if (!part.eventLists.isEmpty() && !part.eventLists.first().events.isEmpty() && !shape.eventLists.isEmpty())
        problem = typeProblem(shape.eventLists.first().events, part.eventLists.first().events,
                              QStringLiteral("eventLists[0].events"));
    else
        return QStringLiteral("it has no event to play");
    if (!problem.isEmpty())
        return problem;
    // A summary part plays every group in turn.
    if (part.part_type == QLatin1String("summary")) {
        for (int g = 0; g < part.eventLists.size() && g < shape.eventLists.size(); ++g) {
            problem = typeProblem(shape.eventLists.at(g).events, part.eventLists.at(g).events,
                                  QStringLiteral("eventLists[%1].events").arg(g));
            if (!problem.isEmpty())
                return problem;
        }
    }
    return QString();
}
