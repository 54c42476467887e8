#pragma once
#include "basewidget.h"
#include "kivrangetclassinfo.h"

class QLabel;

// One picked picture of the task sort, with its place in the pupil's order in the corner.
class TaskSortItem : public BaseWidget
{
    Q_OBJECT
public:
    explicit TaskSortItem(QWidget *parent = nullptr);

    void setPicture(kivranDataListItem item, int index);
    void updateStyle();
    QString number() const;
    // The tile's side in pixels; its number grows with the window's scale factor.
    void setSide(int side);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QWidget *widget = nullptr;
    QLabel *bgView = nullptr;
    QLabel *label = nullptr;
};
