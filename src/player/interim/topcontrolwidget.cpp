/*
 * The course page's top bar shows the event text, a hidden trophy area and a finish button that
 * starts hidden and whose click is forwarded as signal_curFinish. A one-second timer counts study
 * seconds between startStudyTime and keepTimeStop.
 */
#include "topcontrolwidget.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

TopControlWidget::TopControlWidget(QWidget *parent) : BaseWidget(parent), m_clock(new QTimer(this))
{
    auto *layout = new QHBoxLayout(this);
    m_textButton = new QPushButton(this);
    m_textButton->setObjectName("pushButtonText");
    m_text = new QLabel(this);
    m_text->setObjectName("label_text");
    m_finish = new QPushButton(QStringLiteral("完成"), this);
    m_finish->setObjectName("pushButton_finish");
    m_trophy = new QWidget(this);
    m_trophy->setObjectName("widget_trophy");
    layout->addWidget(m_textButton);
    layout->addWidget(m_text);
    layout->addWidget(m_trophy);
    layout->addWidget(m_finish);
    m_finish->hide();
    m_trophy->hide();
    m_clock->setInterval(1000);
    // Each tick adds one, so getStudyTime gives the whole seconds the clock has run; stopping
    // keeps the count, and starting again resets it to zero.
    connect(m_clock, &QTimer::timeout, this, [this] { ++m_studySeconds; });
    connect(m_finish, &QPushButton::clicked, this, &TopControlWidget::signal_curFinish);
}

void TopControlWidget::startStudyTime()
{
    m_studySeconds = 0;
    m_clock->start();
}

void TopControlWidget::keepTimeStop()
{
    m_clock->stop();
}

void TopControlWidget::setCourseNum(int, int, QString) {}

void TopControlWidget::setEventText(QString text)
{
    // An empty text hides the text button; the label is still set, and so it is cleared.
    m_textButton->setHidden(text.isEmpty());
    m_text->setText(text);
}

void TopControlWidget::setShowOrHideEngButton(int eng)
{
    m_textButton->setEnabled(eng != 0);
}

void TopControlWidget::hideTrophys()
{
    m_trophy->hide();
}

void TopControlWidget::setFinishButtonVisible(bool on)
{
    m_finish->setVisible(on);
}
