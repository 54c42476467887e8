/*
 * Declares the cue player behind instance(). Callers pass a cue number from 1 to cueCount() with a
 * hint, get signal_playSystemStart when the range starts sounding, and get the hint back through
 * signal_playSystemFinish.
 */
#pragma once

#include "mediabackend.h"
#include "systemmediainfo.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVector>

// Plays the numbered spoken cues, each a time range of system.mp3 beside the program, and hands
// the caller's hint back with signal_playSystemFinish when the cue is over.
class PlaySystemMedia : public QObject
{
    Q_OBJECT
public:
    static PlaySystemMedia *instance();

    explicit PlaySystemMedia(QObject *parent = nullptr);
    ~PlaySystemMedia() override;

    void playSystenMidea(const int num, QString hint);
    void skipToMediaEnd();
    void mediaPlayStop();
    void skipPlayTime(const int ms);
    void analysisSystemMediaJson();

    int cueCount() const { return m_systemMediaInfo.events.size(); }
    QStringList cueRanges(int num) const;
    QString cueFile() const { return m_mediaFile; }
    MediaBackend *backend() const { return m_player; }

signals:
    void signal_playSystemFinish(QString hint);
    void signal_playSystemStart();

public slots:
    void slot_durationChanged(qlonglong duration);
    void slot_positionChanged(qlonglong position);
    void slot_stateChanged(MediaBackend::State state);
    void slot_rePlay();

private:
    bool isSilent() const;

    MediaBackend *m_player = nullptr;
    QString m_mediaFile;
    QString m_finishHint;
    systemMediaInfo m_systemMediaInfo;
    int m_start = 0;
    // After a request, this holds the chosen range end plus 100.
    int m_end = 0;
    // 0 means idle, 1 waits for the first position report to seek to m_start, and 2 plays the
    // range until m_end.
    int m_seekType = 0;
    int m_cueIndex = 0;
    qint64 m_duration = 0;
    int m_num = 0;
    QString m_lastHint;
    // Single-shot; its timeout is treated as the cue having finished.
    MediaTimer *m_guard = nullptr;
};
