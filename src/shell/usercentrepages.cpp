#include "usercentrepages.h"

#include "standinpage.h"
#include "usercentrestandins.h"

#include <QPushButton>

namespace standin {
userSettingWidget::userSettingWidget(QWidget *parent) : BaseWidget(parent)
{
    setObjectName(QStringLiteral("userSettingWidget"));
    // Empty caption and no back button: the page shows nothing.
    StandInPage::build(this, QString(), false);
}

zamtoCommunicationwidget::zamtoCommunicationwidget(QWidget *parent) : BaseWidget(parent)
{
    setObjectName(QStringLiteral("zamtoCommunicationwidget"));
    StandInPage::build(this, QString(), false);
}

zamtoStudyDataMainWidget::zamtoStudyDataMainWidget(QWidget *parent) : BaseWidget(parent)
{
    setObjectName(QStringLiteral("zamtoStudyDataMainWidget"));
    StandInPage::build(this, QString(), false);
}

zamtoUserTeacherClassWidget::zamtoUserTeacherClassWidget(QWidget *parent) : BaseWidget(parent)
{
    setObjectName(QStringLiteral("zamtoUserTeacherClassWidget"));
    StandInPage::build(this, QString(), false);
}

ZamtoTaskListWidget::ZamtoTaskListWidget(QWidget *parent) : BaseWidget(parent)
{
    setObjectName(QStringLiteral("ZamtoTaskListWidget"));
    StandInPage::build(this, QString(), false);
}

DigitalPortfolioWidget::DigitalPortfolioWidget(QWidget *parent) : BaseWidget(parent)
{
    setObjectName(QStringLiteral("DigitalPortfolioWidget"));
    // A frameless tool window of its own over the parent's rectangle, painted white through the
    // styled background.
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_StyledBackground, true);
    setStyleSheet(QStringLiteral("QWidget#DigitalPortfolioWidget{background-color: #ffffff;}"));
    // Without a parent it keeps its default geometry.
    if (parent)
        setGeometry(parent->geometry());
    const StandInPage::Parts parts = StandInPage::build(this, QStringLiteral("Digital Portfolio"), true);
    // As the real page: the way back is announced, then the page goes.
    connect(parts.back, &QPushButton::clicked, this, [this] {
        emit signal_digitalPortfolioReturn();
        close();
        // deleteLater rather than delete, since this runs inside the button's clicked signal.
        deleteLater();
    });
}
} // namespace standin

namespace {
UserCentrePageFactories standIns()
{
    UserCentrePageFactories f;
    f.settingPage = [](QWidget *parent, std::function<void()> logout) -> QWidget * {
        auto *page = new standin::userSettingWidget(parent);
        // With `page` as context, the callback stops being called once the page is destroyed.
        QObject::connect(page, &standin::userSettingWidget::signal_logout, page, std::move(logout));
        return page;
    };
    f.communicationPage = [](QWidget *parent) -> QWidget * { return new standin::zamtoCommunicationwidget(parent); };
    f.studyDataPage = [](QWidget *parent, std::function<void(QString)> messageFromHtml) -> ZoStudyDataPageHandle * {
        auto *page = new standin::zamtoStudyDataMainWidget(parent);
        QObject::connect(page, &standin::zamtoStudyDataMainWidget::signal_recvMessageFromHtml, page,
                         std::move(messageFromHtml));
        return page;
    };
    f.teacherClassPage = [](QWidget *parent) -> ZoTeacherClassPageHandle * {
        return new standin::zamtoUserTeacherClassWidget(parent);
    };
    f.taskListPage = [](QWidget *parent) -> ZoTaskListPageHandle * { return new standin::ZamtoTaskListWidget(parent); };
    f.portfolioPage = [](QWidget *parent, std::function<void()> portfolioReturn) -> ZoPortfolioPageHandle * {
        auto *page = new standin::DigitalPortfolioWidget(parent);
        QObject::connect(page, &standin::DigitalPortfolioWidget::signal_digitalPortfolioReturn, page,
                         std::move(portfolioReturn));
        return page;
    };
    return f;
}

UserCentrePageFactories &registered()
{
    static UserCentrePageFactories f;
    return f;
}

template <typename F>
void keepOrReplace(F &current, const F &offered)
{
    // An empty std::function tests false, so an unset field never erases an earlier registration.
    if (offered)
        current = offered;
}

// Every factory of `offered` that is set replaces the one in `into`.
void merge(UserCentrePageFactories &into, const UserCentrePageFactories &offered)
{
    keepOrReplace(into.settingPage, offered.settingPage);
    keepOrReplace(into.communicationPage, offered.communicationPage);
    keepOrReplace(into.studyDataPage, offered.studyDataPage);
    keepOrReplace(into.teacherClassPage, offered.teacherClassPage);
    keepOrReplace(into.taskListPage, offered.taskListPage);
    keepOrReplace(into.portfolioPage, offered.portfolioPage);
}
} // namespace

void UserCentrePages::registerFactories(const UserCentrePageFactories &factories)
{
    merge(registered(), factories);
}

UserCentrePageFactories UserCentrePages::factories()
{
    UserCentrePageFactories f = standIns();
    merge(f, registered());
    return f;
}

void UserCentrePages::reset()
{
    registered() = UserCentrePageFactories();
}
