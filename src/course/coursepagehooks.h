#pragma once
#include <QString>
#include <QVector>
#include <functional>

#include "courserecords.h"

class QWidget;

// The pages that play a part live in a layer above this one. They register factories here at
// start, so the router can build and drive them without linking upwards.
//
// A handle is normally the page itself (a widget that also implements the interface); the router
// never deletes a handle, only the widget it returns.

// Course page and homework page. The widget must declare signal_currentCourseFinish(); the
// homework page also signal_taskPartGoOn().
class ZoCoursePageHandle
{
public:
    virtual ~ZoCoursePageHandle() = default;
    virtual QWidget *widget() = 0;
    virtual void setCourseNum(int totalIndex, int curIndex, const QString &partStr) = 0;
    virtual void initMainCourseData(const QVector<kivranevents> &events) = 0;
    // Course page: setSchoolType; homework page: updateWidgetType.
    virtual void setSchoolType(int type) = 0;
    // Shows or hides the bottom strip widgetBottom.
    virtual void setBottomStripVisible(bool visible) = 0;
    // Enables or disables the page's BottomControlWidget.
    virtual void setBottomControlEnabled(bool enabled) = 0;
    // The session has ended: whatever the page plays stops for good, silently (no end of part
    // is reported and nothing is sent), so nothing of it comes back after the next log-in.
    virtual void leavePart() {}
};

// Mastery-test page. The widget must declare signal_currentCourseFinish() and
// signal_MTCourseFinish().
class ZoMasteryTestPageHandle
{
public:
    virtual ~ZoMasteryTestPageHandle() = default;
    virtual QWidget *widget() = 0;
    virtual void initMTCourseData(const kivrangetClassInfo &classInfo) = 0;
    virtual void finishTest() = 0;
    virtual void showHomePage() = 0;
    // The session has ended: as ZoCoursePageHandle::leavePart.
    virtual void leaveTest() {}
};

struct ZoPageFactories
{
    std::function<ZoCoursePageHandle *()> coursePage;
    std::function<ZoCoursePageHandle *()> taskCoursePage;
    std::function<ZoMasteryTestPageHandle *()> masteryTestPage;
};
