/*
 * Builds the transport bar under an exercise in code and keeps it in step with playback and
 * recording. Two strips are stacked and only one is shown at a time: the control strip (pause,
 * previous and next, the again/speak/listen group and a countdown ring) and the record strip
 * (icon, level bar, clock and finish button). Record state signals from SpeechRecognitionManage
 * and RecordManager swap the strips. Button presses drive the media and video player singletons,
 * RecordManager, and the pause flag and counters of ZoRouterManager, and they emit signals for the
 * page. Course types 0 to 5 pick a skin from kSkins, and three timers run the countdown ring, the
 * record clock and the level meter.
 */
#include "bottomcontrolwidget.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>
#include <QTimer>
#include <QVBoxLayout>

#include "courselog.h"
#include "mediaplaymanager.h"
#include "playsystemmedia.h"
#include "qroundprogressbar.h"
#include "recordmanager.h"
#include "speechrecognitioninfo.h"
#include "speechrecognitionmanage.h"
#include "stringutility.h"
#include "videoplaymanager.h"
#include "zoroutermanager.h"

namespace {
// File static shared by every bar, so setPrevNextGuardInterval changes it for all instances. The
// default of 3000 keeps previous and next disabled for three seconds after either is pressed.
int s_prevNextGuardMs = 3000;
// One count for every bar: only every third level message of the speech service moves a meter.
int s_soundIntensityCount = 0;
// Cue played when speech evaluation starts recording; its hint keeps it from reporting an end.
const int kRecordStartCue = 30;

// The pause picture, shown while playing: mediaPause(true) swaps in the type's play picture, and
// both updateWidget and mediaPause(false) put this one back.
const char *const kPauseStyle = "QPushButton{border-image: url(:/images/tabControl/heigh_pause.png);}"
                                "QPushButton:hover{border-image: url(:/images/tabControl/heigh_pause_h.png);}";
// Both %1 take the same argument, which serves as the corner radius and as the chunk width.
// applySizes scales it, so a factor of 2 gives 10 for both.
const char *const kProgressStyle = "QProgressBar{\nborder-radius:%1px;\ntext-align:center;\n}\n\n"
                                   "QProgressBar::chunk{\nbackground-color:#eeeeee;\nwidth:%1px;\nmargin:2px;\n}";

// The pictures of the again, speak and listen buttons and the record strip colour for one course
// type. buttonStyle joins folder and file name with a slash.
struct Skin
{
    const char *folder;
    const char *speak;
    const char *speakHover;
    const char *again;
    const char *againHover;
    const char *listen;
    const char *listenHover;
    // A whole style sheet that replaces the one widgetRecord is given in setupUi.
    const char *recordStyle;
};

// Indexed by course type, so entry i is the skin of type i. Entries 4 and 5 are the same.
const Skin kSkins[6] = {
    {":/images/tabControl", "heigh_record.png", "heigh_record_h.png", "heigh_repeat.png", "heigh_repeat_h.png",
     "heigh_listen.png", "heigh_listen_h.png", "background-color: #5ac8fc; border-radius:2px;color:#ffffff"},
    {":/images/VOKImage", "primary_let_start_record.png", "primary_let_start_record_hover.png",
     "primary_let_start_repeat.png", "primary_let_start_repeat_hover.png", "primary_let_start_listen.png",
     "primary_let_start_listen_hover.png", "background-color:#498f11; border-radius:2px;color:#ffffff"},
    {":/images/VOKImage", "primary_move_on_record.png", "primary_move_on_record_hover.png",
     "primary_move_on_repeat.png", "primary_move_on_repeat_hover.png", "primary_move_on_listen.png",
     "primary_move_on_listen_hover.png", "background-color:#3eaeba; border-radius:2px;color:#ffffff"},
    {":/images/tabControl", "primary_record.png", "primary_record_h.png", "primary_repeat.png",
     "primary_repeat_h.png", "btn_primary_listen.png", "btn_primary_listen_h.png",
     "background-color:#f99033; border-radius:2px;color:#ffffff"},
    {":/images/VOKImage", "middle_record.png", "middle_record_hover.png", "middle_repeat.png",
     "middle_repeat_hover.png", "middle_listen.png", "middle_listen_hover.png",
     "background-color: #fcac2a; border-radius:2px;color:#ffffff"},
    {":/images/VOKImage", "middle_record.png", "middle_record_hover.png", "middle_repeat.png",
     "middle_repeat_hover.png", "middle_listen.png", "middle_listen_hover.png",
     "background-color: #fcac2a; border-radius:2px;color:#ffffff"},
};

// The index range of kSkins. Each lookup in this file checks it first, so an unknown type leaves
// the current pictures as they are.
bool isSkinType(int type)
{
    return type >= 0 && type <= 5;
}
}

// Only presses made after this call use the new value, because each press reads it when it arms
// its single-shot timer.
void BottomControlWidget::setPrevNextGuardInterval(int ms)
{
    s_prevNextGuardMs = ms;
}

// setupUi must run first, because retranslateUi and applySizes write to widgets that it creates.
// The timers are parented to this bar, and the two managers are singletons that are held here but
// not owned.
BottomControlWidget::BottomControlWidget(QWidget *parent) : BaseWidget(parent)
{
    setupUi();
    retranslateUi();

    // This timer gets no interval here: slot_updateCountDown sets one each time it starts it.
    m_countDownTimer = new QTimer(this);
    m_recordTimer = new QTimer(this);
    m_recordTimer->setInterval(1000);
    m_volumeTimer = new QTimer(this);
    m_volumeTimer->setInterval(500);
    m_mediaPlayManager = MediaPlayManager::instance();
    m_videoPlayManager = VideoPlayManager::instance();

    // Speech evaluation and plain recording each report start and end and a level, and both swap
    // the same record strip.
    connect(SpeechRecognitionManage::instance(), &SpeechRecognitionManage::signal_updataRecordState, this,
            &BottomControlWidget::slot_updataRecordState);
    connect(SpeechRecognitionManage::instance(), &SpeechRecognitionManage::signal_recordSoundIntensity, this,
            &BottomControlWidget::slot_recordStrength);
    connect(RecordManager::instance(), &RecordManager::signal_updataRecordState, this,
            &BottomControlWidget::slot_updataRecordAudioState);
    // The volume is only stored here. m_volumeTimer shows it on the bar every 500 ms, and
    // slot_showVolumeLevel filters it first.
    connect(RecordManager::instance(), &RecordManager::signVolumeValue, this,
            [this](int value) { m_nProgressValue = value; });
    connect(m_countDownTimer, &QTimer::timeout, this, &BottomControlWidget::slot_setCountDownValue);
    connect(m_recordTimer, &QTimer::timeout, this, &BottomControlWidget::slot_updateRecordTime);
    connect(m_volumeTimer, &QTimer::timeout, this, &BottomControlWidget::slot_showVolumeLevel);
}

BottomControlWidget::~BottomControlWidget() = default;

// The form is built by hand: the control strip over the record strip in one vertical layout, with
// the record strip hidden until a recording starts.
void BottomControlWidget::setupUi()
{
    setObjectName("BottomControlWidget");
    resize(679, 118);
    setStyleSheet("QWidget#BottomControlWidget\n{\nbackground-color: rgba(255, 255, 255, 0);\n}");
    verticalLayout_2 = new QVBoxLayout(this);
    verticalLayout_2->setSpacing(0);
    verticalLayout_2->setContentsMargins(0, 0, 0, 0);

    widgetControlBack = new QWidget(this);
    widgetControlBack->setObjectName("widgetControlBack");
    // 59 is the unscaled height; applySizes replaces it with the scaled one on every resize.
    widgetControlBack->setFixedHeight(59);
    auto *controlLayout = new QHBoxLayout(widgetControlBack);
    // The strip is exactly as high as widgetMid: a default margin would push the buttons out.
    controlLayout->setContentsMargins(0, 0, 0, 0);

    auto *left = new QHBoxLayout;
    left->addStretch();
    pushButtonPause = new QPushButton(widgetControlBack);
    pushButtonPause->setObjectName("pushButtonPause");
    pushButtonPause->setStyleSheet("border-image: url(:/images/btn_pauseOff.png);");
    left->addWidget(pushButtonPause);
    left->addSpacing(10);
    pushButtonPrev = new QPushButton(widgetControlBack);
    pushButtonPrev->setObjectName("pushButtonPrev");
    pushButtonPrev->setStyleSheet("border-image: url(:/images/tabControl/middle_prev.png);");
    pushButtonNext = new QPushButton(widgetControlBack);
    pushButtonNext->setObjectName("pushButtonNext");
    pushButtonNext->setStyleSheet("border-image: url(:/images/tabControl/middle_next.png);");
    left->addWidget(pushButtonPrev);
    left->addWidget(pushButtonNext);
    left->addStretch();

    // widgetMid gets a stretch of 0 between two side layouts of stretch 2. The sides split the
    // spare width equally and the middle group stays centred at its own size.
    widgetMid = new QWidget(widgetControlBack);
    widgetMid->setObjectName("widgetMid");
    widgetMid->setMinimumHeight(59);
    auto *mid = new QHBoxLayout(widgetMid);
    mid->setSpacing(10);
    // Keeps the default side margins but drops top and bottom, so the buttons fit in the strip
    // height.
    mid->setContentsMargins(mid->contentsMargins().left(), 0, mid->contentsMargins().right(), 0);
    mid->addStretch();
    pushButtonAgain = new QPushButton(widgetMid);
    pushButtonAgain->setObjectName("pushButtonAgain");
    pushButtonAgain->setStyleSheet("border-image: url(:/images/btn_ circulation.png);");
    mid->addWidget(pushButtonAgain);
    mid->addSpacing(20);
    pushButtonSpeak = new QPushButton(widgetMid);
    pushButtonSpeak->setObjectName("pushButtonSpeak");
    pushButtonSpeak->setStyleSheet("border-image: url(:/images/btn_ exercise.png);");
    mid->addWidget(pushButtonSpeak);
    mid->addSpacing(20);
    pushButtonListen = new QPushButton(widgetMid);
    pushButtonListen->setObjectName("pushButtonListen");
    pushButtonListen->setStyleSheet("border-image: url(:/images/btn_listen.png);");
    mid->addWidget(pushButtonListen);
    horizontalSlider = new QSlider(Qt::Horizontal, widgetMid);
    horizontalSlider->setObjectName("horizontalSlider");
    horizontalSlider->hide();
    mid->addWidget(horizontalSlider);
    mid->addStretch();

    auto *right = new QHBoxLayout;
    right->addStretch();
    // The countdown ring starts hidden. hideMidWidget(true) hides it again, but
    // hideMidWidget(false) does not show it.
    widgetCountDown = new QRoundProgressBar(widgetControlBack);
    widgetCountDown->setObjectName("widgetCountDown");
    widgetCountDown->setBarStyle(0);
    widgetCountDown->hide();
    right->addWidget(widgetCountDown);

    controlLayout->addLayout(left, 2);
    controlLayout->addWidget(widgetMid, 0);
    controlLayout->addLayout(right, 2);
    verticalLayout_2->addWidget(widgetControlBack);

    widgetRecordBack = new QWidget(this);
    widgetRecordBack->setObjectName("widgetRecordBack");
    widgetRecordBack->setFixedHeight(59);
    auto *recordBackLayout = new QHBoxLayout(widgetRecordBack);
    recordBackLayout->setContentsMargins(0, 0, 0, 0);
    // Stretches of 1, 11 and 1 give widgetRecord 11/13 of the width, centred.
    recordBackLayout->addStretch(1);
    widgetRecord = new QWidget(widgetRecordBack);
    widgetRecord->setObjectName("widgetRecord");
    widgetRecord->setAttribute(Qt::WA_StyledBackground);
    widgetRecord->setStyleSheet("QWidget#widgetRecord{\n background-color: #5ac8fc;\n border-radius:2px;\n}\n\n\n");
    recordBackLayout->addWidget(widgetRecord, 11);
    recordBackLayout->addStretch(1);

    auto *record = new QHBoxLayout(widgetRecord);
    record->setSpacing(15);
    record->setContentsMargins(20, 0, 15, 0);
    label = new QLabel(widgetRecord);
    label->setObjectName("label");
    label->setStyleSheet("border-image: url(:/images/game/M_recordImg.png);");
    progressBar = new QProgressBar(widgetRecord);
    progressBar->setObjectName("progressBar");
    progressBar->setMinimumHeight(22);
    progressBar->setRange(0, 100);
    progressBar->setValue(0);
    progressBar->setTextVisible(false);
    progressBar->setStyleSheet(QString(kProgressStyle).arg(5));
    widgetRecordTime = new QWidget(widgetRecord);
    widgetRecordTime->setObjectName("widgetRecordTime");
    auto *timeLayout = new QHBoxLayout(widgetRecordTime);
    timeLayout->setContentsMargins(0, 0, 0, 0);
    label_record_text = new QLabel(widgetRecordTime);
    label_record_text->setObjectName("label_record_text");
    labelTime = new QLabel(widgetRecordTime);
    labelTime->setObjectName("labelTime");
    // The two labels sit side by side in the clock widget, text first, in the same light colour.
    for (QLabel *l : {label_record_text, labelTime}) {
        l->setStyleSheet("color: rgb(235, 235, 235);");
        timeLayout->addWidget(l);
    }
    pushButtonRecordFinish = new QPushButton(widgetRecord);
    pushButtonRecordFinish->setObjectName("pushButtonRecordFinish");
    // Stretches 1:7:7:1. For speech evaluation the clock widget is hidden and the level bar takes
    // its room.
    record->addWidget(label, 1);
    record->addWidget(progressBar, 7);
    record->addWidget(widgetRecordTime, 7);
    record->addWidget(pushButtonRecordFinish, 1);
    verticalLayout_2->addWidget(widgetRecordBack);
    widgetRecordBack->hide();

    connect(pushButtonPause, &QPushButton::clicked, this, &BottomControlWidget::on_pushButtonPause_clicked);
    connect(pushButtonPrev, &QPushButton::clicked, this, &BottomControlWidget::on_pushButtonPrev_clicked);
    connect(pushButtonNext, &QPushButton::clicked, this, &BottomControlWidget::on_pushButtonNext_clicked);
    connect(pushButtonAgain, &QPushButton::clicked, this, &BottomControlWidget::on_pushButtonAgain_clicked);
    connect(pushButtonSpeak, &QPushButton::clicked, this, &BottomControlWidget::on_pushButtonSpeak_clicked);
    connect(pushButtonListen, &QPushButton::clicked, this, &BottomControlWidget::on_pushButtonListen_clicked);
    connect(pushButtonRecordFinish, &QPushButton::clicked, this,
            &BottomControlWidget::on_pushButtonRecordFinish_clicked);

    // Called last, because it sizes widgets from both strips.
    applySizes();
}

// The clock reads -00:59 until slot_updataRecordAudioState writes the seconds of a real recording.
void BottomControlWidget::retranslateUi()
{
    setWindowTitle("Form");
    label_record_text->setText(QString::fromUtf8("录音中..."));
    labelTime->setText("-00:59");
    pushButtonRecordFinish->setText(QString::fromUtf8("完成"));
}

// Base sizes are in form pixels, and the strip heights are derived from getScaleFactor. For
// example, a factor of 1.5 gives int(88.5) = 88 for both strips and int(33) = 33 for the minimum
// height of the level bar.
void BottomControlWidget::applySizes()
{
    const float factor = getScaleFactor();
    setWidgetSize(30, 30, pushButtonPause, true);
    setWidgetSize(50, 31, pushButtonPrev, true);
    setWidgetSize(50, 31, pushButtonNext, true);
    setWidgetSize(35, 35, pushButtonAgain, true);
    setWidgetSize(70, 45, pushButtonSpeak, true);
    setWidgetSize(30, 30, pushButtonListen, true);
    setWidgetSize(45, 45, widgetCountDown, true);
    setWidgetSize(25, 25, label, true);
    setWidgetSize(60, 30, label_record_text, true);
    setWidgetSize(60, 30, labelTime, true);
    setWidgetSize(60, 50, pushButtonRecordFinish, true);
    setWidgetFont(label_record_text, 13);
    setWidgetFont(labelTime, 13);
    setWidgetFont(pushButtonRecordFinish, 18);
    // Both strips keep the fixed height of the form, scaled; a minimum alone would leave the
    // maximum of an earlier, larger scale behind.
    const int rowHeight = int(59 * factor);
    widgetControlBack->setFixedHeight(rowHeight);
    widgetMid->setMinimumHeight(rowHeight);
    widgetRecordBack->setFixedHeight(rowHeight);
    progressBar->setMinimumHeight(int(22 * factor));
    // The style sheet is rebuilt with the scaled radius: a factor of 2 gives radius and chunk
    // width 10.
    progressBar->setStyleSheet(QString(kProgressStyle).arg(5 * factor));
}

// Sizes are applied again on every resize, before the base handler runs.
void BottomControlWidget::resizeEvent(QResizeEvent *event)
{
    applySizes();
    BaseWidget::resizeEvent(event);
}

// Normal and hover pictures from one folder. For example, (":/images/tabControl",
// "heigh_next.png", "heigh_next_h.png") yields url(:/images/tabControl/heigh_next.png) with
// url(:/images/tabControl/heigh_next_h.png) on hover.
QString BottomControlWidget::buttonStyle(const QString &folder, const QString &picture, const QString &hover)
{
    return QString("QPushButton{border-image: url(%1/%2);}QPushButton:hover{border-image: url(%1/%3);}")
        .arg(folder, picture, hover);
}

// The play picture the pause button shows while paused. Types 1 and 3 share one picture, as do
// types 4 and 5. Any other type gives an empty sheet, but the only caller checks isSkinType first.
QString BottomControlWidget::playPictureStyle(int type)
{
    switch (type) {
    case 0:
        return buttonStyle(":/images/tabControl", "heigh_play.png", "heigh_play_h.png");
    case 1:
    case 3:
        return buttonStyle(":/images/VOKImage", "primary_let_start_play.png", "primary_let_start_play_h.png");
    case 2:
        return buttonStyle(":/images/VOKImage", "primary_move_on_play.png", "primary_move_on_play_h.png");
    case 4:
    case 5:
        return buttonStyle(":/images/VOKImage", "middle_play.png", "middle_play_h.png");
    default:
        return QString();
    }
}

// Clears the router's pause flag on every call, for any type, and sets the finish button's hover
// border. Only types 0 to 5 go on to restyle the buttons, and then the pause button shows the
// pause picture again to match the cleared flag.
void BottomControlWidget::updateWidget(UNIT_ZAMTOSCHOOL_TYPE type)
{
    qCDebug(lcCourse) << "BottomControlWidget::updateWidget:" << type;
    ZoRouterManager::instance()->setPauseFlag(false);
    pushButtonRecordFinish->setStyleSheet("QPushButton:hover{border:1px solid #ffffff}");
    if (!isSkinType(type))
        return;
    pushButtonNext->setStyleSheet(buttonStyle(":/images/tabControl", "heigh_next.png", "heigh_next_h.png"));
    pushButtonPause->setStyleSheet(kPauseStyle);
    pushButtonPrev->setStyleSheet(buttonStyle(":/images/tabControl", "heigh_prev.png", "heigh_prev_h.png"));
    label->setStyleSheet("border-image: url(:/images/game/M_recordImg.png);");
    const Skin &skin = kSkins[type];
    pushButtonSpeak->setStyleSheet(buttonStyle(skin.folder, skin.speak, skin.speakHover));
    pushButtonAgain->setStyleSheet(buttonStyle(skin.folder, skin.again, skin.againHover));
    pushButtonListen->setStyleSheet(buttonStyle(skin.folder, skin.listen, skin.listenHover));
    widgetRecord->setStyleSheet(skin.recordStyle);
}

void BottomControlWidget::hidePrevNextButton(bool hide)
{
    pushButtonPrev->setHidden(hide);
    pushButtonNext->setHidden(hide);
}

void BottomControlWidget::hideMidWidget(bool hide)
{
    if (hide) {
        widgetMid->hide();
        widgetCountDown->hide();
        pushButtonNext->hide();
        pushButtonPrev->hide();
    } else {
        widgetMid->show();
        pushButtonNext->show();
        pushButtonPrev->show();
    }
}

// Only the three middle buttons are affected; pause, previous and next keep their state.
void BottomControlWidget::setRecordButtonEnabled(bool enabled)
{
    pushButtonSpeak->setEnabled(enabled);
    pushButtonAgain->setEnabled(enabled);
    pushButtonListen->setEnabled(enabled);
}

// m_visible is the visibility a finished recording returns to, through setVisible(m_visible) in
// the two record state slots. Showing also brings back the middle group and previous/next that
// hideMidWidget may have hidden.
void BottomControlWidget::setBottomVisible(bool visible)
{
    m_visible = visible;
    if (visible) {
        widgetMid->show();
        pushButtonNext->show();
        pushButtonPrev->show();
        show();
    } else {
        hide();
    }
}

// Stores the pause flag in the router and shows the matching picture on the pause button. Pausing
// stops both players, and resuming stops playback of the learner's recording. Either way, speech
// evaluation is ended with "end" at the close, so the previous, next and again buttons, which call
// this with false, also cut off an evaluation that is running.
void BottomControlWidget::mediaPause(bool _pauseFlag)
{
    ZoRouterManager *router = ZoRouterManager::instance();
    router->setPauseFlag(_pauseFlag);
    const int type = router->getCurrentClassType();
    qCDebug(lcCourse) << "_type _type:" << type;
    if (_pauseFlag) {
        if (isSkinType(type))
            pushButtonPause->setStyleSheet(playPictureStyle(type));
        // A pause stops the segment; resuming starts the event again.
        m_mediaPlayManager->mediaPlayStop();
        m_videoPlayManager->mediaPlayStop();
    } else {
        qCDebug(lcCourse) << "_type _type:222" << type;
        if (isSkinType(type))
            pushButtonPause->setStyleSheet(kPauseStyle);
        stopRecordPlaybackIfPlaying();
    }
    SpeechRecognitionManage::instance()->recordStop("end");
}

void BottomControlWidget::stopRecordPlaybackIfPlaying()
{
    if (RecordManager::instance()->isPlaying())
        RecordManager::instance()->playRecordStop(QString());
}

// Flips the router's flag. When pausing, mediaPause has already stopped both players, and they are
// then also told to pause. When resuming, nothing here restarts playback; signal_playRepeat leaves
// that to the page.
void BottomControlWidget::on_pushButtonPause_clicked()
{
    const bool pauseFlag = !ZoRouterManager::instance()->getPauseFlag();
    ZoRouterManager::instance()->setPauseFlag(pauseFlag);
    qCDebug(lcCourse) << "on_pushButtonPause_clicked _pauseFlag:" << pauseFlag;
    mediaPause(pauseFlag);
    if (pauseFlag) {
        m_mediaPlayManager->mediaPause();
        m_videoPlayManager->mediaPause();
    } else {
        emit signal_playRepeat();
    }
    emit signal_display_readingSrfinishButton();
}

// Both previous and next are disabled until slot_enableTimeout, so with the default 3000 ms a
// second press within three seconds cannot send a second signal. The signal is emitted only after
// the guard is armed.
void BottomControlWidget::on_pushButtonPrev_clicked()
{
    mediaPause(false);
    stopRecordPlaybackIfPlaying();
    pushButtonNext->setEnabled(false);
    pushButtonPrev->setEnabled(false);
    QTimer::singleShot(s_prevNextGuardMs, this, &BottomControlWidget::slot_enableTimeout);
    emit signal_playPrev();
}

// Same sequence as the previous button, with signal_playNext.
void BottomControlWidget::on_pushButtonNext_clicked()
{
    mediaPause(false);
    stopRecordPlaybackIfPlaying();
    pushButtonNext->setEnabled(false);
    pushButtonPrev->setEnabled(false);
    QTimer::singleShot(s_prevNextGuardMs, this, &BottomControlWidget::slot_enableTimeout);
    emit signal_playNext();
}

// Re-enables both buttons regardless of their state before the press; it sets only the enabled
// state, not whether they are shown.
void BottomControlWidget::slot_enableTimeout()
{
    pushButtonNext->setEnabled(true);
    pushButtonPrev->setEnabled(true);
}

// Adds one to the router's repeat count, then replays one player.
void BottomControlWidget::on_pushButtonAgain_clicked()
{
    mediaPause(false);
    stopRecordPlaybackIfPlaying();
    ZoRouterManager::instance()->updateRepeatCount(1);
    // Video is replayed only while it is playing and its invoker is not "pause"; otherwise the
    // audio manager replays.
    if (m_videoPlayManager->isPlaying() && m_videoPlayManager->getInvokerStr() != QLatin1String("pause"))
        m_videoPlayManager->rePlayMidea();
    else
        m_mediaPlayManager->rePlayMidea();
}

// Pauses first, which stops both players and ends any speech evaluation, and stops playback of an
// earlier recording. It then counts the mic press, starts a plain recording and emits signal_sr
// for the page.
void BottomControlWidget::on_pushButtonSpeak_clicked()
{
    mediaPause(true);
    stopRecordPlaybackIfPlaying();
    ZoRouterManager::instance()->updateMicCount(1);
    RecordManager::instance()->recordStart();
    emit signal_sr();
}

// Pausing happens only when a player is actually playing, so an idle bar does not set the pause
// flag or switch to the play picture before the recording plays back.
void BottomControlWidget::on_pushButtonListen_clicked()
{
    ZoRouterManager::instance()->updateHeadCount(1);
    if (m_mediaPlayManager->isPlaying() || m_videoPlayManager->isPlaying())
        mediaPause(true);
    RecordManager::instance()->playRecordStart();
}

void BottomControlWidget::on_pushButtonRecordFinish_clicked()
{
    qCDebug(lcCourse) << "-----BottomControlWidget";
    // The spoken answer first: the end of a plain recording may start the next step's spoken
    // answer at once, and this press must not end that one before it has heard anything.
    SpeechRecognitionManage::instance()->recordStop(QString());
    // The level meter stops before the recording ends, so the bar keeps no further volume updates
    // from this recording.
    m_volumeTimer->stop();
    RecordManager::instance()->recordStop(QString());
}

void BottomControlWidget::stopPlayRecord()
{
    stopRecordPlaybackIfPlaying();
}

// Each message is parsed, but only every third one moves the bar. The count is file static and
// shared, so with two bars live their messages advance the same count.
void BottomControlWidget::slot_recordStrength(QString _str)
{
    soundIntensity level;
    fromJson(_str, level);
    if (++s_soundIntensityCount >= 3) {
        s_soundIntensityCount = 0;
        progressBar->setValue(int(level.sound_intensity));
    }
}

// State 0 means evaluation started: it plays the start cue, shows the record strip with the level
// bar but without the clock, and shows the bar even if m_visible is false. State 1 returns to the
// control strip and restores m_visible. Any other value changes nothing.
void BottomControlWidget::slot_updataRecordState(RECORD_TYPE _type)
{
    if (_type == 0) {
        PlaySystemMedia::instance()->playSystenMidea(kRecordStartCue, "hint");
        widgetRecordBack->show();
        widgetControlBack->hide();
        progressBar->show();
        widgetRecordTime->hide();
        // Re-enables the whole bar a second later. With this bar as the context, the call is
        // dropped if the bar is destroyed first.
        QTimer::singleShot(1000, this, [this] { setEnabled(true); });
        show();
    } else if (_type == 1) {
        widgetRecordBack->hide();
        widgetControlBack->show();
        setVisible(m_visible);
    }
}

// Plain recording. State 0 starts the clock at _timeNum seconds, pauses both players and runs the
// 1 s clock and the 500 ms meter. State 1 stops both timers and goes back to the control strip
// with the remembered visibility.
void BottomControlWidget::slot_updataRecordAudioState(RECORD_TYPE _type, int _timeNum)
{
    if (_type == 0) {
        m_recordSeconds = _timeNum;
        labelTime->setText("-" + StringUtility::getTimeText(m_recordSeconds));
        widgetRecordBack->show();
        widgetControlBack->hide();
        progressBar->show();
        widgetRecordTime->show();
        m_recordTimer->start();
        m_mediaPlayManager->mediaPause();
        m_videoPlayManager->mediaPause();
        QTimer::singleShot(1000, this, [this] { setEnabled(true); });
        m_volumeTimer->start();
        show();
    } else if (_type == 1) {
        widgetRecordBack->hide();
        widgetControlBack->show();
        m_recordTimer->stop();
        setVisible(m_visible);
        m_volumeTimer->stop();
    }
}

void BottomControlWidget::slot_updateRecordTime()
{
    // Clamped at zero, so if the recording runs past its seconds the clock stays at zero.
    m_recordSeconds = qMax(0, m_recordSeconds - 1);
    labelTime->setText("-" + StringUtility::getTimeText(m_recordSeconds));
}

// A level below 7 is stored back as 0, so it stays 0 until RecordManager sends the next value.
void BottomControlWidget::slot_showVolumeLevel()
{
    // Below 7 is room noise.
    if (m_nProgressValue < 7)
        m_nProgressValue = 0;
    qCDebug(lcCourse) << "------m_nProgressValue" << m_nProgressValue;
    progressBar->setValue(m_nProgressValue);
}

// The ring runs from the span down to 0, for example start 0 and end 6000 give a range of 0 to
// 6000 and ticks every 300 ms. A span of zero or less sets the ring and starts no timer. Any
// running countdown is stopped first, so a new call replaces it.
void BottomControlWidget::slot_updateCountDown(int _stratTime, int _endTime)
{
    m_countDownTimer->stop();
    const int span = _endTime - _stratTime;
    m_countDownValue = span;
    widgetCountDown->setRange(0, span);
    widgetCountDown->setValue(span);
    if (span <= 0)
        return;
    // A twentieth of the span, but at least 1, so a span of 1 to 19 still ticks.
    m_countDownTimer->start(qMax(1, span / 20));
}

// Each tick takes a twelfth of what is left, so the ring slows as it nears the end. For example,
// 6000 becomes 5500 (minus 500), then 5042 (minus 458).
void BottomControlWidget::slot_setCountDownValue()
{
    // A twelfth of a value below 12 is 0: count the rest down by one so the ring reaches its end.
    m_countDownValue -= qMax(1, m_countDownValue / 12);
    // The clamp keeps the ring from being given a value below its range.
    widgetCountDown->setValue(qMax(0, m_countDownValue));
    if (m_countDownValue <= 0)
        m_countDownTimer->stop();
}
