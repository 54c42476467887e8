/*
 * Runs the main page after log-in. A top bar of six entries switches the pages of a tab widget
 * whose tab bar is hidden. The study tab holds the course cards, and the other tabs hold the
 * UserCentrePages pages and this file's own widgets. Opening a course goes course list, then level
 * list, then unit list; each list is shown from the SQL cache first and then from the network.
 * Each request's lambda keeps the m_opening and m_choice values of its time, so only the latest
 * opening and level choice can switch the window to the unit page. returnToStart, run on
 * signal_logout, drops pending replies and resets every page. slot_loginSuccess reloads the list
 * and the head picture, and resizeEvent re-scales the fixed geometry.
 */
#include "zamtomainwidget.h"

#include "downloadutil.h"
#include "entitynetworkreplyholder.h"
#include "loadingwaits.h"
#include "mesgboxwidhget.h"
#include "networkdownloadreplyholder.h"
#include "pupilsees.h"
#include "shelllog.h"
#include "sqlutlity.h"
#include "usercentrepages.h"
#include "userinfomgr.h"
#include "zamtoclassitem.h"
#include "zamtolearneddetaillist.h"
#include "zamtolearnedmenu.h"
#include "zamtomainwindow.h"
#include "zamtoplacementtestwidget.h"
#include "zamtoschoolunitwidget.h"
#include "zamtowebhttpapi.h"
#include "zodatamanager.h"
#include "zoroutermanager.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {
// Named: the entry's icon and caption lie on its full button and must not take its background.
QString selectedEntryStyle(const QPushButton *full)
{
    // Example: for pushButtonStudy this gives "QPushButton#pushButtonStudy{border-image: …}". The
    // ID selector matches that button only.
    return QStringLiteral("QPushButton#%1{border-image: url(:/images/btn_selectedBg.png);}").arg(full->objectName());
}
// SQL cache key of the course list. Level and unit lists get keys that include their ids, built by
// the two functions below.
const char *const kCourseListKey = "kivrangetCourseInfoList";
// A unit request that no choice waits for: its reply only refreshes the cache.
const int kCacheOnly = -1;

// Example: course 12 gives "kivrangetLevelList_12".
QString levelListKey(int courseId)
{
    return QStringLiteral("kivrangetLevelList_%1").arg(courseId);
}

QString unitListKey(int courseId, int levelId)
{
    // Example: course 12, level 3 gives "kivrangetUnitList_12_3". Each level of a course has its
    // own cache entry.
    return QStringLiteral("kivrangetUnitList_%1_%2").arg(courseId).arg(levelId);
}

// %1 is the item height: 300 when the list is built, and scaled(300) on each resize.
const QString kListStyle = QStringLiteral(
    "QListWidget\n{\n\tbackground-color: #F4F9FC;\n    border:none;\n}\nQListWidget::item\n{\n\theight: %1px;\n"
    "    margin-top:0px;\n    margin-bottom:0px;\n}\n\nQListWidget::item:hover\n{\n\tbackground-color: #F4F9FC;\n}"
    "\n\nQListWidget::item:selected\n{\n\tbackground-color: #F4F9FC;\n}");
}

// One entry of the top bar: a full-size flat button, an icon button and a caption.
struct ZamtoMainWidget::EntryGroup
{
    // The fixed-size cell in the bar. full covers all of it, and icon and caption are children of
    // full.
    QWidget *group = nullptr;
    QPushButton *full = nullptr;
    QPushButton *icon = nullptr;
    QLabel *caption = nullptr;
};

struct ZamtoMainWidget::Form
{
    QVBoxLayout *verticalLayout = nullptr;
    QWidget *widgetBack = nullptr;
    QWidget *widgetTop = nullptr;
    QLabel *labelLogo = nullptr;
    QWidget *widget_setting = nullptr;
    // Declared in bar order: task, study, data, msg, setting, pt. selectTab maps tab indexes in
    // another order, study 0 through task 5.
    EntryGroup task, study, data, msg, setting, pt;
    QWidget *widget_item = nullptr;
    QWidget *widgetHead = nullptr;
    QLabel *label_head_2 = nullptr;
    QPushButton *pushButtonMin = nullptr;
    QPushButton *pushButton_max = nullptr;
    QPushButton *pushButton_close = nullptr;
    QTabWidget *tabWidget = nullptr;
    QWidget *tabStudy = nullptr;
    QVBoxLayout *verticalLayout_study = nullptr;
    QWidget *widgetBottom = nullptr;
    QListWidget *listWidget = nullptr;
    QWidget *widgetListFailure = nullptr;
    QLabel *labelListFailure = nullptr;
    QPushButton *pushButtonListRetry = nullptr;
    QWidget *tabData = nullptr;
    QVBoxLayout *verticalLayout_data = nullptr;
    QWidget *tabMessage = nullptr;
    QVBoxLayout *verticalLayout_message = nullptr;
    QWidget *tabSetting = nullptr;
    QVBoxLayout *verticalLayout_setting = nullptr;
    QWidget *PT = nullptr;
    QVBoxLayout *verticalLayout_pt = nullptr;
    QWidget *taskList = nullptr;
    QVBoxLayout *verticalLayout_task = nullptr;

    // Bar order, for code that treats all six entries alike.
    QList<EntryGroup *> groups() { return {&task, &study, &data, &msg, &setting, &pt}; }
};

namespace {
QPushButton *makeImageButton(QWidget *parent, const QString &name, const QString &image)
{
    auto *button = new QPushButton(parent);
    button->setObjectName(name);
    // The ID selector keeps the image on this button and off any widget placed inside it.
    button->setStyleSheet(QStringLiteral("QPushButton#%1{border-image: url(%2);}").arg(name, image));
    return button;
}

QVBoxLayout *addTab(QTabWidget *tabs, QWidget *&page, const char *pageName, const char *layoutName,
                    const QString &title)
{
    // Created with no parent; QTabWidget::addTab takes the page as its child.
    page = new QWidget;
    page->setObjectName(QString::fromLatin1(pageName));
    auto *layout = new QVBoxLayout(page);
    layout->setObjectName(QString::fromLatin1(layoutName));
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The tab's index is its order of addition: study 0, data 1, message 2, setting 3, PT 4, task
    // 5, which is the order selectTab relies on.
    tabs->addTab(page, title);
    return layout;
}
}

ZamtoMainWidget::ZamtoMainWidget(QWidget *parent) : BaseWidget(parent), ui(new Form)
{
    // Registers the type so it can travel in queued signals and QVariant.
    qRegisterMetaType<kivrangetCourseInfo>("kivrangetCourseInfo");
    setupUi();
    retranslateUi();
    // Before the embedded pages exist, so that only the form's own controls are matched.
    QMetaObject::connectSlotsByName(this);
    setupPages();
    setFont(QFont(QStringLiteral("微软雅黑")));
}

ZamtoMainWidget::~ZamtoMainWidget()
{
    // The unit page is created with no parent in setupPages, so it is deleted here. Form holds
    // only pointers.
    delete m_unitWidget;
    delete ui;
}

void ZamtoMainWidget::setupUi()
{
    setObjectName(QStringLiteral("ZamtoMainWidget"));
    // Design size 960 by 600, also the minimum. Top bar 120 plus tabs 480 fill the 600.
    resize(960, 600);
    setMinimumSize(960, 600);
    ui->verticalLayout = new QVBoxLayout(this);
    ui->verticalLayout->setContentsMargins(0, 0, 0, 0);
    ui->verticalLayout->setSpacing(0);

    ui->widgetBack = new QWidget(this);
    ui->widgetBack->setObjectName(QStringLiteral("widgetBack"));
    ui->widgetBack->setAttribute(Qt::WA_StyledBackground, true);
    ui->widgetBack->setStyleSheet(QStringLiteral("QWidget#widgetBack\n{\nborder:1px solid #999999;\n}"));
    ui->verticalLayout->addWidget(ui->widgetBack);
    auto *backLayout = new QVBoxLayout(ui->widgetBack);
    backLayout->setContentsMargins(1, 1, 1, 1);
    backLayout->setSpacing(0);

    ui->widgetTop = new QWidget(ui->widgetBack);
    ui->widgetTop->setObjectName(QStringLiteral("widgetTop"));
    ui->widgetTop->setAttribute(Qt::WA_StyledBackground, true);
    ui->widgetTop->setStyleSheet(QStringLiteral("QWidget#widgetTop\n{\nborder-image: url(:/images/widgetTopBg.png);\n}"));
    ui->widgetTop->setMaximumHeight(120);
    auto *topLayout = new QHBoxLayout(ui->widgetTop);
    topLayout->setContentsMargins(0, 0, 0, 0);
    topLayout->setSpacing(0);
    topLayout->addStretch(1);
    ui->labelLogo = new QLabel(ui->widgetTop);
    ui->labelLogo->setObjectName(QStringLiteral("labelLogo"));
    ui->labelLogo->setFixedSize(200, 46);
    ui->labelLogo->setStyleSheet(QStringLiteral("border-image: url(:/images/mainLogo.png);"));
    topLayout->addWidget(ui->labelLogo);
    topLayout->addStretch(1);

    ui->widget_setting = new QWidget(ui->widgetTop);
    ui->widget_setting->setObjectName(QStringLiteral("widget_setting"));
    auto *entries = new QHBoxLayout(ui->widget_setting);
    entries->setContentsMargins(0, 0, 0, 0);
    entries->setSpacing(0);
    struct Recipe
    {
        EntryGroup *group;
        const char *groupName, *captionName, *fullName, *iconName, *image;
    };
    const Recipe recipes[] = {
        {&ui->task, "widget_study_2", "studyTextLabel_3", "widgetTaskBack", "pushTaskButton", ":/images/taskPic.png"},
        {&ui->study, "widget_study", "studyTextLabel", "pushButtonStudy", "pushStudyButton", ":/images/btn_ study.png"},
        {&ui->data, "widget_data", "label_2", "pushButtonData", "pushDataButton", ":/images/btn_ data.png"},
        {&ui->msg, "widget_msg", "label_4", "pushButtonMessage", "pushMessageButton", ":/images/btn_message.png"},
        {&ui->setting, "widget_settingBtn", "label_6", "pushButtonSetting", "pushSettingButton",
         ":/images/btn_setting.png"},
        {&ui->pt, "widget_Pt", "label_7", "pushButtonPt", "pushPTButton", ":/images/btn_pt.png"},
    };
    // Each entry is 72 by 120 design pixels, the icon 34 square at 20,40, the caption at y 86.
    // resizeEvent recomputes these same numbers scaled.
    for (const Recipe &s : recipes) {
        EntryGroup &g = *s.group;
        g.group = new QWidget(ui->widget_setting);
        g.group->setObjectName(QString::fromLatin1(s.groupName));
        g.group->setFixedSize(72, 120);
        g.full = new QPushButton(g.group);
        g.full->setObjectName(QString::fromLatin1(s.fullName));
        g.full->setFlat(true);
        g.full->setGeometry(0, 0, 72, 120);
        // The icon and the caption are drawn on the full button and let every click through to
        // it: the whole entry is one control, wherever the pupil clicks it.
        g.icon = makeImageButton(g.full, QString::fromLatin1(s.iconName), QString::fromUtf8(s.image));
        g.icon->setGeometry(20, 40, 34, 34);
        g.icon->setAttribute(Qt::WA_TransparentForMouseEvents);
        g.icon->setFocusPolicy(Qt::NoFocus);
        g.caption = new QLabel(g.full);
        g.caption->setObjectName(QString::fromLatin1(s.captionName));
        g.caption->setGeometry(0, 86, 72, 15);
        g.caption->setAlignment(Qt::AlignCenter);
        g.caption->setStyleSheet(QStringLiteral("color: #ffffff;"));
        g.caption->setAttribute(Qt::WA_TransparentForMouseEvents);
        entries->addWidget(g.group);
    }
    // Only the setting and PT cells get an explicitly transparent background.
    for (EntryGroup *g : {&ui->setting, &ui->pt})
        g->group->setStyleSheet(QStringLiteral("QWidget#%1\n{\nbackground-color: rgba(255, 255, 255,0);\n}")
                                    .arg(g->group->objectName()));
    topLayout->addWidget(ui->widget_setting);

    ui->widget_item = new QWidget(ui->widgetTop);
    ui->widget_item->setObjectName(QStringLiteral("widget_item"));
    ui->widget_item->setFixedSize(151, 118);
    ui->widgetHead = new QWidget(ui->widget_item);
    ui->widgetHead->setObjectName(QStringLiteral("widgetHead"));
    ui->widgetHead->setAttribute(Qt::WA_StyledBackground, true);
    ui->widgetHead->setStyleSheet(QStringLiteral("QWidget#widgetHead\n{\nborder-image: url(:/images/headBg.png);\n}"));
    ui->widgetHead->setGeometry(27, 31, 80, 80);
    ui->label_head_2 = new QLabel(ui->widgetHead);
    ui->label_head_2->setObjectName(QStringLiteral("label_head_2"));
    ui->label_head_2->setGeometry(5, 4, 70, 70);
    ui->pushButtonMin = makeImageButton(ui->widget_item, QStringLiteral("pushButtonMin"),
                                        QStringLiteral(":/images/btn_min_blue.png"));
    ui->pushButtonMin->setGeometry(72, 5, 14, 14);
    ui->pushButton_max = makeImageButton(ui->widget_item, QStringLiteral("pushButton_max"),
                                         QStringLiteral(":/images/btn_max_blue.png"));
    ui->pushButton_max->setGeometry(100, 5, 14, 14);
    ui->pushButton_close = makeImageButton(ui->widget_item, QStringLiteral("pushButton_close"),
                                           QStringLiteral(":/images/btn_close_blue.png"));
    ui->pushButton_close->setGeometry(128, 5, 14, 14);
    topLayout->addWidget(ui->widget_item);
    // Stretch 120 against the tabs' 480, the design split of the height.
    backLayout->addWidget(ui->widgetTop, 120);

    ui->tabWidget = new QTabWidget(ui->widgetBack);
    ui->tabWidget->setObjectName(QStringLiteral("tabWidget"));
    ui->tabWidget->setStyleSheet(QStringLiteral("QTabWidget::pane{top:-1px;}"));
    ui->tabWidget->setDocumentMode(true);
    ui->verticalLayout_study = addTab(ui->tabWidget, ui->tabStudy, "tabStudy", "verticalLayout_study", "study");
    ui->verticalLayout_data = addTab(ui->tabWidget, ui->tabData, "tabData", "verticalLayout_data", "data");
    ui->verticalLayout_message =
        addTab(ui->tabWidget, ui->tabMessage, "tabMessage", "verticalLayout_message", "message");
    ui->verticalLayout_setting =
        addTab(ui->tabWidget, ui->tabSetting, "tabSetting", "verticalLayout_setting", "setting");
    ui->verticalLayout_pt = addTab(ui->tabWidget, ui->PT, "PT", "verticalLayout_pt", QStringLiteral("页"));
    ui->verticalLayout_task = addTab(ui->tabWidget, ui->taskList, "taskList", "verticalLayout_task", "task");
    backLayout->addWidget(ui->tabWidget, 480);

    // Holds the course list and the failure panel. showCourseListFailure shows exactly one of the
    // two.
    ui->widgetBottom = new QWidget(ui->tabStudy);
    ui->widgetBottom->setObjectName(QStringLiteral("widgetBottom"));
    ui->widgetBottom->setAttribute(Qt::WA_StyledBackground, true);
    ui->widgetBottom->setStyleSheet(QStringLiteral("QWidget#widgetBottom{background-color: #F4F9FC;}"));
    auto *bottomLayout = new QVBoxLayout(ui->widgetBottom);
    bottomLayout->setContentsMargins(0, 20, 0, 20);
    bottomLayout->setSpacing(0);
    ui->listWidget = new QListWidget(ui->widgetBottom);
    ui->listWidget->setObjectName(QStringLiteral("listWidget"));
    ui->listWidget->setFocusPolicy(Qt::NoFocus);
    ui->listWidget->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ui->listWidget->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    // Items 300 design pixels high until the first resize scales them.
    ui->listWidget->setStyleSheet(kListStyle.arg(300));
    bottomLayout->addWidget(ui->listWidget);

    // Stands in for the list when it could not be fetched and nothing cached shows.
    ui->widgetListFailure = new QWidget(ui->widgetBottom);
    ui->widgetListFailure->setObjectName(QStringLiteral("widgetListFailure"));
    auto *failureLayout = new QVBoxLayout(ui->widgetListFailure);
    failureLayout->setSpacing(20);
    failureLayout->addStretch(1);
    ui->labelListFailure = new QLabel(ui->widgetListFailure);
    ui->labelListFailure->setObjectName(QStringLiteral("labelListFailure"));
    ui->labelListFailure->setAlignment(Qt::AlignCenter);
    ui->labelListFailure->setWordWrap(true);
    ui->labelListFailure->setStyleSheet(QStringLiteral("color: #666666;"));
    failureLayout->addWidget(ui->labelListFailure);
    ui->pushButtonListRetry = new QPushButton(ui->widgetListFailure);
    ui->pushButtonListRetry->setObjectName(QStringLiteral("pushButtonListRetry"));
    ui->pushButtonListRetry->setStyleSheet(
        QStringLiteral("QPushButton#pushButtonListRetry{background-color:#00b5ff;border-radius:8px;color:#ffffff;}"
                       "QPushButton#pushButtonListRetry:hover,QPushButton#pushButtonListRetry:pressed"
                       "{background-color:#33c4ff;}"));
    failureLayout->addWidget(ui->pushButtonListRetry, 0, Qt::AlignHCenter);
    failureLayout->addStretch(2);
    // Starts hidden: the list shows until a fetch fails with nothing in it.
    ui->widgetListFailure->hide();
    bottomLayout->addWidget(ui->widgetListFailure);
    ui->verticalLayout_study->addWidget(ui->widgetBottom);
}

void ZamtoMainWidget::retranslateUi()
{
    setWindowTitle(QStringLiteral("Form"));
    ui->task.caption->setText(QStringLiteral("任务"));
    ui->study.caption->setText(QStringLiteral("学习"));
    ui->data.caption->setText(QStringLiteral("参与度"));
    ui->msg.caption->setText(QStringLiteral(" 消息"));
    ui->setting.caption->setText(QStringLiteral("我的"));
    ui->pt.caption->setText(QStringLiteral("PT"));
    ui->labelListFailure->setText(QStringLiteral("课程列表加载失败,请检查网络连接状态后重新加载"));
    ui->pushButtonListRetry->setText(QStringLiteral("重新加载"));
}

void ZamtoMainWidget::setupPages()
{
    // With the tab bar hidden, the top bar entries are the only way to change page.
    ui->tabWidget->tabBar()->hide();
    ui->tabWidget->setCurrentIndex(0);
    m_currentTab = ui->tabWidget->currentIndex();
    // The study entry starts highlighted, matching tab 0.
    ui->study.full->setStyleSheet(selectedEntryStyle(ui->study.full));
    ui->study.full->setFlat(false);

    // The unit page lives in the main window under PAGE_UNIT, not in this widget's tabs.
    m_unitWidget = new ZamtoSchoolUnitWidget(nullptr);
    ZamtoMainWindow::instance()->addWidget(PAGE_UNIT, m_unitWidget);
    connect(m_unitWidget, &ZamtoSchoolUnitWidget::signal_clickeBack, this, &ZamtoMainWidget::slot_clickeBack);
    connect(m_unitWidget, &ZamtoSchoolUnitWidget::signal_clickZamtoChooseLevelItem, this,
            &ZamtoMainWidget::slot_clickZamtoChooseLevelItem);
    // The unit page can hide this widget directly through this signal.
    connect(m_unitWidget, &ZamtoSchoolUnitWidget::signal_mainHide, this, &QWidget::hide);
    m_unitWidget->hide();
    // A card's way to continue is pressed on the course list, not on the page that continues.
    m_unitWidget->setContinuedFrom(ui->widgetBottom);

    const UserCentrePageFactories pages = UserCentrePages::factories();
    // The setting page's log-out emits signal_logout, which the connection below also sends to
    // returnToStart.
    m_settingPage = pages.settingPage(this, [this] { emit signal_logout(); });
    ui->verticalLayout_setting->addWidget(m_settingPage);
    m_communicationPage = pages.communicationPage(this);
    ui->verticalLayout_message->addWidget(m_communicationPage);

    // Messages from the study data page go to slot_recvMessageFromHtml, which may open the detail
    // list.
    m_studyDataPage = pages.studyDataPage(this, [this](QString text) { slot_recvMessageFromHtml(text); });
    m_studyDataPage->widget()->hide();
    m_teacherClassPage = pages.teacherClassPage(this);
    m_teacherClassPage->widget()->hide();

    m_learnedmenu = new ZamtoLearnedmenu(this);
    connect(m_learnedmenu, &ZamtoLearnedmenu::signal_learnedmenuReturn, this, &ZamtoMainWidget::slot_learnedmenuReturn);
    m_learnedmenu->hide();
    // Shares the study tab with widgetBottom. slot_clickDetailsCourse and slot_learnedmenuReturn
    // swap which of the two shows.
    ui->verticalLayout_study->addWidget(m_learnedmenu);
    m_learnedDetailList = new ZamtoLearnedDetailList(this);
    connect(m_learnedDetailList, &ZamtoLearnedDetailList::signal_learnedDetailListReturn, this,
            &ZamtoMainWidget::slot_learnedDetailListReturn);
    m_learnedDetailList->hide();
    ui->verticalLayout_data->addWidget(m_learnedDetailList);

    m_placementTestPage = new zamtoPlaceMentTestWidget(this);
    connect(m_placementTestPage, &zamtoPlaceMentTestWidget::signal_currentCourseFinish, this,
            &ZamtoMainWidget::slot_currentCourseFinish);
    ui->verticalLayout_pt->addWidget(m_placementTestPage);

    // A log-out from the router goes out as this widget's own signal_logout, so it gets the same
    // reset.
    connect(ZoRouterManager::instance(), &ZoRouterManager::signal_logout, this, &ZamtoMainWidget::signal_logout);
    connect(this, &ZamtoMainWidget::signal_logout, this, &ZamtoMainWidget::returnToStart);

    m_taskListPage = pages.taskListPage(this);
    ui->verticalLayout_task->addWidget(m_taskListPage->widget());

    // The PT entry never shows, although its tab and page exist.
    ui->pt.group->hide();
    connect(ui->pushButtonListRetry, &QPushButton::clicked, this, [this] { requestCourseInfoList(); });
}

void ZamtoMainWidget::selectTab(int index)
{
    // All six entries go back to flat first, so at most one is ever highlighted.
    for (EntryGroup *g : ui->groups()) {
        g->full->setStyleSheet(QString());
        g->full->setFlat(true);
    }
    m_currentTab = index;
    const QList<EntryGroup *> byTab = {&ui->study, &ui->data, &ui->msg, &ui->setting, &ui->pt, &ui->task};
    // Example: selectTab(5) highlights the task entry. An index outside 0 to 5 highlights none,
    // but is still passed to the tab widget.
    if (index >= 0 && index < byTab.size()) {
        byTab.at(index)->full->setStyleSheet(selectedEntryStyle(byTab.at(index)->full));
        byTab.at(index)->full->setFlat(false);
    }
    ui->tabWidget->setCurrentIndex(index);
}

void ZamtoMainWidget::slot_loginSuccess()
{
    // Each log-in starts on the study tab with a fresh course list.
    selectTab(0);
    requestCourseInfoList();
    const loginDetailsInfoEntity user = userInfoMgr::instance()->getUserInfo();
    setHeadImage(user.avatar_url);
    // The task entry shows only when is_task is 1.
    ui->task.group->setVisible(user.is_task == 1);
}

void ZamtoMainWidget::returnToStart()
{
    if (m_courseListReply) {
        // Cut off before deleteLater, so a reply still on its way cannot fill the list for the
        // next account.
        disconnect(m_courseListReply, nullptr, this, nullptr);
        m_courseListReply->deleteLater();
    }
    // Nulled, so the holder checks in requestCourseInfoList's lambdas fail for the old request.
    m_courseListReply = nullptr;
    // A course being opened is abandoned: its level and unit lists no longer change the pages.
    ++m_opening;
    ui->listWidget->clear();
    showCourseListFailure(false);
    m_learnedmenu->reset();
    m_learnedmenu->hide();
    ui->widgetBottom->show();
    m_learnedDetailList->reset();
    m_learnedDetailList->hide();
    m_studyDataPage->clearPages();
    m_studyDataPage->widget()->hide();
    m_teacherClassPage->clearClasses();
    m_teacherClassPage->widget()->hide();
    // An empty URL clears the picture and forgets any download still on its way.
    setHeadImage(QString());
    selectTab(0);
}

void ZamtoMainWidget::setHeadImage(QString url)
{
    if (url.isEmpty()) {
        // A picture still on its way belongs to an earlier account.
        m_headPicReply = nullptr;
        ui->label_head_2->setPixmap(QPixmap());
        return;
    }
    // Each call replaces m_headPicReply, so only the newest download's success sets the picture.
    NetWorkDownloadReplyHolder *holder = DownloadUtil::downloadImage(this, url);
    m_headPicReply = holder;
    connect(holder, &NetWorkDownloadReplyHolder::signal_onSuccess, this, [this, holder](QString filePath) {
        if (holder == m_headPicReply)
            slot_loadHeadPicSuccess(filePath);
    });
}

void ZamtoMainWidget::slot_loadHeadPicSuccess(QString filePath)
{
    userInfoMgr::instance()->setHeadPicPath(filePath);
    // The learner's picture may have any size and shape: its middle square, round, fills the
    // label's round frame at every window size.
    const QImage picture(filePath);
    if (picture.isNull()) {
        ui->label_head_2->setPixmap(QPixmap());
        return;
    }
    const int side = qMin(picture.width(), picture.height());
    // Example: a 300 by 200 picture gives side 200, copied from x 50 and y 0, then scaled to 160
    // by 160 and clipped to a circle.
    const QImage square = picture.copy((picture.width() - side) / 2, (picture.height() - side) / 2, side, side)
                              .scaled(160, 160, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QImage round(square.size(), QImage::Format_ARGB32_Premultiplied);
    round.fill(Qt::transparent);
    QPainter painter(&round);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath circle;
    circle.addEllipse(QRectF(round.rect()));
    painter.setClipPath(circle);
    painter.drawImage(0, 0, square);
    painter.end();
    // Scaled contents let the 160-pixel image fill the label at whatever size resizeEvent gives
    // it.
    ui->label_head_2->setScaledContents(true);
    ui->label_head_2->setPixmap(QPixmap::fromImage(round));
}

void ZamtoMainWidget::slot_currentCourseFinish(bool _flag)
{
    // true shows this widget and false hides it, as the placement test page reports.
    setVisible(_flag);
}

void ZamtoMainWidget::slot_recvMessageFromHtml(QString _text)
{
    const QJsonDocument doc = QJsonDocument::fromJson(_text.toUtf8());
    if (!doc.isObject())
        return;
    const QJsonValue date = doc.object().value(QStringLiteral("date"));
    // Only a JSON object whose "date" is a string that ZamtoLearnedDetailList::isPageDate accepts
    // opens the detail list; anything else is ignored.
    if (!date.isString() || !ZamtoLearnedDetailList::isPageDate(date.toString()))
        return;
    m_learnedDetailList->requestLearnedList(date.toString());
    m_studyDataPage->widget()->hide();
    m_learnedDetailList->show();
}

void ZamtoMainWidget::slot_learnedDetailListReturn()
{
    // Returns from the detail list to the study data page it was opened from.
    m_studyDataPage->widget()->show();
    m_learnedDetailList->hide();
}

void ZamtoMainWidget::slot_learnedmenuReturn()
{
    // Returns from the course menu to the course list.
    ui->widgetBottom->show();
    m_learnedmenu->hide();
}

void ZamtoMainWidget::on_pushStudyButton_clicked()
{
    // Each click on the study entry reloads the list, cache first.
    selectTab(0);
    requestCourseInfoList();
}

void ZamtoMainWidget::on_pushButtonStudy_clicked()
{
    // The full button and the icon both lead to the same action.
    on_pushStudyButton_clicked();
}

void ZamtoMainWidget::placeInDataTab(QWidget *page)
{
    // Removing and then inserting at index 0 puts the page first in the data tab, above the detail
    // list.
    ui->verticalLayout_data->removeWidget(page);
    ui->verticalLayout_data->insertWidget(0, page);
    page->show();
}

void ZamtoMainWidget::on_pushDataButton_clicked()
{
    m_learnedDetailList->hide();
    const loginDetailsInfoEntity user = userInfoMgr::instance()->getUserInfo();
    // A "student" user sees their own study data. Any other user_type gets the class list.
    if (user.user_type == QLatin1String("student")) {
        m_teacherClassPage->widget()->hide();
        placeInDataTab(m_studyDataPage->widget());
        m_studyDataPage->loadStudyData(user.my_participation_degree_url);
    } else {
        m_studyDataPage->widget()->hide();
        placeInDataTab(m_teacherClassPage->widget());
        m_teacherClassPage->requestClassList();
    }
    selectTab(1);
}

void ZamtoMainWidget::on_pushButtonData_clicked()
{
    // The full button also reloads the study data page before doing what the icon does.
    m_studyDataPage->loadUrl();
    on_pushDataButton_clicked();
}

void ZamtoMainWidget::on_pushMessageButton_clicked()
{
    selectTab(2);
}

void ZamtoMainWidget::on_pushButtonMessage_clicked()
{
    selectTab(2);
}

void ZamtoMainWidget::on_pushSettingButton_clicked()
{
    selectTab(3);
}

void ZamtoMainWidget::on_pushButtonSetting_clicked()
{
    selectTab(3);
}

void ZamtoMainWidget::on_pushTaskButton_clicked()
{
    // The task list refreshes on every visit before its tab shows.
    m_taskListPage->refreshTaskList();
    selectTab(5);
}

void ZamtoMainWidget::on_widgetTaskBack_clicked()
{
    on_pushTaskButton_clicked();
}

void ZamtoMainWidget::on_pushButtonMin_clicked()
{
    ZamtoMainWindow::instance()->slot_utilMinWidget();
}

void ZamtoMainWidget::on_pushButton_max_clicked()
{
    // Toggles between maximized and normal on the main window, not on this widget.
    ZamtoMainWindow *window = ZamtoMainWindow::instance();
    if (window->isMaximized())
        window->showNormal();
    else
        window->showMaximized();
}

void ZamtoMainWidget::on_pushButton_close_clicked()
{
    const int answer = MesgBoxWidhget::showMessageBox(this, QStringLiteral("提示"), QStringLiteral("您确定要退出吗?"),
                                                      QStringLiteral("确定"), QStringLiteral("取消"), true, 0);
    // Only MESSAGEBOX_OK closes the main window. Any other answer leaves it open.
    if (answer == MESSAGEBOX_OK)
        ZamtoMainWindow::instance()->close();
}

// ---- course list and course opening

UNIT_ZAMTOSCHOOL_TYPE ZamtoMainWidget::courseTypeToSchoolType(const QString &type)
{
    // Exact, case-sensitive matches. Any other type, the empty string included, gives
    // UNIT_PRIMARY_MOVE_ON.
    if (type == QLatin1String("high_school"))
        return UNIT_HIGH_SCHOOL;
    if (type == QLatin1String("middle_school"))
        return UNIT_MIDDLE_SCHOOL;
    if (type == QLatin1String("middle_school_new"))
        return UNIT_MIDDLE_SCHOOL_NEW;
    return UNIT_PRIMARY_MOVE_ON;
}

void ZamtoMainWidget::requestCourseInfoList()
{
    ui->listWidget->clear();
    showCourseListFailure(false);
    // The cached list shows at once. The network reply then rebuilds it when it arrives.
    const QString cached = SqlUtlity::instance()->selectCourseData(QString::fromLatin1(kCourseListKey));
    if (!cached.isEmpty())
        slot_onGetKivrangetCourseInfoSuccess(cached);

    ZamtoWebHttpApi::instance();
    EntityNetworkReplyHolder *holder = ZamtoWebHttpApi::getKivrangetCourseInfoList(this);
    // The newest request. Replies of older ones fail the holder checks below.
    m_courseListReply = holder;
    connect(holder, &EntityNetworkReplyHolder::signal_onStart, this, &ZamtoMainWidget::slot_onGetKivrangetCourseInfoStart);
    connect(holder, &EntityNetworkReplyHolder::signal_onFinish, this,
            &ZamtoMainWidget::slot_onGetKivrangetCourseInfoFinish);
    connect(holder, &EntityNetworkReplyHolder::signal_onSuccess, this, [this, holder](QString response) {
        // A list asked for again since: the newer request fills the page.
        if (holder == m_courseListReply)
            slot_onGetKivrangetCourseInfoSuccess(response);
    });
    // An error reply is only logged. The list keeps what it shows.
    connect(holder, &EntityNetworkReplyHolder::signal_onError, this,
            &ZamtoMainWidget::slot_onGetKivrangetCourseInfoFailure);
    connect(holder, &EntityNetworkReplyHolder::signal_onFailure, this, [this, holder](BaseEntity) {
        if (holder == m_courseListReply)
            showCourseListFailure(ui->listWidget->count() == 0);
    });
    connect(holder, &EntityNetworkReplyHolder::signalNetworkError, this, [this, holder] {
        // A list the pupil has walked away from (into a course, another tab) says nothing there.
        showLoadFailureWherePupilIs(holder == m_courseListReply && isShownToPupil(ui->widgetBottom),
                                    QStringLiteral("the course list was given up after the pupil left it"));
    });
    // The loading overlay lasts as long as this request.
    LoadingWaits::waitFor(holder);
}

void ZamtoMainWidget::showCourseListFailure(bool shown)
{
    ui->widgetListFailure->setVisible(shown);
    ui->listWidget->setVisible(!shown);
}

void ZamtoMainWidget::slot_onGetKivrangetCourseInfoStart() {}

void ZamtoMainWidget::slot_onGetKivrangetCourseInfoFinish() {}

void ZamtoMainWidget::slot_onGetKivrangetCourseInfoSuccess(QString response)
{
    HttpEntity<QVector<kivrangetCourseInfo>> entity;
    fromJson(response, entity);
    // Cleared first, so the fresh reply replaces the cached cards instead of adding to them.
    ui->listWidget->clear();
    showCourseListFailure(false);
    // Every reply handled here is written back to the cache, including the cached text itself when
    // requestCourseInfoList shows it.
    SqlUtlity::instance()->updateCourseData(QString::fromLatin1(kCourseListKey), response);
    for (const kivrangetCourseInfo &course : qAsConst(entity.data)) {
        auto *item = new QListWidgetItem(ui->listWidget);
        // One card per course, each wired to the three actions a course offers.
        auto *card = new ZamtoClassItem(ui->listWidget);
        card->bind(course);
        ui->listWidget->setItemWidget(item, card);
        connect(card, &ZamtoClassItem::signal_clickEnterCourse, this, &ZamtoMainWidget::slot_clickCourse);
        connect(card, &ZamtoClassItem::signal_clickContinueLearning, this, &ZamtoMainWidget::slot_clickContinueLearning);
        connect(card, &ZamtoClassItem::signal_clickDetailsCourse, this, &ZamtoMainWidget::slot_clickDetailsCourse);
    }
}

void ZamtoMainWidget::slot_onGetKivrangetCourseInfoFailure(QString response)
{
    // The full reply text goes to the log.
    qCWarning(lcShell, "slot_onGetKivrangetCourseInfoFailure response:%s", qUtf8Printable(response));
}

void ZamtoMainWidget::slot_clickCourse(kivrangetCourseInfo m_kivrangetCourseInfo, QString _course_type)
{
    // Set before the level list, because handleLevelList reads it to pick the first level or the
    // last one studied.
    ZoRouterManager::instance()->setContinueLearning(false);
    updateCourseItem(m_kivrangetCourseInfo, _course_type);
}

void ZamtoMainWidget::slot_clickContinueLearning(kivrangetCourseInfo m_kivrangetCourseInfo, QString _course_type)
{
    ZoRouterManager::instance()->setContinueLearning(true);
    // The record gives the level that handleLevelList resumes.
    ZoRouterManager::instance()->setContinueLearningInfo(m_kivrangetCourseInfo.last_study_record);
    updateCourseItem(m_kivrangetCourseInfo, _course_type);
}

void ZamtoMainWidget::slot_clickDetailsCourse(int _id, QString _name)
{
    m_learnedmenu->init(_id, _name);
    ui->widgetBottom->hide();
    m_learnedmenu->show();
}

void ZamtoMainWidget::updateCourseItem(kivrangetCourseInfo m_kivrangetCourseInfo, QString _course_type)
{
    // A new opening: earlier openings' replies no longer pass isCurrentOpening, and the flags of
    // the last opening are reset.
    ++m_opening;
    m_openingAbandoned = false;
    m_unitPageAwaitsList = false;
    m_currentCourseId = m_kivrangetCourseInfo.id;
    m_courseInfo = m_kivrangetCourseInfo;
    m_schoolType = courseTypeToSchoolType(_course_type);
    // The school type reaches the unit page, the router and the data manager before any level list
    // comes.
    m_unitWidget->updateWidgetBack(m_schoolType);
    ZoRouterManager::instance()->saveCurrentClassType(m_schoolType);
    ZoDataManager::instance()->setSchoolType(m_schoolType);
    requestLevelList(m_currentCourseId);
}

bool ZamtoMainWidget::isCurrentOpening(int opening) const
{
    // An opening is current only while no newer one has started and it has not been given up.
    return opening == m_opening && !m_openingAbandoned;
}

bool ZamtoMainWidget::pupilSeesCourseOpening() const
{
    // The pupil still waits for the opening while either the course list or the unit page is
    // shown.
    return isShownToPupil(ui->widgetBottom) || isShownToPupil(m_unitWidget);
}

void ZamtoMainWidget::requestLevelList(int courseId)
{
    // The list stays locked until the level answer. handleLevelList, the error slot and a time-out
    // unlock it.
    ui->listWidget->setEnabled(false);
    // Captured now. Cached and fresh replies both carry it, so a newer opening makes them
    // cache-only.
    const int opening = m_opening;
    const QString cached = SqlUtlity::instance()->selectCourseData(levelListKey(courseId));
    if (!cached.isEmpty())
        handleLevelList(cached, courseId, opening);

    ZamtoWebHttpApi::instance();
    EntityNetworkReplyHolder *holder = ZamtoWebHttpApi::getKivrangetLevelList(this, courseId);
    m_levelListReply = holder;
    connect(holder, &EntityNetworkReplyHolder::signal_onSuccess, this,
            [this, courseId, opening](QString response) { handleLevelList(response, courseId, opening); });
    connect(holder, &EntityNetworkReplyHolder::signal_onError, this,
            &ZamtoMainWidget::slot_onGetKivrangetLevelListFailure);
    connect(holder, &EntityNetworkReplyHolder::signal_onFailure, this, [this, courseId, opening] {
        // The card was clicked and nothing will open: say so (the loading overlay ends with the
        // request, a time-out included), unless a cached level list has asked for the units.
        if (!isCurrentOpening(opening) || m_unitsAskedInOpening == opening)
            return;
        // Said only where the pupil still waits: on another tab it would speak of nothing there.
        showLoadFailureWherePupilIs(
            pupilSeesCourseOpening(),
            QStringLiteral("level list of course %1 failed after the learner moved on").arg(courseId));
    });
    connect(holder, &EntityNetworkReplyHolder::signal_onFailure, this, [this](BaseEntity failure) {
        // A time-out reports no error text; the list must not stay locked.
        if (failure.errcode == 4)
            ui->listWidget->setEnabled(true);
    });
    LoadingWaits::waitFor(holder);
}

void ZamtoMainWidget::slot_onGetKivrangetLevelListSuccess(QString response)
{
    // Treats the reply as one for the current course and opening.
    handleLevelList(response, m_currentCourseId, m_opening);
}

void ZamtoMainWidget::handleLevelList(const QString &response, int courseId, int opening)
{
    HttpEntity<QVector<kivrangetLevelInfo>> entity;
    fromJson(response, entity);
    // Runs first, so a given-up opening falls into the cache-only branch just below.
    if (isCurrentOpening(opening) && !pupilSeesCourseOpening()) {
        // The pupil went elsewhere before the levels came: the opening is given up rather than
        // take the window back to the unit page.
        m_openingAbandoned = true;
        ui->listWidget->setEnabled(true);
    }
    if (!isCurrentOpening(opening)) {
        // An earlier opening, or this one given up: the reply only refreshes the cache.
        if (!entity.data.isEmpty())
            SqlUtlity::instance()->updateCourseData(levelListKey(courseId), response);
        return;
    }
    // An empty list is neither cached nor shown. The course list is just unlocked again.
    if (entity.data.isEmpty()) {
        ui->listWidget->setEnabled(true);
        return;
    }
    SqlUtlity::instance()->updateCourseData(levelListKey(courseId), response);
    m_unitWidget->upZamtoChooseLevelInfoList(entity.data, m_courseInfo);

    int level = 0;
    ZoRouterManager *router = ZoRouterManager::instance();
    if (router->isContinueLearning()) {
        // toInt gives 0 for a missing or non-numeric level, which gives up the continuing and the
        // opening.
        level = router->getContinueLearningInfo().level_id.toInt();
        if (level == 0) {
            router->setContinueLearning(false);
            m_openingAbandoned = true;
            ui->listWidget->setEnabled(true);
            return;
        }
    } else {
        // Without continuing, the first level of the list opens.
        level = entity.data.first().id;
    }
    if (m_unitsAskedInOpening == opening) {
        // The second level list of this opening (cached, then fresh). Its units answer the level
        // chosen only while nobody has chosen another since; otherwise they refresh the cache.
        const bool sameChoice = m_choice == m_openingChoice && level == m_currentLeaveId;
        requestUnitList(m_currentCourseId, level, sameChoice ? m_choice : kCacheOnly);
    } else {
        m_unitsAskedInOpening = opening;
        m_currentLeaveId = level;
        // m_openingChoice records which choice the opening itself made, to tell it from a level
        // picked later on the unit page.
        m_openingChoice = ++m_choice;
        m_unitPageAwaitsList = true;
        qCInfo(lcShell, "m_currentLeaveId :%d", m_currentLeaveId);
        requestUnitList(m_currentCourseId, m_currentLeaveId, m_choice);
    }
    // The chooser was bound again with the list: its header names the level chosen, not the first.
    m_unitWidget->showLevelInHeader(m_currentLeaveId);
    ui->listWidget->setEnabled(true);
}

void ZamtoMainWidget::slot_onGetKivrangetLevelListFailure(QString response)
{
    Q_UNUSED(response)
    ui->listWidget->setEnabled(true);
}

void ZamtoMainWidget::requestUnitList(int courseId, int levelId, int choice)
{
    // The opening and the choice are both stamped into the lambdas, so handleUnitList can tell
    // replies apart.
    const int opening = m_opening;
    ZamtoWebHttpApi::instance();
    EntityNetworkReplyHolder *holder = ZamtoWebHttpApi::getKivrangetUnitList(this, courseId, levelId);
    // The newest unit request of any choice.
    m_unitListReply = holder;
    connect(holder, &EntityNetworkReplyHolder::signal_onSuccess, this,
            [this, courseId, levelId, opening, choice](QString response) {
                handleUnitList(response, courseId, levelId, opening, choice);
            });
    connect(holder, &EntityNetworkReplyHolder::signal_onError, this,
            &ZamtoMainWidget::slot_onGetKivrangetUnitListFailure);
    connect(holder, &EntityNetworkReplyHolder::signal_onFailure, this, [this, levelId, opening, choice] {
        // The units the learner waits for will not come: the page would stay where it is.
        if (opening != m_opening || choice != m_choice || !m_unitPageAwaitsList)
            return;
        // A pupil gone elsewhere (a unit of the grid still shown, another tab) waits for nothing.
        showLoadFailureWherePupilIs(
            pupilSeesCourseOpening(),
            QStringLiteral("unit list of level %1 failed after the learner moved on").arg(levelId));
    });
    LoadingWaits::waitFor(holder);
}

void ZamtoMainWidget::slot_onGetKivrangetUnitListSuccess(QString response)
{
    handleUnitList(response, m_currentCourseId, m_currentLeaveId, m_opening, m_choice);
}

void ZamtoMainWidget::handleUnitList(const QString &response, int courseId, int levelId, int opening, int choice)
{
    HttpEntity<QVector<kivrangetUnitInfo>> entity;
    fromJson(response, entity);
    // An empty list is not cached and changes no page. m_unitPageAwaitsList stays as it was.
    if (entity.data.isEmpty())
        return;
    // Cached before the checks below, so every non-empty reply refreshes the cache, stale or not.
    SqlUtlity::instance()->updateCourseData(unitListKey(courseId, levelId), response);
    // Only an answer to the learner's latest choice fills the page, and only the first of them:
    // a reply of an earlier opening or choice, or one the learner walked away from, is cached.
    if (opening != m_opening || choice != m_choice || !m_unitPageAwaitsList)
        return;
    // Cleared, so a second reply for the same choice, such as the fresh after the cached, does not
    // fill the page again.
    m_unitPageAwaitsList = false;
    if (!pupilSeesCourseOpening()) {
        // The pupil left before the units came (a unit opened from the grid still shown, another
        // tab): they are only cached. A level chosen on the unit page is given up, and the page
        // keeps the units it shows, under their level's name again.
        if (choice != m_openingChoice) {
            m_currentLeaveId = m_shownLevelId;
            m_unitWidget->showLevelInHeader(m_shownLevelId);
        }
        return;
    }
    // Records the level the page shows, for restoring the header when a later choice is given up.
    m_shownLevelId = levelId;
    m_unitWidget->updateControlBg(m_schoolType);
    m_unitWidget->upSchoolUnitWidget(entity.data, m_schoolType);
    // When continuing, the page is filled but the window is not switched to it here.
    if (!ZoRouterManager::instance()->isContinueLearning()) {
        m_unitWidget->show();
        hide();
        ZamtoMainWindow::instance()->showWidgetPage(PAGE_UNIT);
    }
}

void ZamtoMainWidget::slot_onGetKivrangetUnitListFailure(QString response)
{
    Q_UNUSED(response)
}

void ZamtoMainWidget::slot_clickZamtoChooseLevelItem(int _leaveId)
{
    m_currentLeaveId = _leaveId;
    // A new choice: replies to any earlier choice can only refresh the cache.
    ++m_choice;
    m_unitPageAwaitsList = true;
    requestUnitList(m_currentCourseId, m_currentLeaveId, m_choice);
}

void ZamtoMainWidget::slot_clickeBack()
{
    // The learner left the course: a unit list still on its way must not bring its page back.
    m_unitPageAwaitsList = false;
    // The list reloads, cache first, as the pupil returns to it.
    requestCourseInfoList();
    m_unitWidget->hide();
    show();
    ZamtoMainWindow::instance()->showWidgetPage(PAGE_MAIN);
}

void ZamtoMainWidget::resizeEvent(QResizeEvent *event)
{
    const float f = getScaleFactor();
    // Truncates toward zero. Example: factor 1.25 turns 15 into 18.75, which becomes 18.
    auto scaled = [f](int v) { return static_cast<int>(static_cast<float>(v) * f); };
    ui->widgetTop->setMinimumHeight(scaled(120));
    ui->widgetTop->setMaximumHeight(scaled(120));
    ui->labelLogo->setFixedSize(scaled(200), scaled(46));
    // The same design numbers as setupUi, scaled. With factor 1.5 an entry becomes 108 by 180 and
    // its icon 51 square.
    for (EntryGroup *g : ui->groups()) {
        setWidgetFont(g->caption, 13);
        g->group->setFixedSize(scaled(72), scaled(120));
        g->full->setGeometry(0, 0, scaled(72), scaled(120));
        g->icon->setGeometry(scaled(20), scaled(40), scaled(34), scaled(34));
        // The caption's line is as high as its font needs: 15 px cuts a 13-point line.
        const int lineHeight = qMax(scaled(15), g->caption->fontMetrics().height());
        g->caption->setGeometry(0, scaled(86), scaled(72), lineHeight);
    }
    ui->widget_item->setFixedSize(scaled(151), scaled(118));
    ui->widgetHead->setGeometry(scaled(27), scaled(31), scaled(80), scaled(80));
    ui->label_head_2->setGeometry(scaled(5), scaled(4), scaled(70), scaled(70));
    ui->pushButtonMin->setGeometry(scaled(72), scaled(5), scaled(14), scaled(14));
    ui->pushButton_max->setGeometry(scaled(100), scaled(5), scaled(14), scaled(14));
    ui->pushButton_close->setGeometry(scaled(128), scaled(5), scaled(14), scaled(14));
    // The item height follows the scale: 450 at factor 1.5.
    ui->listWidget->setStyleSheet(kListStyle.arg(scaled(300)));
    setWidgetFont(ui->labelListFailure, 14);
    setWidgetFont(ui->pushButtonListRetry, 13);
    // At least scaled(140) wide, wider when the button's text needs it. Its height is fixed at
    // scaled(40).
    ui->pushButtonListRetry->setFixedSize(qMax(scaled(140), ui->pushButtonListRetry->sizeHint().width()),
                                          scaled(40));
    BaseWidget::resizeEvent(event);
}
