/*
 * Declares the title bar; the owner connects the three signals to whatever minimizes, maximizes or
 * closes the window, and may set the caption through captionLabel.
 */
#pragma once
#include "basewidget.h"

class QHBoxLayout;
class QLabel;
class QPushButton;

// Title bar of the pages: a caption and three window buttons that only report their clicks.
class HeadControlWidget : public BaseWidget
{
    Q_OBJECT
public:
    explicit HeadControlWidget(QWidget *parent = nullptr);

    QLabel *captionLabel() const { return m_ui.label; }

signals:
    void signal_widgetClose();
    void signal_widgetMax();
    void signal_widgetMin();

private slots:
    // The names follow on_<objectName>_clicked so that connectSlotsByName finds them; they must
    // match the buttons' object names.
    void on_pushButtonMin_clicked();
    void on_pushButton_max_clicked();
    void on_pushButton_close_clicked();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void setupUi();

    struct Form {
        QHBoxLayout *horizontalLayout = nullptr;
        QLabel *label = nullptr;
        QPushButton *pushButtonMin = nullptr;
        QPushButton *pushButton_max = nullptr;
        QPushButton *pushButton_close = nullptr;
    } m_ui;
};
