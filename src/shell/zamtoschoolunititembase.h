#pragma once
#include "basewidget.h"
#include "logindetailsinfoentity.h"
#include "shelltypes.h"

class QLabel;

// One unit of the unit page's grid. The kinds differ by school family; every card reports every
// click, locked or not: the page decides what a locked unit does.
class ZamtoSchoolUnitItemBase : public BaseWidget
{
    Q_OBJECT
public:
    explicit ZamtoSchoolUnitItemBase(QWidget *parent = nullptr);

    // Null for a type outside the six school types; the type is remembered all the same.
    static ZamtoSchoolUnitItemBase *createSchoolUnitItem(QWidget *parent, UNIT_ZAMTOSCHOOL_TYPE type);
    static UNIT_ZAMTOSCHOOL_TYPE schoolType() { return s_unitSchoolType; }

    virtual void bind(const kivrangetUnitInfo info);
    // Sizes the card for a unit page of this width (the height is not used).
    virtual void updateItemSize(int width, int height) = 0;

    kivrangetUnitInfo unitInfo() const { return m_unitInfo; }

    // Colour of a rate (a fraction) and of a mastery-test score; empty: the label's own colour.
    static QString rateStyle(double rate);
    static QString scoreStyle(int score);

signals:
    void signal_clickSchoolUnitItem(kivrangetUnitInfo _kivrangetUnitInfo, UNIT_ZAMTOSCHOOL_TYPE _type);

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;

    // Stores the unit; the start of every kind's bind.
    void storeUnit(const kivrangetUnitInfo &info);
    // The card's own factor (width / 960) applied to a design value, truncated.
    int byWidth(int value) const;
    // Card and its back and lock panels at the design size times the card's factor.
    void fixCardSize(int width, int height, QWidget *back, QWidget *lock);
    // Three star labels: all off, then the first `stars` on for 1 to 3.
    static void showStars(QLabel *const stars[3], int count, const QString &onImage, const QString &offImage);
    // Picture at `url` into one style-sheet section of `target`; the card owns the download.
    void requestPicture(QWidget *target, const QString &section);
    // A lock panel covering the whole card, drawn only for a locked unit.
    QWidget *makeLockPanel(const QString &name);
    // The lock over the whole card; its picture is drawn for the card, a faint veil over the texts
    // (a locked unit still says which unit it is) and the badge on the picture.
    void showLock(QWidget *panel, const QString &image);
    void fixStarSizes(QLabel *const stars[3]);
    void setPixelFont(QLabel *label, int pixels);

    kivrangetUnitInfo m_unitInfo;

private:
    int m_unitId = 0;
    static UNIT_ZAMTOSCHOOL_TYPE s_unitSchoolType;
};
