#pragma once
#include <QPointer>
#include <QVector>

#include "exercisepage.h"
#include "pageneeds.h"

class ClickedLabel;
class EntityNetworkReplyHolder;
class QHBoxLayout;
class QLabel;
class QProgressBar;
class QPushButton;
class QScrollArea;
class QStackedWidget;
class QTimer;
class QVBoxLayout;

// A timed speech task: the pupil looks at a picture (or picks one of two), waits through a
// countdown or presses "开始演讲", speaks freely for up to three minutes, hears the recording,
// may record again, and hands the recording in as homework. Nothing is scored and no study row
// is written: the upload is the record of the work.
class PrimarySpeechWidget : public ExercisePage
{
    Q_OBJECT
public:
    explicit PrimarySpeechWidget(QWidget *parent = nullptr);
    // What the page needs of an event of `type`, and what it passes over (pageneeds.h).
    static PageNeeds pageNeeds(const QString &type);

    void loadData(const kivranevents event, const int step) override;

    // Seconds of the countdown that starts the recording by itself.
    static constexpr int kCountDownSeconds = 60;
    static constexpr int kAgainCountDownSeconds = 5;
    static constexpr int kRecordSeconds = 180;

public slots:
    void slot_playOverThenNext(QString _invoker) override;
    void slot_playSystemFinish(QString _str) override;
    void slot_childEventItemFinish() override;

private slots:
    void startButtonClick();
    void checkButtonClick();
    void replyButtonClick();
    void uploadAudioButtonClick();
    void on_finishButton_clicked();
    void slot_progressNum(int _num, int _totle);
    void slot_onGetKivranUploadSpeechSuccess(QString response);
    void slot_onGetKivranUploadSpeechFailure(QString response);
    void slot_clickPic(ClickedLabel *_label);
    void on_pushButtonAgain_clicked();
    void resetPicSize();
    void countDownTick();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setupUi();
    void startCountDown(int seconds);
    void stopCountDown();
    bool twoPictures() const;
    // Whether the part's first-level categories give the two pictures to choose from.
    static bool twoPictures(const QVector<kivranCategoryItem> &categories);
    void dropUpload();
    void showToast(const QString &text);

    QVBoxLayout *verticalLayout = nullptr;
    QStackedWidget *stackedWidget = nullptr;
    // Page 0: the task's description, until the first event.
    QWidget *page_description = nullptr;
    QPushButton *checkButton = nullptr;
    QLabel *descriptionLabel = nullptr;
    QLabel *picLabel = nullptr;
    QPushButton *startButton = nullptr;
    // Page 1: the picture, or the two pictures to choose from, and the countdown.
    QWidget *pagePics = nullptr;
    QLabel *labelHint = nullptr;
    ClickedLabel *label_pic1 = nullptr;
    QScrollArea *scrollArea = nullptr;
    QWidget *scrollAreaWidgetContents_2 = nullptr;
    QWidget *widgetPic = nullptr;
    ClickedLabel *label_pic2 = nullptr;
    QWidget *widgetBtn = nullptr;
    QPushButton *startButton_pics = nullptr;
    // Page 2: hear it back, record again or hand it in.
    QWidget *page_finish = nullptr;
    QLabel *label = nullptr;
    QLabel *label_3 = nullptr;
    QPushButton *replyButton = nullptr;
    QProgressBar *progressBar = nullptr;
    QLabel *label_2 = nullptr;
    QPushButton *pushButtonAgain = nullptr;
    QPushButton *uploadAudioButton = nullptr;
    QPushButton *finishButton = nullptr;

    bool m_showWordBank = false;
    int m_recordDuration = 0;
    QVector<kivranCategoryItem> m_categoryFirsts;
    QPointer<EntityNetworkReplyHolder> m_uploadHolder;
    QString m_pictrue;
    int m_countDown = 0;
    QTimer *m_countDownTimer = nullptr;
    // A recording of this page is running (its end shows the finish page).
    bool m_recording = false;
};
