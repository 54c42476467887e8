#pragma once
#include "zamtochooselevelbase.h"

// Level tile of primary courses: a white bar with fully rounded ends.
class ZamtoChooseLevelPrimaryItem : public ZamtoChooseLevelBase
{
    Q_OBJECT
public:
    explicit ZamtoChooseLevelPrimaryItem(QWidget *parent = nullptr);

    void setData(kivrangetLevelInfo level, int index) override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    static QString roundedStyle(int radius);
};
