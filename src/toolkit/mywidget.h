/*
 * A panel that emits signal_clickMyWidget after every mouse release on it, from any button.
 */
#pragma once
#include "basewidget.h"

// Clickable panel.
class MyWidget : public BaseWidget
{
    Q_OBJECT
public:
    explicit MyWidget(QWidget *parent = nullptr);

signals:
    void signal_clickMyWidget();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
};
