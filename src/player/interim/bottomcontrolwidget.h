/*
 * The course page's bottom bar: methods that hide, show or enable its button groups, and five
 * signals, of which the constructor wires only signal_playNext and signal_playPrev, to the next
 * and prev clicks. updateWidget ignores its type and only clears the pause flag.
 */
#pragma once
// Interim stand-in until the course layer ships the real bar (see zamtocoursewidgetbase.h).
#include "basewidget.h"
#include "zodatamanager.h"

class QPushButton;
class QWidget;

class BottomControlWidget : public BaseWidget
{
    Q_OBJECT
public:
    explicit BottomControlWidget(QWidget *parent = nullptr);

    void updateWidget(UNIT_ZAMTOSCHOOL_TYPE type);
    void hidePrevNextButton(bool hide);
    void hideMidWidget(bool hide);
    void setRecordButtonEnabled(bool on);
    void setBottomVisible(bool visible);

signals:
    void signal_playNext();
    void signal_display_readingSrfinishButton();
    void signal_playPrev();
    void signal_palyPause();
    void signal_playRepeat();

private:
    QWidget *m_mid = nullptr;
    QWidget *m_countDown = nullptr;
    QPushButton *m_prev = nullptr;
    QPushButton *m_next = nullptr;
    QPushButton *m_speak = nullptr;
    QPushButton *m_again = nullptr;
    QPushButton *m_listen = nullptr;
};
