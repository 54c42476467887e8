/*
 * The study data view: a top bar with a back button and three buttons that stand in for the hidden
 * tab bar, over a tab widget whose three pages each hold a user-centre web view. setTabStyle marks
 * one button and shows its page; each button's slot picks the address by role, students from their
 * own account record and others from the class data given to setClassDataInfo, and loads it into
 * that page's view. The participation view carries the bridge to its page's script, and a message
 * is passed on only while that view shows one of the account's own pages.
 */
#include "zamtostudydatamainwidget.h"

#include "usercentreforms.h"
#include "usercentrelog.h"
#include "usercentreweb.h"
#include "userinfomgr.h"
#include "webebgineviewbridge.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QPushButton>
#include <QResizeEvent>
#include <QSpacerItem>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace usercentreform;

namespace {
// The plain look of a tab button; kCurrentTabStyle marks the one whose page is shown.
const QString kTabStyle = QStringLiteral("color:#999999;border:none;");
const QString kCurrentTabStyle =
    QStringLiteral("color:#00b5ff;border-image: url(:/images/data_select_bg.png);");

QPushButton *topBarButton(QWidget *parent, const char *name, int width, int height, int pointSize)
{
    auto *button = new QPushButton(parent);
    button->setObjectName(QLatin1String(name));
    // Minimum and maximum equal the size, so the layout never stretches or shrinks the button.
    button->resize(width, height);
    button->setMinimumSize(width, height);
    button->setMaximumSize(width, height);
    QFont font;
    font.setPointSize(pointSize);
    button->setFont(font);
    return button;
}

QWidget *tabPage(QTabWidget *tabs, const char *name, const char *layoutName, QVBoxLayout *&layout)
{
    // Made without a parent; addTab makes the tab widget its parent. The layout is handed back
    // through the reference argument.
    QWidget *page = namedWidget(nullptr, name);
    layout = plainColumn(page, layoutName);
    tabs->addTab(page, QString());
    return page;
}
} // namespace

zamtoStudyDataMainWidget::zamtoStudyDataMainWidget(QWidget *parent) : BaseWidget(parent)
{
    setupUi();
    retranslateUi();
    getScaleFactor();
    // The casts give the braced list one element type.
    for (QWidget *button : {static_cast<QWidget *>(m_ui.pushButton_Back), static_cast<QWidget *>(m_ui.pushButton_data),
                            static_cast<QWidget *>(m_ui.pushButton_score), static_cast<QWidget *>(m_ui.pushButton_unchain)})
        scaleWidgetSize(button, true);
    // Must follow setupUi: the views go into the tab pages built there.
    setupWeb();
    connect(m_ui.pushButton_Back, &QPushButton::clicked, this, &zamtoStudyDataMainWidget::on_pushButton_Back_clicked);
    connect(m_ui.pushButton_data, &QPushButton::clicked, this, &zamtoStudyDataMainWidget::on_pushButton_data_clicked);
    connect(m_ui.pushButton_score, &QPushButton::clicked, this, &zamtoStudyDataMainWidget::on_pushButton_score_clicked);
    connect(m_ui.pushButton_unchain, &QPushButton::clicked, this,
            &zamtoStudyDataMainWidget::on_pushButton_unchain_clicked);
}

// m_bridge is a child of this widget and only goes in QObject's destructor, after this body; the
// views are deleted here, ahead of it.
zamtoStudyDataMainWidget::~zamtoStudyDataMainWidget()
{
    // The pages go before the channel they talk through.
    delete m_dataView;
    delete m_scoreView;
    delete m_unchainView;
}

void zamtoStudyDataMainWidget::setupUi()
{
    setObjectName(QStringLiteral("zamtoStudyDataMainWidget"));
    resize(960, 600);
    m_ui.verticalLayout = plainColumn(this, "verticalLayout");

    m_ui.widget = namedWidget(this, "widget");
    m_ui.widget->setFixedHeight(64);
    m_ui.widget->setStyleSheet(
        QStringLiteral("QWidget#widget{border-image: url(:/images/rectangle.png);}\nQWidget{color:#ffffff;}"));
    m_ui.horizontalLayout = plainRow(m_ui.widget, "horizontalLayout");

    m_ui.pushButton_Back = topBarButton(m_ui.widget, "pushButton_Back", 100, 40, 15);
    m_ui.pushButton_Back->setStyleSheet(
        QStringLiteral("color:#999999;\nbackground-color:#ffffff;\nborder-radius:5px;\nborder:none;"));
    m_ui.pushButton_data = topBarButton(m_ui.widget, "pushButton_data", 80, 64, 18);
    m_ui.pushButton_score = topBarButton(m_ui.widget, "pushButton_score", 64, 64, 18);
    m_ui.pushButton_unchain = topBarButton(m_ui.widget, "pushButton_unchain", 64, 64, 18);
    for (QPushButton *tab : {m_ui.pushButton_data, m_ui.pushButton_score, m_ui.pushButton_unchain})
        tab->setStyleSheet(QStringLiteral("color:#999999;\nborder:none;"));

    const auto spacer = [] { return new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum); };
    m_ui.horizontalLayout->addWidget(m_ui.pushButton_Back);
    m_ui.horizontalLayout->addItem(spacer());
    m_ui.horizontalLayout->addWidget(m_ui.pushButton_data);
    m_ui.horizontalLayout->addItem(spacer());
    m_ui.horizontalLayout->addWidget(m_ui.pushButton_score);
    m_ui.horizontalLayout->addItem(spacer());
    m_ui.horizontalLayout->addWidget(m_ui.pushButton_unchain);
    m_ui.horizontalLayout->addItem(spacer());
    // One stretch for each of the eight items added above, in order: back 85, spacer 180,
    // participation 64, spacer 80, score 64, spacer 80, third button 64, spacer 240, out of 857 in
    // all.
    const int stretches[] = {85, 180, 64, 80, 64, 80, 64, 240};
    for (int i = 0; i < 8; ++i)
        m_ui.horizontalLayout->setStretch(i, stretches[i]);
    m_ui.verticalLayout->addWidget(m_ui.widget);

    m_ui.widget_2 = namedWidget(this, "widget_2");
    m_ui.verticalLayout_2 = plainColumn(m_ui.widget_2, "verticalLayout_2");
    m_ui.tabWidget = new QTabWidget(m_ui.widget_2);
    m_ui.tabWidget->setObjectName(QStringLiteral("tabWidget"));
    QFont tabFont;
    tabFont.setPointSize(13);
    m_ui.tabWidget->setFont(tabFont);
    // The pages fill the area: no frame around them.
    m_ui.tabWidget->setDocumentMode(true);
    m_ui.tabdata = tabPage(m_ui.tabWidget, "tabdata", "verticalLayout_data", m_ui.verticalLayout_data);
    m_ui.tabscores = tabPage(m_ui.tabWidget, "tabscores", "verticalLayout_scores", m_ui.verticalLayout_scores);
    m_ui.tarank = tabPage(m_ui.tabWidget, "tarank", "verticalLayout_rank", m_ui.verticalLayout_rank);
    m_ui.verticalLayout_2->addWidget(m_ui.tabWidget);
    m_ui.verticalLayout->addWidget(m_ui.widget_2);
    // 64 and 536 add up to the form's 600 height, 64 being the top bar's fixed height.
    m_ui.verticalLayout->setStretch(0, 64);
    m_ui.verticalLayout->setStretch(1, 536);
}

void zamtoStudyDataMainWidget::retranslateUi()
{
    setWindowTitle(QStringLiteral("Form"));
    m_ui.pushButton_Back->setText(QStringLiteral("< 返回"));
    m_ui.pushButton_data->setText(QStringLiteral("参与度"));
    m_ui.pushButton_score->setText(QStringLiteral("成绩"));
    m_ui.pushButton_unchain->setText(QStringLiteral("排行"));
}

void zamtoStudyDataMainWidget::setupWeb()
{
    // With the tab bar hidden, pages change only through the top bar buttons and setTabStyle.
    m_ui.tabWidget->tabBar()->hide();
    m_ui.tabWidget->setCurrentIndex(m_currentIndex);

    m_bridge = new WebEbgineViewBridge(this);
    m_dataView = newUsercentreWebView(m_ui.tabdata, QStringLiteral("webViewData"));
    // Published before any page is loaded; the place holds it until its view is made.
    publishToWebPage(m_dataView, QStringLiteral("webBridge"), m_bridge);
    connect(m_bridge, &WebEbgineViewBridge::signal_recvMessageFromHtml, this, [this](const QString &text) {
        // The channel goes only to the account's own pages; a message that still comes while
        // the view shows another origin (a navigation under way) is not acted on.
        if (!isAccountPage(webPageUrl(m_dataView))) {
            qCWarning(lcUserCentre) << "message from a page outside the account's addresses ignored";
            return;
        }
        emit signal_recvMessageFromHtml(text);
    });

    m_ui.pushButton_data->setStyleSheet(kCurrentTabStyle);
    // The other two views stay unmade until their page shows or a page is loaded into them.
    m_ui.verticalLayout_data->addWidget(m_dataView);
    m_dataView->show();

    m_scoreView = newUsercentreWebView(m_ui.tabscores, QStringLiteral("webViewScore"));
    m_ui.verticalLayout_scores->addWidget(m_scoreView);
    m_unchainView = newUsercentreWebView(m_ui.tarank, QStringLiteral("webViewUnchain"));
    m_ui.verticalLayout_rank->addWidget(m_unchainView);
}

bool zamtoStudyDataMainWidget::isStudent()
{
    // An exact, case-sensitive match on the account's type; any other value counts as not a
    // student.
    return userInfoMgr::instance()->getUserInfo().user_type == QLatin1String("student");
}

void zamtoStudyDataMainWidget::loadStudyData(const QString url)
{
    // Every load of the participation page goes back to the first page and marks its button.
    m_currentIndex = 0;
    m_ui.tabWidget->setCurrentIndex(m_currentIndex);
    setTabStyle(0);
    const loginDetailsInfoEntity user = userInfoMgr::instance()->getUserInfo();
    qCInfo(lcUserCentre) << "getUserInfo" << user.user_type;

    const bool student = isStudent();
    // Students get neither the back button nor the score button; the second and third buttons also
    // get other captions by role.
    m_ui.pushButton_Back->setVisible(!student);
    m_ui.pushButton_data->setText(QStringLiteral("参与度"));
    m_ui.pushButton_score->setText(student ? QStringLiteral("成绩") : QStringLiteral("成员"));
    m_ui.pushButton_score->setVisible(!student);
    m_ui.pushButton_unchain->setText(student ? QStringLiteral("排行") : QStringLiteral("解锁"));

    // A student's address is loaded as given; anyone else's gets the token appended first. An
    // empty result loads nothing.
    const QString address = student ? url : withAccessToken(url);
    if (!address.isEmpty())
        loadWebPage(m_dataView, QUrl(address));
}

void zamtoStudyDataMainWidget::loadUrl()
{
    // Unlike clearPages, this makes the data view if it was not made yet, which starts the web
    // engine.
    loadWebPage(m_dataView, QUrl(QStringLiteral("about:blank")));
}

void zamtoStudyDataMainWidget::clearPages()
{
    // A view never made stays so; blankWebPage only blanks one that was.
    for (QWidget *view : {m_dataView, m_scoreView, m_unchainView})
        blankWebPage(view);
    // Back to the default, so a later non-student click has no class address until
    // setClassDataInfo is called again.
    m_classDataInfo = kivrangetClassDataInfo();
    setTabStyle(0);
}

void zamtoStudyDataMainWidget::setClassDataInfo(kivrangetClassDataInfo info)
{
    m_classDataInfo = info;
}

void zamtoStudyDataMainWidget::setTabStyle(int index)
{
    // Same order as the pages: setTabStyle(1) makes all three plain, marks the score button and
    // shows the second page.
    const QList<QPushButton *> tabs = {m_ui.pushButton_data, m_ui.pushButton_score, m_ui.pushButton_unchain};
    for (QPushButton *tab : tabs)
        tab->setStyleSheet(kTabStyle);
    m_currentIndex = index;
    // An index out of range leaves every button plain; it is still stored and passed to the tab
    // widget.
    if (index >= 0 && index < tabs.size())
        tabs.at(index)->setStyleSheet(kCurrentTabStyle);
    m_ui.tabWidget->setCurrentIndex(m_currentIndex);
}

void zamtoStudyDataMainWidget::loadScoreUrl(QString url)
{
    // An empty address loads nothing, and a view not yet made stays so.
    if (!url.isEmpty())
        loadWebPage(m_scoreView, QUrl(url));
}

void zamtoStudyDataMainWidget::loadUnchainUrl(QString url)
{
    if (!url.isEmpty())
        loadWebPage(m_unchainView, QUrl(url));
}

void zamtoStudyDataMainWidget::on_pushButton_Back_clicked()
{
    emit signal_onClickBack();
}

void zamtoStudyDataMainWidget::on_pushButton_data_clicked()
{
    // Students get their own participation address, others the class's from the last
    // setClassDataInfo; loadStudyData adds the token for non-students only.
    loadStudyData(isStudent() ? userInfoMgr::instance()->getUserInfo().my_participation_degree_url
                              : m_classDataInfo.class_participation_degree_url);
}

// The address lines leave the token out: it must not reach the log.
void zamtoStudyDataMainWidget::on_pushButton_score_clicked()
{
    // The page is switched before the load, so the score page is current when its address arrives.
    setTabStyle(1);
    qCInfo(lcUserCentre) << "my_ranking_list_url" << m_classDataInfo.my_ranking_list_url;
    // Students read their own address from the account record; others the class's ranking address.
    const QString url = isStudent() ? userInfoMgr::instance()->getUserInfo().my_mt_list_url
                                    : m_classDataInfo.my_ranking_list_url;
    loadScoreUrl(withAccessToken(url));
}

void zamtoStudyDataMainWidget::on_pushButton_unchain_clicked()
{
    setTabStyle(2);
    const loginDetailsInfoEntity user = userInfoMgr::instance()->getUserInfo();
    // The class id is one more path segment: address A and class C give "A/C", then
    // "A/C?access_token=T" once the token is added.
    const QString ownRanking = user.my_ranking_list_url + QLatin1Char('/') + user.class_id;
    QString url = ownRanking;
    // For non-students the class's unlock address replaces the own ranking one, with the same
    // class id segment.
    if (!isStudent()) {
        url = m_classDataInfo.my_unchain_list_url + QLatin1Char('/') + user.class_id;
        qCInfo(lcUserCentre) << "my_unchain_list_url" << url;
    }
    qCInfo(lcUserCentre) << "url_my_ranking_list_url" << ownRanking;
    loadUnchainUrl(withAccessToken(url));
}

void zamtoStudyDataMainWidget::applyScale()
{
    getScaleFactor();
    setWidgetFont(m_ui.pushButton_Back, 15);
    // Sized again from the design numbers on each call; all three tab buttons get 80 by 64 here.
    setWidgetSize(100, 40, m_ui.pushButton_Back, true);
    for (QPushButton *tab : {m_ui.pushButton_data, m_ui.pushButton_score, m_ui.pushButton_unchain}) {
        setWidgetFont(tab, 18);
        setWidgetSize(80, 64, tab, true);
    }
    // The top bar's 64 height is scaled along with the buttons.
    m_ui.widget->setFixedHeight(getScaleValue(64));
}

void zamtoStudyDataMainWidget::resizeEvent(QResizeEvent *event)
{
    // Base handler first, then the bar is rescaled for the new size.
    BaseWidget::resizeEvent(event);
    applyScale();
}
