#pragma once
#include "zamtolessonitembase.h"

// Junior-middle lesson card: picture, name, and the accuracy and completion rows (or the
// description), with a lock picture over a locked lesson.
class ZamtoLessonItem : public ZamtoLessonItemBase
{
    Q_OBJECT
public:
    explicit ZamtoLessonItem(QWidget *parent = nullptr);
    ~ZamtoLessonItem() override;

    void setLessonInfo(kivrangetLessonInfo info) override;
    void updateItemSize(int width, int height) override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    struct Form;
    Form *ui = nullptr;
    QWidget *mWidgetLock = nullptr;
};
