/*
 * Runs a speech homework page as three stacked pages: a task description, a picture page where the
 * pupil starts talking, and a finish page to hear the recording back, record again or hand it in.
 * loadData resets the page and chooses between two modes. With one picture, it is fitted into the
 * scroll area and a countdown starts the recording by itself. With two category pictures, the
 * pupil clicks one and then presses start. The introduction plays before either. startButtonClick
 * runs a "record" child step, and its end (slot_childEventItemFinish) opens the finish page. The
 * upload is held in m_uploadHolder, and dropUpload detaches it so replies for a left event are
 * ignored.
 */
#include "primaryspeechwidget.h"

#include <QDateTime>
#include <QDebug>
#include <QEvent>
#include <QFile>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QSpacerItem>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "clickedlabel.h"
#include "entitynetworkreplyholder.h"
#include "primarylog.h"
#include "promptmessagewidget.h"
#include "recordmanager.h"
#include "stylesheetutil.h"
#include "wavfile.h"
#include "zamtowebhttpapi.h"
#include "zoroutermanager.h"

namespace {

// The submit button moves from this text to kSubmitting while the upload runs and to kSubmitted on
// success; a failure puts it back to this text.
const char *const kSubmit = "提交作业";
const char *const kSubmitting = "提交中...";
const char *const kSubmitted = "提交完成";
const char *const kHintPrefix = "演讲开始倒计时:";
// System sound index played with the tag "yes" after a successful upload; its end reaches
// slot_playSystemFinish, which moves on to the next event.
const int kThankYouCue = 31;
const int kMoveDelayMs = 200;
// Record time set back after the task is handed in or finished, replacing the kRecordSeconds that
// startButtonClick sets before recording.
const int kDefaultRecordSeconds = 60;

// Builds a border-image style, so the picture is stretched over the whole widget; the resource
// path goes through StyleSheetUtil::urlArgument before it is put into url().
QString pictureStyle(const QString &file)
{
    return QStringLiteral("border-image: url(%1);")
        .arg(StyleSheetUtil::urlArgument(ZoRouterManager::instance()->getResourceFilePath(file)));
}

// For example, hintText(5) gives the prefix followed by "5秒   "; countDownTick calls it after each
// decrement.
QString hintText(int seconds)
{
    return QString::fromUtf8(kHintPrefix) + QString::number(seconds) + QString::fromUtf8("秒   ");
}

// The length of a recording as its file holds it; -1 when the file is no readable recording.
int recordingMs(const QString &path)
{
    QByteArray pcm;
    QAudioFormat format;
    QString error;
    // A format that gives no bytes for one second cannot turn a byte count into a duration, so
    // such a file counts as unreadable, as does a file readWavPcm rejects.
    if (!readWavPcm(path, &pcm, &format, &error) || format.bytesForDuration(1000000) <= 0)
        return -1;
    // durationForBytes returns microseconds, hence the division: 16 kHz mono 16-bit is 32000 bytes
    // per second, so 960000 bytes gives 30000000 µs and 30000 ms.
    return int(format.durationForBytes(pcm.size()) / 1000);
}

} // namespace

PrimarySpeechWidget::PrimarySpeechWidget(QWidget *parent) : ExercisePage(parent)
{
    setupUi();
    // The recorder's progress drives the finish page's bar, and its total is kept as the fallback
    // duration for an upload whose file length cannot be read.
    connect(RecordManager::instance(), &RecordManager::signal_progressNum, this, &PrimarySpeechWidget::slot_progressNum);
    // Both start buttons share one slot, so the description page and the picture page start a
    // recording the same way the countdown does.
    connect(startButton_pics, &QPushButton::clicked, this, &PrimarySpeechWidget::startButtonClick);
    connect(startButton, &QPushButton::clicked, this, &PrimarySpeechWidget::startButtonClick);
    connect(checkButton, &QPushButton::clicked, this, &PrimarySpeechWidget::checkButtonClick);
    connect(replyButton, &QPushButton::clicked, this, &PrimarySpeechWidget::replyButtonClick);
    connect(uploadAudioButton, &QPushButton::clicked, this, &PrimarySpeechWidget::uploadAudioButtonClick);
    connect(pushButtonAgain, &QPushButton::clicked, this, &PrimarySpeechWidget::on_pushButtonAgain_clicked);
    connect(finishButton, &QPushButton::clicked, this, &PrimarySpeechWidget::on_finishButton_clicked);
    // Both choice pictures share one slot, which receives the label that was clicked.
    connect(label_pic1, &ClickedLabel::Clicked, this, &PrimarySpeechWidget::slot_clickPic);
    connect(label_pic2, &ClickedLabel::Clicked, this, &PrimarySpeechWidget::slot_clickPic);
    checkButton->setStyleSheet(QStringLiteral("background-color: rgba(255, 255, 255,0);"));
    // Index 0 is the description page; loadData switches to the picture page for every event.
    stackedWidget->setCurrentIndex(0);
    // Only "record again" and "submit" are offered on the finish page; this button is never shown
    // elsewhere in this file.
    finishButton->hide();
    m_countDownTimer = new QTimer(this);
    m_countDownTimer->setObjectName(QStringLiteral("countDownTimer"));
    // One tick per second; countDownTick decrements m_countDown on each tick.
    m_countDownTimer->setInterval(1000);
    connect(m_countDownTimer, &QTimer::timeout, this, &PrimarySpeechWidget::countDownTick);
}

// Builds the three pages by hand and adds them in the order description, pictures, finish, which
// gives the indices that the constructor's setCurrentIndex(0) relies on.
void PrimarySpeechWidget::setupUi()
{
    setObjectName(QStringLiteral("PrimarySpeechWidget"));
    resize(938, 547);
    setWindowTitle(QStringLiteral("Form"));
    // Shared by the submit and finish buttons; the disabled colour shows while an upload is in
    // flight.
    const QString orangeButton = QStringLiteral(
        "QPushButton{color: #ffffff; background-color: #fead00; border-radius: 8px;}"
        "QPushButton:hover{background-color: #fe9500;}"
        "QPushButton:disabled{background-color: #fed680;}");
    verticalLayout = new QVBoxLayout(this);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setContentsMargins(0, 0, 0, 0);
    stackedWidget = new QStackedWidget(this);
    stackedWidget->setObjectName(QStringLiteral("stackedWidget"));

    page_description = new QWidget();
    page_description->setObjectName(QStringLiteral("page_description"));
    auto *descriptionColumn = new QVBoxLayout(page_description);
    descriptionColumn->setContentsMargins(10, 0, 10, 10);
    auto *descriptionRow = new QHBoxLayout();
    auto *verticalLayout_description = new QVBoxLayout();
    verticalLayout_description->setObjectName(QStringLiteral("verticalLayout_description"));
    verticalLayout_description->setContentsMargins(20, 0, 0, 10);
    checkButton = new QPushButton(page_description);
    checkButton->setObjectName(QStringLiteral("checkButton"));
    checkButton->setMinimumHeight(40);
    checkButton->setText(QStringLiteral("查看 Word Bank"));
    verticalLayout_description->addWidget(checkButton, 0, Qt::AlignLeft);
    descriptionLabel = new QLabel(page_description);
    descriptionLabel->setObjectName(QStringLiteral("descriptionLabel"));
    descriptionLabel->setWordWrap(true);
    verticalLayout_description->addWidget(descriptionLabel, 1);
    descriptionRow->addLayout(verticalLayout_description, 2);
    picLabel = new QLabel(page_description);
    picLabel->setObjectName(QStringLiteral("picLabel"));
    picLabel->setFixedSize(300, 300);
    descriptionRow->addWidget(picLabel, 1);
    descriptionColumn->addLayout(descriptionRow);
    startButton = new QPushButton(page_description);
    startButton->setObjectName(QStringLiteral("startButton"));
    startButton->setFixedSize(150, 40);
    // Checkable, so loadData unchecks it for each new event.
    startButton->setCheckable(true);
    startButton->setStyleSheet(QStringLiteral("color: #ffffff; background-color: #986333; border-radius: 3px;"));
    startButton->setText(QString::fromUtf8("开始演讲"));
    descriptionColumn->addWidget(startButton, 0, Qt::AlignHCenter);
    stackedWidget->addWidget(page_description);

    pagePics = new QWidget();
    pagePics->setObjectName(QStringLiteral("pagePics"));
    auto *picsColumn = new QVBoxLayout(pagePics);
    picsColumn->setContentsMargins(10, 0, 10, 10);
    labelHint = new QLabel(pagePics);
    labelHint->setObjectName(QStringLiteral("labelHint"));
    labelHint->setMinimumHeight(30);
    labelHint->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The hint starts at the full countdown; countDownTick rewrites it after each decrement.
    labelHint->setText(hintText(kCountDownSeconds));
    picsColumn->addWidget(labelHint);
    auto *picsRow = new QHBoxLayout();
    label_pic1 = new ClickedLabel(pagePics);
    label_pic1->setObjectName(QStringLiteral("label_pic1"));
    label_pic1->setFixedSize(417, 328);
    picsRow->addWidget(label_pic1);
    scrollArea = new QScrollArea(pagePics);
    scrollArea->setObjectName(QStringLiteral("scrollArea"));
    scrollArea->setMinimumWidth(110);
    scrollArea->setFrameShape(QFrame::NoFrame);
    scrollArea->setWidgetResizable(true);
    // The picture is fitted to the view, whole, so there is nothing to scroll to; a scroll bar
    // coming and going would only change the room it is fitted to.
    scrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scrollArea->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The viewport's resizes are filtered so resetPicSize refits the picture to the room left
    // inside the scroll area.
    scrollArea->viewport()->installEventFilter(this);
    scrollAreaWidgetContents_2 = new QWidget();
    scrollAreaWidgetContents_2->setObjectName(QStringLiteral("scrollAreaWidgetContents_2"));
    auto *picHolder = new QHBoxLayout(scrollAreaWidgetContents_2);
    picHolder->setSpacing(0);
    picHolder->setContentsMargins(0, 0, 0, 0);
    widgetPic = new QWidget(scrollAreaWidgetContents_2);
    widgetPic->setObjectName(QStringLiteral("widgetPic"));
    // Centred rather than stretched, so widgetPic keeps the fixed size resetPicSize gives it, with
    // the picture's aspect ratio.
    picHolder->addWidget(widgetPic, 0, Qt::AlignCenter);
    scrollArea->setWidget(scrollAreaWidgetContents_2);
    picsRow->addWidget(scrollArea, 1);
    label_pic2 = new ClickedLabel(pagePics);
    label_pic2->setObjectName(QStringLiteral("label_pic2"));
    label_pic2->setFixedSize(417, 328);
    picsRow->addWidget(label_pic2);
    picsColumn->addLayout(picsRow, 1);
    widgetBtn = new QWidget(pagePics);
    widgetBtn->setObjectName(QStringLiteral("widgetBtn"));
    widgetBtn->setMinimumHeight(60);
    auto *buttonRow = new QHBoxLayout(widgetBtn);
    buttonRow->addStretch(1);
    startButton_pics = new QPushButton(widgetBtn);
    startButton_pics->setObjectName(QStringLiteral("startButton_pics"));
    startButton_pics->setFixedSize(150, 40);
    startButton_pics->setCheckable(true);
    startButton_pics->setStyleSheet(QStringLiteral("QPushButton{color: #ffffff; background-color: #fead00; border-radius: 3px;}"
                                                   "QPushButton:hover{background-color: #fe9500;}"));
    startButton_pics->setText(QString::fromUtf8("开始演讲"));
    buttonRow->addWidget(startButton_pics);
    buttonRow->addStretch(1);
    picsColumn->addWidget(widgetBtn);
    stackedWidget->addWidget(pagePics);

    page_finish = new QWidget();
    page_finish->setObjectName(QStringLiteral("page_finish"));
    auto *finishColumn = new QVBoxLayout(page_finish);
    finishColumn->setContentsMargins(10, 0, 10, 10);
    finishColumn->addStretch(1);
    label = new QLabel(QString::fromUtf8("您已经完成了演讲"), page_finish);
    label->setObjectName(QStringLiteral("label"));
    label->setAlignment(Qt::AlignCenter);
    finishColumn->addWidget(label);
    label_3 = new QLabel(QString::fromUtf8("请点击下方按钮回听您的录音，确认无误后点击上传。"), page_finish);
    label_3->setObjectName(QStringLiteral("label_3"));
    label_3->setStyleSheet(QStringLiteral("color: #cccccc;"));
    label_3->setAlignment(Qt::AlignCenter);
    label_3->setWordWrap(true);
    finishColumn->addWidget(label_3);
    auto *playRow = new QHBoxLayout();
    playRow->addStretch(1);
    replyButton = new QPushButton(page_finish);
    replyButton->setObjectName(QStringLiteral("replyButton"));
    replyButton->setFixedSize(50, 31);
    replyButton->setStyleSheet(QStringLiteral("border-image: url(:/images/game/m_listen.png);"));
    playRow->addWidget(replyButton);
    progressBar = new QProgressBar(page_finish);
    progressBar->setObjectName(QStringLiteral("progressBar"));
    progressBar->setMinimumWidth(260);
    progressBar->setMaximumHeight(8);
    // slot_progressNum writes the recorder's first value straight into this 0 to 1000 range.
    progressBar->setRange(0, 1000);
    progressBar->setValue(0);
    progressBar->setTextVisible(false);
    progressBar->setStyleSheet(QStringLiteral("QProgressBar{background-color: #e6e6e6; border: 1px solid #999999; border-radius: 4px;}"
                                              "QProgressBar::chunk{background-color: #FEAD00; border-radius: 4px;}"));
    playRow->addWidget(progressBar);
    playRow->addStretch(1);
    finishColumn->addLayout(playRow);
    label_2 = new QLabel(page_finish);
    label_2->setObjectName(QStringLiteral("label_2"));
    // A one-pixel grey line separating the playback row from the buttons.
    label_2->setFixedHeight(1);
    label_2->setStyleSheet(QStringLiteral("background-color: rgb(192, 192, 192);"));
    finishColumn->addWidget(label_2);
    auto *horizontalLayout_8 = new QHBoxLayout();
    horizontalLayout_8->setObjectName(QStringLiteral("horizontalLayout_8"));
    horizontalLayout_8->setSpacing(20);
    horizontalLayout_8->setContentsMargins(12, 0, 0, 0);
    horizontalLayout_8->addStretch(1);
    pushButtonAgain = new QPushButton(QString::fromUtf8("重录"), page_finish);
    pushButtonAgain->setObjectName(QStringLiteral("pushButtonAgain"));
    pushButtonAgain->setFixedSize(150, 36);
    pushButtonAgain->setStyleSheet(QStringLiteral(
        "QPushButton{color: #fead00; border: 1px solid #fead00; border-radius: 8px; background-color: #ffffff;}"
        "QPushButton:hover{color: #ffffff; background-color: #fe9500;}"));
    horizontalLayout_8->addWidget(pushButtonAgain);
    uploadAudioButton = new QPushButton(QString::fromUtf8(kSubmit), page_finish);
    uploadAudioButton->setObjectName(QStringLiteral("uploadAudioButton"));
    uploadAudioButton->setFixedSize(150, 36);
    uploadAudioButton->setStyleSheet(orangeButton);
    horizontalLayout_8->addWidget(uploadAudioButton);
    finishButton = new QPushButton(QString::fromUtf8("完成"), page_finish);
    finishButton->setObjectName(QStringLiteral("finishButton"));
    finishButton->setFixedSize(150, 36);
    finishButton->setStyleSheet(orangeButton);
    horizontalLayout_8->addWidget(finishButton);
    horizontalLayout_8->addStretch(1);
    finishColumn->addLayout(horizontalLayout_8);
    finishColumn->addStretch(1);
    stackedWidget->addWidget(page_finish);

    verticalLayout->addWidget(stackedWidget);
}

bool PrimarySpeechWidget::twoPictures() const
{
    return twoPictures(m_categoryFirsts);
}

bool PrimarySpeechWidget::twoPictures(const QVector<kivranCategoryItem> &categories)
{
    // True only when there are at least two categories and the first two both name a picture. For
    // example, three categories whose second has an empty filename give false, and the page uses
    // single-picture mode.
    return categories.size() > 1 && !categories.at(0).media_filename.isEmpty()
           && !categories.at(1).media_filename.isEmpty();
}

// The speech task shows its prompts and pictures when it has them, and records in any case: the
// learner talks about what a picture shows or the introduction tells her.
PageNeeds PrimarySpeechWidget::pageNeeds(const QString &)
{
    return PageNeeds().decides([](const kivranevents &event, const EventPlace &place) {
        // The picture is trimmed, so a name made only of spaces counts as no picture.
        if (!event.picture.trimmed().isEmpty() || place.introductionLeft
            || (place.part && twoPictures(place.part->CategoryFirsts)))
            return PageNeeds::Decision::shows();
        return PageNeeds::Decision::refused(
            Refusal::Failure::Blank,
            QStringLiteral("it has no picture, and neither the part's two pictures nor its introduction tell what "
                           "to talk about: the learner records a talk with nothing shown or said"));
    });
}

void PrimarySpeechWidget::loadData(const kivranevents event, const int step)
{
    // beginEvent runs first, so the event's data is in place before the page reads it below.
    beginEvent(event, step);
    // A countdown or an upload left over from the last event must not start a recording or change
    // the buttons of this one.
    stopCountDown();
    dropUpload();
    m_recording = false;
    m_isSetEnabled = true;
    // The start row stays hidden until the mode is chosen; single-picture mode shows it at once,
    // and two-picture mode shows it after a pick.
    widgetBtn->hide();
    qCDebug(lcPrimary) << "PrimarySpeechWidget m_pictrue:" << event.type << event.picture;
    // The two pictures come from the class's first-level categories, not from the event.
    m_categoryFirsts = ZoRouterManager::instance()->getClassInfo().CategoryFirsts;
    if (twoPictures()) {
        scrollArea->hide();
        labelHint->hide();
        label_pic1->setStyleSheet(pictureStyle(m_categoryFirsts.at(0).media_filename));
        label_pic2->setStyleSheet(pictureStyle(m_categoryFirsts.at(1).media_filename));
        label_pic1->show();
        label_pic2->show();
        qCDebug(lcPrimary) << "PrimarySpeechWidget m_pictrue:1";
    } else {
        scrollArea->show();
        labelHint->show();
        // m_pictrue is only updated in this branch, and resetPicSize reads it to size the single
        // picture.
        m_pictrue = event.picture;
        widgetPic->setStyleSheet(pictureStyle(m_pictrue));
        label_pic1->hide();
        label_pic2->hide();
        // The pupil who is ready need not wait for the countdown.
        widgetBtn->show();
        qCDebug(lcPrimary) << "PrimarySpeechWidget m_pictrue:2";
    }
    // The page goes straight to the pictures, so the description page is seen only before the
    // first event.
    stackedWidget->setCurrentWidget(pagePics);
    startButton->show();
    startButton->setChecked(false);
    startButton_pics->setChecked(false);
    progressBar->setValue(0);
    // When an introduction item plays, the countdown is started instead from
    // slot_playOverThenNext, after the last item ends.
    takeIntroduction();
    // The single picture starts by itself after the countdown; two pictures wait for a choice.
    if (!playIntroductionItem() && !twoPictures())
        startCountDown(kCountDownSeconds);
    // The last event's upload may have left these buttons disabled or showing kSubmitted.
    uploadAudioButton->setText(QString::fromUtf8(kSubmit));
    uploadAudioButton->setEnabled(true);
    pushButtonAgain->setEnabled(true);
    // Fits the new picture to the view now, without waiting for a resize.
    resetPicSize();
}

void PrimarySpeechWidget::slot_playOverThenNext(QString _invoker)
{
    // Only the ends of introduction sounds matter here. Each end plays the next item, and after
    // the last one the single-picture mode starts its countdown.
    if (_invoker != QLatin1String("system"))
        return;
    if (playNextIntroductionItem())
        return;
    if (!twoPictures())
        startCountDown(kCountDownSeconds);
}

void PrimarySpeechWidget::startCountDown(int seconds)
{
    // The count is decremented before it is shown. With 5 the hint reads 4, 3, 2, 1, 0, and the
    // recording starts on the fifth tick, about five seconds after the start.
    m_countDown = seconds;
    labelHint->show();
    m_countDownTimer->start();
}

void PrimarySpeechWidget::stopCountDown()
{
    m_countDownTimer->stop();
}

void PrimarySpeechWidget::countDownTick()
{
    // A tick of an event the course page has already stopped starts nothing.
    if (ZoRouterManager::instance()->getStopMediaFlag()) {
        stopCountDown();
        return;
    }
    --m_countDown;
    labelHint->setText(hintText(m_countDown));
    if (m_countDown <= 0) {
        labelHint->hide();
        stopCountDown();
        // Reaching zero starts the recording exactly as pressing the button does.
        startButtonClick();
    }
}

void PrimarySpeechWidget::startButtonClick()
{
    // Stopping first keeps a later tick from starting a second recording after the button was
    // pressed.
    stopCountDown();
    // A countdown stopped by the button says nothing more once the recording runs.
    labelHint->hide();
    startButton->hide();
    widgetBtn->hide();
    // The recording is capped at kRecordSeconds (180 seconds) while this page records.
    RecordManager::instance()->setRecordTime(kRecordSeconds);
    // Marks the step as this page's recording, so slot_childEventItemFinish tells its end apart
    // from a replay's end.
    m_recording = true;
    kivranchildEventsItem record;
    record.type = QStringLiteral("record");
    runChildStep(record, QString(), 0);
    // Shown while recording and hidden again when the recording ends in slot_childEventItemFinish.
    ZoRouterManager::instance()->showCourseWidget(true);
    setEnabled(true);
}

void PrimarySpeechWidget::slot_childEventItemFinish()
{
    // A replay also ends in a child step; without the flag, the end of a replay would switch pages
    // again.
    if (!m_recording)
        return;
    m_recording = false;
    ZoRouterManager::instance()->showCourseWidget(false);
    stackedWidget->setCurrentWidget(page_finish);
}

void PrimarySpeechWidget::replyButtonClick()
{
    // Runs as a child step with m_recording false, so its end leaves the finish page as it is.
    kivranchildEventsItem replay;
    replay.type = QStringLiteral("replay");
    runChildStep(replay, QString(), 0);
}

void PrimarySpeechWidget::slot_progressNum(int _num, int _totle)
{
    progressBar->setValue(_num);
    m_recordDuration = _totle;
}

void PrimarySpeechWidget::slot_clickPic(ClickedLabel *_label)
{
    // Hides both pictures and then shows the clicked one, so only the chosen picture remains, and
    // reveals the start button; this mode has no countdown.
    label_pic1->hide();
    label_pic2->hide();
    widgetBtn->show();
    _label->show();
}

void PrimarySpeechWidget::on_pushButtonAgain_clicked()
{
    uploadAudioButton->setText(QString::fromUtf8(kSubmit));
    progressBar->setValue(0);
    stackedWidget->setCurrentWidget(pagePics);
    // A single picture gets the short five-second countdown and the start button. In two-picture
    // mode the chosen picture stays, and clicking it again brings back the start button.
    if (!twoPictures()) {
        widgetBtn->show();
        startCountDown(kAgainCountDownSeconds);
    }
}

void PrimarySpeechWidget::uploadAudioButtonClick()
{
    const QString path = RecordManager::instance()->getRecordFile();
    QFile file(path);
    // When the file cannot be opened, the pupil is told the submission failed, and the buttons are
    // left enabled.
    if (!file.open(QIODevice::ReadOnly)) {
        // Nothing to hand in: say so rather than leave the pupil pressing a silent button.
        showToast(QString::fromUtf8("作业提交失败，请重新提交"));
        return;
    }
    const QByteArray bytes = file.readAll();
    file.close();
    // The length of the recording handed in, not of whatever was heard last.
    const int fileMs = recordingMs(path);
    // The file's own length is preferred. The recorder's last total is used only when the file
    // cannot be parsed as a recording.
    const int duration = fileMs >= 0 ? fileMs : m_recordDuration;
    const int partId = ZoRouterManager::instance()->getClassInfo().part_id;
    // Seconds since the epoch, not milliseconds.
    const QString timestamp = QString::number(QDateTime::currentMSecsSinceEpoch() / 1000);
    bool ok = false;
    int categoryId = m_operateDataInfo.category_first_id.toInt(&ok, 10);
    // A category id that is not a decimal number is sent as 0.
    if (!ok)
        categoryId = 0;
    // Detaches any earlier upload, so only the reply of this request reaches the slots.
    dropUpload();
    m_uploadHolder = ZamtoWebHttpApi::uploadKivransaveSpeechContent(this, path, bytes, partId, timestamp, duration,
                                                                    categoryId, QStringLiteral("speech"));
    // Signals are connected only when a holder is returned.
    if (m_uploadHolder) {
        connect(m_uploadHolder, &EntityNetworkReplyHolder::signal_onSuccess, this,
                &PrimarySpeechWidget::slot_onGetKivranUploadSpeechSuccess);
        connect(m_uploadHolder, &EntityNetworkReplyHolder::signal_onError, this,
                &PrimarySpeechWidget::slot_onGetKivranUploadSpeechFailure);
        // A failure carries no text, so an empty string is passed and the failure slot treats it
        // like an error.
        connect(m_uploadHolder, &EntityNetworkReplyHolder::signal_onFailure, this,
                [this] { slot_onGetKivranUploadSpeechFailure(QString()); });
    }
    // Both buttons stay disabled until a reply arrives, which blocks a second submission or a new
    // recording during the upload.
    uploadAudioButton->setText(QString::fromUtf8(kSubmitting));
    uploadAudioButton->setEnabled(false);
    pushButtonAgain->setEnabled(false);
}

void PrimarySpeechWidget::dropUpload()
{
    // A reply to an upload of an event the page has left says nothing about this one.
    if (m_uploadHolder)
        m_uploadHolder->disconnect(this);
    // m_uploadHolder is a QPointer, so it reads null once the holder is destroyed. Only this
    // page's connections are cut, and the request itself is left running.
    m_uploadHolder = nullptr;
}

void PrimarySpeechWidget::slot_onGetKivranUploadSpeechSuccess(QString response)
{
    // Replies from a holder that was dropped or replaced are ignored.
    if (sender() != m_uploadHolder)
        return;
    dropUpload();
    // The submit button stays disabled showing kSubmitted; loadData re-enables it for the next
    // event.
    uploadAudioButton->setText(QString::fromUtf8(kSubmitted));
    RecordManager::instance()->setRecordTime(kDefaultRecordSeconds);
    // The "yes" tag comes back through slot_playSystemFinish, which moves to the next event after
    // kMoveDelayMs.
    playSystemMedia(kThankYouCue, QStringLiteral("yes"));
    showToast(QString::fromUtf8("作业提交完成"));
    qCInfo(lcPrimary) << "PrimarySpeechWidget upload:" << response;
}

void PrimarySpeechWidget::slot_onGetKivranUploadSpeechFailure(QString response)
{
    Q_UNUSED(response)
    if (!m_uploadHolder || sender() != m_uploadHolder)
        return;
    dropUpload();
    showToast(QString::fromUtf8("作业提交失败，请重新提交"));
    uploadAudioButton->setText(QString::fromUtf8(kSubmit));
    uploadAudioButton->setEnabled(true);
    pushButtonAgain->setEnabled(true);
}

void PrimarySpeechWidget::slot_playSystemFinish(QString _str)
{
    // Only the cue played after a successful upload moves the page on.
    if (_str == QLatin1String("yes"))
        delayPlayNext(kMoveDelayMs);
}

void PrimarySpeechWidget::on_finishButton_clicked()
{
    // Sets back the record time this page raised to kRecordSeconds before leaving.
    RecordManager::instance()->setRecordTime(kDefaultRecordSeconds);
    emit signal_playNext();
    qCDebug(lcPrimary) << "on_finishButton_clicked...";
}

void PrimarySpeechWidget::checkButtonClick()
{
    // The first press shows the speech keywords; the next press returns to the English content.
    m_showWordBank = !m_showWordBank;
    if (m_showWordBank) {
        checkButton->setText(QString::fromUtf8("查看要求"));
        descriptionLabel->setText(m_operateDataInfo.speech_keywords);
    } else {
        checkButton->setText(QStringLiteral("查看 Word Bank"));
        descriptionLabel->setText(m_operateDataInfo.content_en);
    }
}

void PrimarySpeechWidget::showToast(const QString &text)
{
    promptMessageWidget::showPromptMessage(text, this, 2);
}

void PrimarySpeechWidget::resetPicSize()
{
    if (m_pictrue.isEmpty())
        return;
    const QImage image(ZoRouterManager::instance()->getResourceFilePath(m_pictrue));
    // A picture that cannot be read keeps the size it has.
    if (image.isNull() || image.width() <= 0)
        return;
    // The picture's width follows the page's, but never beyond the view: its caption at the
    // bottom must show, also while the recording's bar below takes part of the page.
    const QSize view = scrollArea->viewport()->size();
    // Page width 900 gives 900/900*780-10 = 770, then capped by a 600 px view to 600. An image of
    // 1200x800 then needs height 400; if the view is only 350 high, the else branch gives
    // 1200*350/800 = 525, so the picture is 525x350.
    const int w = qMin(int(width() / 900.0 * 780) - 10, view.width());
    const int h = int(image.height() * (double(w) / image.width()));
    if (h <= view.height())
        widgetPic->setFixedSize(qMax(0, w), h);
    else
        widgetPic->setFixedSize(int(image.width() * (double(view.height()) / image.height())), view.height());
}

bool PrimarySpeechWidget::eventFilter(QObject *watched, QEvent *event)
{
    // Also catches the viewport shrinking when other widgets on the page appear, which resizeEvent
    // of the page would not see. The event is then passed on unchanged.
    if (watched == scrollArea->viewport() && event->type() == QEvent::Resize)
        resetPicSize();
    return ExercisePage::eventFilter(watched, event);
}

void PrimarySpeechWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The form is drawn for 960 x 600; it grows with the window as the other pages do.
    for (QPushButton *b : {startButton, startButton_pics})
        setWidgetSize(150, 40, b, true);
    for (QPushButton *b : {pushButtonAgain, uploadAudioButton, finishButton})
        setWidgetSize(150, 36, b, true);
    setWidgetSize(50, 31, replyButton, true);
    progressBar->setMinimumWidth(getScaleValue(260));
    progressBar->setMaximumHeight(getScaleValue(8));
    for (QWidget *w : std::initializer_list<QWidget *>{checkButton, descriptionLabel, labelHint, startButton,
                                                       startButton_pics, pushButtonAgain, uploadAudioButton,
                                                       finishButton})
        setWidgetFont(w, 15);
    setWidgetFont(label, 22);
    setWidgetFont(label_3, 16);
    // The two pictures to choose from keep their shape and leave room for the middle column.
    const int side = qMin(getScaleValue(417), (width() - getScaleValue(110) - 60) / 2);
    for (ClickedLabel *pic : {label_pic1, label_pic2})
        pic->setFixedSize(side, side * 328 / 417);
    // Refits the single picture after the buttons and fonts above have changed the room it has.
    resetPicSize();
}

void PrimarySpeechWidget::closeEvent(QCloseEvent *event)
{
    // Nothing may start a recording or update the buttons after the page closes.
    stopCountDown();
    dropUpload();
    ExercisePage::closeEvent(event);
}
