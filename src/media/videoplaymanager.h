#pragma once

#include "mediabackend.h"

#include <QObject>
#include <QString>

class QWidget;

// The lesson video player: the audio player's twin with finer position reports, a longer end
// extension and the "pause" tag, which shows the first frame of a segment and stays there.
class VideoPlayManager : public QObject
{
    Q_OBJECT
public:
    static VideoPlayManager *instance();

    explicit VideoPlayManager(QObject *parent = nullptr);
    ~VideoPlayManager() override;

    QWidget *startPlayMidea(QString file, int startMs, int endMs, QString invoker);
    void rePlayMidea();
    void mediaResume();
    void mediaPlayStop();
    void skipPlayTime(const int ms);
    bool isPlaying() const;
    void mediaPause();
    QString getInvokerStr() const { return m_invokerStr; }

    MediaBackend *backend() const { return m_player; }

signals:
    void signal_playOverThenNext(QString invoker);
    void signal_playStart();
    void signal_updateCountDown(int _stratTime, int _endTime);

public slots:
    void slot_durationChanged(qlonglong duration);
    void slot_positionChanged(qlonglong position);
    void slot_stateChanged(MediaBackend::State state);
    void slot_onError(const QString &e);

private:
    void init();

    MediaBackend *m_player = nullptr;
    QString m_currentFile;
    int m_start = 0;
    int m_end = 0;              // with the end extension
    int m_requestedEnd = 0;     // as asked; replays extend this one, not m_end
    int m_segmentState = 0;
    qint64 m_duration = 0;
    QString m_invokerStr;
    QString m_segmentInvoker;   // tag of the request the player is playing
};
