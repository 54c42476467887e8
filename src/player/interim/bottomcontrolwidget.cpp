/*
 * Builds the course page's bottom bar: prev and next buttons, a middle area, a countdown area and
 * three record buttons. Only the next and prev clicks are forwarded, as signal_playNext and
 * signal_playPrev. The other methods only hide, show or enable groups of these parts.
 */
#include "bottomcontrolwidget.h"

#include <QHBoxLayout>
#include <QPushButton>

#include "runstate.h"

BottomControlWidget::BottomControlWidget(QWidget *parent) : BaseWidget(parent)
{
    auto *layout = new QHBoxLayout(this);
    // Each button is parented to the bar and added to the layout in call order, so the order of
    // the calls below is the bar's left-to-right order.
    auto button = [this, layout](const char *name) {
        auto *b = new QPushButton(this);
        b->setObjectName(name);
        layout->addWidget(b);
        return b;
    };
    m_prev = button("pushButtonPrev");
    m_mid = new QWidget(this);
    m_mid->setObjectName("widgetMid");
    layout->addWidget(m_mid);
    m_countDown = new QWidget(this);
    m_countDown->setObjectName("widgetCountDown");
    layout->addWidget(m_countDown);
    m_speak = button("pushButtonSpeak");
    m_again = button("pushButtonAgain");
    m_listen = button("pushButtonListen");
    m_next = button("pushButtonNext");
    connect(m_next, &QPushButton::clicked, this, &BottomControlWidget::signal_playNext);
    connect(m_prev, &QPushButton::clicked, this, &BottomControlWidget::signal_playPrev);
}

void BottomControlWidget::updateWidget(UNIT_ZAMTOSCHOOL_TYPE)
{
    RunState::setPauseFlag(false);
}

void BottomControlWidget::hidePrevNextButton(bool hide)
{
    m_prev->setHidden(hide);
    m_next->setHidden(hide);
}

void BottomControlWidget::hideMidWidget(bool hide)
{
    m_mid->setHidden(hide);
    if (hide)
        m_countDown->hide();
    m_prev->setHidden(hide);
    m_next->setHidden(hide);
}

void BottomControlWidget::setRecordButtonEnabled(bool on)
{
    m_speak->setEnabled(on);
    m_again->setEnabled(on);
    m_listen->setEnabled(on);
}

void BottomControlWidget::setBottomVisible(bool visible)
{
    // Showing the bar also brings back the middle area and both arrows, which hideMidWidget or
    // hidePrevNextButton may have hidden; hiding leaves the children as they are.
    if (visible) {
        m_mid->show();
        m_next->show();
        m_prev->show();
        show();
    } else {
        hide();
    }
}
