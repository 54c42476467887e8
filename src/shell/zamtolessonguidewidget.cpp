/*
 * Takes a lesson's part list and either hands it to the part menu or runs it as a mastery test,
 * one part after another, through the router. The constructor builds a dimmed, frameless,
 * translucent window. It puts the part menu on the main window and hooks the router's
 * course-finish and mastery-test part-finish signals. loadData passes an ordinary lesson's parts
 * to the menu and hides itself; a clicked part is checked with the router before analysisPartJson
 * opens it. loadMTPartList stores the run and opens its first readable part. Each later part end
 * reaches nextMTPart, which moves m_kivrangetPartIndex forward until a part opens or the run is
 * over.
 */
#include "zamtolessonguidewidget.h"

#include "clickedlabel.h"
#include "shelllog.h"
#include "zamtomainwindow.h"
#include "zamtoselectlessonsubmenuwidget.h"
#include "zoroutermanager.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

// Hand-built layout: a white panel centred by spacers, holding the cover picture on the left and
// the part-list column on the right.
struct ZamToLessonGuideWidget::Form
{
    QWidget *widget = nullptr;
    QLabel *lessonCover = nullptr;
    QVBoxLayout *verticalLayoutPartList = nullptr;

    void setupUi(QWidget *guide)
    {
        guide->setObjectName(QStringLiteral("ZamToLessonGuideWidget"));
        guide->resize(960, 600);
        guide->setMinimumSize(960, 600);
        guide->setWindowOpacity(1);
        guide->setAutoFillBackground(false);
        guide->setStyleSheet(QStringLiteral("QWidget#ZamToLessonGuideWidget{background: transparent;}"));
        auto *outer = new QVBoxLayout(guide);
        outer->setContentsMargins(0, 0, 0, 0);
        outer->setSpacing(0);
        // Expanding spacers above and below share the spare height, so the panel row stays
        // vertically centred.
        outer->addItem(new QSpacerItem(20, 136, QSizePolicy::Minimum, QSizePolicy::Expanding));
        auto *row = new QHBoxLayout;
        row->setContentsMargins(0, 0, 0, 0);
        row->addStretch(1);
        widget = new QWidget(guide);
        widget->setObjectName(QStringLiteral("widget"));
        widget->setAttribute(Qt::WA_StyledBackground, true);
        widget->setStyleSheet(QStringLiteral("QWidget#widget{background-color: #ffffff;}"));
        auto *panel = new QHBoxLayout(widget);
        panel->setContentsMargins(0, 0, 0, 0);
        lessonCover = new QLabel(widget);
        lessonCover->setObjectName(QStringLiteral("lessonCover"));
        lessonCover->setStyleSheet(QStringLiteral("QLabel#lessonCover{border-image: url(:/images/middle_bg.png);}"));
        panel->addWidget(lessonCover, 3);
        verticalLayoutPartList = new QVBoxLayout;
        verticalLayoutPartList->setSpacing(20);
        verticalLayoutPartList->setContentsMargins(30, 20, 20, 20);
        panel->addLayout(verticalLayoutPartList, 5);
        // Stretch factors 1:7:1 give the white panel about 7/9 of the width, and inside it the
        // cover takes 3 of 8 parts.
        row->addWidget(widget, 7);
        row->addStretch(1);
        outer->addLayout(row, 1);
        outer->addItem(new QSpacerItem(20, 136, QSizePolicy::Minimum, QSizePolicy::Expanding));
    }
};

ZamToLessonGuideWidget::ZamToLessonGuideWidget(QWidget *parent) : BaseWidget(parent), ui(new Form)
{
    ui->setupUi(this);
    setWindowFlags(Qt::FramelessWindowHint | Qt::WindowMinimizeButtonHint);
    // With a translucent background and no frame, what shows is only the dim fill drawn in
    // paintEvent.
    setAttribute(Qt::WA_TranslucentBackground);

    ZoRouterManager *router = ZoRouterManager::instance();
    connect(router, &ZoRouterManager::signal_currentCourseFinish, this, &ZamToLessonGuideWidget::slot_courseFinish);
    connect(router, &ZoRouterManager::signal_MTCourseFinish, this, &ZamToLessonGuideWidget::slot_courseMTPartFinish);

    ZamtoMainWindow *window = ZamtoMainWindow::instance();
    // The menu belongs to the main window, not to this widget, so it stays visible after loadData
    // or a part click hides the guide.
    m_selectLessonSubMenuWidget = new ZamtoSelectLessonSubMenuWidget(window);
    m_selectLessonSubMenuWidget->hide();
    connect(m_selectLessonSubMenuWidget, &ZamtoSelectLessonSubMenuWidget::signal_clickPartItem, this,
            &ZamToLessonGuideWidget::slot_clickPartItem);
    // The menu is the connection's context, so the connection ends when the menu is destroyed.
    connect(window, &ZamtoMainWindow::signalUISizeChange, m_selectLessonSubMenuWidget,
            [this, window] { m_selectLessonSubMenuWidget->resize(window->size()); });
}

ZamToLessonGuideWidget::~ZamToLessonGuideWidget()
{
    // The main window owns the menu; the QPointer is null if it is already gone, and deleteLater
    // avoids deleting it mid-event.
    if (m_selectLessonSubMenuWidget)
        m_selectLessonSubMenuWidget->deleteLater();
    delete ui;
}

void ZamToLessonGuideWidget::setLessonFolder(QString folder)
{
    m_lessonFolder = folder;
    ZoRouterManager::instance()->setCourseResourceFilePath(folder);
}

QString ZamToLessonGuideWidget::partFilePath(int partId) const
{
    return ZoRouterManager::instance()->partFilePath(partId);
}

void ZamToLessonGuideWidget::loadData(const QVector<kivrangetPartInfo> parts)
{
    qCDebug(lcShell) << "ZamToLessonGuideWidget:" << parts.size();
    // An empty list leaves the menu untouched and the guide as it was.
    if (parts.isEmpty())
        return;
    m_selectLessonSubMenuWidget->loadData(parts);
    m_selectLessonSubMenuWidget->move(0, 0);
    // It starts at the guide's size; after that, each signalUISizeChange resizes it to the main
    // window.
    m_selectLessonSubMenuWidget->resize(size());
    m_selectLessonSubMenuWidget->show();
    m_selectLessonSubMenuWidget->raise();
    m_selectLessonSubMenuWidget->openContinuePart();
    hide();
}

void ZamToLessonGuideWidget::slot_clickPartItem(ClickedLabel *_partItem)
{
    if (!_partItem)
        return;
    const QString path = partFilePath(_partItem->getPartId());
    qCDebug(lcShell) << "slot_clickPartItem _jsonFile：" << path;
    // The readability check comes before hiding, so an unreadable part leaves the menu to be shown
    // again below.
    const bool present = ZoRouterManager::instance()->confirmPartReadable(_partItem->getPartId());
    if (present)
        ZoRouterManager::instance()->analysisPartJson(_partItem->getPartId(), _partItem->getPartCount(),
                                                      _partItem->getPartIndex(), _partItem->text());
    m_selectLessonSubMenuWidget->hide();
    qCDebug(lcShell) << "m_selectLessonSubMenuWidget slot_clickPartItem _jsonFile：" << path;
    if (isVisible())
        hide();
    if (!present) {
        // The menu stood over the course page with nothing to play: without it the learner would
        // face an empty page. The menu stays; the router has said why nothing opened.
        m_selectLessonSubMenuWidget->show();
        m_selectLessonSubMenuWidget->raise();
    }
}

bool ZamToLessonGuideWidget::loadMTPartList(QVector<kivrangetPartInfo> parts)
{
    if (parts.isEmpty()) {
        // Nothing to take: no mastery-test page is opened for it.
        qCWarning(lcShell) << "ZamToLessonGuideWidget loadMTPartList: no parts";
        ZoRouterManager::showMissingContentToast();
        return false;
    }
    m_partList = parts;
    // The test begins with the first part that can be shown; with none, no mastery-test page is
    // opened for it either.
    ZoRouterManager *router = ZoRouterManager::instance();
    // The loop leaves the index on the first readable part, or equal to the list size when there
    // is none.
    for (m_kivrangetPartIndex = 0; m_kivrangetPartIndex < m_partList.size(); ++m_kivrangetPartIndex) {
        if (router->confirmPartReadable(m_partList.at(m_kivrangetPartIndex).id))
            break;
        qCWarning(lcShell) << "mastery-test part" << m_partList.at(m_kivrangetPartIndex).id << "is passed over";
    }
    // No readable part means the mastery-test page is never joined.
    if (m_kivrangetPartIndex >= m_partList.size())
        return false;
    // The page is joined only after a readable part is known; openMTPartFrom then opens from that
    // same index.
    router->joinMThomePage();
    return openMTPartFrom(m_kivrangetPartIndex);
}

bool ZamToLessonGuideWidget::loadMTData(kivrangetPartInfo part)
{
    qCDebug(lcShell) << "slot_clickPartItem _jsonFile：" << partFilePath(part.id);
    if (!ZoRouterManager::instance()->confirmPartReadable(part.id))
        return false;
    // The owner hears false just before the part is analysed.
    emit signal_currentCourseFinish(false);
    // Count and index are both 1, so each mastery-test part opens as a one-part lesson.
    ZoRouterManager::instance()->analysisPartJson(part.id, 1, 1, part.name);
    return true;
}

bool ZamToLessonGuideWidget::openMTPartFrom(int index)
{
    // Example: with 4 parts, nextMTPart after part 1 starts here at 2. If part 2 fails and part 3
    // opens, the index stays at 3. If neither opens, the index ends at 4 and the result is false.
    for (m_kivrangetPartIndex = index; m_kivrangetPartIndex < m_partList.size(); ++m_kivrangetPartIndex) {
        if (loadMTData(m_partList.at(m_kivrangetPartIndex)))
            return true;
        // The router has told the learner that this part cannot be shown; the test goes on without it.
        qCWarning(lcShell) << "mastery-test part" << m_partList.at(m_kivrangetPartIndex).id << "is passed over";
    }
    return false;
}

void ZamToLessonGuideWidget::nextMTPart()
{
    qCDebug(lcShell) << "ZamToLessonGuideWidget slot_courseMTPartFinish m_kivrangetPartIndex:"
                     << m_kivrangetPartIndex + 1;
    // After the last part that could be shown the test ends as after its last part: the score,
    // the summary row and the upload.
    if (!openMTPartFrom(m_kivrangetPartIndex + 1))
        ZoRouterManager::instance()->hideMainWidget();
}

void ZamToLessonGuideWidget::slot_courseFinish()
{
    qCDebug(lcShell) << "ZamToLessonGuideWidget slot_courseFinish...";
    emit signal_currentCourseFinish(true);
}

void ZamToLessonGuideWidget::slot_courseMTPartFinish()
{
    // A placement test takes its parts itself; the lesson grid's guide hears its part ends too.
    if (m_isPlacementTest || ZoRouterManager::instance()->isPlacementTest())
        return;
    nextMTPart();
}

void ZamToLessonGuideWidget::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event)
    QPainter painter(this);
    // Black at alpha 80 of 255 dims what lies beneath by about a third.
    painter.fillRect(rect(), QColor(0, 0, 0, 80));
}

void ZamToLessonGuideWidget::mouseReleaseEvent(QMouseEvent *event)
{
    // Releasing the mouse anywhere on the dim area hides the guide.
    hide();
    BaseWidget::mouseReleaseEvent(event);
}
