/*
 * Declares the window base; owners learn of a close through signal_close and can wire a minimize
 * control to slot_utilMinWidget, which toggles minimizing.
 */
#pragma once
#include "basewidget.h"

// Base of the client's own frameless top-level windows.
class BaseMainWidget : public BaseWidget
{
    Q_OBJECT
public:
    explicit BaseMainWidget(QWidget *parent = nullptr);
    ~BaseMainWidget() override;

signals:
    void signal_close();

public slots:
    void slot_utilMinWidget();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;
};
