/*
 * Builds the main window as a single shared instance: a scroll area framing a stacked widget of
 * pages keyed by page id, plus a translucent loading overlay with an animated label. addWidget
 * registers pages and showWidgetPage brings one forward. showLoading covers the window and starts
 * a 30-second timer. hideLoading takes the overlay down, and so does the timeout, which also shows
 * a load failure prompt.
 */
#include "zamtomainwindow.h"

#include "promptmessagewidget.h"
#include "toolkitlog.h"

#include <QAtomicPointer>
#include <QLabel>
#include <QMovie>
#include <QMutex>
#include <QRecursiveMutex>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {
// The pointer is published with release and acquire ordering, so a thread that sees it also sees
// the finished object; the mutex serialises the first construction.
QAtomicPointer<ZamtoMainWindow> g_instance;
QRecursiveMutex g_instanceLock;

const char *const kScrollBarStyle =
    "QScrollBar:vertical{width:8px;background:transparent;padding-top:9px;padding-bottom:9px;}"
    "QScrollBar::handle:vertical{width:8px;background:rgba(0,0,0,25%);border-radius:4px;"
    "min-height:20px;}"
    "QScrollBar::handle:vertical:hover{width:8px;background:rgba(0,0,0,50%);border-radius:4px;"
    "min-height:20px;}"
    "QScrollBar::add-line:vertical{height:9px;width:8px;subcontrol-position:bottom;"
    "border-image:none;}"
    "QScrollBar::sub-line:vertical{height:9px;width:8px;subcontrol-position:top;"
    "border-image:none;}"
    "QScrollBar::add-page:vertical,QScrollBar::sub-page:vertical{background:transparent;}";
}

namespace {
// The pages' frame: a page takes the window's height and scrolls only when its minimum height
// does not fit. QScrollArea otherwise asks a content with word-wrapped labels for its height at
// the viewport's width, which is the sum of preferred heights, so a page that fits would scroll
// and its bottom bar fall below the window.
class PageFrameContents : public QWidget
{
public:
    using QWidget::QWidget;
    // Returning -1 declares no height-for-width dependency, so the scroll area sizes the contents
    // from their ordinary hints.
    int heightForWidth(int) const override { return -1; }
};
} // namespace

ZamtoMainWindow *ZamtoMainWindow::instance()
{
    ZamtoMainWindow *window = g_instance.loadAcquire();
    if (!window) {
        QMutexLocker locker(&g_instanceLock);
        // Checked again under the lock because another thread may have built the window between
        // the first load and taking the lock.
        window = g_instance.loadAcquire();
        if (!window) {
            window = new ZamtoMainWindow();
            g_instance.storeRelease(window);
        }
    }
    return window;
}

ZamtoMainWindow::ZamtoMainWindow(QWidget *parent)
    : BaseMainWidget(parent)
{
    setupUi();

    m_stackedWidget = new QStackedWidget(m_ui.widgetContent);
    m_ui.verticalLayout_stack->addWidget(m_stackedWidget);

    // The overlay is a direct child of the window, outside the scroll area, so it covers the
    // window rather than scrolling with a page. WA_StyledBackground lets the style sheet paint a
    // plain QWidget's background.
    m_loadingBack = new QWidget(this);
    m_loadingBack->setObjectName(QStringLiteral("loadingBackWidget"));
    m_loadingBack->setAttribute(Qt::WA_StyledBackground, true);
    m_loadingBack->setStyleSheet(
        QStringLiteral("QWidget#loadingBackWidget{background: rgba(60,60,60,60)}"));
    m_loadingBack->hide();
    m_loadingLabel = new QLabel(m_loadingBack);

    // Parented to the label, so the movie is deleted together with the overlay.
    m_loadingMovie = new QMovie(m_loadingLabel);
    connect(m_loadingMovie, &QMovie::frameChanged, this, &ZamtoMainWindow::frameChanged);
    // Restarting on finished keeps the animation looping even when the file's own loop count would
    // end it.
    connect(m_loadingMovie, &QMovie::finished, m_loadingMovie, &QMovie::start);
    m_loadingMovie->setFileName(QStringLiteral(":/images/loading.gif"));

    // If the overlay stays up for 30 seconds, slot_loadingTimeout treats the load as failed.
    m_loadingTimer.setInterval(30000);
    connect(&m_loadingTimer, &QTimer::timeout, this, &ZamtoMainWindow::slot_loadingTimeout);
}

void ZamtoMainWindow::setupUi()
{
    resize(960, 600);
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("ZamtoMainWindow"));
    setWindowTitle(QStringLiteral("Form"));

    m_ui.verticalLayout = new QVBoxLayout(this);
    m_ui.verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    m_ui.verticalLayout->setSpacing(0);
    m_ui.verticalLayout->setContentsMargins(0, 0, 0, 0);

    m_ui.scrollArea = new QScrollArea(this);
    m_ui.scrollArea->setObjectName(QStringLiteral("scrollArea"));
    m_ui.scrollArea->setFrameShape(QFrame::NoFrame);
    m_ui.scrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // With a resizable widget the scroll area sizes the contents to the viewport, which is where
    // PageFrameContents' height-for-width answer takes effect.
    m_ui.scrollArea->setWidgetResizable(true);
    m_ui.scrollArea->setStyleSheet(QString::fromLatin1(kScrollBarStyle));

    m_ui.scrollAreaWidgetContents = new PageFrameContents();
    m_ui.scrollAreaWidgetContents->setObjectName(QStringLiteral("scrollAreaWidgetContents"));
    m_ui.scrollAreaWidgetContents->setGeometry(0, 0, 960, 600);
    m_ui.verticalLayout_3 = new QVBoxLayout(m_ui.scrollAreaWidgetContents);
    m_ui.verticalLayout_3->setObjectName(QStringLiteral("verticalLayout_3"));
    m_ui.verticalLayout_3->setSpacing(0);
    m_ui.verticalLayout_3->setContentsMargins(0, 0, 0, 0);

    m_ui.ZamtoMainWindowBack = new QWidget(m_ui.scrollAreaWidgetContents);
    m_ui.ZamtoMainWindowBack->setObjectName(QStringLiteral("ZamtoMainWindowBack"));
    m_ui.verticalLayout_2 = new QVBoxLayout(m_ui.ZamtoMainWindowBack);
    m_ui.verticalLayout_2->setObjectName(QStringLiteral("verticalLayout_2"));
    m_ui.verticalLayout_2->setContentsMargins(0, 0, 0, 0);

    m_ui.widgetContent = new QWidget(m_ui.ZamtoMainWindowBack);
    m_ui.widgetContent->setObjectName(QStringLiteral("widgetContent"));
    m_ui.verticalLayout_stack = new QVBoxLayout(m_ui.widgetContent);
    m_ui.verticalLayout_stack->setObjectName(QStringLiteral("verticalLayout_stack"));
    m_ui.verticalLayout_stack->setSpacing(0);
    m_ui.verticalLayout_stack->setContentsMargins(0, 0, 0, 0);

    m_ui.verticalLayout_2->addWidget(m_ui.widgetContent);
    m_ui.verticalLayout_3->addWidget(m_ui.ZamtoMainWindowBack);
    m_ui.scrollArea->setWidget(m_ui.scrollAreaWidgetContents);
    m_ui.verticalLayout->addWidget(m_ui.scrollArea);
}

void ZamtoMainWindow::addWidget(const STACK_WIDGET_PAGE page, QWidget *widget)
{
    qCDebug(lcToolkit) << "addWidget _page:" << static_cast<int>(page);
    // insert replaces an earlier widget under the same page in the map, but the earlier one stays
    // in the stack. A null widget is recorded in the map only, and showWidgetPage then ignores
    // that page.
    m_pages.insert(page, widget);
    if (widget)
        m_stackedWidget->addWidget(widget);
}

void ZamtoMainWindow::showWidgetPage(const STACK_WIDGET_PAGE page)
{
    QWidget *widget = m_pages.value(page);
    // A page removed from the stack keeps its map entry; it must not be put back silently.
    if (widget && m_stackedWidget->indexOf(widget) >= 0)
        m_stackedWidget->setCurrentWidget(widget);
    qCDebug(lcToolkit) << "showWidgetPage _page:" << static_cast<int>(page);
}

void ZamtoMainWindow::removeWidget(QWidget *widget)
{
    // Only the stack loses the widget, and it is not deleted. Its page id still maps to it, so
    // showWidgetPage refuses it until addWidget adds it again.
    if (widget)
        m_stackedWidget->removeWidget(widget);
}

QWidget *ZamtoMainWindow::currentPage() const
{
    return m_stackedWidget->currentWidget();
}

bool ZamtoMainWindow::isLoading() const
{
    // The timer runs exactly while the overlay is up: showLoading starts it, and both hideLoading
    // and the timeout stop it.
    return m_loadingTimer.isActive();
}

void ZamtoMainWindow::showLoading(QString text)
{
    Q_UNUSED(text)
    m_loadingMovie->start();
    // The overlay is sized to the window when it is shown. A later resize re-centres the label but
    // leaves the overlay's size as it was.
    m_loadingBack->setGeometry(0, 0, width(), height());
    m_loadingBack->show();
    m_loadingBack->raise();
    // Restarting gives each call a full 30 seconds, so repeated calls push the timeout back.
    if (m_loadingTimer.isActive())
        m_loadingTimer.stop();
    m_loadingTimer.start();
}

void ZamtoMainWindow::hideLoading()
{
    m_loadingBack->hide();
    m_loadingMovie->stop();
    m_loadingTimer.stop();
}

void ZamtoMainWindow::placeLoadingLabel()
{
    const QSize frame = m_loadingMovie->currentPixmap().size();
    // Centred from the current frame's size: for a 600-tall window and a 128-pixel frame, the top
    // is (600 - 128) / 2 = 236.
    m_loadingLabel->setGeometry((width() - frame.width()) / 2, (height() - frame.height()) / 2,
                                128, 128);
}

void ZamtoMainWindow::frameChanged(int frameNumber)
{
    Q_UNUSED(frameNumber)
    placeLoadingLabel();
    m_loadingLabel->setPixmap(m_loadingMovie->currentPixmap());
}

void ZamtoMainWindow::resizeEvent(QResizeEvent *event)
{
    // Emitted on every resize so listeners can lay out for the new size; the loading label is
    // re-centred even while hidden.
    emit signalUISizeChange();
    placeLoadingLabel();
    BaseMainWidget::resizeEvent(event);
}

void ZamtoMainWindow::slot_loadingTimeout()
{
    m_loadingTimer.stop();
    m_loadingBack->hide();
    m_loadingMovie->stop();
    m_loadingTimer.stop();
    promptMessageWidget::showLoadFailure();
}
