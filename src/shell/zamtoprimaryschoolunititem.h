#pragma once
#include "zamtoschoolunititembase.h"

// Primary unit card: picture on an illustrated background, name and three stars.
class ZamtoPrimarySchoolUnitItem : public ZamtoSchoolUnitItemBase
{
    Q_OBJECT
public:
    explicit ZamtoPrimarySchoolUnitItem(QWidget *parent = nullptr);

    void bind(const kivrangetUnitInfo info) override;
    void updateItemSize(int width, int height) override;

private:
    void setupUi();

    QWidget *widgetPrimarySchoolUnitItem = nullptr;
    QWidget *widgetBg = nullptr;
    QLabel *labelName = nullptr;
    QLabel *m_stars[3] = {nullptr, nullptr, nullptr};
    QWidget *widget = nullptr;
};
