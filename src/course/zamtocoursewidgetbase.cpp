/*
 * Holds the behaviour that every exercise page shares. The constructor wires the start signals of
 * the global media, record and speech managers to slot_operationStart, and their finish signals to
 * slot_operationFinish. So a page is locked, and its idle countdown stopped, while anything plays,
 * then unlocked and restarted. Two single-shot timers carry deferred work. One holds the page's
 * single pending move (next event, part end or type end). The other holds one stored step. Both
 * are cancelled on close and by stopPlayMedia, and both drop their work when they fire with the
 * router's stop-media flag set.
 */
#include "zamtocoursewidgetbase.h"

#include <QDebug>
#include <QPointer>
#include <QRandomGenerator>
#include <QTime>
#include <utility>

#include "courselog.h"
#include "mediaplaymanager.h"
#include "mesgboxwidhget.h"
#include "playsystemmedia.h"
#include "promptmessagewidget.h"
#include "recordmanager.h"
#include "speechrecognitionmanage.h"
#include "videoplaymanager.h"
#include "zodatamanager.h"
#include "zoroutermanager.h"

namespace {
// s_idleIntervalMs is copied into the idle timer only at construction. The prompt seconds and the
// bottom-bar delay are read each time they are used. The default interval of 300000 ms is five
// minutes.
int s_idleIntervalMs = 300000;
int s_idlePromptSeconds = 30;
int s_bottomEnableDelayMs = 1000;
}

// Affects only widgets built after the call; existing idle timers keep the interval they were
// given.
void ZamtoCourseWidgetBase::setIdleInterval(int ms) { s_idleIntervalMs = ms; }
int ZamtoCourseWidgetBase::idleInterval() { return s_idleIntervalMs; }
void ZamtoCourseWidgetBase::setIdlePromptSeconds(int seconds) { s_idlePromptSeconds = seconds; }
void ZamtoCourseWidgetBase::setBottomEnableDelay(int ms) { s_bottomEnableDelayMs = ms; }

ZamtoCourseWidgetBase::ZamtoCourseWidgetBase(QWidget *parent) : BaseWidget(parent)
{
    setSchoolStyle();

    connect(VideoPlayManager::instance(), &VideoPlayManager::signal_playStart, this,
            &ZamtoCourseWidgetBase::updateVideoWidget);
    connect(MediaPlayManager::instance(), &MediaPlayManager::signal_playOverThenNext, this,
            &ZamtoCourseWidgetBase::slot_operationFinish);
    connect(MediaPlayManager::instance(), &MediaPlayManager::signal_playStart, this,
            &ZamtoCourseWidgetBase::slot_operationStart);
    connect(PlaySystemMedia::instance(), &PlaySystemMedia::signal_playSystemFinish, this,
            &ZamtoCourseWidgetBase::slot_operationFinish);
    connect(PlaySystemMedia::instance(), &PlaySystemMedia::signal_playSystemStart, this,
            &ZamtoCourseWidgetBase::slot_operationStart);
    connect(RecordManager::instance(), &RecordManager::signal_recordStop, this,
            &ZamtoCourseWidgetBase::slot_operationFinish);
    connect(RecordManager::instance(), &RecordManager::signal_recordStart, this,
            &ZamtoCourseWidgetBase::slot_operationStart);
    connect(RecordManager::instance(), &RecordManager::signal_playRecordStop, this,
            &ZamtoCourseWidgetBase::slot_operationFinish);
    connect(RecordManager::instance(), &RecordManager::signal_playRecordStart, this,
            &ZamtoCourseWidgetBase::slot_operationStart);
    connect(SpeechRecognitionManage::instance(), &SpeechRecognitionManage::signal_recordFinish, this,
            &ZamtoCourseWidgetBase::slot_operationFinish);
    connect(SpeechRecognitionManage::instance(), &SpeechRecognitionManage::signal_recordStart, this,
            &ZamtoCourseWidgetBase::slot_operationStart);
    connect(SpeechRecognitionManage::instance(), &SpeechRecognitionManage::signal_recordFinish, this,
            &ZamtoCourseWidgetBase::slot_saveSpeechText);
    connect(SpeechRecognitionManage::instance(), &SpeechRecognitionManage::signalEngineErrorInfo, this,
            &ZamtoCourseWidgetBase::slotEngineErrorInfo);

    m_idleTimer = new QTimer(this);
    m_idleTimer->setInterval(s_idleIntervalMs);
    connect(m_idleTimer, &QTimer::timeout, this, &ZamtoCourseWidgetBase::slot_currentFinish);
    // Starts at once, so a page on which nothing ever plays still gets the idle question after the
    // interval.
    m_idleTimer->start();

    m_playNextTimer = new QTimer(this);
    m_playNextTimer->setObjectName(QStringLiteral("playNextTimer"));
    m_playNextTimer->setSingleShot(true);
    connect(m_playNextTimer, &QTimer::timeout, this, [this] {
        // The host closes the media gate while it leaves an event.
        if (ZoRouterManager::instance()->getStopMediaFlag())
            return;
        // Each delay setter clears the flags of the other two, so exactly one kind of move is
        // pending. A move dropped because the gate is closed is not retried.
        if (m_pendingPartFinish)
            emit signal_currentCourseFinish();
        else if (!m_pendingTypeFinish.isEmpty())
            emit signal_type_finish(m_pendingTypeFinish);
        else
            emit signal_playNext();
    });

    m_laterTimer = new QTimer(this);
    m_laterTimer->setObjectName(QStringLiteral("laterTimer"));
    m_laterTimer->setSingleShot(true);
    connect(m_laterTimer, &QTimer::timeout, this, [this] {
        // The step is moved out before it runs. That way, a step that calls later() for its
        // successor does not destroy the callable it is still executing, and a step dropped at a
        // closed gate does not linger.
        const std::function<void()> step = std::exchange(m_laterStep, nullptr);
        // The host closes the media gate while it leaves an event.
        if (step && !ZoRouterManager::instance()->getStopMediaFlag())
            step();
    });
}

ZamtoCourseWidgetBase::~ZamtoCourseWidgetBase() = default;

// A second call replaces both the stored step and the deadline; the earlier step never runs.
void ZamtoCourseWidgetBase::later(int ms, std::function<void()> step)
{
    m_laterStep = std::move(step);
    m_laterTimer->start(ms);
}

void ZamtoCourseWidgetBase::cancelLater()
{
    m_laterTimer->stop();
    m_laterStep = nullptr;
}

bool ZamtoCourseWidgetBase::laterPending() const
{
    // This is false while the step itself runs, because a single-shot timer is no longer active
    // when it fires.
    return m_laterTimer->isActive();
}

// Each of the three setters restarts the same timer. For example, delayPartFinish(2000) followed
// by delayPlayNext(500) emits only signal_playNext, 500 ms after the second call.
void ZamtoCourseWidgetBase::delayPlayNext(int ms)
{
    m_pendingPartFinish = false;
    m_pendingTypeFinish.clear();
    m_playNextTimer->start(ms);
}

void ZamtoCourseWidgetBase::delayPartFinish(int ms)
{
    m_pendingPartFinish = true;
    m_pendingTypeFinish.clear();
    m_playNextTimer->start(ms);
}

void ZamtoCourseWidgetBase::delayTypeFinish(const QString &type, int ms)
{
    m_pendingPartFinish = false;
    m_pendingTypeFinish = type;
    m_playNextTimer->start(ms);
}

void ZamtoCourseWidgetBase::cancelPlayNext()
{
    // The pending flags are left as they are; every delay setter rewrites them before the timer
    // starts again.
    m_playNextTimer->stop();
}

void ZamtoCourseWidgetBase::closeEvent(QCloseEvent *event)
{
    cancelPlayNext();
    cancelLater();
    // The video output belongs to the player and must outlive this widget.
    if (m_videoWidget)
        m_videoWidget->setParent(nullptr);
    BaseWidget::closeEvent(event);
}

void ZamtoCourseWidgetBase::loadData(const kivranevents _event, const int _step)
{
    Q_UNUSED(_event)
    Q_UNUSED(_step)
}

void ZamtoCourseWidgetBase::passOverEvent(const kivranevents &event, int step, bool showSummary)
{
    Q_UNUSED(event)
    Q_UNUSED(step)
    // A page of this base keeps no summary to show.
    Q_UNUSED(showSummary)
    emit signal_playNext();
}

void ZamtoCourseWidgetBase::setSchoolStyle()
{
    setStyleSheet("background-color: rgb(255, 255, 255);");
}

void ZamtoCourseWidgetBase::stopIdleTimer()
{
    m_idleTimer->stop();
}

void ZamtoCourseWidgetBase::slot_operationStart()
{
    qCDebug(lcCourse) << "slot_operationStart m_isSetEnabled:" << m_isSetEnabled;
    // A page that has cleared m_isSetEnabled stays usable while media runs. The bottom bar is
    // locked only when the media player's invoker is "system".
    if (m_isSetEnabled)
        setEnabled(false);
    if (MediaPlayManager::instance()->getInvokerStr() == QLatin1String("system"))
        ZoRouterManager::instance()->setBottomWidgetEnabled(false);
    if (m_idleTimer->isActive())
        m_idleTimer->stop();
}

void ZamtoCourseWidgetBase::slot_operationFinish()
{
    // This re-enables the page unconditionally, even on a page that never disabled itself. The
    // idle countdown starts again from this finish.
    setEnabled(true);
    // Bound to the router, not to this widget: a widget replaced within the delay would
    // otherwise leave the bar locked.
    ZoRouterManager *router = ZoRouterManager::instance();
    QTimer::singleShot(s_bottomEnableDelayMs, router, [router] { router->setBottomWidgetEnabled(true); });
    m_idleTimer->start();
}

void ZamtoCourseWidgetBase::slot_currentFinish()
{
    // The box runs its own event loop; the host may delete this widget meanwhile.
    QPointer<ZamtoCourseWidgetBase> self(this);
    m_idleTimer->stop();
    const int result = MesgBoxWidhget::showMessageBox(this, QString::fromUtf8("提示"),
                                                      QString::fromUtf8("是否继续学习当前课程？"),
                                                      QString::fromUtf8("确定"), QString(), false,
                                                      s_idlePromptSeconds);
    // The box has returned, but the widget may already be gone, so nothing more may touch it.
    if (!self)
        return;
    // Any nonzero result keeps the learner here and restarts a full idle interval. Zero sends them
    // back to the part list.
    if (result != 0) {
        m_idleTimer->stop();
        m_idleTimer->start();
        return;
    }
    emit signal_backPartList();
    // Emitting the signal can lead the host to delete this page, so the pointer is checked again.
    if (self)
        m_idleTimer->stop();
}

void ZamtoCourseWidgetBase::stopPlayMedia(bool _flag)
{
    qCDebug(lcCourse) << " stopPlayMedia _flag:" << _flag;
    cancelPlayNext();
    cancelLater();
    // The video output belongs to the player and must outlive this widget.
    if (m_videoWidget)
        m_videoWidget->setParent(nullptr);
    // The gate is closed before the players are stopped. Any move or step that a finish handler
    // schedules during these stops is therefore dropped when it fires.
    ZoRouterManager::instance()->setStopMediaFlag(true);
    // true stops all three players. false runs the system sound to its end and only pauses the
    // lesson media. Recording and record playback end in both cases.
    if (_flag) {
        MediaPlayManager::instance()->mediaPlayStop();
        PlaySystemMedia::instance()->mediaPlayStop();
        VideoPlayManager::instance()->mediaPlayStop();
    } else {
        PlaySystemMedia::instance()->skipToMediaEnd();
        MediaPlayManager::instance()->mediaPause();
        VideoPlayManager::instance()->mediaPlayStop();
    }
    RecordManager::instance()->playRecordStop("end");
    SpeechRecognitionManage::instance()->recordStop("end");
    RecordManager::instance()->recordStop("end");
}

void ZamtoCourseWidgetBase::updateVideoWidget()
{
    if (!m_videoWidget)
        return;
    const QSize size = videoSize();
    m_videoWidget->setMinimumSize(size);
    m_videoWidget->setMaximumSize(size);
}

QSize ZamtoCourseWidgetBase::videoSize() const
{
    const int windowHeight = ZoRouterManager::instance()->getMainWidgetRect().height();
    // Example: a window 600 high gives 420×746 for a large video (746.67 truncated) and 192×341
    // for a small one. A window 900 high gives 630×1120 for a large video.
    const int h = int(windowHeight * (m_isLargeVideo ? 420.0 : 192.0) / 600.0);
    return QSize(int(h * 16.0 / 9.0), h);
}

void ZamtoCourseWidgetBase::resizeEvent(QResizeEvent *event)
{
    updateVideoWidget();
    getScaleFactor();
    BaseWidget::resizeEvent(event);
}

void ZamtoCourseWidgetBase::slotEngineErrorInfo(QString str)
{
    promptMessageWidget::showPromptMessage(str, this, 5);
}

void ZamtoCourseWidgetBase::slot_saveSpeechText(QString text)
{
    ZoDataManager::instance()->setSpeechText(text);
}

template <typename T>
QVector<T> ZamtoCourseWidgetBase::shuffled(QVector<T> list)
{
    // Each pass swaps position i with a draw from i to n-1, so n-i is never zero. An empty or
    // one-item list comes back unchanged.
    const int n = list.size();
    for (int i = 0; i < n; ++i) {
        // Reseeded from the clock before every draw, so draws within one millisecond repeat.
        const QTime now = QTime::currentTime();
        QRandomGenerator generator(quint32(now.second() * 1000 + now.msec()));
        const int d = i + int(generator.generate() % quint32(n - i));
        if (d != i)
            std::swap(list[i], list[d]);
    }
    return list;
}

QVector<kivranDataListItem> ZamtoCourseWidgetBase::randomSortDataList(QVector<kivranDataListItem> list)
{
    return shuffled(list);
}

QVector<QString> ZamtoCourseWidgetBase::randomSortStringList(QVector<QString> list)
{
    return shuffled(list);
}

QVector<kivranevents> ZamtoCourseWidgetBase::randomSortEvents(QVector<kivranevents> list)
{
    return shuffled(list);
}

QVector<kivranevents> ZamtoCourseWidgetBase::filterEventsByType(QVector<kivranevents> events, QString type)
{
    QVector<kivranevents> result;
    // Keeps the events' order and takes only exact, case-sensitive type matches.
    for (const kivranevents &e : events)
        if (e.type == type)
            result.append(e);
    return result;
}

void ZamtoCourseWidgetBase::moveReadingSrToFront(QVector<kivranevents> &events)
{
    // Only the first "reading_sr" event moves. For example, [a, reading_sr, b, reading_sr] becomes
    // [reading_sr, a, b, reading_sr]. A list with no such event is left as it is.
    for (int i = 0; i < events.size(); ++i) {
        if (events.at(i).type == QLatin1String("reading_sr")) {
            const kivranevents e = events.takeAt(i);
            events.prepend(e);
            return;
        }
    }
}
