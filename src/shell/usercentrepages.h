#pragma once
#include <QString>
#include <functional>

class QWidget;

// The user-centre pages that the home page embeds in its tabs (and the portfolio that a lesson
// card opens) live in a layer above the shell.
// That layer registers a factory per page here at start (before the home page is built); a page
// left unregistered is an empty stand-in of the same class name (usercentrestandins.h).
//
// A factory builds the page with the given parent (the home page) and connects the page's
// signals to the callbacks it is handed, with the page as the connection's context. A handle is
// normally the page itself (a widget that also implements the interface); the home page never
// deletes a handle, only its parent deletes the widget.

// zamtoStudyDataMainWidget.
class ZoStudyDataPageHandle
{
public:
    virtual ~ZoStudyDataPageHandle() = default;
    virtual QWidget *widget() = 0;
    // Loads an empty address (blanks the page).
    virtual void loadUrl() = 0;
    virtual void loadStudyData(const QString url) = 0;
    // At log-out: every view blank and the first tab shown, nothing of the account left.
    virtual void clearPages() = 0;
};

// zamtoUserTeacherClassWidget.
class ZoTeacherClassPageHandle
{
public:
    virtual ~ZoTeacherClassPageHandle() = default;
    virtual QWidget *widget() = 0;
    virtual void requestClassList() = 0;
    // At log-out: no class of the account listed, no class page open.
    virtual void clearClasses() = 0;
};

// ZamtoTaskListWidget.
class ZoTaskListPageHandle
{
public:
    virtual ~ZoTaskListPageHandle() = default;
    virtual QWidget *widget() = 0;
    virtual void refreshTaskList() = 0;
};

// DigitalPortfolioWidget: a window over the main window that deletes itself when left.
class ZoPortfolioPageHandle
{
public:
    virtual ~ZoPortfolioPageHandle() = default;
    virtual QWidget *widget() = 0;
    virtual void setUnitId(QString id) = 0;
    // "0": every part.
    virtual void requestPortfolio(QString partFilter) = 0;
};

struct UserCentrePageFactories
{
    // userSettingWidget: `logout` runs on every signal_logout of the page.
    std::function<QWidget *(QWidget *parent, std::function<void()> logout)> settingPage;
    // zamtoCommunicationwidget.
    std::function<QWidget *(QWidget *parent)> communicationPage;
    // zamtoStudyDataMainWidget: `messageFromHtml` runs on every signal_recvMessageFromHtml(QString).
    std::function<ZoStudyDataPageHandle *(QWidget *parent, std::function<void(QString)> messageFromHtml)>
        studyDataPage;
    // zamtoUserTeacherClassWidget.
    std::function<ZoTeacherClassPageHandle *(QWidget *parent)> teacherClassPage;
    // ZamtoTaskListWidget.
    std::function<ZoTaskListPageHandle *(QWidget *parent)> taskListPage;
    // DigitalPortfolioWidget (opened by a portfolio lesson card, parent the main window):
    // `portfolioReturn` runs on every signal_digitalPortfolioReturn of the page.
    std::function<ZoPortfolioPageHandle *(QWidget *parent, std::function<void()> portfolioReturn)> portfolioPage;
};

namespace UserCentrePages {
// Fields left empty keep what was registered before, so pages can be registered one by one.
void registerFactories(const UserCentrePageFactories &factories);
// What the home page builds with: every factory, the stand-in where none was registered.
UserCentrePageFactories factories();
// Back to stand-ins only (for tests).
void reset();
}
