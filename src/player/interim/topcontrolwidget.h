/*
 * Declares the top bar, a BaseWidget with its own timer and study-second counter. setCourseNum,
 * setTrophyNum and updateWidget accept their arguments and change nothing, and hideTrophys only
 * hides an area that the constructor already hides.
 */
#pragma once
// Interim stand-in until the course layer ships the real bar (see zamtocoursewidgetbase.h).
#include "basewidget.h"
#include "zodatamanager.h"

class QLabel;
class QPushButton;
class QTimer;

class TopControlWidget : public BaseWidget
{
    Q_OBJECT
public:
    explicit TopControlWidget(QWidget *parent = nullptr);

    void startStudyTime();
    void keepTimeStop();
    int getStudyTime() const { return m_studySeconds; }
    void setCourseNum(int count, int current, QString text);
    void setEventText(QString text);
    // Any nonzero value enables the text button; it does not show or hide it.
    void setShowOrHideEngButton(int eng);
    void setTrophyNum(int) {}
    void hideTrophys();
    void setFinishButtonVisible(bool on);
    void updateWidget(UNIT_ZAMTOSCHOOL_TYPE) {}

signals:
    void signal_back();
    void signal_courseNum(int num);
    void signal_playRepeatAndShowText();
    void signal_curFinish();

private:
    QTimer *m_clock = nullptr;
    int m_studySeconds = 0;
    QLabel *m_text = nullptr;
    QPushButton *m_textButton = nullptr;
    QPushButton *m_finish = nullptr;
    QWidget *m_trophy = nullptr;
};
