#pragma once
// Interim stand-in until the course layer ships the real page (see zamtocoursewidgetbase.h).
#include "zamtocoursewidgetbase.h"

class ZamtoCourseFinish : public ZamtoCourseWidgetBase
{
    Q_OBJECT
public:
    explicit ZamtoCourseFinish(QWidget *parent = nullptr);
    void playSystem();
};
