#pragma once
#include "basewidget.h"

class QHBoxLayout;
class QLabel;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

// Picture viewer panel placed over an area of its parent.
class ShowImageWidget : public BaseWidget
{
    Q_OBJECT
public:
    explicit ShowImageWidget(QWidget *parent = nullptr);

    // False, leaving the viewer as it was, when the picture cannot be read.
    bool showImage(QString path, QRect area);
    QLabel *imageLabel() const { return m_ui.labelImg; }

private slots:
    void on_pushButton_close_clicked();

private:
    void setupUi();

    struct Form {
        QVBoxLayout *verticalLayout = nullptr;
        QWidget *widget = nullptr;
        QVBoxLayout *verticalLayout_2 = nullptr;
        QHBoxLayout *horizontalLayout = nullptr;
        QPushButton *pushButton_close = nullptr;
        QScrollArea *scrollArea = nullptr;
        QWidget *scrollAreaWidgetContents = nullptr;
        QVBoxLayout *verticalLayout_3 = nullptr;
        QHBoxLayout *horizontalLayout_2 = nullptr;
        QLabel *labelImg = nullptr;
    } m_ui;
};
