#pragma once

#include "mediabackend.h"

#include <QObject>
#include <QString>

class QWidget;

// The lesson audio player: plays one segment of a file per request and hands the caller's
// invoker tag back with signal_playOverThenNext when the segment is over.
class MediaPlayManager : public QObject
{
    Q_OBJECT
public:
    static MediaPlayManager *instance();

    explicit MediaPlayManager(QObject *parent = nullptr);
    ~MediaPlayManager() override;

    QWidget *startPlayMidea(QString file, int startMs, int endMs, QString invoker);
    void rePlayMidea();
    void mediaPause();
    void mediaPlayOrPause();
    void mediaResume();
    void mediaPlayStop();
    void skipPlayTime(const int ms);
    QString getInvokerStr() const { return m_invokerStr; }
    bool isPlaying() const;

    MediaBackend *backend() const { return m_player; }

signals:
    void signal_playOverThenNext(QString invoker);
    void signal_playStart();
    void signal_playPause();
    void signal_updateCountDown(int _stratTime, int _endTime);

public slots:
    void slot_durationChanged(qlonglong duration);
    void slot_positionChanged(qlonglong position);
    void slot_stateChanged(MediaBackend::State state);
    void slot_onError(const QString &e);

private slots:
    void slot_rePlay();

private:
    void init();
    void endSegment();

    MediaBackend *m_player = nullptr;
    MediaTimer *m_shortTimer = nullptr;
    QString m_currentFile;
    int m_start = 0;
    int m_end = 0;              // with the end extension
    int m_requestedEnd = 0;     // as asked; replays extend this one, not m_end
    int m_segmentState = 0;
    qint64 m_duration = 0;
    QString m_invokerStr;
    QString m_segmentInvoker;   // tag of the request the player is playing
    QString m_shortInvoker;     // tag of the pending short segment
};
