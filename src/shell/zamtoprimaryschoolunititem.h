/*
 * Declares the primary unit card: setupUi builds the widgets held below, bind and updateItemSize
 * override the base card's filling and resizing, and the layout pointers are kept so placeParts
 * can reset margins and gaps after every resize.
 */
#pragma once
#include "zamtoschoolunititembase.h"

class QHBoxLayout;
class QVBoxLayout;

// Primary unit card: picture on an illustrated background, name and three stars.
class ZamtoPrimarySchoolUnitItem : public ZamtoSchoolUnitItemBase
{
    Q_OBJECT
public:
    explicit ZamtoPrimarySchoolUnitItem(QWidget *parent = nullptr);

    void bind(const kivrangetUnitInfo info) override;
    void updateItemSize(int width, int height) override;

private:
    void placeParts();
    void setupUi();

    QWidget *widgetPrimarySchoolUnitItem = nullptr;
    QWidget *widgetBg = nullptr;
    QLabel *labelName = nullptr;
    QLabel *m_stars[3] = {nullptr, nullptr, nullptr};
    QHBoxLayout *m_row = nullptr;
    QVBoxLayout *m_column = nullptr;
    QHBoxLayout *m_starRow = nullptr;
    QWidget *widget = nullptr;
};
