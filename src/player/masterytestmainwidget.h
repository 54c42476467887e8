#pragma once
#include <QPair>
#include <QPointer>
#include <QStringList>
#include <QVector>

#include "basewidget.h"
#include "coursepagehooks.h"
#include "kivrangetclassinfo.h"
#include "masterytesthomepage.h"
#include "zamtocoursewidgetbase.h"

class QHBoxLayout;
class QLabel;
class QProgressBar;
class QPushButton;
class QRoundProgressBar;
class QTimer;
class QVBoxLayout;
class ZamtoCourseWidgetBase;
class ZamtoScoreWidget;
enum class ExerciseOp;

// Every class the mastery test's table of question types may build.
QStringList masteryTestClassNames();
// Every question type the mastery test's table names.
QStringList masteryTestTypes();
// The class the mastery test builds for a question of `type`; empty for a type it has none for.
QString masteryTestClassOf(const QString &type);
// Every setter the mastery test calls on a class it builds, as (class, setter).
QVector<QPair<QString, ExerciseOp>> masteryTestSetterCalls();

// Main-window page 4: a unit's mastery test, its parts taken one after another.
class MasteryTestMainWidget : public BaseWidget, public ZoMasteryTestPageHandle
{
    Q_OBJECT
public:
    explicit MasteryTestMainWidget(QWidget *parent = nullptr);

    // ZoMasteryTestPageHandle
    QWidget *widget() override { return this; }
    void initMTCourseData(const kivrangetClassInfo &classInfo) override;
    void finishTest() override;
    void showHomePage() override;
    void leaveTest() override;

    void configOperaArea();
    void startCountDown(int limitMs, int minimum);

    const QVector<kivranevents> &selection() const { return m_selection; }
    int questionIndex() const { return m_crrentOperateNum; }
    int countDownInterval() const;
    int remainingQuestionTime() const { return m_countDownValue; }
    ZamtoCourseWidgetBase *currentWidget() const { return m_currentWidget; }
    ZamtoScoreWidget *scoreWidget() const { return m_scoreWidget; }
    MasteryTestHomePage *homePage() const { return m_homePage; }
    QString pageText() const;
    QString totalTimeText() const;
    int runningScore() const { return m_totalScore; }

signals:
    void signal_currentCourseFinish();
    void signal_MTCourseFinish();

public slots:
    void slot_recordFinish(QString) {}
    void slot_recordStrength(QString _str);
    void on_pushButton_close_clicked();
    void on_pushButton_max_clicked();
    void on_pushButtonMin_clicked();
    void on_pushButtonBack_clicked();
    void slot_playNext();
    void slot_currentCourseFinish();
    void slot_currentCourseStart();
    void slot_totleDownTime();
    void slot_setCountDownValue();

private slots:
    void slot_updataRecordState(int _type);
    void freeCurrentWidget();
    void on_pushButtonRecordFinish_clicked();
    void slot_keepTimerOut();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void setupUi();
    void retranslateUi();
    void applySizes();
    // The question's setters and load; false when it was done inside its load.
    bool loadQuestion(ZamtoCourseWidgetBase *w, const kivranevents &event, int index);
    // The summary row of the test taken in `group`, the upload, and the counters and clocks reset.
    void saveTestRecord(int group);
    // The test is left before its end (a question no page can ask, a widget that asks to leave).
    void endTestEarly();
    // The next question, or the part's end, once a question is done.
    void goOn();

    struct Form {
        QVBoxLayout *column = nullptr;
        QHBoxLayout *header = nullptr;
        QHBoxLayout *bottom = nullptr;
        QHBoxLayout *record = nullptr;
        QHBoxLayout *timeRow = nullptr;
        QLabel *clock = nullptr;
        QLabel *mic = nullptr;
        QLabel *labelTitle = nullptr;
        QPushButton *pushButtonMin = nullptr;
        QPushButton *pushButton_max = nullptr;
        QPushButton *pushButton_close = nullptr;
        QWidget *widget_time = nullptr;
        QLabel *labelTotleTime = nullptr;
        QWidget *content = nullptr;
        QHBoxLayout *horizontalLayout_middle = nullptr;
        QWidget *widgetBottom = nullptr;
        QLabel *labelProgress = nullptr;
        QLabel *label_page = nullptr;
        QWidget *widgetRecord = nullptr;
        QProgressBar *progressBar = nullptr;
        QPushButton *pushButtonRecordFinish = nullptr;
        QRoundProgressBar *widgetCountDown = nullptr;
    } ui;

    QPointer<ZamtoCourseWidgetBase> m_currentWidget;
    ZamtoScoreWidget *m_scoreWidget = nullptr;
    QVector<kivranevents> m_selection;
    int m_crrentOperateNum = 0;
    int m_totleTime = 0;
    QTimer *m_totleTimer = nullptr;
    QTimer *m_countDownTimer = nullptr;
    int m_countDownLimit = 0;
    int m_countDownValue = 0;
    int m_totalScore = 0;
    kivrangetClassInfo m_classInfo;
    int m_extraTime = 0;
    bool m_started = false;
    // Set once the last question of a part is done, so late requests change nothing.
    bool m_partDone = false;
    // Counts the questions shown, so that a load knows whether the test went on meanwhile.
    int m_questionSerial = 0;
    QPointer<MasteryTestHomePage> m_homePage;
    QTimer *m_keepTimer = nullptr;
    QTimer *m_leaveTimer = nullptr;
    int m_keepTime = 0;
    // The study-data group of the test taken on this page; 0 before the start and once
    // the test is finished.
    int m_groupId = 0;
};
