/*
 * Registers the factories that build each user-centre page for the home page. Pages reached
 * through a handle are wrapped in one of the handle classes here, and each handle forwards every
 * call to its page. The settings and communication pages are handed back as bare widgets.
 * Callbacks the home page passes in are connected to page signals with the page as context, so
 * they stop firing once the page is gone.
 */
#include "usercentreregistration.h"

#include "digitalportfoliowidget.h"
#include "usercentrepages.h"
#include "usersettingwidget.h"
#include "zamtocommunicationwidget.h"
#include "zamtostudydatamainwidget.h"
#include "zamtotasklistwidget.h"
#include "zamtouserteacherclasswidget.h"

#include <QObject>

namespace {
// The home page talks to a page through a handle; the handle is a child of its page, so both
// go together.
class StudyDataHandle : public QObject, public ZoStudyDataPageHandle
{
public:
    // Parented to the page, so the handle never outlives its page and m_page stays valid for the
    // handle's whole life.
    explicit StudyDataHandle(zamtoStudyDataMainWidget *page) : QObject(page), m_page(page) {}
    QWidget *widget() override { return m_page; }
    void loadUrl() override { m_page->loadUrl(); }
    void loadStudyData(const QString url) override { m_page->loadStudyData(url); }
    void clearPages() override { m_page->clearPages(); }

private:
    zamtoStudyDataMainWidget *m_page;
};

class TeacherClassHandle : public QObject, public ZoTeacherClassPageHandle
{
public:
    explicit TeacherClassHandle(zamtoUserTeacherClassWidget *page) : QObject(page), m_page(page) {}
    QWidget *widget() override { return m_page; }
    void requestClassList() override { m_page->requestClassList(); }
    void clearClasses() override { m_page->clearClasses(); }

private:
    zamtoUserTeacherClassWidget *m_page;
};

class TaskListHandle : public QObject, public ZoTaskListPageHandle
{
public:
    explicit TaskListHandle(ZamtoTaskListWidget *page) : QObject(page), m_page(page) {}
    QWidget *widget() override { return m_page; }
    void refreshTaskList() override { m_page->refreshTaskList(); }

private:
    ZamtoTaskListWidget *m_page;
};
class PortfolioHandle : public QObject, public ZoPortfolioPageHandle
{
public:
    explicit PortfolioHandle(DigitalPortfolioWidget *page) : QObject(page), m_page(page) {}
    QWidget *widget() override { return m_page; }
    void setUnitId(QString unitId) override { m_page->setUnitId(unitId); }
    void requestPortfolio(QString partFilter) override { m_page->requestPortfolio(partFilter); }

private:
    DigitalPortfolioWidget *m_page;
};
} // namespace

void registerUserCentrePages()
{
    UserCentrePageFactories f;
    // Using the page as connection context drops this connection when the page is destroyed.
    f.settingPage = [](QWidget *parent, std::function<void()> logout) -> QWidget * {
        auto *page = new userSettingWidget(parent);
        QObject::connect(page, &userSettingWidget::signal_logout, page, logout);
        return page;
    };
    f.communicationPage = [](QWidget *parent) -> QWidget * {
        return new zamtoCommunicationwidget(parent);
    };
    f.studyDataPage = [](QWidget *parent, std::function<void(QString)> messageFromHtml)
        -> ZoStudyDataPageHandle * {
        auto *page = new zamtoStudyDataMainWidget(parent);
        QObject::connect(page, &zamtoStudyDataMainWidget::signal_recvMessageFromHtml, page,
                         messageFromHtml);
        // The factory returns the handle, not the page; the handle's widget() gives the page back.
        return new StudyDataHandle(page);
    };
    f.teacherClassPage = [](QWidget *parent) -> ZoTeacherClassPageHandle * {
        return new TeacherClassHandle(new zamtoUserTeacherClassWidget(parent));
    };
    f.taskListPage = [](QWidget *parent) -> ZoTaskListPageHandle * {
        return new TaskListHandle(new ZamtoTaskListWidget(parent));
    };
    f.portfolioPage = [](QWidget *parent, std::function<void()> portfolioReturn)
        -> ZoPortfolioPageHandle * {
        auto *page = new DigitalPortfolioWidget(parent);
        QObject::connect(page, &DigitalPortfolioWidget::signal_digitalPortfolioReturn, page,
                         portfolioReturn);
        // The return callback runs when the portfolio emits signal_digitalPortfolioReturn;
        // setUnitId and requestPortfolio reach the page only through this handle.
        return new PortfolioHandle(page);
    };
    // Hands the filled set to UserCentrePages in one call, after every factory above is assigned.
    UserCentrePages::registerFactories(f);
}
