#pragma once

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QJsonValue>
#include <QLatin1String>
#include <QString>
#include <QVector>
#include <QtGlobal>

// Every JSON text of the program is read into a plain value record. Reading never fails half-way:
// an absent key leaves its field as it was, null resets it, a value of the wrong kind gives a fixed
// fallback. Only a text that is not JSON at all makes fromJson report false.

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

// Logs one critical line and returns false when the text is not JSON; the record is then untouched.
bool yeltParseJsonObject(const QString &text, QJsonObject &object);

// The one entry point: reads a whole JSON text into a record by the record's reader.
template <typename T>
bool fromJson(const QString &text, T &record)
{
    QJsonObject object;
    if (!yeltParseJsonObject(text, object))
        return false;
    fromJson(QJsonValue(object), record);
    return true;
}

// Field tables. A record lists its fields once as F(type, name) entries in a macro; the name is also
// the JSON key. YELT_JSON_RECORD_FIELDS expands to the member declarations (every member value-
// initialised: 0, false, empty), YELT_JSON_DEFINE_READER to the object reader in a .cpp file.
#define YELT_JSON_FIELD_DECL(type, name) type name{};
#define YELT_JSON_FIELD_READ(type, name) fromJson(yeltObject.value(QLatin1String(#name)), yeltRecord.name);
#define YELT_JSON_RECORD_FIELDS(FIELDS) FIELDS(YELT_JSON_FIELD_DECL)
#define YELT_JSON_DEFINE_READER(Record, FIELDS)                                                    \
    void fromJson(const QJsonValue &yeltValue, Record &yeltRecord)                                 \
    {                                                                                              \
        /* a value that is not an object reads as an empty one: every field keeps its value */     \
        if (!yeltValue.isObject())                                                                 \
            return;                                                                                \
        const QJsonObject yeltObject = yeltValue.toObject();                                       \
        FIELDS(YELT_JSON_FIELD_READ)                                                               \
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
void fromJson(const QJsonValue &value, BaseEntity &out);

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

// The remembered log-in record is the only record ever written back to JSON.
struct LoginInfo;
QJsonValue toJson(const LoginInfo &info);

// 32 lowercase hex digits of the MD5 of the text's local 8-bit encoding.
QString getMd5String(const QString &text);

