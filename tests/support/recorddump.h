#pragma once
// A full text image of a JSON record, field by field, to compare what two reading roads produce.
// Header only: users link the foundation layer that defines the records.
#include <QString>
#include <QStringList>
#include <QVector>

#include <cmath>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define RECORDDUMP_LSAN 1
#endif
#elif defined(__SANITIZE_ADDRESS__)
#define RECORDDUMP_LSAN 1
#endif
#ifdef RECORDDUMP_LSAN
#include <sanitizer/lsan_interface.h>
#endif

#include "jsonutil.h"
#include "kivrangetclassinfo.h"
#include "logindetailsinfoentity.h"
#include "speechrecognitioninfo.h"

namespace recorddump {

inline QString of(int v) { return QString::number(v); }
inline QString of(bool v) { return v ? QStringLiteral("true") : QStringLiteral("false"); }
inline QString of(const QString &v)
{
    return v.isNull() ? QStringLiteral("<null>") : QLatin1Char('"') + v + QLatin1Char('"');
}
inline QString of(double v)
{
    return (std::signbit(v) ? QStringLiteral("neg:") : QString()) + QString::number(v, 'g', 17);
}
template <typename T>
QString of(const QVector<T> &list);
template <typename T>
QString of(const HttpEntity<T> &e);

#define RECORDDUMP_FIELD(type, name) out += QStringLiteral(#name "=") + of(r.name) + QLatin1Char(';');
#define RECORDDUMP_RECORD(Record, FIELDS)                                                          \
    inline QString of(const Record &r)                                                             \
    {                                                                                              \
        QString out = QStringLiteral("{");                                                         \
        FIELDS(RECORDDUMP_FIELD)                                                                   \
        return out + QLatin1Char('}');                                                             \
    }

RECORDDUMP_RECORD(kivranDataListItem, KIVRAN_DATALISTITEM_FIELDS)
RECORDDUMP_RECORD(kivranchildEventsItem, KIVRAN_CHILDEVENTSITEM_FIELDS)
RECORDDUMP_RECORD(kivranSelectEvents, KIVRAN_SELECTEVENTS_FIELDS)
RECORDDUMP_RECORD(kivranClickEvents, KIVRAN_CLICKEVENTS_FIELDS)
RECORDDUMP_RECORD(kivranRolePictures, KIVRAN_ROLEPICTURES_FIELDS)
RECORDDUMP_RECORD(kivranMtText, KIVRAN_MTTEXT_FIELDS)
RECORDDUMP_RECORD(kivranMultipleChoicesItem, KIVRAN_MULTIPLECHOICESITEM_FIELDS)
RECORDDUMP_RECORD(kivranevents, KIVRAN_EVENTS_FIELDS)
RECORDDUMP_RECORD(kivranEventListItem, KIVRAN_EVENTLISTITEM_FIELDS)
RECORDDUMP_RECORD(kivranCategoryItem, KIVRAN_CATEGORYITEM_FIELDS)
RECORDDUMP_RECORD(kivranKeyRandItem, KIVRAN_KEYRANDITEM_FIELDS)
RECORDDUMP_RECORD(kivranKeyRand, KIVRAN_KEYRAND_FIELDS)
RECORDDUMP_RECORD(kivrangetClassInfo, KIVRAN_GETCLASSINFO_FIELDS)
RECORDDUMP_RECORD(loginDetailsInfoEntity, LOGINDETAILSINFOENTITY_FIELDS)
RECORDDUMP_RECORD(kivrangetPartInfo, KIVRAN_GETPARTINFO_FIELDS)
RECORDDUMP_RECORD(kivranLastStudyRecord, KIVRAN_LASTSTUDYRECORD_FIELDS)
RECORDDUMP_RECORD(kivrangetCourseInfo, KIVRAN_GETCOURSEINFO_FIELDS)
RECORDDUMP_RECORD(SpeechRecognitionWord, SPEECHRECOGNITIONWORD_FIELDS)
RECORDDUMP_RECORD(SpeechRecognitionResult, SPEECHRECOGNITIONRESULT_FIELDS)
RECORDDUMP_RECORD(SpeechRecognitionInfo, SPEECHRECOGNITIONINFO_FIELDS)
RECORDDUMP_RECORD(BaseEntity, YELT_BASEENTITY_FIELDS)

template <typename T>
QString of(const QVector<T> &list)
{
    QStringList parts;
    for (const T &item : list)
        parts << of(item);
    return QLatin1Char('[') + parts.join(QLatin1Char(',')) + QLatin1Char(']');
}

template <typename T>
QString of(const HttpEntity<T> &e)
{
    return QStringLiteral("errcode=%1;errdesc=%2;data=%3").arg(of(e.errcode), of(e.errdesc), of(e.data));
}

// The road through QJsonDocument, to compare with. Qt 5.15's QJsonDocument::fromJson loses the
// earlier value of a key repeated in one object when that value is an array or an object; our
// readers no longer send such texts there, so the leak checker of a sanitizer build is told to
// leave out what Qt allocates here.
template <typename T>
bool throughDocument(const QString &text, T &record)
{
#ifdef RECORDDUMP_LSAN
    __lsan::ScopedDisabler qtLosesRepeatedKeys;
#endif
    return yeltjson::readThroughDocument(text, record);
}

// Whether QJsonDocument takes the text, under the same guard.
inline bool isJsonText(const QString &text)
{
#ifdef RECORDDUMP_LSAN
    __lsan::ScopedDisabler qtLosesRepeatedKeys;
#endif
    QJsonParseError error;
    QJsonDocument::fromJson(text.toUtf8(), &error);
    return error.error == QJsonParseError::NoError;
}

} // namespace recorddump
