// The home page built after the user centre registered its pages holds the real pages, and their
// signals reach the home page.
#include <QSignalSpy>
#include <QtTest>

#include "digitalportfoliowidget.h"
#include "tempdataroot.h"
#include "usercentrepages.h"
#include "usercentreregistration.h"
#include "usersettingwidget.h"
#include "zamtocommunicationwidget.h"
#include "zamtomainwidget.h"
#include "zamtomainwindow.h"
#include "zamtostudydatamainwidget.h"
#include "zamtotasklistwidget.h"
#include "zamtouserteacherclasswidget.h"

class tst_UserCentreRegistration : public QObject
{
    Q_OBJECT
    TempDataRoot m_root;

private slots:
    void homePageHoldsTheRealPages()
    {
        ZamtoMainWindow::instance()->resize(960, 600);
        registerUserCentrePages();
        ZamtoMainWidget home;
        UserCentrePages::reset();

        QVERIFY(home.findChild<zamtoCommunicationwidget *>());
        QVERIFY(home.findChild<zamtoStudyDataMainWidget *>());
        QVERIFY(home.findChild<zamtoUserTeacherClassWidget *>());
        QVERIFY(home.findChild<ZamtoTaskListWidget *>());
        auto *settings = home.findChild<userSettingWidget *>();
        QVERIFY(settings);

        QSignalSpy logout(&home, &ZamtoMainWidget::signal_logout);
        emit settings->signal_logout();
        QCOMPARE(logout.size(), 1);
    }

    void portfolioLessonOpensTheRealPortfolio()
    {
        registerUserCentrePages();
        const UserCentrePageFactories pages = UserCentrePages::factories();
        UserCentrePages::reset();
        int returned = 0;
        ZoPortfolioPageHandle *handle =
            pages.portfolioPage(ZamtoMainWindow::instance(), [&] { ++returned; });
        QPointer<DigitalPortfolioWidget> page = qobject_cast<DigitalPortfolioWidget *>(handle->widget());
        QVERIFY(page);
        emit page->signal_digitalPortfolioReturn();
        QCOMPARE(returned, 1);
        delete page;
    }
};

QTEST_MAIN(tst_UserCentreRegistration)
#include "tst_usercentreregistration.moc"
