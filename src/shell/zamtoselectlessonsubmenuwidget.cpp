/*
 * Shows a lesson's parts as a scrolling column of labels, one per part, and opens the part that is
 * clicked. loadData starts a lesson: it resets the router's part index and count, highlights the
 * first part, remembers the part to continue from, and lets listeners of signal_clickPartItem
 * handle each click. loadCurrentPartList highlights the router's current part and handles clicks
 * itself in slot_clickPartItem. Whether a label is highlighted is stored as a dynamic property;
 * sizeLabel and revealHighlighted read it back. The back button returns to the grade page.
 */
#include "zamtoselectlessonsubmenuwidget.h"

#include "clickedlabel.h"
#include "promptmessagewidget.h"
#include "shelllog.h"
#include "zamtomainwindow.h"
#include "zoroutermanager.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

namespace {
// Dynamic property name that marks the highlighted label; set in addLabel and read through
// isHighlighted.
const char kHighlighted[] = "partHighlighted";
}

struct ZamtoSelectLessonSubMenuWidget::Form
{
    QWidget *widget = nullptr;
    QPushButton *pushButton = nullptr;
    QScrollArea *scrollArea = nullptr;
    QWidget *widgetPartList = nullptr;
    QVBoxLayout *verticalLayout = nullptr;

    void setupUi(QWidget *menu)
    {
        menu->setObjectName(QStringLiteral("ZamtoSelectLessonSubMenuWidget"));
        menu->resize(813, 557);
        menu->setAttribute(Qt::WA_StyledBackground, true);
        menu->setStyleSheet(
            QStringLiteral("QWidget#ZamtoSelectLessonSubMenuWidget{border-image: url(:/images/middle_bg.png);}"));
        auto *page = new QVBoxLayout(menu);
        page->setContentsMargins(0, 0, 0, 0);
        page->setSpacing(0);

        widget = new QWidget(menu);
        widget->setObjectName(QStringLiteral("widget"));
        auto *top = new QHBoxLayout(widget);
        top->setContentsMargins(10, 0, 0, 0);
        top->setSpacing(0);
        pushButton = new QPushButton(widget);
        pushButton->setObjectName(QStringLiteral("pushButton"));
        pushButton->setMinimumSize(70, 69);
        pushButton->setMaximumWidth(80);
        QFont font = pushButton->font();
        font.setPointSize(13);
        pushButton->setFont(font);
        pushButton->setStyleSheet(
            QStringLiteral("color: #7F4E4A;\nborder-image: url(:/images/game/middle_back_bg.png);\n"));
        top->addWidget(pushButton);
        top->addStretch(1);
        page->addWidget(widget, 1);
        page->addStretch(2);

        auto *row = new QHBoxLayout;
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(0);
        row->addStretch(1);
        // A lesson with many parts scrolls instead of running off the window.
        scrollArea = new QScrollArea(menu);
        scrollArea->setObjectName(QStringLiteral("scrollArea"));
        scrollArea->setFrameShape(QFrame::NoFrame);
        scrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        scrollArea->setWidgetResizable(true);
        scrollArea->setStyleSheet(QStringLiteral("QScrollArea{background: transparent;}"));
        scrollArea->viewport()->setAutoFillBackground(false);
        widgetPartList = new QWidget;
        widgetPartList->setObjectName(QStringLiteral("widgetPartList"));
        widgetPartList->setStyleSheet(QStringLiteral("QWidget#widgetPartList{background: transparent;}"));
        verticalLayout = new QVBoxLayout(widgetPartList);
        verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
        verticalLayout->setContentsMargins(0, 0, 0, 0);
        verticalLayout->setSpacing(30);
        scrollArea->setWidget(widgetPartList);
        row->addWidget(scrollArea, 3);
        row->addStretch(1);
        page->addLayout(row, 5);
        page->addStretch(3);
    }

    void retranslateUi(QWidget *menu) { menu->setWindowTitle(QStringLiteral("英语教学测试版")); }
};

ZamtoSelectLessonSubMenuWidget::ZamtoSelectLessonSubMenuWidget(QWidget *parent) : BaseWidget(parent), ui(new Form)
{
    ui->setupUi(this);
    ui->retranslateUi(this);
    setWindowFlags(Qt::FramelessWindowHint | Qt::WindowMinimizeButtonHint);
    // The submenu is shown as a modal window.
    setAttribute(Qt::WA_ShowModal);
    // Links on_pushButton_clicked to the button named "pushButton" that setupUi created.
    QMetaObject::connectSlotsByName(this);
}

ZamtoSelectLessonSubMenuWidget::~ZamtoSelectLessonSubMenuWidget()
{
    delete ui;
}

bool ZamtoSelectLessonSubMenuWidget::isHighlighted(const ClickedLabel *label)
{
    // A null label, or one that never got the property, counts as not highlighted.
    return label && label->property(kHighlighted).toBool();
}

void ZamtoSelectLessonSubMenuWidget::setShowFlag(bool flag)
{
    m_showFlag = flag;
    qCDebug(lcShell) << "setShowFlag m_showFlag:" << flag;
}

void ZamtoSelectLessonSubMenuWidget::clearLabels()
{
    // Each label is hidden and disconnected from this menu first, so a label waiting to be deleted
    // can no longer appear or send a click here.
    for (ClickedLabel *label : qAsConst(m_partLabels)) {
        label->hide();
        disconnect(label, nullptr, this, nullptr);
    }
    m_partLabels.clear();
    clearLayout(ui->verticalLayout);
}

void ZamtoSelectLessonSubMenuWidget::sizeLabel(ClickedLabel *label)
{
    // Equal minimum and maximum heights fix each label at 58 pixels at the window's scale.
    const int height = getScaleValue(58);
    label->setMinimumHeight(height);
    label->setMaximumHeight(height);
    setWidgetFont(label, 18);
    // The style sheet's font and corners are in pixels of the window's scale, so they are written
    // again whenever the window changes its size.
    const float f = getScaleFactor();
    // For example, a scale factor of 1.5 gives a 15-pixel radius and a 27-pixel font.
    const QString radius = QString::number(f * 10, 'g');
    const QString size = QString::number(f * 18, 'g');
    // The highlighted part is orange with white text and has no hover colour; every other part is
    // white and turns grey under the mouse.
    if (isHighlighted(label))
        label->setStyleSheet(
            QStringLiteral("QLabel{background:#fead00;color:#ffffff;border-radius:%1px;font-size:%2px;}").arg(radius, size));
    else
        label->setStyleSheet(
            QStringLiteral("QLabel{background:#ffffff;color:#000000;border-radius:%1px;font-size:%2px;}"
                           "QLabel:hover{background:rgba(225, 225, 225, 229);}")
                .arg(radius, size));
}

ClickedLabel *ZamtoSelectLessonSubMenuWidget::addLabel(const kivrangetPartInfo &part, int count, int index,
                                                       bool highlighted)
{
    auto *label = new ClickedLabel(part.name, this);
    // The object name carries the part's position, e.g. "partLabel2" for the third part.
    label->setObjectName(QStringLiteral("partLabel%1").arg(index));
    label->setAlignment(Qt::AlignCenter);
    // Stores the id, part count and position that are read back when the label is clicked.
    label->setPartInfo(part.id, count, index);
    label->setProperty(kHighlighted, highlighted);
    sizeLabel(label);
    m_partLabels.append(label);
    ui->verticalLayout->addWidget(label);
    return label;
}

void ZamtoSelectLessonSubMenuWidget::loadData(const QVector<kivrangetPartInfo> parts)
{
    qCDebug(lcShell) << "ZamtoSelectLessonSubMenuWidget :" << parts.size();
    // An empty list keeps the old labels and leaves the router's counters unchanged.
    if (parts.isEmpty())
        return;
    ZamtoMainWindow::instance()->showWidgetPage(PAGE_COURSE);
    ZoRouterManager *router = ZoRouterManager::instance();
    // A new lesson starts at its first part, and the router learns how many parts it has.
    router->setCurrentPartIndex(0);
    router->setPartCount(parts.size());
    // Cleared before the refill, so it stays null when the remembered part is not in this lesson.
    m_continueLabel = nullptr;
    clearLabels();
    // A part_id that is not a number converts to 0.
    const int continuePart = router->getContinueLearningInfo().part_id.toInt();
    for (int i = 0; i < parts.size(); ++i) {
        // The first part is always highlighted when a lesson opens.
        ClickedLabel *label = addLabel(parts.at(i), parts.size(), i, i == 0);
        if (parts.at(i).id == continuePart)
            m_continueLabel = label;
        // Hidden first: the guide that hears the click has the last word on the menu.
        connect(label, &ClickedLabel::Clicked, this, &QWidget::hide);
        connect(label, &ClickedLabel::Clicked, this, &ZamtoSelectLessonSubMenuWidget::signal_clickPartItem);
    }
    fitPartList();
}

void ZamtoSelectLessonSubMenuWidget::openContinuePart()
{
    ZoRouterManager *router = ZoRouterManager::instance();
    // Does nothing unless the router is in continue mode.
    if (!router->isContinueLearning())
        return;
    // Used once; a remembered part the lesson no longer has ends the continuation too, or every
    // later visit of the unit would open its lesson by itself again.
    router->setContinueLearning(false);
    // Emits the same signal a click on that label would, so listeners treat it as a click; the
    // menu itself is not hidden here.
    if (m_continueLabel)
        emit signal_clickPartItem(m_continueLabel);
}

void ZamtoSelectLessonSubMenuWidget::loadCurrentPartList(QList<kivrangetPartInfo> parts)
{
    if (parts.isEmpty())
        return;
    ZamtoMainWindow::instance()->showWidgetPage(PAGE_COURSE);
    clearLabels();
    // The router's current index picks the highlight; e.g. index 2 highlights the third label, and
    // an index out of range highlights none.
    const int current = ZoRouterManager::instance()->getCurrentPartIndex();
    for (int i = 0; i < parts.size(); ++i) {
        ClickedLabel *label = addLabel(parts.at(i), parts.size(), i, i == current);
        connect(label, &ClickedLabel::Clicked, this, &ZamtoSelectLessonSubMenuWidget::slot_clickPartItem);
    }
    fitPartList();
    // A hidden menu scrolls later, from showEvent.
    if (isVisible())
        revealHighlighted();
}

void ZamtoSelectLessonSubMenuWidget::slot_clickPartItem(ClickedLabel *_partItem)
{
    if (!_partItem)
        return;
    ZoRouterManager *router = ZoRouterManager::instance();
    // The path is only logged; the readability check below is what decides.
    const QString path = router->partFilePath(_partItem->getPartId());
    qCDebug(lcShell) << "ZamtoSelectLessonSubMenuWidget slot_clickPartItem _jsonFile：" << path;
    // A part whose file is gone or broken opens nothing: the menu stays, and the learner is told.
    if (!router->confirmPartReadable(_partItem->getPartId()))
        return;
    // Order: clear the refresh flag, announce the course is not finished, have the router load the
    // part, then hide the menu.
    router->setRefreshFlag(false);
    emit signal_currentCourseFinish(false);
    router->analysisPartJson(_partItem->getPartId(), _partItem->getPartCount(), _partItem->getPartIndex(),
                             _partItem->text());
    hide();
}

void ZamtoSelectLessonSubMenuWidget::on_pushButton_clicked()
{
    // The back button always switches to the grade page and hides the menu, whatever the flag
    // says.
    ZamtoMainWindow::instance()->showWidgetPage(PAGE_GRADE);
    hide();
    if (!m_showFlag)
        return;
    ZoRouterManager::instance()->setRefreshFlag(true);
    // The flag is used once; only another setShowFlag(true) lets a later back press emit again.
    m_showFlag = false;
    emit signal_currentCourseFinish(false);
}

void ZamtoSelectLessonSubMenuWidget::fitPartList()
{
    // The column asks for its labels' minimum height, but never more than the menu's height below
    // the top bar (never below 0); e.g. 500 wanted in a 400-pixel menu with a 70-pixel bar gives
    // 330.
    const int wanted = ui->verticalLayout->minimumSize().height();
    const int room = qMax(0, height() - ui->widget->height());
    ui->scrollArea->setMinimumHeight(qMin(wanted, room));
}

void ZamtoSelectLessonSubMenuWidget::revealHighlighted()
{
    // The labels and the column take their sizes on a later turn of the event loop; the labels
    // of that turn decide (a newer filling replaces them, a hidden menu needs nothing).
    QTimer::singleShot(0, this, [this] {
        if (!isVisible())
            return;
        for (ClickedLabel *label : qAsConst(m_partLabels)) {
            if (isHighlighted(label)) {
                // Zero margins put the label flush with the viewport's edge; only the first
                // highlighted label is scrolled to.
                ui->scrollArea->ensureWidgetVisible(label, 0, 0);
                return;
            }
        }
    });
}

void ZamtoSelectLessonSubMenuWidget::showEvent(QShowEvent *event)
{
    // Runs on every show, so a reopened menu scrolls to whichever part is highlighted at that
    // time.
    BaseWidget::showEvent(event);
    revealHighlighted();
}

void ZamtoSelectLessonSubMenuWidget::resizeEvent(QResizeEvent *event)
{
    BaseWidget::resizeEvent(event);
    // Equal minimum and maximum keep the back button square at the window's scale.
    const int side = getScaleValue(70);
    ui->pushButton->setMinimumSize(side, side);
    ui->pushButton->setMaximumSize(side, side);
    // Labels are restyled because their font size and corner radius are in scaled pixels.
    for (ClickedLabel *label : qAsConst(m_partLabels))
        sizeLabel(label);
    fitPartList();
}
