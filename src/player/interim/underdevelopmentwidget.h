#pragma once
// Interim stand-in until the course layer ships the real page (see zamtocoursewidgetbase.h).
#include "zamtocoursewidgetbase.h"

class UnderDevelopmentWidget : public ZamtoCourseWidgetBase
{
    Q_OBJECT
public:
    explicit UnderDevelopmentWidget(QWidget *parent = nullptr);
    void loadData(const kivranevents, const int) override;
};
