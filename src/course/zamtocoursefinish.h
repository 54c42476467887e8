#pragma once
#include "zamtocoursewidgetbase.h"

class QLabel;
class QPushButton;

// Shown after the last part of a lesson: offers to learn it again or to return to the part list.
class ZamtoCourseFinish : public ZamtoCourseWidgetBase
{
    Q_OBJECT
public:
    explicit ZamtoCourseFinish(QWidget *parent = nullptr);
    void playSystem();

public slots:
    void on_pushButton_relearn_clicked();
    void on_pushButton_return_clicked();
    void slot_playSystemFinish(QString _str) override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void setupUi();
    void retranslateUi();

    QWidget *widgetBack = nullptr;
    QLabel *label = nullptr;
    QPushButton *pushButton_relearn = nullptr;
    QPushButton *pushButton_return = nullptr;
};
