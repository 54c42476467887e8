#pragma once
#include "zamtolessonitembase.h"

// Senior-high lesson card: picture, name, description and the accuracy.
class ZamtoHighSchoolLesson : public ZamtoLessonItemBase
{
    Q_OBJECT
public:
    explicit ZamtoHighSchoolLesson(QWidget *parent = nullptr);
    ~ZamtoHighSchoolLesson() override;

    void setLessonInfo(kivrangetLessonInfo info) override;
    // Sized by the grid page's width (width / 960), not by the window.
    void updateItemSize(int width, int height) override;

private:
    // The labels' and the lock's sizes at the window's scale.
    void scaleTexts();
    void fitRate();

    struct Form;
    Form *ui = nullptr;
};
