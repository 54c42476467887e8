/*
 * Declares the whole-recording player: a QObject that owns one MediaBackend and forwards its
 * position, paired with the duration, and its state to the portfolio page.
 */
#pragma once

#include "mediabackend.h"

#include <QObject>
#include <QString>

class QWidget;

// Plays whole recordings of the portfolio, with position reports for the page's slider.
class DigitalPlayManager : public QObject
{
    Q_OBJECT
public:
    explicit DigitalPlayManager(QObject *parent = nullptr);
    ~DigitalPlayManager() override;

    QWidget *startPlayMidea(const QString file);
    void mediaPause();
    void skipPlayTime(const int ms);
    void mediaPlayStop();

    MediaBackend *backend() const { return m_player; }

signals:
    void signal_playOverThenNext(QString invoker);
    void signal_playStart();
    void signal_updatePosition(qlonglong position, qlonglong duration);
    void signal_stateChanged(MediaBackend::State state);

public slots:
    void slot_durationChanged(qlonglong duration);
    void slot_positionChanged(qlonglong position);
    void slot_stateChanged(MediaBackend::State state);
    void slot_onError(const QString &e);

private:
    void init();

    // This is created in init() as a child of this object, so it lives exactly as long as the
    // manager.
    MediaBackend *m_player = nullptr;
    // The last started file; startPlayMidea compares against it to choose between resuming and
    // reloading.
    QString m_currentFile;
    qint64 m_duration = 0;
};
