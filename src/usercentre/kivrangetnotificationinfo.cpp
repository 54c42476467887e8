/*
 * Defines the JSON readers of both notification records and the title each notification is listed
 * under.
 */
#include "kivrangetnotificationinfo.h"

YELT_JSON_DEFINE_READER(kivrangetNotificationDataInfo, KIVRAN_GETNOTIFICATIONDATAINFO_FIELDS)
YELT_JSON_DEFINE_READER(kivrangetNotificationInfo, KIVRAN_GETNOTIFICATIONINFO_FIELDS)

QString notificationTitle(const kivrangetNotificationDataInfo &info)
{
    // The match is exact and case-sensitive.
    return info.type == QLatin1String("unchain") ? QStringLiteral("课程解锁通知") : QStringLiteral("系统通知");
}
