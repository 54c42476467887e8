/*
 * Base behaviour for the top-level windows: each instance logs its creation, resizes, close and
 * destruction with its address, and runs frameless with a minimize hint. A close is reported
 * through signal_close before it is accepted.
 */
#include "basemainwidget.h"

#include <QCloseEvent>
#include <QIcon>

#include "toolkitlog.h"

// Turns the pointer into an integer so it can fill the %llx of the log lines.
static unsigned long long addressOf(const void *object)
{
    return static_cast<unsigned long long>(reinterpret_cast<quintptr>(object));
}

BaseMainWidget::BaseMainWidget(QWidget *parent)
    : BaseWidget(parent)
{
    qCInfo(lcToolkit, "BaseMainWidget created:0x%llx", addressOf(this));
    setWindowFlags(Qt::FramelessWindowHint | Qt::WindowMinimizeButtonHint);
    setAutoFillBackground(true);
    setWindowIcon(QIcon(QStringLiteral(":/images/logo.png")));
}

BaseMainWidget::~BaseMainWidget()
{
    qCInfo(lcToolkit, "BaseMainWidget destructed:0x%llx", addressOf(this));
}

void BaseMainWidget::slot_utilMinWidget()
{
    // Toggles: a minimized window comes back at its normal size.
    if (isMinimized())
        showNormal();
    else
        showMinimized();
}

void BaseMainWidget::resizeEvent(QResizeEvent *event)
{
    qCInfo(lcToolkit, "BaseMainWidget resizeEvent:0x%llx", addressOf(this));
    QWidget::resizeEvent(event);
}

void BaseMainWidget::closeEvent(QCloseEvent *event)
{
    qCInfo(lcToolkit, "BaseMainWidget closeEvent:0x%llx", addressOf(this));
    emit signal_close();
    event->accept();
}

void BaseMainWidget::showEvent(QShowEvent *event)
{
    setWindowTitle(QStringLiteral("英语教学"));
    QWidget::showEvent(event);
}
