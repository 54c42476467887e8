/*
 * Declares the strip above the exercise area: the study clock, the back and part buttons, the
 * event sentence with its text button, three trophy flags and the finish button. It tells the page
 * about clicks through signals. Callers start the clock with startStudyTime and end it with
 * keepTimeStop, which shows a notice, or stopStudyTime, which does not. They set the skin with
 * updateWidget before setCourseNum, because part buttons take their styles when they are made.
 */
#pragma once
#include <QList>
#include <QString>

#include "basewidget.h"
#include "zodatamanager.h"

class QHBoxLayout;
class QLabel;
class QPushButton;
class QTimer;

// Strip above the exercise area: study clock, part buttons, back button, event text and trophies.
class TopControlWidget : public BaseWidget
{
    Q_OBJECT
public:
    explicit TopControlWidget(QWidget *parent = nullptr);
    ~TopControlWidget() override;

    void startStudyTime();
    void keepTimeStop();
    // Stops the clock without the study-time toast.
    void stopStudyTime();
    // Seconds counted since startStudyTime; 0 after either stop call.
    int getStudyTime() const { return m_studySeconds; }
    // The study clock's label ("学习时间 00分:00秒").
    QLabel *studyClock() const { return label_time; }
    void setCourseNum(int count, int current, QString text);
    void setEventText(QString text);
    void setShowOrHideEngButton(int eng);
    void setTrophyNum(int n);
    void hideTrophys();
    void setFinishButtonVisible(bool visible);
    void updateWidget(UNIT_ZAMTOSCHOOL_TYPE type);

signals:
    void signal_back();
    // num is the zero-based part, or -1 from the back button.
    void signal_courseNum(int num);
    void signal_playRepeatAndShowText();
    void signal_curFinish();

private slots:
    void on_pushButton_clicked();
    void on_pushButtonText_clicked();
    void slot_keepTimeout();
    void showlabelFlag();
    void on_pushButton_finish_clicked();

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setupUi();
    void retranslateUi();
    void applySizes();
    void fitPartNumber(QPushButton *button);
    void fitEventText();

    QHBoxLayout *horizontalLayout_3 = nullptr;
    QLabel *label = nullptr;
    QWidget *widget = nullptr;
    QPushButton *pushButton = nullptr;
    QWidget *widgetChooseLesson = nullptr;
    QHBoxLayout *horizontalLayout_chooseLesson = nullptr;
    QWidget *widgetChoose = nullptr;
    QLabel *label_partText = nullptr;
    QLabel *label_time = nullptr;
    QWidget *widget_2 = nullptr;
    QLabel *label_text = nullptr;
    QWidget *widget_trophy = nullptr;
    QLabel *label_Flag_1 = nullptr;
    QLabel *label_Flag_2 = nullptr;
    QLabel *label_Flag_3 = nullptr;
    QPushButton *pushButtonText = nullptr;
    QPushButton *pushButton_finish = nullptr;

    // Styles of the current part button and of the others, copied from the skin by updateWidget.
    QString m_chooseStyle;
    QString m_normalStyle;
    QString m_finishStyle; // of the school skin; empty until one is set
    QTimer *m_studyTimer = nullptr;
    int m_studySeconds = 0;
    // Stored as an int, so any type value is kept, even one outside the skin table.
    int m_schoolType = 0;
    // Buttons made by the last setCourseNum, resized along with the bar.
    QList<QPushButton *> m_partButtons;
};
