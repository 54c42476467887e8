/*
 * Declares the senior-high unit card. setupUi sets every widget pointer below once, bind fills
 * them from a unit, and updateItemSize rescales them.
 */
#pragma once
#include "zamtoschoolunititembase.h"

// Senior-high unit card: text and the three figures (completion, accuracy, mastery test).
class ZamtoHighSchoolUnitItem : public ZamtoSchoolUnitItemBase
{
    Q_OBJECT
public:
    explicit ZamtoHighSchoolUnitItem(QWidget *parent = nullptr);

    void bind(const kivrangetUnitInfo info) override;
    void updateItemSize(int width, int height) override;

private:
    void setupUi();
    QLabel *addFigure(QLayout *row, const char *valueName, const QString &caption);
    void showFigures();

    QWidget *widgetHighSchoolUnitItemBack = nullptr;
    QLabel *label_name = nullptr;
    QLabel *label_title = nullptr;
    QLabel *label_text = nullptr;
    QLabel *label_completion = nullptr;
    QLabel *label_accuracy = nullptr;
    // Shows the mastery-test score as a whole number, not a percentage.
    QLabel *label_MT = nullptr;
    QWidget *widget_2 = nullptr;
};
