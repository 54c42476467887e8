#pragma once
#include <QByteArray>
#include <QString>

#include "singletonmgrbase.h"

class QObject;
class EntityNetworkReplyHolder;

// One static function per server call. Each builds the address from the base address, hands the
// request to the HTTP manager with the call's time-out and returns a holder owned by `receiver`.
class ZamtoWebHttpApi : public SingletonMgrBase
{
    Q_OBJECT
public:
    static ZamtoWebHttpApi *instance();
    static ZamtoWebHttpApi *create();

    static EntityNetworkReplyHolder *getKivrangetOssInfo2(QObject *receiver);
    static EntityNetworkReplyHolder *getKivrangetnotificationList(QObject *receiver, int pageSize, int offset);
    static EntityNetworkReplyHolder *getKivrangetTeacherClass(QObject *receiver);
    static EntityNetworkReplyHolder *getKivrangetCourseInfoList(QObject *receiver);
    static EntityNetworkReplyHolder *getKivrangetDigitalPortfolioList(QObject *receiver, const QString &first,
                                                                      const QString &second, const QString &third,
                                                                      const QString &fourth);
    static EntityNetworkReplyHolder *getKivrangetCourseLearningTimeList(QObject *receiver, const QString &id);
    static EntityNetworkReplyHolder *getKivrangetLessonpartList(QObject *receiver, int lessonId);
    static EntityNetworkReplyHolder *getCommonDomain(QObject *receiver);
    static EntityNetworkReplyHolder *getKivrangetTaskList(QObject *receiver, int pageSize, int offset);
    static EntityNetworkReplyHolder *getKivrangetVokLessonList(QObject *receiver, int unitId);
    static EntityNetworkReplyHolder *getKivrangetLessonList(QObject *receiver, int unitId);
    static EntityNetworkReplyHolder *getKivrangetUnitList(QObject *receiver, int courseId, int levelId);
    static EntityNetworkReplyHolder *getKivrangetLevelList(QObject *receiver, int courseId);
    static EntityNetworkReplyHolder *getKivrangetPtLessons(QObject *receiver);
    static EntityNetworkReplyHolder *postKivranloginDes(QObject *receiver, const QString &userName,
                                                        const QString &password);
    static EntityNetworkReplyHolder *postKivransaveData(QObject *receiver, const QString &data);
    static EntityNetworkReplyHolder *postKivranmodifyPassword(QObject *receiver, const QString &oldPassword,
                                                              const QString &newPassword);
    // fileData is accepted and not sent: the file is read from its path.
    static EntityNetworkReplyHolder *uploadKivransaveSpeechContent(QObject *receiver, const QString &filePath,
                                                                   const QByteArray &fileData, int partId,
                                                                   const QString &timestamp, int duration,
                                                                   int categoryId, const QString &type);

    static QString getUrl(const QString &path);
    static void setBaseUrl(const QString &url);
    static QString baseUrl();
    // The lookup service's fixed address; YELT_LOOKUP_URL replaces it.
    static QString commonDomainUrl();

    // Multiplies every call's time-out; tests shorten them.
    static void setTimeoutScale(double scale);
    static int timeout(int ms);

private:
    ZamtoWebHttpApi() = default;
};
