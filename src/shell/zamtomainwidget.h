#pragma once
#include <QPointer>
#include <QString>

#include "basewidget.h"
#include "logindetailsinfoentity.h"
#include "shelltypes.h"

class EntityNetworkReplyHolder;
class NetWorkDownloadReplyHolder;
class ZamtoLearnedDetailList;
class ZamtoLearnedmenu;
#include "zamtoschoolunitwidget.h"
class ZoStudyDataPageHandle;
class ZoTaskListPageHandle;
class ZoTeacherClassPageHandle;
class zamtoPlaceMentTestWidget;

// The home page (main-window page 0): the top bar with the tab entries, the user's picture and
// the window buttons, and the tabs: the course list, the study data or the teacher's classes,
// messages, settings, the (unreachable) placement test and the homework tasks. It also leads
// from a course card through the course's levels to the unit page.
class ZamtoMainWidget : public BaseWidget
{
    Q_OBJECT
public:
    explicit ZamtoMainWidget(QWidget *parent = nullptr);
    ~ZamtoMainWidget() override;

    ZamtoSchoolUnitWidget *unitWidget() const { return m_unitWidget; }
    int currentTab() const { return m_currentTab; }
    UNIT_ZAMTOSCHOOL_TYPE schoolType() const { return m_schoolType; }
    int currentLevelId() const { return m_currentLeaveId; }

    static UNIT_ZAMTOSCHOOL_TYPE courseTypeToSchoolType(const QString &type);

    // At log-out every tab goes back to its start: no course card, learned page, learned-time
    // list, study-data page or class of the account is left for the next one to see, and no
    // answer still on its way for it is taken.
    void returnToStart();

signals:
    void signal_logout();

public slots:
    void slot_loginSuccess();
    void slot_loadHeadPicSuccess(QString filePath);
    void slot_currentCourseFinish(bool _flag);
    void slot_clickZamtoChooseLevelItem(int _leaveId);

private slots:
    void slot_learnedmenuReturn();
    void slot_recvMessageFromHtml(QString _text);
    void slot_learnedDetailListReturn();
    void on_pushStudyButton_clicked();
    void on_pushButtonStudy_clicked();
    void on_pushDataButton_clicked();
    void on_pushButtonData_clicked();
    void on_pushMessageButton_clicked();
    void on_pushButtonMessage_clicked();
    void on_pushSettingButton_clicked();
    void on_pushButtonSetting_clicked();
    void on_pushTaskButton_clicked();
    void on_widgetTaskBack_clicked();
    void on_pushButtonMin_clicked();
    void on_pushButton_max_clicked();
    void on_pushButton_close_clicked();

    void slot_onGetKivrangetCourseInfoStart();
    void slot_onGetKivrangetCourseInfoFinish();
    void slot_onGetKivrangetCourseInfoSuccess(QString response);
    void slot_onGetKivrangetCourseInfoFailure(QString response);
    void slot_onGetKivrangetLevelListSuccess(QString response);
    void slot_onGetKivrangetLevelListFailure(QString response);
    void slot_clickCourse(kivrangetCourseInfo m_kivrangetCourseInfo, QString _course_type);
    void slot_clickContinueLearning(kivrangetCourseInfo m_kivrangetCourseInfo, QString _course_type);
    void slot_clickDetailsCourse(int _id, QString _name);
    void slot_clickeBack();
    void slot_onGetKivrangetUnitListSuccess(QString response);
    void slot_onGetKivrangetUnitListFailure(QString response);
    void updateCourseItem(kivrangetCourseInfo m_kivrangetCourseInfo, QString _course_type);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    struct Form;
    struct EntryGroup;
    void setupUi();
    void retranslateUi();
    void setupPages();
    void selectTab(int index);
    void setHeadImage(QString url);
    void placeInDataTab(QWidget *page);

    void requestCourseInfoList();
    void requestLevelList(int courseId);
    // `choice`: the level choice the reply answers (a negative one: none, it only refreshes the cache).
    void requestUnitList(int courseId, int levelId, int choice);
    // A reply knows the course (and level) it was asked for, the opening and the choice it belongs
    // to: it is cached under its own key, and only an answer to the latest choice fills the page.
    void handleLevelList(const QString &response, int courseId, int opening);
    void handleUnitList(const QString &response, int courseId, int levelId, int opening, int choice);
    // The notice with the way to ask again that stands in for a course list that could not come.
    void showCourseListFailure(bool shown);
    bool isCurrentOpening(int opening) const;
    // Where level and unit lists are asked from: the course list a card was clicked on, and the
    // unit page (its level chooser, and an opening once it has shown the page). A list that comes
    // when the pupil is on neither shows nothing.
    bool pupilSeesCourseOpening() const;

    Form *ui = nullptr;
    QPointer<EntityNetworkReplyHolder> m_courseListReply;
    QPointer<EntityNetworkReplyHolder> m_levelListReply;
    QPointer<EntityNetworkReplyHolder> m_unitListReply;
    QPointer<NetWorkDownloadReplyHolder> m_headPicReply;
    QPointer<ZamtoSchoolUnitWidget> m_unitWidget;
    ZoStudyDataPageHandle *m_studyDataPage = nullptr;
    ZoTeacherClassPageHandle *m_teacherClassPage = nullptr;
    QWidget *m_communicationPage = nullptr;
    QWidget *m_settingPage = nullptr;
    ZamtoLearnedmenu *m_learnedmenu = nullptr;
    ZamtoLearnedDetailList *m_learnedDetailList = nullptr;
    ZoTaskListPageHandle *m_taskListPage = nullptr;
    zamtoPlaceMentTestWidget *m_placementTestPage = nullptr;
    UNIT_ZAMTOSCHOOL_TYPE m_schoolType = UNIT_HIGH_SCHOOL;
    int m_currentCourseId = 0;
    int m_currentLeaveId = 0;
    int m_currentTab = 0;
    kivrangetCourseInfo m_courseInfo;
    bool m_unitPageAwaitsList = false;
    int m_opening = 0;
    bool m_openingAbandoned = false;
    int m_unitsAskedInOpening = -1;
    // Counts level choices: the one each opening makes and each one the learner makes.
    int m_choice = 0;
    int m_openingChoice = 0;
    // The level whose units the unit page shows.
    int m_shownLevelId = 0;
};
