#pragma once
#include "zamtocoursewidgetbase.h"

// Stands in for an event type that no exercise widget handles: says so and ends the part.
class UnderDevelopmentWidget : public ZamtoCourseWidgetBase
{
    Q_OBJECT
public:
    explicit UnderDevelopmentWidget(QWidget *parent = nullptr);
    void loadData(const kivranevents _event, const int _step) override;
};
