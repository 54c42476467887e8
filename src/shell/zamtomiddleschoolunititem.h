/*
 * Declares the junior-middle card. Its child pointers start null and are filled by setupUi, which
 * bind and updateItemSize then rely on; m_stars holds the three star labels from left to right.
 */
#pragma once
#include "zamtoschoolunititembase.h"

// Junior-middle unit card: picture, name and three stars.
class ZamtoMiddleSchoolUnitItem : public ZamtoSchoolUnitItemBase
{
    Q_OBJECT
public:
    explicit ZamtoMiddleSchoolUnitItem(QWidget *parent = nullptr);

    void bind(const kivrangetUnitInfo info) override;
    void updateItemSize(int width, int height) override;

private:
    void setupUi();

    QWidget *widgetMiddleSchoolUnitItemBack = nullptr;
    QLabel *labelPic = nullptr;
    QLabel *labelName = nullptr;
    QLabel *m_stars[3] = {nullptr, nullptr, nullptr};
    QWidget *widget = nullptr;
};
