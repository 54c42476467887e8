#pragma once
#include "zamtochooselevelbase.h"

// Level tile of junior-middle courses: a plain white bar.
class ZamtoChooseLevelMiddleItem : public ZamtoChooseLevelBase
{
    Q_OBJECT
public:
    explicit ZamtoChooseLevelMiddleItem(QWidget *parent = nullptr);

    void setData(kivrangetLevelInfo level, int index) override;

protected:
    void resizeEvent(QResizeEvent *event) override;
};
