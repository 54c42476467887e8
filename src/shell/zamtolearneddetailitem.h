#pragma once
#include "basewidget.h"

class QLabel;

// One row of the learned detail list: where a part lies (course-unit-lesson-part) and the time
// spent on it.
class ZamtoLearnedDetailItem : public BaseWidget
{
    Q_OBJECT
public:
    explicit ZamtoLearnedDetailItem(QWidget *parent = nullptr);

    void setData(QString text, int seconds);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void setupUi();
    void retranslateUi();

    QWidget *widgetBack = nullptr;
    QLabel *label_content = nullptr;
    QLabel *label_duration = nullptr;
};
