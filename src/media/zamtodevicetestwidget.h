#pragma once
#include "basewidget.h"

class QHBoxLayout;
class QLabel;
class QPushButton;
class QScrollArea;
class QSpacerItem;
class QVBoxLayout;

// The settings' microphone check: a scrollable guide picture and a back button.
class zamtoDeviceTestWidget : public BaseWidget
{
    Q_OBJECT
public:
    explicit zamtoDeviceTestWidget(QWidget *parent = nullptr);

    QLabel *pictureLabel() const { return label; }

signals:
    void signal_onClickBack();

private slots:
    void on_pushButton_clicked();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void setupUi();
    void retranslateUi();

    QVBoxLayout *verticalLayout = nullptr;
    QWidget *widget = nullptr;
    QHBoxLayout *horizontalLayout = nullptr;
    QPushButton *pushButton = nullptr;
    QScrollArea *scrollArea = nullptr;
    QWidget *scrollAreaWidgetContents = nullptr;
    QVBoxLayout *verticalLayout_2 = nullptr;
    QLabel *label = nullptr;
};
