#pragma once
#include <QList>
#include <QPointer>
#include <QVector>

#include "basewidget.h"
#include "logindetailsinfoentity.h"
#include "shelltypes.h"
#include "zamtoschoolgradewidget.h"

class EntityNetworkReplyHolder;
class HeadControlWidget;
class QGridLayout;
class QLabel;
class QPushButton;
class QScrollArea;
class ZamtoChooseLevelWidget;

class ZamtoSchoolUnitItemBase;
class ZamtoUnitResourceDownLoadWidget;
class widgetLabel;

// Main-window page 1: the units of one level of the open course as a grid of cards, with the
// level header that opens the level chooser and, for technicians, the download of every lesson.
class ZamtoSchoolUnitWidget : public BaseWidget
{
    Q_OBJECT
public:
    explicit ZamtoSchoolUnitWidget(QWidget *parent = nullptr);
    ~ZamtoSchoolUnitWidget() override;

    void upZamtoChooseLevelInfoList(kivrangetLevelInfo_t levels, kivrangetCourseInfo course);
    void upSchoolUnitWidget(const QVector<kivrangetUnitInfo> units, const UNIT_ZAMTOSCHOOL_TYPE type);
    int getCurrentRowNum(const int type) const;
    void updateWidgetBack(UNIT_ZAMTOSCHOOL_TYPE type);
    void updateControlBg(UNIT_ZAMTOSCHOOL_TYPE type);
    void requestLessonList(int unitId);
    // The header names the level with this id, when the chooser holds one.
    void showLevelInHeader(int levelId);
    // The page from which a course is continued where the pupil left off: the unit that opens by
    // itself then shows its lessons only while the pupil is still there.
    void setContinuedFrom(QWidget *page) { m_continuedFrom = page; }

    ZamtoSchoolGradeWidget *gradeWidget() const { return m_gradeWidget; }
    ZamtoChooseLevelWidget *chooseLevelWidget() const { return m_chooseLevelWidget; }
    QList<ZamtoSchoolUnitItemBase *> unitItems() const { return m_unitItems; }

signals:
    void signal_clickeBack();
    void signal_clickZamtoChooseLevelItem(int _leaveId);
    void signal_mainHide();

private slots:
    void on_pushButton_clicked();
    void slot_showChooseLevelItemWidget();
    void slot_hideChooseLevelItemWidget();
    void slot_clickZamtoChooseLevelItem(kivrangetLevelInfo_t _levelInfoList, int _index);
    void slot_onGetKivrangetLessonListSuccess(QString response);
    void slot_onGetKivrangetLessonListFailure(QString response);
    void slot_clickSchoolUnitItem(kivrangetUnitInfo _kivrangetUnitInfo, UNIT_ZAMTOSCHOOL_TYPE _type);
    void slot_closeWidget();
    void slot_maxWidget();
    void on_pushButton_download_clicked();
    void slot_clickeBack();
    void updateWidgetGeometry();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    // The level or course name in the header, broken into lines only at its spaces.
    void showHeaderName(const QString &name);
    void setupUi();
    void retranslateUi();
    // `request` counts the lesson-list requests; leaving the unit or its grid counts one more.
    void showLessonList(const QString &response, int unitId, int request);
    void forgetLessonRequest();
    // On the page the lessons were asked from, or on their grid.
    bool pupilWaitsForLessons() const;
    static QString lessonCacheKey(int unitId);

    QWidget *widgetBack = nullptr;
    QWidget *widget_control = nullptr;
    QPushButton *pushButton = nullptr;
    QWidget *widget_2 = nullptr;
    widgetLabel *widgetChoose = nullptr;
    QLabel *label_name = nullptr;
    QLabel *label_up_row = nullptr;
    QPushButton *pushButton_download = nullptr;
    QWidget *widget = nullptr;
    QLabel *label_grade = nullptr;
    QLabel *label_head = nullptr;
    QScrollArea *scrollArea = nullptr;
    QWidget *widgetUnit = nullptr;
    QGridLayout *unitItemLayout = nullptr;

    QPointer<ZamtoUnitResourceDownLoadWidget> m_downloadWidget;
    QString m_headerName; // as given; the header may hold its words together
    ZamtoChooseLevelWidget *m_chooseLevelWidget = nullptr;
    QPointer<ZamtoSchoolGradeWidget> m_gradeWidget;
    QPointer<EntityNetworkReplyHolder> m_lessonListReply;
    // The page the pupil was on when the lessons were asked for.
    QPointer<QWidget> m_lessonsAskedFrom;
    QPointer<QWidget> m_continuedFrom;
    UNIT_ZAMTOSCHOOL_TYPE m_unitType = UNIT_MIDDLE_SCHOOL;
    LESSON_ZAMTOSCHOOL_TYPE m_lessonType = LESSON_MIDDLE_SCHOOL;
    QVector<kivrangetUnitInfo> m_unitInfoList;
    int m_currentLevelIndex = 0;
    int m_currentUnitId = 0;
    int m_lessonRequest = 0;
    // The request whose lessons the lesson grid shows.
    int m_lessonsShownFor = 0;
    HeadControlWidget *m_headControl = nullptr;
    kivrangetLevelInfo m_currentLevel;
    kivrangetCourseInfo m_courseInfo;
    QList<ZamtoSchoolUnitItemBase *> m_unitItems;
};
