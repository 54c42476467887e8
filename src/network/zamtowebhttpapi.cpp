/*
 * Builds the address, parameters and time-out of each server call, hands the request to HttpMgr
 * and wraps the holder it returns in an EntityNetworkReplyHolder for the receiver. GET calls go
 * through getCall, which adds the common parameters and an expected data shape. POST calls go
 * through postCall, with a form body whose fields each call lists itself. The base address is read
 * once from YELT_SERVER_URL or the default, and setBaseUrl can replace it. Every time-out is
 * scaled by the factor set through setTimeoutScale, and values taken from data, as well as the
 * token, are percent-encoded before they go into a path or query.
 */
#include "zamtowebhttpapi.h"

#include "entitynetworkreplyholder.h"
#include "httpmgr.h"
#include "logmgr.h"
#include "networkreplyholder.h"
#include "stringutility.h"
#include "userinfomgr.h"

#include <QMap>
#include <QUrl>

namespace {
const QString kVersion = QStringLiteral("1.1.3");
const QString kPlatform = QStringLiteral("pc");
const QString kSchoolKey = QStringLiteral("school");
// A placeholder of the deployment's fixed lookup service (documentation address range).
const QString kCommonDomainUrl = QStringLiteral("http://lookup.yelt.invalid/components/commons/getCommonDomain");

// The factor that timeout() applies; 1.0 leaves each time-out as its call gives it.
double g_timeoutScale = 1.0;

// Built on first use: YELT_SERVER_URL wins over yelt::kDefaultBaseUrl, and a missing trailing
// slash is added, so an address ending in "api" becomes "api/". It is returned by reference so
// that setBaseUrl can replace it.
QString &base()
{
    static QString url = [] {
        const QString env = qEnvironmentVariable("YELT_SERVER_URL");
        QString u = env.isEmpty() ? yelt::kDefaultBaseUrl : env;
        if (!u.endsWith('/'))
            u += '/';
        return u;
    }();
    return url;
}

// A value taken from data, made safe to stand in a path segment or a query.
QString seg(const QString &text)
{
    // Encodes everything outside the unreserved characters, so "/", "?", "&" and spaces cannot
    // reshape the address: "a/b c" becomes "a%2Fb%20c".
    return QString::fromLatin1(QUrl::toPercentEncoding(text));
}

QString token()
{
    // Read anew on each call, so a request carries the token of whoever is logged in when it is
    // built.
    return userInfoMgr::instance()->getToken();
}

// Passed to HttpMgr::get by every getCall; QMap keeps them sorted by name.
QMap<QString, QString> commonParams()
{
    QMap<QString, QString> params;
    params.insert(QStringLiteral("access_token"), token());
    params.insert(QStringLiteral("app_version"), kVersion);
    params.insert(QStringLiteral("device_platform"), kPlatform);
    params.insert(QStringLiteral("school_key"), kSchoolKey);
    params.insert(QStringLiteral("uuid"), StringUtility::getHostMacAddress());
    return params;
}

using DataShape = EntityNetworkReplyHolder::DataShape;

// The time-out passes through timeout() first, so at a scale of 0.5 a 15000 ms call waits 7500 ms.
EntityNetworkReplyHolder *getCall(QObject *receiver, const QString &url, int timeoutMs,
                                  DataShape data = DataShape::Any)
{
    // Only makes sure the singleton exists; the pointer is not used.
    ZamtoWebHttpApi::instance();
    auto *holder = HttpMgr::instance()->get(url, commonParams(), true, ZamtoWebHttpApi::timeout(timeoutMs));
    auto *entity = new EntityNetworkReplyHolder(receiver, holder);
    // DataShape::Any unless the call names the shape its data should have.
    entity->setExpectedData(data);
    return entity;
}

// The fields go out as a form body in the order given. No common parameters are added here, so
// each call lists its own and puts the token in its address where it needs it.
EntityNetworkReplyHolder *postCall(QObject *receiver, const QString &url, const QList<QPair<QString, QString>> &fields,
                                   int timeoutMs)
{
    ZamtoWebHttpApi::instance();
    auto *holder = HttpMgr::instance()->post(url, HttpMgr::formBody(fields), false, ZamtoWebHttpApi::timeout(timeoutMs));
    return new EntityNetworkReplyHolder(receiver, holder);
}
}

// CallOnceSingleton creates it once through create(); the private constructor leaves create() as
// the only way to make one.
ZamtoWebHttpApi *ZamtoWebHttpApi::instance()
{
    return CallOnceSingleton<ZamtoWebHttpApi>::instance(&ZamtoWebHttpApi::create);
}

ZamtoWebHttpApi *ZamtoWebHttpApi::create()
{
    return new ZamtoWebHttpApi();
}

// Paths are appended unencoded, so any value inside them must already have passed through seg or
// be a number.
QString ZamtoWebHttpApi::getUrl(const QString &path)
{
    return base() + path;
}

// An empty address is stored as it is, so each url is then the bare path.
void ZamtoWebHttpApi::setBaseUrl(const QString &url)
{
    // Paths are appended as they are; an address without its "/" would merge with them.
    base() = url.isEmpty() || url.endsWith('/') ? url : url + '/';
}

QString ZamtoWebHttpApi::baseUrl()
{
    return base();
}

QString ZamtoWebHttpApi::commonDomainUrl()
{
    // Read on each call; an unset or empty YELT_LOOKUP_URL gives the built-in address.
    const QString env = qEnvironmentVariable("YELT_LOOKUP_URL");
    return env.isEmpty() ? kCommonDomainUrl : env;
}

void ZamtoWebHttpApi::setTimeoutScale(double scale)
{
    g_timeoutScale = scale;
}

int ZamtoWebHttpApi::timeout(int ms)
{
    // Zero or less means no time-out and passes through unscaled. A positive value never drops
    // below 1 ms: 15000 at a scale of 0.00001 gives 0.15, which truncates to 0 and is raised to 1.
    return ms <= 0 ? ms : qMax(1, int(ms * g_timeoutScale));
}

EntityNetworkReplyHolder *ZamtoWebHttpApi::getKivrangetOssInfo2(QObject *receiver)
{
    return getCall(receiver, getUrl(QStringLiteral("components/commons/kivrangetOssInfo2/")), 15000);
}

EntityNetworkReplyHolder *ZamtoWebHttpApi::getKivrangetnotificationList(QObject *receiver, int pageSize, int offset)
{
    // Plain numbers in the path, e.g. 10 and 20 give "kivrangetnotificationList/10/20/".
    return getCall(receiver,
                   getUrl(QStringLiteral("components/notifications/kivrangetnotificationList/%1/%2/").arg(pageSize).arg(offset)),
                   15000, DataShape::Record);
}

EntityNetworkReplyHolder *ZamtoWebHttpApi::getKivrangetTeacherClass(QObject *receiver)
{
    return getCall(receiver, getUrl(QStringLiteral("components/groups/kivrangetTeacherClass/")), 15000, DataShape::List);
}

EntityNetworkReplyHolder *ZamtoWebHttpApi::getKivrangetCourseInfoList(QObject *receiver)
{
    return getCall(receiver, getUrl(QStringLiteral("components/courses/kivrangetCourseInfoList/")), 15000, DataShape::List);
}

EntityNetworkReplyHolder *ZamtoWebHttpApi::getKivrangetDigitalPortfolioList(QObject *receiver, const QString &first,
                                                                           const QString &second, const QString &third,
                                                                           const QString &fourth)
{
    // All four segments are encoded. The token goes in the query here as well as among the common
    // parameters that getCall adds.
    const QString path = QStringLiteral("components/units/kivrangetDigitalPortfolioList/%1/%2/%3/%4/?access_token=%5")
                                 .arg(seg(first), seg(second), seg(third), seg(fourth), seg(token()));
    return getCall(receiver, getUrl(path), 15000, DataShape::Record);
}

EntityNetworkReplyHolder *ZamtoWebHttpApi::getKivrangetCourseLearningTimeList(QObject *receiver, const QString &id)
{
    return getCall(receiver, getUrl(QStringLiteral("components/courses/kivrangetCourseLearningTimeList/%1/").arg(seg(id))),
                   15000, DataShape::List);
}

EntityNetworkReplyHolder *ZamtoWebHttpApi::getKivrangetLessonpartList(QObject *receiver, int lessonId)
{
    return getCall(receiver, getUrl(QStringLiteral("components/lessonparts/kivrangetLessonpartList/%1/").arg(lessonId)),
                   15000, DataShape::List);
}

// Goes to the lookup address rather than the base address, with no common parameters, no data
// shape and 5000 ms before scaling.
EntityNetworkReplyHolder *ZamtoWebHttpApi::getCommonDomain(QObject *receiver)
{
    instance();
    auto *holder = HttpMgr::instance()->get(commonDomainUrl(), QMap<QString, QString>(), true, timeout(5000));
    return new EntityNetworkReplyHolder(receiver, holder);
}

EntityNetworkReplyHolder *ZamtoWebHttpApi::getKivrangetTaskList(QObject *receiver, int pageSize, int offset)
{
    // The offset has no trailing slash before the query here; QString::number writes both integers
    // as plain digits.
    const QString path = QStringLiteral("components/tasks/kivrangetTaskList/%1/%2?access_token=%3")
                                 .arg(QString::number(pageSize), QString::number(offset), seg(token()));
    return getCall(receiver, getUrl(path), 15000, DataShape::List);
}

EntityNetworkReplyHolder *ZamtoWebHttpApi::getKivrangetVokLessonList(QObject *receiver, int unitId)
{
    return getCall(receiver, getUrl(QStringLiteral("components/lessons/kivrangetVokLessonList/%1/").arg(unitId)), 15000, DataShape::Record);
}

EntityNetworkReplyHolder *ZamtoWebHttpApi::getKivrangetLessonList(QObject *receiver, int unitId)
{
    return getCall(receiver, getUrl(QStringLiteral("components/lessons/kivrangetLessonList/%1/").arg(unitId)), 15000, DataShape::List);
}

EntityNetworkReplyHolder *ZamtoWebHttpApi::getKivrangetUnitList(QObject *receiver, int courseId, int levelId)
{
    return getCall(receiver,
                   getUrl(QStringLiteral("components/units/kivrangetUnitList/%1/%2/").arg(courseId).arg(levelId)), 15000, DataShape::List);
}

EntityNetworkReplyHolder *ZamtoWebHttpApi::getKivrangetLevelList(QObject *receiver, int courseId)
{
    return getCall(receiver, getUrl(QStringLiteral("components/courses/kivrangetLevelList/%1/").arg(courseId)), 15000, DataShape::List);
}

EntityNetworkReplyHolder *ZamtoWebHttpApi::getKivrangetPtLessons(QObject *receiver)
{
    return getCall(receiver, getUrl(QStringLiteral("components/lessons/kivrangetPtLessons/")), 15000, DataShape::List);
}

EntityNetworkReplyHolder *ZamtoWebHttpApi::postKivranloginDes(QObject *receiver, const QString &userName,
                                                             const QString &password)
{
    // The enciphered password is as good as the password: the cipher's key is in every copy.
    LogMgr::addSecret(password);
    // Has the longest time-out, 30000 ms before scaling. No token is in its address, since its
    // reply is what brings the token.
    EntityNetworkReplyHolder *call = postCall(receiver, getUrl(QStringLiteral("components/users/kivranloginDes/")),
                    {{QStringLiteral("username"), userName},
                     {QStringLiteral("password"), password},
                     {QStringLiteral("version"), kVersion},
                     {QStringLiteral("device_platform"), kPlatform},
                     {QStringLiteral("uuid"), StringUtility::getHostMacAddress()},
                     {QStringLiteral("school_key"), kSchoolKey}},
                    30000);
    // Its reply brings the access token, in whatever shape the server chose.
    if (call->holder())
        call->holder()->setBodyLogged(false);
    return call;
}

EntityNetworkReplyHolder *ZamtoWebHttpApi::postKivransaveData(QObject *receiver, const QString &data)
{
    // The group's JSON goes in the "data" field; the encoded token travels in the query.
    return postCall(receiver,
                    getUrl(QStringLiteral("components/contents/kivransaveData/?access_token=%1").arg(seg(token()))),
                    {{QStringLiteral("data"), data},
                     {QStringLiteral("device_platform"), kPlatform},
                     {QStringLiteral("app_version"), kVersion},
                     {QStringLiteral("uuid"), StringUtility::getHostMacAddress()},
                     {QStringLiteral("school_key"), kSchoolKey}},
                    20000);
}

EntityNetworkReplyHolder *ZamtoWebHttpApi::postKivranmodifyPassword(QObject *receiver, const QString &oldPassword,
                                                                   const QString &newPassword)
{
    // Both passwords go to LogMgr::addSecret before either one enters a request, as the log-in's
    // password does.
    LogMgr::addSecret(oldPassword);
    LogMgr::addSecret(newPassword);
    return postCall(receiver,
                    getUrl(QStringLiteral("components/users/kivranmodifyPassword/?access_token=%1").arg(seg(token()))),
                    {{QStringLiteral("oldpassword"), oldPassword},
                     {QStringLiteral("password"), newPassword},
                     {QStringLiteral("device_platform"), kPlatform},
                     {QStringLiteral("app_version"), kVersion},
                     {QStringLiteral("uuid"), StringUtility::getHostMacAddress()},
                     {QStringLiteral("school_key"), kSchoolKey}},
                    20000);
}

EntityNetworkReplyHolder *ZamtoWebHttpApi::uploadKivransaveSpeechContent(QObject *receiver, const QString &filePath,
                                                                        const QByteArray &fileData, int partId,
                                                                        const QString &timestamp, int duration,
                                                                        int categoryId, const QString &type)
{
    Q_UNUSED(fileData)
    instance();
    // A QMap hands HttpMgr::upload the fields sorted by name, the order in which they are listed
    // here; no time-out is passed for the upload.
    QMap<QString, QString> fields;
    fields.insert(QStringLiteral("app_version"), kVersion);
    fields.insert(QStringLiteral("category_first_id"), QString::number(categoryId));
    fields.insert(QStringLiteral("device_platform"), kPlatform);
    fields.insert(QStringLiteral("duration"), QString::number(duration));
    fields.insert(QStringLiteral("part_id"), QString::number(partId));
    fields.insert(QStringLiteral("school_key"), kSchoolKey);
    fields.insert(QStringLiteral("timestamp"), timestamp);
    fields.insert(QStringLiteral("type"), type);
    fields.insert(QStringLiteral("uuid"), StringUtility::getHostMacAddress());
    const QString url = getUrl(QStringLiteral("components/contents/kivransaveSpeechContent/?access_token=%1").arg(seg(token())));
    // The file at filePath goes under the form name "record".
    auto *holder = HttpMgr::instance()->upload(url, QStringLiteral("record"), filePath, fields);
    return new EntityNetworkReplyHolder(receiver, holder);
}
