#pragma once
#include <QMetaType>
#include <QString>
#include <QVector>

#include "jsonutil.h"

#define KIVRAN_GETNOTIFICATIONDATAINFO_FIELDS(F)                                                   \
    F(int, id)                                                                                     \
    F(int, object_id)                                                                              \
    F(QString, object_type)                                                                        \
    F(QString, created_time)                                                                       \
    F(QString, body)                                                                               \
    F(QString, type)

// One notification of the message centre.
struct kivrangetNotificationDataInfo
{
    YELT_JSON_RECORD_FIELDS(KIVRAN_GETNOTIFICATIONDATAINFO_FIELDS)
};
YELT_JSON_DECLARE_READERS(kivrangetNotificationDataInfo)

#define KIVRAN_GETNOTIFICATIONINFO_FIELDS(F) F(QVector<kivrangetNotificationDataInfo>, notifications)

// The data of one page of the notification list.
struct kivrangetNotificationInfo
{
    YELT_JSON_RECORD_FIELDS(KIVRAN_GETNOTIFICATIONINFO_FIELDS)
};
YELT_JSON_DECLARE_READERS(kivrangetNotificationInfo)

// The title a notification is listed under: course unlocks apart from every other notice.
QString notificationTitle(const kivrangetNotificationDataInfo &info);

Q_DECLARE_METATYPE(kivrangetNotificationDataInfo)
