/*
 * Builds a fixed 202×283 unit card on a white back widget. The card has a 202×202 picture, a
 * centred name, a centred row of three star labels, and a lock panel from the base class sized to
 * cover the whole card. setupUi runs once, from the constructor, and creates every child, so bind
 * and updateItemSize expect them to exist. bind fills the card from one unit record through
 * base-class helpers. updateItemSize first gives setScaleByWidth the new width and height, then
 * hands the same design numbers to the size helpers.
 */
#include "zamtomiddleschoolunititem.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

ZamtoMiddleSchoolUnitItem::ZamtoMiddleSchoolUnitItem(QWidget *parent) : ZamtoSchoolUnitItemBase(parent)
{
    // Must run before bind or updateItemSize, which use the child pointers it fills.
    setupUi();
}

void ZamtoMiddleSchoolUnitItem::setupUi()
{
    setObjectName(QStringLiteral("ZamtoMiddleSchoolUnitItem"));
    // Equal minimum and maximum pin the card at 202×283 so layouts cannot stretch it;
    // updateItemSize passes the same numbers to fixCardSize.
    resize(202, 283);
    setMinimumSize(202, 283);
    setMaximumSize(202, 283);

    widgetMiddleSchoolUnitItemBack = new QWidget(this);
    widgetMiddleSchoolUnitItemBack->setObjectName(QStringLiteral("widgetMiddleSchoolUnitItemBack"));
    // A plain QWidget paints no style-sheet background unless WA_StyledBackground is set, so
    // without it the white would not show.
    widgetMiddleSchoolUnitItemBack->setAttribute(Qt::WA_StyledBackground, true);
    widgetMiddleSchoolUnitItemBack->setStyleSheet(
        QStringLiteral("QWidget#widgetMiddleSchoolUnitItemBack{background-color: #ffffff;}"));
    widgetMiddleSchoolUnitItemBack->setFixedSize(202, 283);
    auto *column = new QVBoxLayout(widgetMiddleSchoolUnitItemBack);
    // Only the bottom gets a margin: the picture touches the top and sides, and the stars keep 8
    // pixels above the bottom edge.
    column->setContentsMargins(0, 0, 0, 8);
    column->setSpacing(4);

    labelPic = new QLabel(widgetMiddleSchoolUnitItemBack);
    labelPic->setObjectName(QStringLiteral("labelPic"));
    labelPic->setMinimumSize(202, 202);
    labelPic->setMaximumSize(202, 202);
    labelPic->setStyleSheet(QStringLiteral("QLabel#labelPic{}"));
    column->addWidget(labelPic);

    // Shows this text until bind sets the unit's name.
    labelName = new QLabel(QStringLiteral("Unit 1"), widgetMiddleSchoolUnitItemBack);
    labelName->setObjectName(QStringLiteral("labelName"));
    QFont font = labelName->font();
    font.setPointSize(15);
    labelName->setFont(font);
    labelName->setStyleSheet(QStringLiteral("color:#000000;"));
    labelName->setAlignment(Qt::AlignCenter);
    column->addWidget(labelName);

    auto *stars = new QHBoxLayout;
    stars->setContentsMargins(0, 0, 0, 0);
    stars->setSpacing(6);
    // Stretches on both sides keep the three 24×22 stars centred under the name.
    stars->addStretch(1);
    for (int i = 0; i < 3; ++i) {
        m_stars[i] = new QLabel(widgetMiddleSchoolUnitItemBack);
        m_stars[i]->setObjectName(QStringLiteral("labelStar%1").arg(i + 1));
        m_stars[i]->setFixedSize(24, 22);
        stars->addWidget(m_stars[i]);
    }
    stars->addStretch(1);
    column->addLayout(stars);
    // The last stretch takes the spare height, so the picture, name and stars stay packed at the
    // top.
    column->addStretch(1);

    // Given the full card size so it covers the whole card.
    widget = makeLockPanel(QStringLiteral("widget"));
    widget->setFixedSize(202, 283);
}

void ZamtoMiddleSchoolUnitItem::bind(const kivrangetUnitInfo info)
{
    storeUnit(info);
    requestPicture(labelPic, QStringLiteral("QLabel#labelPic"));
    labelName->setText(info.name);
    showStars(m_stars, info.stars, QStringLiteral(":/images/middle_StarOn.png"),
              QStringLiteral(":/images/middle_StarOff.png"));
    // The lock image is shown only for a locked unit.
    if (info.unitLock)
        showLock(widget, QStringLiteral(":/images/unit_middle_lock.png"));
}

void ZamtoMiddleSchoolUnitItem::updateItemSize(int width, int height)
{
    // The calls below receive the unscaled design numbers, 202, 283 and 15.
    setScaleByWidth(width, height);
    fixCardSize(202, 283, widgetMiddleSchoolUnitItemBack, widget);
    fixStarSizes(m_stars);
    labelPic->setMinimumSize(byWidth(202), byWidth(202));
    labelPic->setMaximumSize(byWidth(202), byWidth(202));
    setPixelFont(labelName, 15);
}
