#include "mpvbackend.h"

#include <QCoreApplication>
#include <QDebug>
#include <QLibrary>
#include <QOpenGLContext>
#include <QOpenGLWidget>
#include <QTimer>

#include <mpv/client.h>
#include <mpv/render_gl.h>

#include <clocale>
#include <cstring>

#include "medialog.h"

namespace {

// libmpv is opened when the first player is made rather than when the program starts: it brings
// some two hundred libraries with it, which would otherwise all load before the first window.
#define YELT_MPV_CALLS(F) \
    F(mpv_command) \
    F(mpv_command_async) \
    F(mpv_create) \
    F(mpv_error_string) \
    F(mpv_get_property) \
    F(mpv_initialize) \
    F(mpv_observe_property) \
    F(mpv_render_context_create) \
    F(mpv_render_context_free) \
    F(mpv_render_context_render) \
    F(mpv_render_context_set_update_callback) \
    F(mpv_set_option_string) \
    F(mpv_set_property_string) \
    F(mpv_set_wakeup_callback) \
    F(mpv_terminate_destroy) \
    F(mpv_wait_event)

struct MpvLibrary
{
#define YELT_MPV_MEMBER(name) decltype(&::name) name = nullptr;
    YELT_MPV_CALLS(YELT_MPV_MEMBER)
#undef YELT_MPV_MEMBER
    bool loaded = false;
};

const MpvLibrary &mpvApi()
{
    static const MpvLibrary library = [] {
        MpvLibrary lib;
        QLibrary file(QStringLiteral("mpv"), int(MPV_CLIENT_API_VERSION >> 16));
        if (!file.load()) {
            qCWarning(lcMedia) << "libmpv cannot be loaded:" << file.errorString();
            return lib;
        }
        bool all = true;
#define YELT_MPV_RESOLVE(name)                                                   \
    lib.name = reinterpret_cast<decltype(&::name)>(file.resolve(#name));      \
    all = all && lib.name;
        YELT_MPV_CALLS(YELT_MPV_RESOLVE)
#undef YELT_MPV_RESOLVE
        if (!all)
            qCWarning(lcMedia) << "libmpv lacks a call this program needs:" << file.fileName();
        lib.loaded = all;
        return lib;
    }();
    return library;
}

} // namespace

// Draws the loaded file through mpv's render API. The render context must be gone before the
// mpv handle is destroyed, so the backend deletes a widget it still knows of first.
class MpvVideoWidget : public QOpenGLWidget
{
    Q_OBJECT
public:
    explicit MpvVideoWidget(mpv_handle *mpv) : m_mpv(mpv) {}
    ~MpvVideoWidget() override { freeContext(); }

    bool drawing() const { return m_ctx != nullptr; }

    void freeContext()
    {
        if (!m_ctx)
            return;
        makeCurrent();
        mpvApi().mpv_render_context_free(m_ctx);
        m_ctx = nullptr;
        doneCurrent();
    }

protected:
    void initializeGL() override
    {
        if (m_ctx || !m_mpv)
            return;
        mpv_opengl_init_params gl{&MpvVideoWidget::procAddress, nullptr};
        // No advanced control: the services call mpv synchronously from this (the render) thread.
        mpv_render_param params[] = {
            {MPV_RENDER_PARAM_API_TYPE, const_cast<char *>(MPV_RENDER_API_TYPE_OPENGL)},
            {MPV_RENDER_PARAM_OPENGL_INIT_PARAMS, &gl},
            {MPV_RENDER_PARAM_INVALID, nullptr}};
        if (mpvApi().mpv_render_context_create(&m_ctx, m_mpv, params) < 0) {
            qCWarning(lcMedia) << "mpv render context could not be created";
            m_ctx = nullptr;
            return;
        }
        mpvApi().mpv_render_context_set_update_callback(m_ctx, &MpvVideoWidget::onUpdate, this);
        // A file loaded before the picture could draw plays without its video track (see play());
        // the picture takes it up now, where the file stands.
        mpvApi().mpv_set_property_string(m_mpv, "vid", "auto");
    }

    void paintGL() override
    {
        if (!m_ctx)
            return;
        const qreal dpr = devicePixelRatioF();
        mpv_opengl_fbo fbo{static_cast<int>(defaultFramebufferObject()), int(width() * dpr),
                           int(height() * dpr), 0};
        int flip = 1;
        mpv_render_param params[] = {{MPV_RENDER_PARAM_OPENGL_FBO, &fbo},
                                     {MPV_RENDER_PARAM_FLIP_Y, &flip},
                                     {MPV_RENDER_PARAM_INVALID, nullptr}};
        mpvApi().mpv_render_context_render(m_ctx, params);
    }

private slots:
    void maybeUpdate() { update(); }

private:
    static void *procAddress(void *, const char *name)
    {
        QOpenGLContext *ctx = QOpenGLContext::currentContext();
        return ctx ? reinterpret_cast<void *>(ctx->getProcAddress(QByteArray(name))) : nullptr;
    }
    static void onUpdate(void *self)
    {
        QMetaObject::invokeMethod(static_cast<MpvVideoWidget *>(self), "maybeUpdate",
                                  Qt::QueuedConnection);
    }

    mpv_handle *m_mpv;
    mpv_render_context *m_ctx = nullptr;
};

namespace {

bool nullOutputRequested()
{
    return qEnvironmentVariableIntValue("YELT_MPV_NULL_OUTPUT") == 1;
}

void wakeup(void *self)
{
    QMetaObject::invokeMethod(static_cast<QObject *>(self), "handleEvents", Qt::QueuedConnection);
}

QByteArray seconds(qint64 ms)
{
    return QByteArray::number(double(ms) / 1000.0, 'f', 3);
}

} // namespace

MpvBackend::MpvBackend(QObject *parent)
    : MpvBackend(nullOutputRequested() ? Output::Null : Output::Default, parent)
{
}

MpvBackend::MpvBackend(Output output, QObject *parent)
    : MediaBackend(parent), m_nullOutput(output == Output::Null || nullOutputRequested())
{
    m_reportTimer = new QTimer(this);
    m_reportTimer->setInterval(notifyInterval());
    connect(m_reportTimer, &QTimer::timeout, this, &MpvBackend::reportPosition);

    // The application object resets the numeric locale; libmpv refuses to start under any but "C".
    std::setlocale(LC_NUMERIC, "C");
    if (!mpvApi().loaded)
        return;
    m_mpv = mpvApi().mpv_create();
    if (!m_mpv) {
        qCWarning(lcMedia) << "mpv could not be created";
        return;
    }
    mpvApi().mpv_set_option_string(m_mpv, "config", "no");
    mpvApi().mpv_set_option_string(m_mpv, "terminal", "no");
    mpvApi().mpv_set_option_string(m_mpv, "input-default-bindings", "no");
    mpvApi().mpv_set_option_string(m_mpv, "load-scripts", "no");
    mpvApi().mpv_set_option_string(m_mpv, "ytdl", "no");
    mpvApi().mpv_set_option_string(m_mpv, "idle", "yes");
    mpvApi().mpv_set_option_string(m_mpv, "keep-open", "yes");
    mpvApi().mpv_set_option_string(m_mpv, "hr-seek", "yes");
    // With gapless audio an audio-only segment ends 0.3-0.4 s early.
    mpvApi().mpv_set_option_string(m_mpv, "gapless-audio", "no");
    mpvApi().mpv_set_option_string(m_mpv, "audio-display", "no");
    mpvApi().mpv_set_option_string(m_mpv, "hwdec", "no");
    if (m_nullOutput) {
        mpvApi().mpv_set_option_string(m_mpv, "vo", "null");
        mpvApi().mpv_set_option_string(m_mpv, "ao", "null");
    } else {
        mpvApi().mpv_set_option_string(m_mpv, "vo", "libmpv");
        if (output == Output::NullAudio)
            mpvApi().mpv_set_option_string(m_mpv, "ao", "null");
    }
    if (mpvApi().mpv_initialize(m_mpv) < 0) {
        qCWarning(lcMedia) << "mpv could not be initialised";
        mpvApi().mpv_terminate_destroy(m_mpv);
        m_mpv = nullptr;
        return;
    }
    mpvApi().mpv_observe_property(m_mpv, 0, "duration", MPV_FORMAT_DOUBLE);
    mpvApi().mpv_observe_property(m_mpv, 0, "eof-reached", MPV_FORMAT_FLAG);
    mpvApi().mpv_set_wakeup_callback(m_mpv, &wakeup, this);
}

MpvBackend::~MpvBackend()
{
    if (!m_mpv)
        return;
    mpvApi().mpv_set_wakeup_callback(m_mpv, nullptr, nullptr);
    if (auto *w = qobject_cast<MpvVideoWidget *>(m_videoWidget.data()))
        w->freeContext();
    delete m_videoWidget.data();
    mpvApi().mpv_terminate_destroy(m_mpv);
}

void MpvBackend::play(const QString &file)
{
    m_file = file;
    if (!m_mpv) {
        emit error(QStringLiteral("mpv is not available"));
        return;
    }
    m_loaded = false;
    m_seeking = false;
    m_position = 0;
    // A zero would read as a failed load to the services; the new file reports its own.
    m_duration = 0;
    mpvApi().mpv_set_property_string(m_mpv, "pause", "no");
    applyEnd();
    // Without a render context mpv cannot open its video output, and a file whose video fails
    // before its audio has started ends in an error: a page whose picture showed late (a slow
    // machine) lost its whole segment. Such a file starts without its video track instead.
    if (!m_nullOutput) {
        auto *picture = qobject_cast<MpvVideoWidget *>(m_videoWidget.data());
        mpvApi().mpv_set_property_string(m_mpv, "vid", picture && picture->drawing() ? "auto" : "no");
    }
    const QByteArray path = file.toUtf8();
    const char *cmd[] = {"loadfile", path.constData(), "replace", nullptr};
    if (mpvApi().mpv_command(m_mpv, cmd) < 0) {
        emit error(QStringLiteral("cannot load ") + file);
        return;
    }
    setState(PlayingState);
}

void MpvBackend::seek(qint64 ms)
{
    if (!m_mpv || m_state == StoppedState)
        return;
    if (ms < 0)
        ms = 0;
    m_seeking = true;
    m_seekTarget = ms;
    m_position = ms;
    const QByteArray target = seconds(ms);
    const char *cmd[] = {"seek", target.constData(), "absolute+exact", nullptr};
    mpvApi().mpv_command_async(m_mpv, 0, cmd);
    // keep-open pauses at every end; a playing caller expects the seek to play on.
    if (m_state == PlayingState)
        mpvApi().mpv_set_property_string(m_mpv, "pause", "no");
}

void MpvBackend::pause(bool paused)
{
    if (!m_mpv || m_state == StoppedState)
        return;
    mpvApi().mpv_set_property_string(m_mpv, "pause", paused ? "yes" : "no");
    setState(paused ? PausedState : PlayingState);
}

void MpvBackend::stop()
{
    if (!m_mpv)
        return;
    const char *cmd[] = {"stop", nullptr};
    mpvApi().mpv_command(m_mpv, cmd);
    m_loaded = false;
    m_seeking = false;
    setState(StoppedState);
}

void MpvBackend::setMuted(bool muted)
{
    m_muted = muted;
    if (m_mpv)
        mpvApi().mpv_set_property_string(m_mpv, "mute", muted ? "yes" : "no");
}

void MpvBackend::setEndPosition(qint64 ms)
{
    m_end = ms < 0 ? -1 : ms;
    applyEnd();
}

void MpvBackend::applyEnd()
{
    if (!m_mpv)
        return;
    qint64 end = m_end;
    if (end >= 0 && m_duration > 0 && end > m_duration)
        end = m_duration;
    mpvApi().mpv_set_property_string(m_mpv, "end", end < 0 ? "none" : seconds(end).constData());
}

qint64 MpvBackend::position() const
{
    if (!m_mpv || !m_loaded || m_seeking)
        return m_position;
    double pos = 0;
    if (mpvApi().mpv_get_property(m_mpv, "time-pos", MPV_FORMAT_DOUBLE, &pos) >= 0)
        return qint64(pos * 1000.0 + 0.5);
    return m_position;
}

QWidget *MpvBackend::videoWidget()
{
    if (!m_videoWidget) {
        if (m_nullOutput || !m_mpv)
            m_videoWidget = new QWidget;
        else
            m_videoWidget = new MpvVideoWidget(m_mpv);
    }
    return m_videoWidget.data();
}

void MpvBackend::notifyIntervalChanged()
{
    m_reportTimer->setInterval(notifyInterval());
}

void MpvBackend::setState(State state)
{
    const bool resumed = state == PlayingState && m_state != PlayingState;
    if (state == PlayingState && m_loaded) {
        if (!m_reportTimer->isActive())
            m_reportTimer->start();
        // A resumed segment learns its position now rather than one interval later.
        if (resumed)
            QTimer::singleShot(0, this, &MpvBackend::reportPosition);
    } else if (state != PlayingState) {
        m_reportTimer->stop();
    }
    if (m_state == state)
        return;
    m_state = state;
    emit stateChanged(state);
}

void MpvBackend::reportPosition()
{
    if (m_state != PlayingState || !m_loaded)
        return;
    m_position = position();
    emit positionChanged(m_position);
}

void MpvBackend::handleEvents()
{
    while (m_mpv) {
        mpv_event *ev = mpvApi().mpv_wait_event(m_mpv, 0);
        if (ev->event_id == MPV_EVENT_NONE)
            break;
        switch (ev->event_id) {
        case MPV_EVENT_PROPERTY_CHANGE: {
            auto *prop = static_cast<mpv_event_property *>(ev->data);
            handlePropertyChange(prop->name, prop->format, prop->data);
            break;
        }
        case MPV_EVENT_FILE_LOADED: {
            m_loaded = true;
            double seconds = 0;
            if (mpvApi().mpv_get_property(m_mpv, "duration", MPV_FORMAT_DOUBLE, &seconds) >= 0)
                handlePropertyChange("duration", MPV_FORMAT_DOUBLE, &seconds);
            if (m_state == PlayingState) {
                m_reportTimer->start();
                // The services seek to the segment start at the first report; give it now.
                QTimer::singleShot(0, this, &MpvBackend::reportPosition);
            }
            break;
        }
        case MPV_EVENT_PLAYBACK_RESTART:
            m_seeking = false;
            break;
        case MPV_EVENT_END_FILE: {
            auto *end = static_cast<mpv_event_end_file *>(ev->data);
            if (end->reason == MPV_END_FILE_REASON_ERROR) {
                m_loaded = false;
                setState(StoppedState);
                emit error(QString::fromUtf8(mpvApi().mpv_error_string(end->error)) + QStringLiteral(": ")
                           + m_file);
            }
            break;
        }
        default:
            break;
        }
    }
}

void MpvBackend::handlePropertyChange(const char *name, int format, void *data)
{
    if (std::strcmp(name, "duration") == 0) {
        const qint64 d = (format == MPV_FORMAT_DOUBLE && data)
                             ? qint64(*static_cast<double *>(data) * 1000.0 + 0.5)
                             : 0;
        // mpv drops the duration while it loads the next file; that is no zero-length file.
        if (d <= 0 || d == m_duration)
            return;
        m_duration = d;
        applyEnd();
        emit durationChanged(d);
    } else if (std::strcmp(name, "eof-reached") == 0) {
        const bool eof = format == MPV_FORMAT_FLAG && data && *static_cast<int *>(data);
        if (!eof || m_seeking || !m_loaded || m_state == StoppedState)
            return;
        // keep-open leaves the player paused on the last frame.
        setState(PausedState);
        m_position = position();
        emit positionChanged(m_position);
        emit endReached();
    }
}

#include "mpvbackend.moc"
