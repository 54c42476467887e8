/*
 * Shows the units of one course as a grid of cards and opens a clicked unit's lessons in the
 * lesson page this widget owns. A level chooser veils the whole main window; picking a level
 * renames the header and emits the level id. A unit click asks the server for the unit's lesson
 * list and shows a cached copy first when there is one. Each request takes a number from
 * m_lessonRequest. A reply is shown only while it belongs to the current unit and request and the
 * pupil is on a page waiting for it; otherwise it only refreshes the cache. Back, a level change
 * and leaving the grid all bump that number.
 */
#include "zamtoschoolunitwidget.h"

#include "entitynetworkreplyholder.h"
#include "headcontrolwidget.h"
#include "loadingwaits.h"
#include "mesgboxwidhget.h"
#include "playsystemmedia.h"
#include "pupilsees.h"
#include "shelllog.h"
#include "sqlutlity.h"
#include "userinfomgr.h"
#include "widgetlabel.h"
#include "zamtochooselevelwidget.h"
#include "zamtomainwindow.h"
#include "zamtoschoolgradewidget.h"
#include "zamtoschoolunititembase.h"
#include "zamtounitresourcedownloadwidget.h"
#include "zamtowebhttpapi.h"
#include "zoroutermanager.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {
// These three types get the primary skins, arrows and LESSON_PRIMARY_SCHOOL.
bool isPrimary(int type)
{
    return type == UNIT_PRIMARY_LETS_START || type == UNIT_PRIMARY_MOVE_ON || type == UNIT_PRIMARY_SCHOOL;
}

// These two types get the middle skins and four cards per row.
bool isMiddle(int type)
{
    return type == UNIT_MIDDLE_SCHOOL || type == UNIT_MIDDLE_SCHOOL_NEW;
}

// Chinese text may break between any two characters; a header breaks a course name at its spaces
// ("高中英语" over "必修第一册"), so word joiners hold the characters of each word together. A word
// wider than the whole line keeps its breaks, or it would be cut.
QString keepWordsWhole(const QString &name, const QFontMetrics &metrics, int lineWidth)
{
    // A name that fits on one line comes back unchanged, so a short name never gets joiners.
    if (metrics.horizontalAdvance(name) <= lineWidth)
        return name;
    const auto wide = [](QChar c) { return c.unicode() >= 0x2E80 && !c.isSurrogate(); };
    // A name written without spaces ("高中英语必修一") breaks after its subject, as the spaced ones do.
    QString spaced = name;
    const QString subject = QStringLiteral("英语");
    // When the subject is absent, indexOf gives -1 and end becomes 1, which fails the next test;
    // found at index 2, the subject gives end 4.
    const int end = spaced.indexOf(subject) + subject.size();
    // A space goes in only when the name has none, contains the subject, and goes on past it, so a
    // name ending in the subject gets no trailing space.
    if (!spaced.contains(QLatin1Char(' ')) && end > subject.size() - 1 && end < spaced.size())
        spaced.insert(end, QLatin1Char(' '));
    QStringList words;
    for (const QString &word : spaced.split(QLatin1Char(' '))) {
        if (metrics.horizontalAdvance(word) > lineWidth) {
            words << word;
            continue;
        }
        QString joined;
        for (int i = 0; i < word.size(); ++i) {
            // A joiner goes between two characters when either one is wide, so neighbouring Latin
            // letters get none but a Latin letter next to a wide one does.
            if (i > 0 && (wide(word.at(i - 1)) || wide(word.at(i))))
                joined += QChar(0x2060);
            joined += word.at(i);
        }
        words << joined;
    }
    // Rejoined with single spaces, so the label's word wrap can break only at these spaces or
    // inside a word kept too wide.
    return words.join(QLatin1Char(' '));
}

QString arrowStyle(const char *image)
{
    return QStringLiteral("border-image: url(:/images/%1);").arg(QLatin1String(image));
}
}

// setupUi must run first, because retranslateUi and the scaling below use the widgets it creates.
ZamtoSchoolUnitWidget::ZamtoSchoolUnitWidget(QWidget *parent) : BaseWidget(parent)
{
    setupUi();
    retranslateUi();
    for (QWidget *w : {static_cast<QWidget *>(label_up_row), static_cast<QWidget *>(label_name),
                       static_cast<QWidget *>(label_head), static_cast<QWidget *>(label_grade),
                       static_cast<QWidget *>(pushButton)})
        scaleWidgetSize(w, true);
    pushButton_download->hide();
    widget->hide();

    // The chooser is a child of this page but is later moved and sized to cover the main window.
    m_chooseLevelWidget = new ZamtoChooseLevelWidget(this);
    m_chooseLevelWidget->hide();
    // Read by the layout check: the chooser veils the whole page while it is open, and a click on
    // the veil closes it.
    m_chooseLevelWidget->setProperty("layoutCheckOverlay",
                                     QStringLiteral("the level chooser veils the page until a level or the veil is clicked"));
    connect(m_chooseLevelWidget, &ZamtoChooseLevelWidget::signal_chooseLevelWidgetHide, this,
            &ZamtoSchoolUnitWidget::slot_hideChooseLevelItemWidget);
    connect(m_chooseLevelWidget, &ZamtoChooseLevelWidget::signal_clickZamtoChooseLevelItem, this,
            &ZamtoSchoolUnitWidget::slot_clickZamtoChooseLevelItem);
    connect(widgetChoose, &widgetLabel::signal_clickWidgetItem, this,
            &ZamtoSchoolUnitWidget::slot_showChooseLevelItemWidget);

    ZamtoMainWindow *window = ZamtoMainWindow::instance();
    // The lesson page is parented to the main window and sits in its stack as PAGE_GRADE; the
    // destructor deletes it.
    m_gradeWidget = new ZamtoSchoolGradeWidget(window);
    window->addWidget(PAGE_GRADE, m_gradeWidget);
    connect(m_gradeWidget, &ZamtoSchoolGradeWidget::signal_clickeBack, this, &ZamtoSchoolUnitWidget::slot_clickeBack);
    // The lesson page's hide request is passed on unchanged as this page's own signal.
    connect(m_gradeWidget, &ZamtoSchoolGradeWidget::signal_mainHide, this, &ZamtoSchoolUnitWidget::signal_mainHide);
    m_gradeWidget->hide();

    m_headControl = new HeadControlWidget(widget_control);
    widget_control->layout()->addWidget(m_headControl);
    connect(m_headControl, &HeadControlWidget::signal_widgetClose, this, &ZamtoSchoolUnitWidget::slot_closeWidget);
    connect(m_headControl, &HeadControlWidget::signal_widgetMax, this, &ZamtoSchoolUnitWidget::slot_maxWidget);
    // Minimising goes straight to the main window's slot, not through this page.
    connect(m_headControl, &HeadControlWidget::signal_widgetMin, window, &BaseMainWidget::slot_utilMinWidget);

    // Created with no parent, the download widget is a top-level window of its own; the destructor
    // releases it with deleteLater.
    m_downloadWidget = new ZamtoUnitResourceDownLoadWidget(nullptr);
    moveToScreenCenter();
    pushButton_download->hide();
}

ZamtoSchoolUnitWidget::~ZamtoSchoolUnitWidget()
{
    if (m_downloadWidget)
        m_downloadWidget->deleteLater();
    // The lesson grid lives in the main window's stack but belongs to this page.
    delete m_gradeWidget;
}

// Builds a column made of the control bar, a header row with stretch 1 and the scroll area of
// cards with stretch 20. In the header row, the back button, the level header and the download
// button share the width with stretches between them, and the avatar comes last.
void ZamtoSchoolUnitWidget::setupUi()
{
    setObjectName(QStringLiteral("ZamtoSchoolUnitWidget"));
    resize(960, 600);
    setMinimumSize(960, 600);
    auto *pageLayout = new QVBoxLayout(this);
    pageLayout->setContentsMargins(0, 0, 0, 0);
    pageLayout->setSpacing(0);

    widgetBack = new QWidget(this);
    widgetBack->setObjectName(QStringLiteral("widgetBack"));
    widgetBack->setAttribute(Qt::WA_StyledBackground, true);
    widgetBack->setStyleSheet(
        QStringLiteral("QWidget#widgetBack{border-image:url(:/images/middle_bg.png);border:1px solid #999999;}"));
    pageLayout->addWidget(widgetBack);
    auto *backLayout = new QVBoxLayout(widgetBack);
    backLayout->setContentsMargins(0, 0, 0, 0);
    backLayout->setSpacing(0);

    widget_control = new QWidget(widgetBack);
    widget_control->setObjectName(QStringLiteral("widget_control"));
    auto *controlLayout = new QVBoxLayout(widget_control);
    controlLayout->setContentsMargins(10, 5, 10, 0);
    controlLayout->setSpacing(0);
    backLayout->addWidget(widget_control);

    auto *horizontalLayout_2 = new QHBoxLayout;
    horizontalLayout_2->setContentsMargins(10, 0, 10, 0);
    horizontalLayout_2->setSpacing(0);
    pushButton = new QPushButton(widgetBack);
    pushButton->setObjectName(QStringLiteral("pushButton"));
    pushButton->resize(78, 68);
    pushButton->setStyleSheet(
        QStringLiteral("QPushButton#pushButton{border-image:url(:/images/middle_btn_back.png);color: #7F4E4A;}"));
    horizontalLayout_2->addWidget(pushButton, 1);
    horizontalLayout_2->addStretch(4);

    widget_2 = new QWidget(widgetBack);
    widget_2->setObjectName(QStringLiteral("widget_2"));
    widget_2->setFixedSize(180, 68);
    auto *headerLayout = new QHBoxLayout(widget_2);
    headerLayout->setContentsMargins(0, 0, 0, 0);
    widgetChoose = new widgetLabel(widget_2);
    widgetChoose->setObjectName(QStringLiteral("widgetChoose"));
    widgetChoose->setFixedSize(180, 68);
    widgetChoose->setStyleSheet(QStringLiteral("QWidget#widgetChoose{background-color:#ffffff;border-radius:16px;}"));
    headerLayout->addWidget(widgetChoose);
    auto *chooseLayout = new QHBoxLayout(widgetChoose);
    chooseLayout->setContentsMargins(0, 0, 0, 0);
    chooseLayout->setSpacing(4);
    label_name = new QLabel(widgetChoose);
    label_name->setObjectName(QStringLiteral("label_name"));
    label_name->resize(100, 68);
    label_name->setStyleSheet(QStringLiteral("color: #7F4E4A;"));
    label_name->setAlignment(Qt::AlignCenter);
    // A long course name takes a second line rather than being cut.
    label_name->setWordWrap(true);
    label_up_row = new QLabel(widgetChoose);
    label_up_row->setObjectName(QStringLiteral("label_up_row"));
    label_up_row->resize(12, 7);
    label_up_row->setStyleSheet(arrowStyle("btn_openControl.png"));
    chooseLayout->addStretch(1);
    chooseLayout->addWidget(label_name);
    chooseLayout->addWidget(label_up_row);
    chooseLayout->addStretch(1);
    horizontalLayout_2->addWidget(widget_2, 3);
    horizontalLayout_2->addStretch(5);

    pushButton_download = new QPushButton(widgetBack);
    pushButton_download->setObjectName(QStringLiteral("pushButton_download"));
    pushButton_download->setMinimumSize(120, 40);
    pushButton_download->setStyleSheet(
        QStringLiteral("QPushButton{background-color:#6ed56c;border-radius:8px;color:#ffffff;}"
                       "QPushButton:hover,QPushButton:pressed{background-color:#6ee56c;}"));
    horizontalLayout_2->addWidget(pushButton_download, 1);

    widget = new QWidget(widgetBack);
    widget->setObjectName(QStringLiteral("widget"));
    widget->setStyleSheet(QStringLiteral("QWidget#widget{border-image: url(:/images/middle_head.png);}"));
    auto *avatarLayout = new QHBoxLayout(widget);
    avatarLayout->setContentsMargins(0, 0, 0, 0);
    label_grade = new QLabel(widget);
    label_grade->setObjectName(QStringLiteral("label_grade"));
    label_grade->resize(40, 20);
    label_head = new QLabel(widget);
    label_head->setObjectName(QStringLiteral("label_head"));
    label_head->resize(40, 40);
    avatarLayout->addWidget(label_grade);
    avatarLayout->addWidget(label_head);
    horizontalLayout_2->addWidget(widget);
    backLayout->addLayout(horizontalLayout_2, 1);

    scrollArea = new QScrollArea(widgetBack);
    scrollArea->setObjectName(QStringLiteral("scrollArea"));
    scrollArea->setFrameShape(QFrame::NoFrame);
    scrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scrollArea->setWidgetResizable(true);
    scrollArea->setStyleSheet(QStringLiteral("QScrollArea{background: transparent;}"));
    scrollArea->viewport()->setAutoFillBackground(false);
    // Made without a parent; setWidget then gives it to the scroll area.
    widgetUnit = new QWidget;
    widgetUnit->setObjectName(QStringLiteral("widgetUnit"));
    widgetUnit->setStyleSheet(QStringLiteral("QWidget#widgetUnit{background: transparent;}"));
    unitItemLayout = new QGridLayout(widgetUnit);
    unitItemLayout->setObjectName(QStringLiteral("unitItemLayout"));
    unitItemLayout->setVerticalSpacing(20);
    unitItemLayout->setContentsMargins(15, 20, 15, 20);
    // The cards pack at the top and centre rather than spreading over the whole scroll area.
    unitItemLayout->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    scrollArea->setWidget(widgetUnit);
    backLayout->addWidget(scrollArea, 20);

    // This binds on_pushButton_clicked and on_pushButton_download_clicked through the object names
    // set above, so renaming either button cuts its slot.
    QMetaObject::connectSlotsByName(this);
}

void ZamtoSchoolUnitWidget::retranslateUi()
{
    setWindowTitle(QStringLiteral("英语教学测试版"));
    pushButton_download->setText(QStringLiteral("下载资源"));
    label_grade->setText(QStringLiteral("Lv.1"));
}

// The download button is shown only when the technician flag is 1, and nothing here hides it
// again. The arrow picture depends on the class type, and the arrow is hidden for high school. An
// empty level list leaves the header and m_currentLevel as they were.
void ZamtoSchoolUnitWidget::upZamtoChooseLevelInfoList(kivrangetLevelInfo_t levels, kivrangetCourseInfo course)
{
    if (userInfoMgr::instance()->getUserInfo().is_technicians == 1)
        pushButton_download->show();
    m_courseInfo = course;
    m_chooseLevelWidget->bindZamtoChooseLevelInfoList(levels);

    const UNIT_ZAMTOSCHOOL_TYPE type = ZoRouterManager::instance()->getCurrentClassType();
    if (isPrimary(type))
        label_up_row->setStyleSheet(arrowStyle("primary_btnOpen.png"));
    else if (isMiddle(type))
        label_up_row->setStyleSheet(arrowStyle("middle_lbtnOpen.png"));
    label_up_row->setVisible(type != UNIT_HIGH_SCHOOL);

    if (levels.isEmpty())
        return;
    // High school headers show the course name; the other types show the first level's name.
    showHeaderName(type == UNIT_HIGH_SCHOOL ? course.name : levels.first().name);
    m_currentLevel = levels.first();
}

void ZamtoSchoolUnitWidget::upSchoolUnitWidget(const QVector<kivrangetUnitInfo> units, const UNIT_ZAMTOSCHOOL_TYPE type)
{
    // The old cards go with the next event-loop turn; until then they must not show.
    for (ZamtoSchoolUnitItemBase *card : qAsConst(m_unitItems))
        card->hide();
    m_unitItems.clear();
    clearLayout(unitItemLayout);
    // An empty list leaves an empty grid and returns before the background, skin or stored units
    // change.
    if (units.isEmpty())
        return;
    m_unitInfoList = units;
    // Row and column follow from the index: with four per row, index 5 goes to row 1, column 1.
    const int perRow = getCurrentRowNum(type);
    updateWidgetBack(type);
    updateControlBg(type);

    // A unit id that is not a number becomes 0.
    const int continueUnitId = ZoRouterManager::instance()->getContinueLearningInfo().unit_id.toInt();
    bool found = false;
    kivrangetUnitInfo continueUnit;
    for (int i = 0; i < units.size(); ++i) {
        ZamtoSchoolUnitItemBase *card = ZamtoSchoolUnitItemBase::createSchoolUnitItem(this, type);
        // A skipped card still uses up its index, so its cell in the grid stays empty.
        if (!card)
            continue;
        card->bind(units.at(i));
        m_unitItems.append(card);
        connect(card, &ZamtoSchoolUnitItemBase::signal_clickSchoolUnitItem, this,
                &ZamtoSchoolUnitWidget::slot_clickSchoolUnitItem);
        unitItemLayout->addWidget(card, i / perRow, i % perRow);
        // When several units carry the continued id, the last one is the one opened.
        if (units.at(i).id == continueUnitId) {
            found = true;
            continueUnit = units.at(i);
        }
    }
    // The continued unit is opened only after every card is built and connected.
    if (ZoRouterManager::instance()->isContinueLearning() && found)
        slot_clickSchoolUnitItem(continueUnit, type);
    // Called last so every new card gets its size for the current page width.
    updateWidgetGeometry();
}

int ZamtoSchoolUnitWidget::getCurrentRowNum(const int type) const
{
    return isMiddle(type) ? 4 : 3;
}

void ZamtoSchoolUnitWidget::slot_clickSchoolUnitItem(kivrangetUnitInfo _kivrangetUnitInfo, UNIT_ZAMTOSCHOOL_TYPE _type)
{
    // A locked unit only plays a system sound; the header, the type and the lesson request stay as
    // they were.
    if (_kivrangetUnitInfo.unitLock) {
        PlaySystemMedia::instance()->playSystenMidea(29, QString());
        return;
    }
    if (m_gradeWidget)
        m_gradeWidget->setUnitName(_kivrangetUnitInfo.name);
    m_currentUnitId = _kivrangetUnitInfo.id;
    label_up_row->hide();
    // High school maps to LESSON_HIGH_SCHOOL, the three primary types to LESSON_PRIMARY_SCHOOL,
    // and every other type to LESSON_MIDDLE_SCHOOL.
    m_lessonType = _type == UNIT_HIGH_SCHOOL ? LESSON_HIGH_SCHOOL
                                             : (isPrimary(_type) ? LESSON_PRIMARY_SCHOOL : LESSON_MIDDLE_SCHOOL);
    requestLessonList(m_currentUnitId);
}

QString ZamtoSchoolUnitWidget::lessonCacheKey(int unitId)
{
    return QStringLiteral("kivrangetLessonList_%1").arg(unitId);
}

void ZamtoSchoolUnitWidget::requestLessonList(int unitId)
{
    Q_UNUSED(unitId)
    const int requested = m_currentUnitId;
    const int request = ++m_lessonRequest;
    // A unit opened by itself (continuing where the pupil left off) is opened from a page that does
    // not show: the pupil is then on the page that continued, or else the page the window shows.
    if (isShownToPupil(this))
        m_lessonsAskedFrom = this;
    else if (isShownToPupil(m_continuedFrom))
        m_lessonsAskedFrom = m_continuedFrom;
    else
        m_lessonsAskedFrom = ZamtoMainWindow::instance()->currentPage();
    const QString cached = SqlUtlity::instance()->selectCourseData(lessonCacheKey(requested));
    // While continuing where the pupil left off, the cache is not shown and only the server's
    // answer opens the lessons.
    const bool shownFromCache = !cached.isEmpty() && !ZoRouterManager::instance()->isContinueLearning();
    if (shownFromCache)
        slot_onGetKivrangetLessonListSuccess(cached);

    ZamtoWebHttpApi::instance();
    // The server is asked even when the cache was shown, so the cache and the grid both catch up.
    m_lessonListReply = ZamtoWebHttpApi::getKivrangetVokLessonList(this, requested);
    // The reply belongs to the unit it was asked for and to the visit that asked: a unit opened
    // since, or a page left since, only takes it into the cache.
    connect(m_lessonListReply, &EntityNetworkReplyHolder::signal_onSuccess, this,
            [this, requested, request](QString response) { showLessonList(response, requested, request); });
    connect(m_lessonListReply, &EntityNetworkReplyHolder::signal_onError, this,
            &ZamtoSchoolUnitWidget::slot_onGetKivrangetLessonListFailure);
    connect(m_lessonListReply, &EntityNetworkReplyHolder::signal_onFailure, this,
            [this, requested, request, shownFromCache] {
                // The unit was clicked and no lesson will show: say so (the loading overlay ends with the
                // request, a time-out included), unless the cached ones stand or the pupil has gone.
                if (shownFromCache || requested != m_currentUnitId || request != m_lessonRequest)
                    return;
                showLoadFailureWherePupilIs(
                    pupilWaitsForLessons(),
                    QStringLiteral("lesson list of unit %1 failed after the learner moved on").arg(requested));
            });
    LoadingWaits::waitFor(m_lessonListReply);
}

void ZamtoSchoolUnitWidget::slot_onGetKivrangetLessonListSuccess(QString response)
{
    // This attributes the response to whatever unit and request are current; it serves the cache
    // path above.
    showLessonList(response, m_currentUnitId, m_lessonRequest);
}

void ZamtoSchoolUnitWidget::showLessonList(const QString &response, int unitId, int request)
{
    qCInfo(lcShell, "slot_onGetKivrangetLessonListSuccess response:%s", qUtf8Printable(response));
    HttpEntity<kivrangetVokLessonInfoList> entity;
    fromJson(response, entity);
    // The cache is rewritten before any check, so even a reply that is too late keeps the stored
    // list fresh.
    SqlUtlity::instance()->updateCourseData(lessonCacheKey(unitId), response);
    // A reply is dropped when another unit was clicked, when a later request was made or
    // forgotten, or when neither the lesson page nor the asking page is shown.
    if (unitId != m_currentUnitId || request != m_lessonRequest || !pupilWaitsForLessons()) {
        qCInfo(lcShell, "lesson list of unit %d arrived after the learner moved on; cached only", unitId);
        return;
    }
    if (!m_gradeWidget)
        return;
    // Example: request 5 shows the cache, so m_lessonsShownFor becomes 5 and the server's reply
    // for 5 refreshes in place. With an empty cache, that reply is the first one and takes
    // updateVokLessonWidget.
    const kivrangetVokLessonInfoList &lists = entity.data;
    // The server's answer to a visit whose cached lessons are on show: the pupil may have turned
    // to the other book meanwhile, and stays in it.
    if (request == m_lessonsShownFor)
        m_gradeWidget->refreshVokLessonWidget(lists, m_lessonType);
    else
        m_gradeWidget->updateVokLessonWidget(lists, m_lessonType);
    // Lists with no lessons at all leave the grid as it was.
    if (!lists.LETS_START_LIST.isEmpty() || !lists.MOVE_ON_LIST.isEmpty())
        m_lessonsShownFor = request;
}

void ZamtoSchoolUnitWidget::slot_onGetKivrangetLessonListFailure(QString response)
{
    Q_UNUSED(response)
}

bool ZamtoSchoolUnitWidget::pupilWaitsForLessons() const
{
    // True while the lesson page or the page that asked for the lessons is shown.
    return isShownToPupil(m_gradeWidget) || isShownToPupil(m_lessonsAskedFrom);
}

void ZamtoSchoolUnitWidget::forgetLessonRequest()
{
    // Every pending reply captured an older number, so its success handler only caches and its
    // failure handler returns silently.
    ++m_lessonRequest;
}

void ZamtoSchoolUnitWidget::showLevelInHeader(int levelId)
{
    // A level id missing from the chooser's list changes nothing.
    const kivrangetLevelInfo_t levels = m_chooseLevelWidget->levelInfoList();
    for (int i = 0; i < levels.size(); ++i) {
        if (levels.at(i).id != levelId)
            continue;
        m_currentLevelIndex = i;
        m_currentLevel = levels.at(i);
        // For high school the index and level are still recorded, but the header keeps the course
        // name.
        if (ZoRouterManager::instance()->getCurrentClassType() != UNIT_HIGH_SCHOOL)
            showHeaderName(m_currentLevel.name);
        return;
    }
}

void ZamtoSchoolUnitWidget::showHeaderName(const QString &name)
{
    // The raw name is kept so resizeEvent can wrap it again at the label's new width.
    m_headerName = name;
    label_name->setText(keepWordsWhole(name, QFontMetrics(label_name->font()), label_name->width()));
}

void ZamtoSchoolUnitWidget::slot_showChooseLevelItemWidget()
{
    const UNIT_ZAMTOSCHOOL_TYPE type = ZoRouterManager::instance()->getCurrentClassType();
    // High school has no level chooser, so a click on the header does nothing.
    if (type == UNIT_HIGH_SCHOOL)
        return;
    // Among the primary types, only UNIT_PRIMARY_SCHOOL swaps its arrow here.
    if (type == UNIT_PRIMARY_SCHOOL)
        label_up_row->setStyleSheet(arrowStyle("primary_btnOff.png"));
    else if (isMiddle(type))
        label_up_row->setStyleSheet(arrowStyle("middle_lbtnOff.png"));
    // The chooser takes the main window's position and size, then is raised above its siblings.
    m_chooseLevelWidget->move(0, 0);
    m_chooseLevelWidget->resize(ZamtoMainWindow::instance()->size());
    m_chooseLevelWidget->show();
    m_chooseLevelWidget->raise();
}

void ZamtoSchoolUnitWidget::slot_hideChooseLevelItemWidget()
{
    // The header is shown again and the arrow goes back to its closed picture for the same types
    // that changed it when the chooser opened.
    widgetChoose->show();
    m_chooseLevelWidget->hide();
    const UNIT_ZAMTOSCHOOL_TYPE type = ZoRouterManager::instance()->getCurrentClassType();
    if (type == UNIT_PRIMARY_SCHOOL)
        label_up_row->setStyleSheet(arrowStyle("primary_btnOpen.png"));
    else if (isMiddle(type))
        label_up_row->setStyleSheet(arrowStyle("middle_lbtnOpen.png"));
}

void ZamtoSchoolUnitWidget::slot_clickZamtoChooseLevelItem(kivrangetLevelInfo_t _levelInfoList, int _index)
{
    // An index outside the list is ignored, so the level, the header and the pending requests stay
    // as they were.
    if (_index < 0 || _index >= _levelInfoList.size())
        return;
    m_currentLevelIndex = _index;
    m_currentLevel = _levelInfoList.at(_index);
    showHeaderName(m_currentLevel.name);
    // The lessons of a unit clicked before are no longer what the pupil waits for.
    forgetLessonRequest();
    emit signal_clickZamtoChooseLevelItem(m_currentLevel.id);
}

void ZamtoSchoolUnitWidget::on_pushButton_clicked()
{
    // Pending lessons are forgotten before the page above is asked to go back.
    forgetLessonRequest();
    emit signal_clickeBack();
}

void ZamtoSchoolUnitWidget::slot_clickeBack()
{
    // Back from the lesson grid: the lessons still on their way must not bring it back.
    forgetLessonRequest();
    // The header is restored as upZamtoChooseLevelInfoList set it: the course name without an
    // arrow for high school, the chosen level with its arrow for the other types.
    if (ZoRouterManager::instance()->getCurrentClassType() == UNIT_HIGH_SCHOOL) {
        label_up_row->hide();
        showHeaderName(m_courseInfo.name);
    } else {
        label_up_row->show();
        showHeaderName(m_currentLevel.name);
    }
    ZamtoMainWindow::instance()->showWidgetPage(PAGE_UNIT);
}

void ZamtoSchoolUnitWidget::on_pushButton_download_clicked()
{
    if (!m_downloadWidget)
        return;
    // The download starts with the units the grid last showed.
    m_downloadWidget->startDownload(m_unitInfoList);
    m_downloadWidget->show();
}

void ZamtoSchoolUnitWidget::slot_closeWidget()
{
    const int answer = MesgBoxWidhget::showMessageBox(this, QStringLiteral("提示"), QStringLiteral("您确定要退出吗?"),
                                                      QStringLiteral("确定"), QStringLiteral("取消"), true, 0);
    // The application exits with code 0 only when the first button is chosen; any other answer
    // keeps the window open.
    if (answer == MESSAGEBOX_OK)
        QCoreApplication::exit(0);
}

void ZamtoSchoolUnitWidget::slot_maxWidget()
{
    ZamtoMainWindow *window = ZamtoMainWindow::instance();
    // Toggles between maximised and normal, always on the main window rather than on this page.
    if (window->isMaximized())
        window->showNormal();
    else
        window->showMaximized();
}

void ZamtoSchoolUnitWidget::updateWidgetBack(UNIT_ZAMTOSCHOOL_TYPE type)
{
    const char *image = type == UNIT_HIGH_SCHOOL ? "/images/high_bg.png"
                                                 : (isPrimary(type) ? "/images/primary_bg.png" : "/images/middle_bg.png");
    // This replaces the whole style sheet set in setupUi, border included.
    widgetBack->setStyleSheet(QStringLiteral("QWidget#widgetBack{border-image:url(:%1);}").arg(QLatin1String(image)));
    // The type is remembered even though only the background uses it here.
    m_unitType = type;
}

void ZamtoSchoolUnitWidget::updateControlBg(UNIT_ZAMTOSCHOOL_TYPE type)
{
    struct Skin
    {
        const char *back;
        const char *header;
        const char *avatar;
        const char *color;
    };
    static const Skin high = {"/images/game/high_back_bg.png", "/images/high_level_bg.png",
                              "/images/high_avatar_bg.png", "#666666"};
    static const Skin primary = {"/images/game/primary_back_bg.png", "/images/primary_level_bg.png",
                                 "/images/primary_avatar_bg.png", "#7f4e4a"};
    static const Skin middle = {"/images/game/middle_back_bg.png", "/images/middle_level_button_bg.png",
                                "/images/middle_avatar_bg.png", "#7f4e4a"};
    // High school gets the first skin, the three primary types the second, and every other type
    // the third.
    const Skin &skin = type == UNIT_HIGH_SCHOOL ? high : (isPrimary(type) ? primary : middle);
    const QString color = QLatin1String(skin.color);
    pushButton->setStyleSheet(QStringLiteral("QPushButton#pushButton{border-image:url(:%1);color:%2;}")
                                  .arg(QLatin1String(skin.back), color));
    widgetChoose->setStyleSheet(QStringLiteral("QWidget#widgetChoose{border-image:url(:%1);color:%2;}")
                                    .arg(QLatin1String(skin.header), color));
    // For high school the avatar's style sheet is cleared, so it loses the background set in
    // setupUi.
    widget->setStyleSheet(type == UNIT_HIGH_SCHOOL
                              ? QString()
                              : QStringLiteral("QWidget#widget{border-image:url(:%1);color:%2;}")
                                    .arg(QLatin1String(skin.avatar), color));
}

void ZamtoSchoolUnitWidget::updateWidgetGeometry()
{
    m_chooseLevelWidget->move(0, 0);
    // The chooser follows the main window's size even while it is hidden, so it fits when it
    // opens.
    m_chooseLevelWidget->resize(ZamtoMainWindow::instance()->size());
    for (ZamtoSchoolUnitItemBase *card : qAsConst(m_unitItems))
        card->updateItemSize(width(), height());
}

void ZamtoSchoolUnitWidget::resizeEvent(QResizeEvent *event)
{
    // The base class handles the event first, then the cards and the chooser take their geometry
    // before the header gets its scaled sizes.
    BaseWidget::resizeEvent(event);
    updateWidgetGeometry();
    const float f = getScaleFactor();
    auto scaled = [f](int v) { return static_cast<int>(static_cast<float>(v) * f); };
    for (QWidget *w : {widget_2, static_cast<QWidget *>(widgetChoose)}) {
        // Equal minimum and maximum fix the header; for example, at factor 1.5 it becomes 270 by
        // 102 and the name label 150 by 102.
        w->setMinimumSize(scaled(180), scaled(68));
        w->setMaximumSize(scaled(180), scaled(68));
    }
    label_name->setFixedSize(scaled(100), scaled(68));
    label_up_row->setFixedSize(scaled(12), scaled(7));
    pushButton->setMaximumSize(scaled(70), scaled(68));
    pushButton->setMinimumSize(scaled(78), scaled(68));
    setWidgetFont(label_name, 13);
    setWidgetFont(pushButton, 13);
    // Whether the name takes one line or breaks at its spaces depends on the header's size.
    if (!m_headerName.isEmpty())
        showHeaderName(m_headerName);
    // Not in the design's resize rule, but a 120 x 40 button is lost on a large window.
    pushButton_download->setMinimumSize(scaled(120), scaled(40));
    setWidgetFont(pushButton_download, 10);
}
