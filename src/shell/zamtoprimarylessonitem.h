#pragma once
#include "zamtolessonitembase.h"

// Primary lesson card, skinned for the textbook track in force.
class ZamtoPrimaryLessonItem : public ZamtoLessonItemBase
{
    Q_OBJECT
public:
    explicit ZamtoPrimaryLessonItem(QWidget *parent = nullptr);
    ~ZamtoPrimaryLessonItem() override;

    void setLessonInfo(kivrangetLessonInfo info) override;
    void updateItemSize(int width, int height) override;

public slots:
    void updateStyle();

private:
    struct Form;
    Form *ui = nullptr;
};
