#pragma once
// Interim stand-in until the course layer ships the real class; the player layer drops this
// file from its build as soon as src/course provides a header of the same name.
#include "basewidget.h"
#include "kivrangetclassinfo.h"

class QTimer;

class ZamtoCourseWidgetBase : public BaseWidget
{
    Q_OBJECT
public:
    explicit ZamtoCourseWidgetBase(QWidget *parent = nullptr);

    virtual void loadData(const kivranevents, const int) {}

    void stopPlayMedia(bool _flag);
    void stopIdleTimer();
    void setIsSetEnabled(bool on) { m_isSetEnabled = on; }
    int getScore() const { return m_score; }
    void setScore(int score) { m_score = score; }
    bool getCorrectFlag() const { return m_correctFlag; }
    void setCorrectFlag(bool on) { m_correctFlag = on; }

    int m_isMasteryTest = 0;
    int m_masteryTestScore = 0;

signals:
    void signal_playNext();
    void signal_type_finish(QString type);
    void signal_hideButtomWidget(bool);
    void signal_currentCourseFinish();
    void signal_backPartList();
    void signal_relearn();

protected:
    bool m_correctFlag = false;
    int m_score = 0;
    QTimer *m_idleTimer = nullptr;
    bool m_isSetEnabled = true;
};
