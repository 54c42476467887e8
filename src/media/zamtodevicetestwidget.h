#pragma once
#include "basewidget.h"

#include <QImage>
#include <future>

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
    void showEvent(QShowEvent *event) override;

private:
    void setupUi();
    void retranslateUi();
    // The guide is a tall picture (some 40 MB once decoded): it is read and fitted to the label
    // on a worker thread when the page shows, and again when the label changes size, so neither
    // building the pages nor painting them waits for it.
    void fitGuide();
    void takeFittedGuide();

    QVBoxLayout *verticalLayout = nullptr;
    QWidget *widget = nullptr;
    QHBoxLayout *horizontalLayout = nullptr;
    QPushButton *pushButton = nullptr;
    QScrollArea *scrollArea = nullptr;
    QWidget *scrollAreaWidgetContents = nullptr;
    QVBoxLayout *verticalLayout_2 = nullptr;
    QLabel *label = nullptr;
    std::future<QImage> m_fitting;
};
