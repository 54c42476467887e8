/*
 * Declares the transport bar. A page styles it with updateWidget, shows or hides its parts and
 * listens to its signals for previous, next, repeat, speech evaluation and the pause toggle. Its
 * form pointers are filled by setupUi, its three timers are parented to it, and m_visible holds
 * the visibility that the end of a recording restores.
 */
#pragma once
#include <QString>

#include "basewidget.h"
#include "zodatamanager.h"
#include "recordtype.h"

class QHBoxLayout;
class QLabel;
class QProgressBar;
class QPushButton;
class QRoundProgressBar;
class QSlider;
class QTimer;
class QVBoxLayout;
class MediaPlayManager;
class VideoPlayManager;

// Transport bar under the exercise area: pause, previous, next, again, speak, listen, and the
// record strip with level meter and clock while a recording runs.
class BottomControlWidget : public BaseWidget
{
    Q_OBJECT
public:
    explicit BottomControlWidget(QWidget *parent = nullptr);
    ~BottomControlWidget() override;

    // Types 0 to 5 choose a skin; any other type only clears the pause flag and sets the finish
    // button's hover style.
    void updateWidget(UNIT_ZAMTOSCHOOL_TYPE type);
    void hidePrevNextButton(bool hide);
    void hideMidWidget(bool hide);
    void setRecordButtonEnabled(bool enabled);
    void setBottomVisible(bool visible);

    // Delay before previous and next take a press again.
    static void setPrevNextGuardInterval(int ms);

signals:
    void signal_palyPause();
    void signal_playPrev();
    // Emitted only after both previous and next have been disabled for the guard interval.
    void signal_playNext();
    // Emitted after every pause toggle, whether pausing or resuming.
    void signal_display_readingSrfinishButton();
    // Emitted after the speak button has started a plain recording.
    void signal_sr();
    // Emitted when the pause button resumes, so the page can restart playback.
    void signal_playRepeat();
    void signal_listen();

protected slots:
    // Starts the countdown ring over the span from the first time to the second, replacing any
    // running countdown.
    void slot_updateCountDown(int _stratTime, int _endTime);

private slots:
    void on_pushButtonPause_clicked();
    void on_pushButtonPrev_clicked();
    void on_pushButtonNext_clicked();
    void on_pushButtonAgain_clicked();
    void on_pushButtonSpeak_clicked();
    void on_pushButtonListen_clicked();
    void slot_setCountDownValue();
    void on_pushButtonRecordFinish_clicked();
    void stopPlayRecord();
    void slot_recordStrength(QString _str);
    void slot_updataRecordState(RECORD_TYPE _type);
    void slot_updataRecordAudioState(RECORD_TYPE _type, int _timeNum);
    void slot_updateRecordTime();
    void slot_enableTimeout();
    // A slot, but also called directly by the button handlers.
    void mediaPause(bool _pauseFlag);
    void slot_showVolumeLevel();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void setupUi();
    void retranslateUi();
    void applySizes();
    void stopRecordPlaybackIfPlaying();
    static QString buttonStyle(const QString &folder, const QString &picture, const QString &hover);
    static QString playPictureStyle(int type);

    // Form.
    QVBoxLayout *verticalLayout_2 = nullptr;
    QWidget *widgetControlBack = nullptr;
    QPushButton *pushButtonPause = nullptr;
    QPushButton *pushButtonPrev = nullptr;
    QPushButton *pushButtonNext = nullptr;
    QWidget *widgetMid = nullptr;
    QPushButton *pushButtonAgain = nullptr;
    QPushButton *pushButtonSpeak = nullptr;
    QPushButton *pushButtonListen = nullptr;
    QSlider *horizontalSlider = nullptr;
    QRoundProgressBar *widgetCountDown = nullptr;
    QWidget *widgetRecordBack = nullptr;
    QWidget *widgetRecord = nullptr;
    QLabel *label = nullptr;
    QProgressBar *progressBar = nullptr;
    QWidget *widgetRecordTime = nullptr;
    QLabel *label_record_text = nullptr;
    QLabel *labelTime = nullptr;
    QPushButton *pushButtonRecordFinish = nullptr;

    QTimer *m_countDownTimer = nullptr;
    QTimer *m_recordTimer = nullptr;
    QTimer *m_volumeTimer = nullptr;
    // What the ring has left, in the same units as the span it was started with.
    int m_countDownValue = 0;
    MediaPlayManager *m_mediaPlayManager = nullptr;
    VideoPlayManager *m_videoPlayManager = nullptr;
    // Seconds left on the record clock, never below zero.
    int m_recordSeconds = 0;
    // The visibility that the end of either kind of recording returns the bar to.
    bool m_visible = true;
    // The last level from RecordManager; slot_showVolumeLevel sets it to zero when it is below 7.
    int m_nProgressValue = 0;
};
