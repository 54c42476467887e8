#pragma once
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QVector>

#include "coursepagehooks.h"
#include "courserecords.h"
#include "partfilecheck.h"
#include "zodatamanager.h"

// Hub of the lesson being played: opens parts from the unpacked lesson folder on the player pages
// and keeps the run's shared state.
class ZoRouterManager : public QObject
{
    Q_OBJECT
public:
    static ZoRouterManager *instance();

    // Registered by the player layer at start. Pages are built lazily on first need.
    static void setPageFactories(const ZoPageFactories &factories);

    void setCourseResourceFilePath(const QString path);
    QString getResourceFilePath(QString name) const;
    // The part file a lesson package holds for one part.
    QString partFilePath(int partId) const;
    // Whether the part's file is there and holds a part the player can show; when not, the
    // learner gets the missing-content toast and the reason goes to the log. Menus ask before
    // they step aside.
    bool confirmPartReadable(int partId) const;

    void analysisPartJson(const int partId, const int totalIndex, const int curIndex, const QString partStr);
    void showPartMainWithClassInfo(kivrangetClassInfo classInfo);
    void setTaskPartList(QVector<zamtoTaskPartInfo> list);
    void joinMThomePage();
    void hideMainWidget();
    // Run on the forced log-out: the course, homework and mastery-test pages stop what they
    // play, so a part cannot go on behind the log-in window or surface after the next log-in.
    void leaveRunningPages();

    void saveCurrentClassType(const UNIT_ZAMTOSCHOOL_TYPE type);
    UNIT_ZAMTOSCHOOL_TYPE getCurrentClassType() const { return m_schoolType; }

    kivrangetClassInfo getClassInfo() const { return m_classInfo; }
    QVector<kivranevents> takeSystemsData();
    void setSystemsData(QVector<kivranevents> systems);
    QVector<kivranevents> getCurrentEvents() const { return m_currentEvents; }

    bool getStopMediaFlag() const;
    void setStopMediaFlag(bool flag);
    bool getPauseFlag() const;
    void setPauseFlag(bool flag);

    int getGroupId() const { return m_groupId; }
    void setGroupId(int id) { m_groupId = id; }
    QString getStartTime() const { return m_startTime; }
    void setStartTime(const QString &time) { m_startTime = time; }

    int getRepeatCount() const { return m_repeatCount; }
    int getAbcCount() const { return m_abcCount; }
    int getMicCount() const { return m_micCount; }
    int getHeadCount() const { return m_headCount; }
    void updateRepeatCount(int n) { updateCounter(m_repeatCount, n); }
    void updateAbcCount(int n) { updateCounter(m_abcCount, n); }
    void updateMicCount(int n) { updateCounter(m_micCount, n); }
    void updateHeadCount(int n) { updateCounter(m_headCount, n); }

    int getCurrentPartIndex() const { return m_partIndex; }
    void setCurrentPartIndex(int index) { m_partIndex = index; }
    int getPartCount() const { return m_partCount; }
    void setPartCount(int count) { m_partCount = count; }
    QString getLessonType() const { return m_lessonType; }
    void setLessonType(const QString &type) { m_lessonType = type; }
    bool isPlacementTest() const { return m_placementTest; }
    void setPlacementTest(bool on) { m_placementTest = on; }
    bool getRefreshFlag() const { return m_refreshFlag; }
    void setRefreshFlag(bool on) { m_refreshFlag = on; }
    bool isContinueLearning() const { return m_continueLearning; }
    void setContinueLearning(bool on) { m_continueLearning = on; }
    kivranLastStudyRecord getContinueLearningInfo() const { return m_continueLearningInfo; }
    void setContinueLearningInfo(const kivranLastStudyRecord &record) { m_continueLearningInfo = record; }
    bool isTaskMode() const { return m_taskMode; }
    void setTaskMode(bool on) { m_taskMode = on; }
    int getTaskIndex() const { return m_taskIndex; }

    QRect getMainWidgetRect() const;
    // The 2-second toast that a part with nothing to play gets.
    static void showMissingContentToast();
    void setBottomWidgetEnabled(bool enabled);
    void showCourseWidget(bool show);

    // The pages, for the player layer; null until built.
    ZoCoursePageHandle *coursePage();
    ZoCoursePageHandle *taskCoursePage() const;
    ZoMasteryTestPageHandle *masteryTestPage() const;

signals:
    void signal_currentCourseFinish();
    void signal_MTCourseFinish();
    void signal_logout();
    void signal_currentTaskCourseFinish();

public slots:
    void slot_currentCourseFinish();
    void slot_MTCourseFinish();
    void slot_currentTaskCourseFinish();
    void slot_taskCourseGoOn();
    void showTaskMainWithClassInfo(kivrangetClassInfo _classInfo);
    void analysisTaskPartJson(int _partId, int _totalIndex, int _curIndex, QString _partStr);

private:
    friend ZoRouterManager *singletonInstance<ZoRouterManager>();
    ZoRouterManager();

    static void updateCounter(int &counter, int n) { counter = (n == 0) ? 0 : counter + n; }
    enum PartFileState { PartFileRead, PartFileMissing, PartFileUnreadable };
    static PartFileState readPartFile(const QString &path, kivrangetClassInfo *parsed, PartFileCheck::Player player);
    // The page a part of this lesson plays on: a test lesson's on the mastery test.
    PartFileCheck::Player lessonPlayer() const;
    // Reads the part file into the stored record; false (after the toast) when nothing is to start.
    bool loadPartFile(const QString &path, PartFileCheck::Player player);
    // analysisTaskPartJson; false when the activity's part cannot be shown.
    bool openTaskPart(int partId, int totalIndex, int curIndex, const QString &partStr);
    // Opens the homework's activity at `index`, or the first after it whose part can be shown;
    // false when none is left. The task index follows.
    bool openTaskPartFrom(int index);
    // The first list the part plays, as the part check judged it (PartFileCheck::playedLists): its
    // events, else its dataList, else its first eventLists group; a summary's first group. Empty for none.
    QVector<kivranevents> chooseEventList(const kivrangetClassInfo &classInfo) const;
    ZoCoursePageHandle *ensureTaskCoursePage();
    // Shows one player page (hiding the other two) and makes it the window's page. Called before
    // the page is given its part: a page may end inside that load, and it is then already the
    // page that ends and hands the window on, not one put back up over what came after it.
    void bringUpPlayerPage(QWidget *shown, int page);

    QVector<kivranevents> m_currentEvents;
    ZoCoursePageHandle *m_coursePage = nullptr;
    QPointer<QWidget> m_coursePageWidget;
    QString m_courseResourcePath;
    kivrangetClassInfo m_classInfo;
    UNIT_ZAMTOSCHOOL_TYPE m_schoolType = UNIT_HIGH_SCHOOL;
    QString m_lessonType;
    ZoMasteryTestPageHandle *m_mtPage = nullptr;
    QPointer<QWidget> m_mtPageWidget;
    bool m_refreshFlag = false;
    int m_groupId = 0;
    QString m_startTime;
    int m_repeatCount = 0;
    int m_abcCount = 0;
    int m_micCount = 0;
    int m_headCount = 0;
    bool m_placementTest = false;
    bool m_continueLearning = false;
    kivranLastStudyRecord m_continueLearningInfo;
    int m_partIndex = 0;
    int m_partCount = 0;
    ZoCoursePageHandle *m_taskPage = nullptr;
    QPointer<QWidget> m_taskPageWidget;
    QVector<zamtoTaskPartInfo> m_taskPartList;
    int m_taskIndex = 0;
    bool m_taskMode = false;
};
