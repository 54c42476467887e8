/*
 * Runs the grade page, which lists one unit's lessons as cards in a scrolling grid under a header
 * with a back button, the unit name tile and a switch between the LETS_START and MOVE_ON lists.
 * showVokLessons picks a list, stores the school type the cards read, reskins the header and
 * rebuilds the cards in updateLessonWidget. A card click leads to upLoadKivranPart, which may open
 * a cached part list at once and always asks the server; handlePartList routes the parts to the
 * guide, the grouped menu or the test loader. m_partRequest numbers each request, so stale replies
 * only refresh the cache.
 */
#include "zamtoschoolgradewidget.h"

#include "entitynetworkreplyholder.h"
#include "headcontrolwidget.h"
#include "loadingwaits.h"
#include "mesgboxwidhget.h"
#include "mywidget.h"
#include "playsystemmedia.h"
#include "pupilsees.h"
#include "shelllog.h"
#include "sqlutlity.h"
#include "usercentrepages.h"
#include "widgetlabel.h"
#include "zamtolessonguidewidget.h"
#include "zamtolessonitembase.h"
#include "zamtomainwindow.h"
#include "zamtoselectlessonmenuwidget.h"
#include "zamtoselectvoklessonmenuitem.h"
#include "zamtowebhttpapi.h"
#include "zodatamanager.h"
#include "zoroutermanager.h"

#include <QCoreApplication>
#include <QDebug>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {
// Lesson type that opens the unit's portfolio page instead of downloading parts.
const char *const kPortfolioType = "digital_portfolio";
// Router lesson type whose parts go to the guide's test loader and whose part menu is not reopened
// when a course ends.
const char *const kTestType = "test";
// Cue number passed to PlaySystemMedia when a locked lesson card is clicked.
const int kLockedCue = 29;
// The senior-high back pill's arrow and the room around it, from the pill's left end (design
// pixels of its 70 x 38).
const int kHighBackArrowWidth = 22;
}

ZamtoSchoolGradeWidget::ZamtoSchoolGradeWidget(QWidget *parent) : BaseWidget(parent)
{
    // setupUi must run first: retranslateUi, the scaling and every connection below use the
    // widgets it creates.
    setupUi();
    retranslateUi();
    getScaleFactor();
    scaleWidgetSize(pushButton, true);

    // The three part windows have no parent, so they are top-level windows outside this page and
    // the destructor deletes them by hand. Each reports a finished course to
    // slot_currentCourseFinish.
    m_vokMenuItem = new ZamtoSelectVokLessonMenuItem(nullptr);
    m_vokMenuItem->hide();
    m_lessonMenuWidget = new ZamtoSelectLessonMenuWidget(nullptr);
    m_lessonMenuWidget->hide();
    m_lessonGuide = new ZamToLessonGuideWidget(nullptr);
    m_lessonGuide->hide();
    connect(m_vokMenuItem, &ZamtoSelectVokLessonMenuItem::signal_currentCourseFinish, this,
            &ZamtoSchoolGradeWidget::slot_currentCourseFinish);
    connect(m_lessonMenuWidget, &ZamtoSelectLessonMenuWidget::signal_currentCourseFinish, this,
            &ZamtoSchoolGradeWidget::slot_currentCourseFinish);
    connect(m_lessonGuide, &ZamToLessonGuideWidget::signal_currentCourseFinish, this,
            &ZamtoSchoolGradeWidget::slot_currentCourseFinish);
    // Logging out hides every part menu and its submenus.
    connect(ZoRouterManager::instance(), &ZoRouterManager::signal_logout, this,
            &ZamtoSchoolGradeWidget::hidePartMenus);

    // widget_control's layout comes from setupUi; the head control sends close and maximise to
    // this page and minimise straight to the main window.
    m_headControl = new HeadControlWidget(widget_control);
    widget_control->layout()->addWidget(m_headControl);
    connect(m_headControl, &HeadControlWidget::signal_widgetClose, this, &ZamtoSchoolGradeWidget::slot_closeWidget);
    connect(m_headControl, &HeadControlWidget::signal_widgetMax, this, &ZamtoSchoolGradeWidget::slot_maxWidget);
    connect(m_headControl, &HeadControlWidget::signal_widgetMin, ZamtoMainWindow::instance(),
            &BaseMainWidget::slot_utilMinWidget);
    connect(chooseCouseTypeWidget, &MyWidget::signal_clickMyWidget, this,
            &ZamtoSchoolGradeWidget::slotChooseCouseTypeWidget);
    labelPic->hide();
    moveToScreenCenter();
}

ZamtoSchoolGradeWidget::~ZamtoSchoolGradeWidget()
{
    delete m_vokMenuItem;
    delete m_lessonMenuWidget;
    delete m_lessonGuide;
}

void ZamtoSchoolGradeWidget::setupUi()
{
    // Widgets are built in code, with object names that style sheet selectors and
    // connectSlotsByName rely on.
    setObjectName(QStringLiteral("ZamtoSchoolGradeWidget"));
    resize(960, 600);
    setMinimumSize(960, 600);
    auto *verticalLayout = new QVBoxLayout(this);
    verticalLayout->setSpacing(0);
    verticalLayout->setContentsMargins(0, 0, 0, 0);

    widgetGradeBack = new QWidget(this);
    widgetGradeBack->setObjectName(QStringLiteral("widgetGradeBack"));
    widgetGradeBack->setAttribute(Qt::WA_StyledBackground, true);
    widgetGradeBack->setStyleSheet(
        QStringLiteral("QWidget#widgetGradeBack\n{\nbackground-color: #ffffff;\nborder:1px solid #999999;\n}"));
    verticalLayout->addWidget(widgetGradeBack);
    auto *verticalLayout_2 = new QVBoxLayout(widgetGradeBack);
    verticalLayout_2->setSpacing(0);
    verticalLayout_2->setContentsMargins(0, 0, 0, 0);

    widget_control = new QWidget(widgetGradeBack);
    widget_control->setObjectName(QStringLiteral("widget_control"));
    auto *verticalLayout_control = new QVBoxLayout(widget_control);
    verticalLayout_control->setSpacing(0);
    verticalLayout_control->setContentsMargins(10, 5, 10, 0);
    // The control strip has stretch 1 against 20 for the scroll area below, so nearly all spare
    // height goes to the lesson grid.
    verticalLayout_2->addWidget(widget_control, 1);

    auto *horizontalLayout_2 = new QHBoxLayout;
    horizontalLayout_2->setSpacing(0);
    horizontalLayout_2->setContentsMargins(20, 0, 20, 0);

    auto *widget = new QWidget(widgetGradeBack);
    widget->setObjectName(QStringLiteral("widget"));
    // Both side widgets are at least 110 wide, with spacers pushing the back button to the left
    // and the track switch to the right of the unit name tile.
    widget->setMinimumWidth(110);
    auto *horizontalLayout_4 = new QHBoxLayout(widget);
    horizontalLayout_4->setSpacing(0);
    horizontalLayout_4->setContentsMargins(0, 0, 0, 0);
    pushButton = new QPushButton(widget);
    pushButton->setObjectName(QStringLiteral("pushButton"));
    pushButton->resize(70, 38);
    QFont font = pushButton->font();
    font.setPointSize(13);
    pushButton->setFont(font);
    pushButton->setStyleSheet(
        QStringLiteral("color: #ffffff;\nborder-image: url(:/images/VokImage/middle_btn_back.png);"));
    horizontalLayout_4->addWidget(pushButton);
    horizontalLayout_4->addItem(new QSpacerItem(327, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    horizontalLayout_2->addWidget(widget);

    widgetChoose = new widgetLabel(widgetGradeBack);
    widgetChoose->setObjectName(QStringLiteral("widgetChoose"));
    widgetChoose->setFixedSize(120, 38);
    widgetChoose->setStyleSheet(QStringLiteral(
        "QWidget#widgetChoose\n{\nborder-radius:0px;\nborder-image: url(:/images/VokImage/unit_btn.png);\n}"));
    auto *horizontalLayout_3 = new QHBoxLayout(widgetChoose);
    horizontalLayout_3->setSpacing(0);
    horizontalLayout_3->setContentsMargins(0, 0, 0, 0);
    label_name = new QLabel(widgetChoose);
    label_name->setObjectName(QStringLiteral("label_name"));
    // The name and switch labels share the back button's 13-point font; resizeEvent resets all
    // three through setWidgetFont.
    label_name->setFont(font);
    label_name->setStyleSheet(QStringLiteral("color: #ffffff;"));
    label_name->setAlignment(Qt::AlignCenter);
    horizontalLayout_3->addWidget(label_name);
    horizontalLayout_2->addWidget(widgetChoose);

    auto *widget_2 = new QWidget(widgetGradeBack);
    widget_2->setObjectName(QStringLiteral("widget_2"));
    widget_2->setMinimumWidth(110);
    auto *horizontalLayout_5 = new QHBoxLayout(widget_2);
    horizontalLayout_5->setSpacing(0);
    horizontalLayout_5->setContentsMargins(0, 0, 0, 0);
    horizontalLayout_5->addItem(new QSpacerItem(217, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    chooseCouseTypeWidget = new MyWidget(widget_2);
    chooseCouseTypeWidget->setObjectName(QStringLiteral("chooseCouseTypeWidget"));
    chooseCouseTypeWidget->setAttribute(Qt::WA_StyledBackground, true);
    chooseCouseTypeWidget->setMinimumSize(160, 38);
    auto *horizontalLayout = new QHBoxLayout(chooseCouseTypeWidget);
    horizontalLayout->setSpacing(10);
    horizontalLayout->setContentsMargins(0, 0, 0, 0);
    labelTitleText = new QLabel(chooseCouseTypeWidget);
    labelTitleText->setObjectName(QStringLiteral("labelTitleText"));
    labelTitleText->setFont(font);
    labelTitleText->setStyleSheet(QStringLiteral("color: rgb(255, 255, 255);"));
    labelTitleText->setAlignment(Qt::AlignCenter);
    horizontalLayout->addWidget(labelTitleText);
    labelPic = new QLabel(chooseCouseTypeWidget);
    labelPic->setObjectName(QStringLiteral("labelPic"));
    labelPic->setFixedSize(10, 11);
    horizontalLayout->addWidget(labelPic);
    horizontalLayout_5->addWidget(chooseCouseTypeWidget);
    horizontalLayout_2->addWidget(widget_2);
    verticalLayout_2->addLayout(horizontalLayout_2);

    scrollArea = new QScrollArea(widgetGradeBack);
    scrollArea->setObjectName(QStringLiteral("scrollArea"));
    scrollArea->setFrameShape(QFrame::NoFrame);
    // With widgetResizable set and no horizontal bar, the contents take the viewport's width and
    // scroll only vertically.
    scrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scrollArea->setWidgetResizable(true);
    scrollArea->setStyleSheet(QStringLiteral("background-color: rgba(255, 255, 255,0);"));
    auto *scrollAreaWidgetContents = new QWidget;
    scrollAreaWidgetContents->setObjectName(QStringLiteral("scrollAreaWidgetContents"));
    auto *unitItemLayoutBack = new QVBoxLayout(scrollAreaWidgetContents);
    unitItemLayoutBack->setSpacing(0);
    unitItemLayoutBack->setContentsMargins(0, 10, 0, 0);
    widgetLesson = new QWidget(scrollAreaWidgetContents);
    widgetLesson->setObjectName(QStringLiteral("widgetLesson"));
    gridLayoutLesson = new QGridLayout(widgetLesson);
    gridLayoutLesson->setObjectName(QStringLiteral("gridLayoutLesson"));
    gridLayoutLesson->setContentsMargins(10, 10, 10, 20);
    gridLayoutLesson->setSpacing(20);
    // Cards sit at the top, centred across, with 20 pixels between them.
    gridLayoutLesson->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    unitItemLayoutBack->addWidget(widgetLesson);
    scrollArea->setWidget(scrollAreaWidgetContents);
    verticalLayout_2->addWidget(scrollArea, 20);

    // Connects on_pushButton_clicked to the clicked signal of the child named "pushButton";
    // renaming that object or the slot silently drops the back button's handler.
    QMetaObject::connectSlotsByName(this);
}

void ZamtoSchoolGradeWidget::retranslateUi()
{
    setWindowTitle(QStringLiteral("Form"));
    pushButton->setText(QStringLiteral("返回"));
    // showVokLessons and the track switch overwrite this text with the name of the other track.
    labelTitleText->setText(QStringLiteral("点击前往 LET'S START"));
}

void ZamtoSchoolGradeWidget::setUnitName(const QString &name)
{
    label_name->setText(name);
    fitTitle();
}

QString ZamtoSchoolGradeWidget::unitName() const
{
    return label_name->text();
}

void ZamtoSchoolGradeWidget::fitTitle()
{
    // The tile fits its text plus 16 scaled pixels but never goes below 120 scaled: at scale 1 a
    // 140-pixel name gives 156 wide and an 80-pixel one stays at 120. Height is always 38 scaled.
    const int textWidth = label_name->fontMetrics().horizontalAdvance(label_name->text()) + getScaleValue(16);
    widgetChoose->setFixedSize(qMax(getScaleValue(120), textWidth), getScaleValue(38));
}

void ZamtoSchoolGradeWidget::storeSchoolType(int type)
{
    // Writes the type both to ZoDataManager, where ZamtoPrimaryLessonItem::updateStyle reads it,
    // and to the router.
    ZoDataManager::instance()->setSchoolType(static_cast<UNIT_ZAMTOSCHOOL_TYPE>(type));
    ZoRouterManager::instance()->saveCurrentClassType(static_cast<UNIT_ZAMTOSCHOOL_TYPE>(type));
}

void ZamtoSchoolGradeWidget::updateVokLessonWidget(const kivrangetVokLessonInfoList &lists,
                                                   LESSON_ZAMTOSCHOOL_TYPE type)
{
    // Starts from the LETS_START track; refreshVokLessonWidget below keeps whichever track is
    // showing.
    showVokLessons(lists, type, 0);
}

void ZamtoSchoolGradeWidget::refreshVokLessonWidget(const kivrangetVokLessonInfoList &lists, LESSON_ZAMTOSCHOOL_TYPE type)
{
    showVokLessons(lists, type, m_currentTrack);
}

void ZamtoSchoolGradeWidget::showVokLessons(const kivrangetVokLessonInfoList &lists, LESSON_ZAMTOSCHOOL_TYPE type,
                                            int track)
{
    // m_lessonType is set even when both lists are empty, and then nothing else changes.
    m_lessonType = type;
    const bool letsStart = !lists.LETS_START_LIST.isEmpty();
    const bool moveOn = !lists.MOVE_ON_LIST.isEmpty();
    if (!letsStart && !moveOn)
        return;
    // The switch shows only when both tracks have lessons.
    chooseCouseTypeWidget->setVisible(letsStart && moveOn);
    m_vokLessonList = lists;
    int skin = ZoDataManager::instance()->getSchoolType();
    kivrangetLessonInfo_t shown;
    // LETS_START wins when it has lessons and either track 0 was asked for or MOVE_ON is empty:
    // asking for track 1 with an empty MOVE_ON list shows LETS_START and resets m_currentTrack to
    // 0.
    if (letsStart && (track == 0 || !moveOn)) {
        shown = lists.LETS_START_LIST;
        m_currentTrack = 0;
        // The switch label names the track it leads to, not the one shown.
        labelTitleText->setText(QStringLiteral("LET'S MOVE ON"));
        if (m_lessonType == LESSON_PRIMARY_SCHOOL) {
            skin = UNIT_PRIMARY_LETS_START;
            storeSchoolType(skin);
        }
    } else {
        shown = lists.MOVE_ON_LIST;
        m_currentTrack = 1;
        labelTitleText->setText(QStringLiteral("LET'S START"));
        if (m_lessonType == LESSON_PRIMARY_SCHOOL) {
            skin = UNIT_PRIMARY_MOVE_ON;
            storeSchoolType(skin);
        }
    }
    // For lessons other than primary, skin keeps the type ZoDataManager already holds, so the
    // header keeps that school's look.
    updateUnitButtonsBg(static_cast<UNIT_ZAMTOSCHOOL_TYPE>(skin));
    updateLessonWidget(shown);
}

void ZamtoSchoolGradeWidget::slotChooseCouseTypeWidget()
{
    // The pupil turned to the other book: the parts of a lesson of this one must not open.
    forgetPartRequest();
    kivrangetLessonInfo_t taken;
    int skin;
    // Swaps to the other stored list with no empty check; showVokLessons shows the switch only
    // when both lists have lessons, and updateUnitButtonsBg hides it for senior high.
    if (m_currentTrack == 0) {
        taken = m_vokLessonList.MOVE_ON_LIST;
        m_currentTrack = 1;
        labelTitleText->setText(QStringLiteral("LET'S START"));
        skin = UNIT_PRIMARY_MOVE_ON;
    } else {
        taken = m_vokLessonList.LETS_START_LIST;
        m_currentTrack = 0;
        labelTitleText->setText(QStringLiteral("LET'S MOVE ON"));
        skin = UNIT_PRIMARY_LETS_START;
    }
    // Only primary lessons change the stored school type and the header skin; other lesson types
    // just swap the list.
    if (m_lessonType == LESSON_PRIMARY_SCHOOL) {
        storeSchoolType(skin);
        updateUnitButtonsBg(static_cast<UNIT_ZAMTOSCHOOL_TYPE>(skin));
    }
    updateLessonWidget(taken);
}

void ZamtoSchoolGradeWidget::updateUnitButtonsBg(UNIT_ZAMTOSCHOOL_TYPE _unitType)
{
    // Paths are kept without the leading colon, which styleBackButton and the tile sheet below add
    // to form Qt resource urls. A value outside these cases leaves every string empty, so
    // label_name keeps its old colour.
    QString back;
    QString title;
    QString colour;
    int arrowWidth = 0;
    switch (_unitType) {
    case UNIT_HIGH_SCHOOL:
        // The unit page's senior-high back picture (game/high_back_bg.png) is a round button with
        // its arrow in the middle, drawn for a place without text: here "返回" would lie over it.
        // This pill has its arrow at the left end, and the text goes beside it.
        back = QStringLiteral("/images/VokImage/highBtnBack.png");
        // Only senior high sets an arrow width; the other cases leave it 0, so the back button
        // gets no left padding.
        arrowWidth = kHighBackArrowWidth;
        title = QStringLiteral("/images/high_level_bg.png");
        // Our senior-high header pictures are light: white would not read on them.
        colour = QStringLiteral("#666666");
        // Hidden here only; the other cases restyle the switch without showing it.
        chooseCouseTypeWidget->hide();
        break;
    case UNIT_PRIMARY_LETS_START:
        back = QStringLiteral("/images/VokImage/startBackBtn.png");
        title = QStringLiteral("/images/VokImage/startUnitTitle.png");
        colour = QStringLiteral("#ffffff");
        chooseCouseTypeWidget->setStyleSheet(
            QStringLiteral("QWidget#chooseCouseTypeWidget{border-image: url(:/images/VokImage/primary_let_start_go.png);}"));
        break;
    case UNIT_PRIMARY_MOVE_ON:
    case UNIT_PRIMARY_SCHOOL:
        back = QStringLiteral("/images/VokImage/moveBtnBack.png");
        title = QStringLiteral("/images/VokImage/moveUnitTitle.png");
        colour = QStringLiteral("#ffffff");
        chooseCouseTypeWidget->setStyleSheet(
            QStringLiteral("QWidget#chooseCouseTypeWidget{border-image: url(:/images/VokImage/primary_move_on_go.png);}"));
        break;
    case UNIT_MIDDLE_SCHOOL:
    case UNIT_MIDDLE_SCHOOL_NEW:
        back = QStringLiteral("/images/VokImage/middle_btn_back.png");
        title = QStringLiteral("/images/VokImage/unit_btn.png");
        colour = QStringLiteral("#ffffff");
        chooseCouseTypeWidget->setStyleSheet(
            QStringLiteral("QWidget#chooseCouseTypeWidget{border-image: url(:/images/VokImage/middle_go.png);}"));
        break;
    }
    m_backPicture = back;
    m_backColour = colour;
    m_backArrowWidth = arrowWidth;
    styleBackButton();
    widgetChoose->setStyleSheet(QStringLiteral("QWidget#widgetChoose{border-image:url(:%1);color:%2;}").arg(title, colour));
    // The unit name has a colour of its own, which the tile's would not reach.
    if (!colour.isEmpty())
        label_name->setStyleSheet(QStringLiteral("color: %1;").arg(colour));
}

void ZamtoSchoolGradeWidget::styleBackButton()
{
    // Rebuilds the back button's sheet from the picture, colour and arrow width
    // updateUnitButtonsBg stored; the padding is the arrow width passed through getScaleValue.
    QString style =
        QStringLiteral("QPushButton#pushButton{border-image:url(:%1);color:%2;").arg(m_backPicture, m_backColour);
    if (m_backArrowWidth > 0)
        style += QStringLiteral("padding-left:%1px;").arg(getScaleValue(m_backArrowWidth));
    style += QLatin1Char('}');
    // setStyleSheet repolishes the button, so an unchanged sheet is not set again on every resize.
    if (pushButton->styleSheet() != style)
        pushButton->setStyleSheet(style);
}

int ZamtoSchoolGradeWidget::getCurrentRowNum(const int type) const
{
    qCDebug(lcShell) << "getCurrentRowNum...._unitType:" << type;
    // Two cards per row for type 4 and three for any other.
    const int perRow = type == 4 ? 2 : 3;
    qCDebug(lcShell) << "getCurrentRowNum....11_unitType:" << type;
    return perRow;
}

void ZamtoSchoolGradeWidget::updateLessonWidget(kivrangetLessonInfo_t LessonInfoList)
{
    // Adding 4 to m_lessonType means only a lesson type of 0 gets two cards per row.
    const int perRow = getCurrentRowNum(m_lessonType + 4);
    widgetLesson->show();
    // The old cards go with the next event-loop turn; until then they neither show nor report.
    for (ZamtoLessonItemBase *card : qAsConst(m_lessonItems)) {
        card->hide();
        disconnect(card, nullptr, this, nullptr);
    }
    m_lessonItems.clear();
    clearLayout(gridLayoutLesson);

    ZoRouterManager *router = ZoRouterManager::instance();
    bool known = false;
    // known stays false when the saved lesson id is not a number, and then no card is remembered.
    const int continueLesson = router->getContinueLearningInfo().lesson_id.toInt(&known);
    ZamtoLessonItemBase *remembered = nullptr;
    for (int i = 0; i < LessonInfoList.size(); ++i) {
        const kivrangetLessonInfo &lesson = LessonInfoList.at(i);
        ZamtoLessonItemBase *card = ZamtoLessonItemBase::createLessonItem(this, m_lessonType);
        // A lesson with no card type gets no card, but positions come from i, so its grid cell
        // stays empty.
        if (!card)
            continue;
        card->setLessonInfo(lesson);
        m_lessonItems.append(card);
        if (known && lesson.id == continueLesson)
            remembered = card;
        qCDebug(lcShell) << "upSchoolLessonWidget:" << lesson.name << lesson.id;
        connect(card, &ZamtoLessonItemBase::signal_clickSchoolLessonItem, this,
                &ZamtoSchoolGradeWidget::slot_clickSchoolLessonItem);
        // Row and column come from the index: with three per row, lesson 4 goes to row 1, column
        // 1.
        gridLayoutLesson->addWidget(card, i / perRow, i % perRow);
    }
    // The grade page is shown before the remembered card is clicked, so a continued lesson opens
    // from it.
    ZamtoMainWindow::instance()->showWidgetPage(PAGE_GRADE);
    if (router->isContinueLearning() && remembered)
        remembered->clickLessonItem();
    // Cards are sized only once all are in the grid, from the page's current size.
    updateWidgetGeometry();
}

void ZamtoSchoolGradeWidget::updateWidgetGeometry()
{
    for (ZamtoLessonItemBase *card : qAsConst(m_lessonItems))
        card->updateItemSize(width(), height());
}

void ZamtoSchoolGradeWidget::slot_clickSchoolLessonItem(kivrangetLessonInfo _lessonInfo, LESSON_ZAMTOSCHOOL_TYPE _type,
                                                        QString filePath)
{
    Q_UNUSED(_type)
    if (_lessonInfo.type == QLatin1String(kPortfolioType)) {
        ZamtoMainWindow *window = ZamtoMainWindow::instance();
        ZoPortfolioPageHandle *page =
            UserCentrePages::factories().portfolioPage(window, [window] { window->show(); });
        page->setUnitId(QString::number(_lessonInfo.unit_id));
        page->requestPortfolio(QStringLiteral("0"));
        page->widget()->show();
        return;
    }
    // The folder is kept even for a locked lesson; handlePartList hands it to the guide.
    m_lessonFolder = filePath;
    if (_lessonInfo.lessonLock) {
        PlaySystemMedia::instance()->playSystenMidea(kLockedCue, QString());
        return;
    }
    m_lessonId = _lessonInfo.id;
    upLoadKivranPart(m_lessonId);
}

QString ZamtoSchoolGradeWidget::partCacheKey(int lessonId)
{
    return QStringLiteral("kivrangetLessonpartList_%1").arg(lessonId);
}

void ZamtoSchoolGradeWidget::upLoadKivranPart(const int lessonId)
{
    qCDebug(lcShell) << "upLoadKivranPart _Part_id:" << lessonId;
    // The grid stays disabled until handlePartList or the failure path enables it;
    // forgetPartRequest reads this state to tell that a request is pending.
    scrollArea->setEnabled(false);
    const int request = ++m_partRequest;
    const QString cached = SqlUtlity::instance()->selectCourseData(partCacheKey(lessonId));
    // m_showPartReply is true while handlePartList should open menus: a cached list opens at once
    // and then turns it false, so the server reply only refreshes the cache. A continuing lesson
    // skips the cache and waits for the server.
    m_showPartReply = true;
    if (!cached.isEmpty() && !ZoRouterManager::instance()->isContinueLearning()) {
        handlePartList(cached, lessonId, request);
        m_showPartReply = false;
    }
    // The server is asked even when the cache answered, so the cached copy stays fresh.
    EntityNetworkReplyHolder *reply = ZamtoWebHttpApi::getKivrangetLessonpartList(this, lessonId);
    m_partListReply = reply;
    connect(reply, &EntityNetworkReplyHolder::signal_onSuccess, this,
            [this, lessonId, request](QString response) { handlePartList(response, lessonId, request); });
    // Every failure, a time-out included: the grid must not stay disabled.
    connect(reply, &EntityNetworkReplyHolder::signal_onFailure, this, [this, lessonId, request](BaseEntity) {
        // A newer request or forgetPartRequest made this one stale, so it is dropped.
        if (request != m_partRequest)
            return;
        slot_onGetKivrangetPartListFailure(QString());
        // The card was clicked and no part will open: say so (the loading overlay ends with the
        // request), unless the cached list has opened them.
        if (!m_showPartReply)
            return;
        // A pupil who has left the lessons (the session ended) is not told of them.
        showLoadFailureWherePupilIs(
            isShownToPupil(this),
            QStringLiteral("part list of lesson %1 failed after the learner left the lessons").arg(lessonId));
    });
    LoadingWaits::waitFor(reply);
}

void ZamtoSchoolGradeWidget::slot_onGetKivrangetPartListFailure(QString response)
{
    Q_UNUSED(response)
    scrollArea->setEnabled(true);
}

void ZamtoSchoolGradeWidget::handlePartList(const QString &response, int lessonId, int request)
{
    HttpEntity<QVector<kivrangetPartInfo>> entity;
    // Parsed before the staleness check, so a stale reply can still refresh the cache; an empty
    // list never overwrites it.
    fromJson(response, entity);
    if (request != m_partRequest) {
        if (!entity.data.isEmpty())
            SqlUtlity::instance()->updateCourseData(partCacheKey(lessonId), response);
        return;
    }
    qCDebug(lcShell) << "slot_onGetKivrangetPartListSuccess:" << response;
    ZoRouterManager *router = ZoRouterManager::instance();
    // The guide gets the folder and the main-window rectangle before the page-hidden check.
    m_lessonGuide->setLessonFolder(m_lessonFolder);
    m_lessonGuide->setGeometry(router->getMainWidgetRect());
    scrollArea->setEnabled(true);
    if (m_showPartReply && !isShownToPupil(this)) {
        // The pupil has left the lessons: their part menu must not come up over another page.
        if (!entity.data.isEmpty())
            SqlUtlity::instance()->updateCourseData(partCacheKey(lessonId), response);
        return;
    }
    if (entity.data.isEmpty()) {
        // Nothing was opened for the card the learner clicked: say why.
        if (m_showPartReply)
            ZoRouterManager::showMissingContentToast();
        return;
    }
    SqlUtlity::instance()->updateCourseData(partCacheKey(lessonId), response);
    // A cached list already opened the lesson (a mastery test included): the reply only
    // refreshes the cache.
    if (!m_showPartReply)
        return;
    if (router->getLessonType() == QLatin1String(kTestType)) {
        m_lessonGuide->loadMTPartList(entity.data);
        return;
    }
    m_partGroups.clear();
    m_partList.clear();
    // The first part alone decides whether to group. Parts are grouped by tag_name with keys in
    // first-seen order: tags A, B, A give keys A and B, with two parts under A.
    if (!entity.data.first().tag_name.isEmpty()) {
        QList<QString> keys;
        for (const kivrangetPartInfo &part : qAsConst(entity.data)) {
            if (!m_partGroups.contains(part.tag_name))
                keys.append(part.tag_name);
            m_partGroups[part.tag_name].append(part);
        }
        m_vokMenuItem->setGeometry(router->getMainWidgetRect());
        m_vokMenuItem->loadData(m_partGroups, keys);
        return;
    }
    // m_partList keeps the flat list; slot_currentCourseFinish reopens the menu from it when
    // m_partGroups is empty.
    for (const kivrangetPartInfo &part : qAsConst(entity.data))
        m_partList.append(part);
    m_lessonGuide->loadData(entity.data);
}

void ZamtoSchoolGradeWidget::slot_currentCourseFinish(bool _flag)
{
    ZoRouterManager *router = ZoRouterManager::instance();
    // During a placement test, finishing a course changes nothing here.
    if (router->isPlacementTest())
        return;
    qCDebug(lcShell) << "ZamToLessonGuideWidget slot_courseFinish _flag:" << _flag;
    ZamtoMainWindow *window = ZamtoMainWindow::instance();
    // On true the page returns with the same part menu reopened, taken from the grouped menu when
    // parts were grouped; test lessons only return to the page.
    if (_flag) {
        show();
        window->showWidgetPage(PAGE_GRADE);
        if (router->getLessonType() == QLatin1String(kTestType))
            return;
        const QList<kivrangetPartInfo> parts = m_partGroups.isEmpty() ? m_partList : m_vokMenuItem->getPartList();
        m_lessonMenuWidget->showPartMenu(parts, router->getMainWidgetRect());
        return;
    }
    // On false the page comes back only when the router's refresh flag is set, and the flag is
    // cleared once used; otherwise it hides. Either way the guide and grouped menu close and
    // signal_mainHide is emitted.
    if (router->getRefreshFlag()) {
        router->setRefreshFlag(false);
        show();
        raise();
        window->showWidgetPage(PAGE_GRADE);
    } else {
        hide();
    }
    m_lessonGuide->hide();
    m_vokMenuItem->hide();
    emit signal_mainHide();
    window->showWidgetPage(PAGE_GRADE);
}

void ZamtoSchoolGradeWidget::on_pushButton_clicked()
{
    // A part list still on its way belongs to the unit being left: it must not open a lesson
    // over the page the learner went back to.
    forgetPartRequest();
    emit signal_clickeBack();
}

void ZamtoSchoolGradeWidget::forgetPartRequest()
{
    // Acts only while a part request may be pending, with the main window loading or the grid
    // disabled. Bumping m_partRequest turns the reply in flight stale, the grid is enabled again
    // and the loading wait for that reply stops.
    if (ZamtoMainWindow::instance()->isLoading() || !scrollArea->isEnabled()) {
        ++m_partRequest;
        slot_onGetKivrangetPartListFailure(QString());
        LoadingWaits::stopWaitingFor(m_partListReply);
    }
}

void ZamtoSchoolGradeWidget::hidePartMenus()
{
    m_vokMenuItem->hide();
    m_lessonMenuWidget->hide();
    // subMenu may return null, hence each check.
    if (ZamtoSelectLessonSubMenuWidget *menu = m_lessonMenuWidget->subMenu())
        menu->hide();
    m_lessonGuide->hide();
    if (ZamtoSelectLessonSubMenuWidget *menu = m_lessonGuide->subMenu())
        menu->hide();
}

void ZamtoSchoolGradeWidget::slot_closeWidget()
{
    const int answer = MesgBoxWidhget::showMessageBox(this, QStringLiteral("提示"), QStringLiteral("您确定要退出吗?"),
                                                      QStringLiteral("确定"), QStringLiteral("取消"), true, 0);
    // Exits the whole application only when the dialog returns MESSAGEBOX_OK.
    if (answer == MESSAGEBOX_OK)
        QCoreApplication::exit(0);
}

void ZamtoSchoolGradeWidget::slot_maxWidget()
{
    ZamtoMainWindow *window = ZamtoMainWindow::instance();
    // Toggles the main window, not this page, between maximised and normal.
    if (window->isMaximized())
        window->showNormal();
    else
        window->showMaximized();
}

void ZamtoSchoolGradeWidget::slot_minWidget() {}

void ZamtoSchoolGradeWidget::slot_timeout() {}

void ZamtoSchoolGradeWidget::resizeEvent(QResizeEvent *event)
{
    // The base handler runs before the cards are given the new size.
    BaseWidget::resizeEvent(event);
    updateWidgetGeometry();
    const float f = getScaleFactor();
    auto scaled = [f](int v) { return static_cast<int>(static_cast<float>(v) * f); };
    // Back button and switch scale from their 70 by 38 and 160 by 38 design sizes.
    pushButton->setFixedSize(scaled(70), scaled(38));
    chooseCouseTypeWidget->setMinimumSize(scaled(160), scaled(38));
    setWidgetFont(pushButton, 13);
    // The text's room beside the arrow grows with the button.
    if (m_backArrowWidth > 0)
        styleBackButton();
    setWidgetFont(label_name, 13);
    setWidgetFont(labelTitleText, 13);
    // fitTitle follows the font change, since it measures label_name's text in that font.
    fitTitle();
    qCDebug(lcShell) << "widgetChoose....widgetChoose:" << ZamtoMainWindow::instance()->isMaximized();
}
