/*
 * Builds and serves the cards of the unit page. A factory picks the card kind by school type and
 * stores that type in one static that every card shares. The helpers here let a card size itself,
 * its stars, its lock panel and its fonts through its own width factor. A release anywhere on a
 * card emits the unit it stored together with the shared type.
 */
#include "zamtoschoolunititembase.h"

#include "downloadutil.h"
#include "zamtohighschoolunititem.h"
#include "zamtomiddleschoolunititem.h"
#include "zamtoprimaryschoolunititem.h"

#include <QApplication>
#include <QLabel>

// Every card reads this one value, and each createSchoolUnitItem call overwrites it, so all cards
// report the type of the latest card made.
UNIT_ZAMTOSCHOOL_TYPE ZamtoSchoolUnitItemBase::s_unitSchoolType = UNIT_HIGH_SCHOOL;

ZamtoSchoolUnitItemBase::ZamtoSchoolUnitItemBase(QWidget *parent) : BaseWidget(parent)
{
    // Registered so that the unit type and the unit info can travel as signal arguments over
    // queued connections.
    qRegisterMetaType<UNIT_ZAMTOSCHOOL_TYPE>("UNIT_ZAMTOSCHOOL_TYPE");
    qRegisterMetaType<kivrangetUnitInfo>("kivrangetUnitInfo");
}

ZamtoSchoolUnitItemBase *ZamtoSchoolUnitItemBase::createSchoolUnitItem(QWidget *parent, UNIT_ZAMTOSCHOOL_TYPE type)
{
    // This is set before the switch, so a type with no card kind still becomes the shared type.
    s_unitSchoolType = type;
    switch (type) {
    case UNIT_HIGH_SCHOOL:
        return new ZamtoHighSchoolUnitItem(parent);
    case UNIT_PRIMARY_LETS_START:
    case UNIT_PRIMARY_MOVE_ON:
    case UNIT_PRIMARY_SCHOOL:
        return new ZamtoPrimarySchoolUnitItem(parent);
    case UNIT_MIDDLE_SCHOOL:
    case UNIT_MIDDLE_SCHOOL_NEW:
        return new ZamtoMiddleSchoolUnitItem(parent);
    }
    return nullptr;
}

void ZamtoSchoolUnitItemBase::bind(const kivrangetUnitInfo info)
{
    Q_UNUSED(info)
}

// A rate below 0.6 gets the first style, 0.6 up to below 0.8 the second, and 1.0 or more the
// third; a rate such as 0.9 falls in none and returns empty.
QString ZamtoSchoolUnitItemBase::rateStyle(double rate)
{
    if (rate < 0.6)
        return QStringLiteral("color:#FE2400;");
    if (rate < 0.8)
        return QStringLiteral("color:#F99A05;");
    if (rate >= 1.0)
        return QStringLiteral("color:#59CA4A;");
    return QString();
}

// Every score gets a style: 59 gets the first, 60 to 79 the second, and 80 and up the third.
QString ZamtoSchoolUnitItemBase::scoreStyle(int score)
{
    if (score < 60)
        return QStringLiteral("color:#FE2400;");
    if (score < 80)
        return QStringLiteral("color:#F99A05;");
    return QStringLiteral("color:#59CA4A;");
}

void ZamtoSchoolUnitItemBase::mouseReleaseEvent(QMouseEvent *event)
{
    // The type sent is the shared static one, not a type kept per card.
    emit signal_clickSchoolUnitItem(m_unitInfo, s_unitSchoolType);
    BaseWidget::mouseReleaseEvent(event);
}

void ZamtoSchoolUnitItemBase::storeUnit(const kivrangetUnitInfo &info)
{
    m_unitId = info.id;
    m_unitInfo = info;
}

int ZamtoSchoolUnitItemBase::byWidth(int value) const
{
    // For example, a design value of 21 at factor 1.5 gives 31.5, which truncates to 31.
    return static_cast<int>(static_cast<float>(value) * m_scaleX);
}

void ZamtoSchoolUnitItemBase::fixCardSize(int width, int height, QWidget *back, QWidget *lock)
{
    // Both sides are scaled by the width factor, so the card keeps its design proportions; equal
    // minimum and maximum sizes fix it.
    const QSize size(byWidth(width), byWidth(height));
    setMinimumSize(size);
    setMaximumSize(size);
    back->setFixedSize(size);
    lock->setFixedSize(size);
}

void ZamtoSchoolUnitItemBase::showStars(QLabel *const stars[3], int count, const QString &onImage,
                                        const QString &offImage)
{
    const QString off = QStringLiteral("border-image: url(%1);").arg(offImage);
    const QString on = QStringLiteral("border-image: url(%1);").arg(onImage);
    for (int i = 0; i < 3; ++i)
        stars[i]->setStyleSheet(off);
    // A count of 0, or one above 3, leaves all three stars off.
    if (count < 1 || count > 3)
        return;
    for (int i = 0; i < count; ++i)
        stars[i]->setStyleSheet(on);
}

void ZamtoSchoolUnitItemBase::requestPicture(QWidget *target, const QString &section)
{
    // The holder is the card's child: a card deleted before its picture arrives takes the
    // download with it, and the picture never reaches a freed label.
    DownloadUtil::downloadImage(this, m_unitInfo.picture_url, target, section, false, QString(), QString());
}

QWidget *ZamtoSchoolUnitItemBase::makeLockPanel(const QString &name)
{
    auto *panel = new QWidget(this);
    panel->setObjectName(name);
    panel->setAttribute(Qt::WA_StyledBackground, true);
    panel->move(0, 0);
    return panel;
}

void ZamtoSchoolUnitItemBase::showLock(QWidget *panel, const QString &image)
{
    panel->setStyleSheet(QStringLiteral("QWidget#%1{border-image: url(%2);}").arg(panel->objectName(), image));
    panel->move(0, 0);
    // Raised so the panel lies above the children the card made before it.
    panel->raise();
    // Read by the layout check: the lock lies over the whole card on purpose.
    panel->setProperty("layoutCheckOverlay", QStringLiteral("the lock lies over the whole locked card"));
}

void ZamtoSchoolUnitItemBase::fixStarSizes(QLabel *const stars[3])
{
    for (int i = 0; i < 3; ++i) {
        stars[i]->setMinimumSize(byWidth(21), byWidth(20));
        stars[i]->setMaximumSize(byWidth(21), byWidth(20));
    }
}

void ZamtoSchoolUnitItemBase::setPixelFont(QLabel *label, int pixels)
{
    QFont font(QApplication::font().family());
    // Kept at one pixel or more, because a small value at a small factor can truncate to 0.
    font.setPixelSize(qMax(1, byWidth(pixels)));
    label->setFont(font);
}
