#pragma once

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QJsonValue>
#include <QLatin1String>
#include <QString>
#include <QStringView>
#include <QVector>
#include <QtGlobal>

#include <optional>
#include <type_traits>
#include <utility>

// Why a JSON reader of our own beside QJsonDocument: part files run to megabytes and are read
// while the learner waits for the part to open. Through QJsonDocument a text is parsed into a
// document and every value then copied into the records; the direct reader fills the records from
// the text in one pass. bench/bench_partfile measures both on a part file of 2,000 events (6.3 MB),
// best of 9 runs, last measured on a shared 8-core machine: QJsonDocument::fromJson alone 39 ms,
// the direct reader 39 ms (records included), the road through QJsonDocument 91 ms (2.35 times the
// bare parse). Keep the direct reader while it saves that much; once the bench shows the road
// through QJsonDocument within about 1.5 times the bare parse (a faster QJsonDocument, smaller
// part files), remove it and read every text through yeltjson::readThroughDocument.
//
// Every JSON text of the program is read into a plain value record. Reading never fails half-way:
// an absent key leaves its field as it was, null resets it, a value of the wrong kind gives a fixed
// fallback. Only a text that is not JSON at all makes fromJson report false.
//
// Each record has two readers built from one field table: one over a QJsonValue, and a direct one
// that reads the text without building a document first (part files run to megabytes). The direct
// reader accepts only plain, strict JSON; anything else (a syntax error, unusual escapes or
// numbers) hands the whole text to QJsonDocument, which then decides, so both roads give the same
// record. A key repeated in one object is taken by the direct reader itself, the last one winning,
// as QJsonDocument does in objects of up to 16 members (in larger ones its choice follows its
// unstable sort); QJsonDocument also leaks the earlier value when that is an array or an object.

// Scalar converters.
void fromJson(const QJsonValue &value, int &out);
void fromJson(const QJsonValue &value, double &out);
void fromJson(const QJsonValue &value, QString &out);
void fromJson(const QJsonValue &value, bool &out);

// List reader: an absent key keeps the list; anything else empties it first and a JSON array
// refills it element by element (a non-array leaves it empty).
template <typename T>
void fromJson(const QJsonValue &value, QVector<T> &out)
{
    if (value.isUndefined())
        return;
    out.resize(0); // keeps the capacity for a record that is read again
    if (!value.isArray())
        return;
    const QJsonArray array = value.toArray();
    const int count = array.size();
    out.resize(count); // default elements, read in place: no copy of large records
    T *items = out.data();
    for (int i = 0; i < count; ++i)
        fromJson(array.at(i), items[i]);
}

namespace yeltjson {

// Forward-only reader over a JSON text. Any construct it does not take for certain sets failed();
// the caller then drops what was read and falls back to QJsonDocument.
class Cursor
{
public:
    enum Kind { Invalid, Null, True, False, Number, String, Array, Object };

    explicit Cursor(const QString &text);

    bool failed() const { return m_failed; }
    void fail() { m_failed = true; }

    // Kind of the next value, after white space; Invalid at the end or on a stray character.
    Kind kind();
    // A value of any kind, checked and passed over.
    void skipValue();
    // The next value as a QJsonValue (for records that have no direct reader).
    QJsonValue readDomValue();

    bool readNumber(double &out);
    bool readString(QString &out);

    // Object members: call beginObject() on an object, then nextMember() until it returns false;
    // key points into the text or into an internal buffer and is valid until the next call.
    void beginObject();
    bool nextMember(QStringView &key);
    void beginArray();
    bool nextElement();

    // True when only white space is left and nothing failed.
    bool atCleanEnd();

private:
    void skipSpace();
    bool enter();
    bool scanString(QString *decoded, QStringView *view);
    bool readLiteral(const char *word, int size);

    const QChar *m_pos;
    const QChar *m_end;
    int m_depth = 0;
    bool m_failed = false;
    bool m_first = false;
    QString m_keyBuffer;
};

inline bool keyIs(QStringView key, const char *name, int size)
{
    if (key.size() != size)
        return false;
    const QChar *k = key.data();
    for (int i = 0; i < size; ++i) {
        if (k[i].unicode() != ushort(uchar(name[i])))
            return false;
    }
    return true;
}

// Fields seen in one object. mark() is true the first time a field comes; a record of more than
// 128 fields fails the cursor and goes to QJsonDocument.
struct SeenFields
{
    quint64 bits[2] = {0, 0};
    bool mark(Cursor &c, int index)
    {
        if (index >= 128) {
            c.fail();
            return false;
        }
        quint64 &word = bits[index >> 6];
        const quint64 bit = quint64(1) << (index & 63);
        const bool first = !(word & bit);
        word |= bit;
        return first;
    }
};

// Reading a field of these kinds replaces its whole value, so a repeated key only needs reading
// again. A record is read into field by field, a key it lacks keeping the old value: for a
// repeated key it first gets back the value it had before the first one.
template <typename T>
struct ReplacedWhole : std::false_type
{
};
template <>
struct ReplacedWhole<int> : std::true_type
{
};
template <>
struct ReplacedWhole<double> : std::true_type
{
};
template <>
struct ReplacedWhole<bool> : std::true_type
{
};
template <>
struct ReplacedWhole<QString> : std::true_type
{
};
template <typename T>
struct ReplacedWhole<QVector<T>> : std::true_type
{
};

template <typename T, bool = ReplacedWhole<T>::value>
struct FieldBefore
{
    void keep(const T &) {}
    void restore(T &) const {}
};
template <typename T>
struct FieldBefore<T, false>
{
    std::optional<T> value;
    void keep(const T &v) { value = v; }
    void restore(T &v) const
    {
        if (value)
            v = *value;
    }
};



void fastRead(Cursor &c, int &out);
void fastRead(Cursor &c, double &out);
void fastRead(Cursor &c, QString &out);
void fastRead(Cursor &c, bool &out);

// A record without a direct reader goes through its QJsonValue reader.
template <typename T>
void fastRead(Cursor &c, T &out)
{
    const QJsonValue value = c.readDomValue();
    if (!c.failed())
        fromJson(value, out);
}

template <typename T>
void fastRead(Cursor &c, QVector<T> &out)
{
    out.resize(0);
    if (c.kind() != Cursor::Array) {
        c.skipValue();
        return;
    }
    c.beginArray();
    while (c.nextElement()) {
        out.resize(out.size() + 1);
        fastRead(c, out.data()[out.size() - 1]);
        if (c.failed())
            return;
    }
}

// One member of an object into a field: the last of repeated keys wins.
template <typename T>
bool readField(Cursor &c, SeenFields &seen, int index, FieldBefore<T> &before, T &field)
{
    if (seen.mark(c, index))
        before.keep(field);
    else if (c.failed())
        return false;
    else
        before.restore(field);
    fastRead(c, field);
    return true;
}

// True when the text is strict JSON that the direct reader took whole.
bool startDocument(Cursor &c);

} // namespace yeltjson

// Logs one critical line and returns false when the text is not JSON; the record is then untouched.
bool yeltParseJsonObject(const QString &text, QJsonObject &object);

namespace yeltjson {

// The direct road: true when the reader took the whole text, then the record holds the result;
// false leaves the record untouched.
template <typename T>
bool readDirect(const QString &text, T &record)
{
    Cursor cursor(text);
    if (!startDocument(cursor))
        return false;
    T parsed = record;
    fastRead(cursor, parsed);
    if (!cursor.atCleanEnd())
        return false;
    record = std::move(parsed);
    return true;
}

// The road through QJsonDocument, which decides every text the direct reader does not take.
template <typename T>
bool readThroughDocument(const QString &text, T &record)
{
    QJsonObject object;
    if (!yeltParseJsonObject(text, object))
        return false;
    fromJson(QJsonValue(object), record);
    return true;
}

} // namespace yeltjson

// The one entry point: reads a whole JSON text into a record by the record's reader.
template <typename T>
bool fromJson(const QString &text, T &record)
{
    return yeltjson::readDirect(text, record) || yeltjson::readThroughDocument(text, record);
}

// Field tables. A record lists its fields once as F(type, name) entries in a macro; the name is also
// the JSON key. YELT_JSON_RECORD_FIELDS expands to the member declarations (every member value-
// initialised: 0, false, empty), YELT_JSON_DECLARE_READERS to the reader declarations in the header,
// YELT_JSON_DEFINE_READER to both readers in a .cpp file.
#define YELT_JSON_FIELD_DECL(type, name) type name{};
#define YELT_JSON_RECORD_FIELDS(FIELDS) FIELDS(YELT_JSON_FIELD_DECL)

#define YELT_JSON_DECLARE_READERS(Record)                                                          \
    void fromJson(const QJsonValue &value, Record &out);                                           \
    namespace yeltjson {                                                                           \
    void fastRead(Cursor &c, Record &out);                                                         \
    }

#define YELT_JSON_FIELD_READ(type, name)                                                           \
    fromJson(yeltObject.value(QLatin1String(#name)), yeltRecord.name);
#define YELT_JSON_FIELD_BEFORE(type, name) FieldBefore<type> yeltBefore_##name;
#define YELT_JSON_FIELD_FAST(type, name)                                                           \
    if (!yeltMatched && keyIs(yeltKey, #name, int(sizeof(#name)) - 1)) {                           \
        yeltMatched = true;                                                                        \
        if (!readField(yeltCursor, yeltSeen, yeltIndex, yeltBefore_##name, yeltRecord.name))       \
            return;                                                                                \
    }                                                                                              \
    ++yeltIndex;

#define YELT_JSON_DEFINE_READER(Record, FIELDS)                                                    \
    void fromJson(const QJsonValue &yeltValue, Record &yeltRecord)                                 \
    {                                                                                              \
        /* a value that is not an object reads as an empty one: every field keeps its value */     \
        if (!yeltValue.isObject())                                                                 \
            return;                                                                                \
        const QJsonObject yeltObject = yeltValue.toObject();                                       \
        FIELDS(YELT_JSON_FIELD_READ)                                                               \
    }                                                                                              \
    namespace yeltjson {                                                                           \
    void fastRead(Cursor &yeltCursor, Record &yeltRecord)                                          \
    {                                                                                              \
        if (yeltCursor.kind() != Cursor::Object) {                                                 \
            yeltCursor.skipValue();                                                                \
            return;                                                                                \
        }                                                                                          \
        SeenFields yeltSeen;                                                                       \
        FIELDS(YELT_JSON_FIELD_BEFORE)                                                             \
        QStringView yeltKey;                                                                       \
        yeltCursor.beginObject();                                                                  \
        while (yeltCursor.nextMember(yeltKey)) {                                                   \
            bool yeltMatched = false;                                                              \
            int yeltIndex = 0;                                                                     \
            FIELDS(YELT_JSON_FIELD_FAST)                                                           \
            if (!yeltMatched)                                                                      \
                yeltCursor.skipValue();                                                            \
            if (yeltCursor.failed())                                                               \
                return;                                                                            \
        }                                                                                          \
    }                                                                                              \
    }

// Status part of every server reply.
class BaseEntity
{
public:
    // Default error code: no "errcode" was read (the reply was not JSON or lacked the key). It is
    // not 0 so such a reply never passes as a success, and no transport or server code uses it.
    static constexpr int errcodeAbsent = -1000;

    BaseEntity() = default;
    BaseEntity(int code, const QString &desc) : errcode(code), errdesc(desc) {}

    int errcode = errcodeAbsent;
    QString errdesc;
};

#define YELT_BASEENTITY_FIELDS(F)                                                                  \
    F(int, errcode)                                                                                \
    F(QString, errdesc)
YELT_JSON_DECLARE_READERS(BaseEntity)

// One whole server reply; T is a record or a QVector of records.
template <typename T>
class HttpEntity
{
public:
    int errcode = 0;
    QString errdesc;
    T data{};
};

template <typename T>
void fromJson(const QJsonValue &value, HttpEntity<T> &out)
{
    if (!value.isObject())
        return;
    const QJsonObject object = value.toObject();
    fromJson(object.value(QLatin1String("errcode")), out.errcode);
    fromJson(object.value(QLatin1String("errdesc")), out.errdesc);
    fromJson(object.value(QLatin1String("data")), out.data);
}

namespace yeltjson {
template <typename T>
void fastRead(Cursor &c, HttpEntity<T> &out)
{
    if (c.kind() != Cursor::Object) {
        c.skipValue();
        return;
    }
    SeenFields seen;
    FieldBefore<int> errcodeBefore;
    FieldBefore<QString> errdescBefore;
    FieldBefore<T> dataBefore;
    QStringView key;
    c.beginObject();
    while (c.nextMember(key)) {
        if (keyIs(key, "errcode", 7)) {
            readField(c, seen, 0, errcodeBefore, out.errcode);
        } else if (keyIs(key, "errdesc", 7)) {
            readField(c, seen, 1, errdescBefore, out.errdesc);
        } else if (keyIs(key, "data", 4)) {
            readField(c, seen, 2, dataBefore, out.data);
        } else {
            c.skipValue();
        }
        if (c.failed())
            return;
    }
}
} // namespace yeltjson

// The remembered log-in record is the only record ever written back to JSON.
struct LoginInfo;
QJsonValue toJson(const LoginInfo &info);

// 32 lowercase hex digits of the MD5 of the text's local 8-bit encoding.
QString getMd5String(const QString &text);
