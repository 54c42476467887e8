/*
 * Builds a fixed 284 by 168 primary unit card. A styled background widget holds a row with the
 * unit picture and a column with the name and three star labels, under a lock panel of the card's
 * size. bind fills it from one unit, setting stars, name, picture and lock, and updateItemSize
 * rescales it. Both setupUi and updateItemSize end in placeParts, which takes every margin and gap
 * from byWidth so spacing keeps pace with the scaled picture.
 */
#include "zamtoprimaryschoolunititem.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {
// Applied in setupUi and again on every bind.
const char *const kBackground = "QWidget#widgetPrimarySchoolUnitItem{border-image: url(:/images/unit_primary.png);}";
}

ZamtoPrimarySchoolUnitItem::ZamtoPrimarySchoolUnitItem(QWidget *parent) : ZamtoSchoolUnitItemBase(parent)
{
    setupUi();
}

void ZamtoPrimarySchoolUnitItem::setupUi()
{
    setObjectName(QStringLiteral("ZamtoPrimarySchoolUnitItem"));
    resize(284, 168);
    setMinimumSize(284, 168);
    setMaximumSize(284, 168);

    widgetPrimarySchoolUnitItem = new QWidget(this);
    widgetPrimarySchoolUnitItem->setObjectName(QStringLiteral("widgetPrimarySchoolUnitItem"));
    // WA_StyledBackground lets this plain QWidget paint the border-image its style sheet names.
    widgetPrimarySchoolUnitItem->setAttribute(Qt::WA_StyledBackground, true);
    widgetPrimarySchoolUnitItem->setStyleSheet(QString::fromLatin1(kBackground));
    widgetPrimarySchoolUnitItem->setFixedSize(284, 168);
    auto *row = new QHBoxLayout(widgetPrimarySchoolUnitItem);
    m_row = row;

    widgetBg = new QWidget(widgetPrimarySchoolUnitItem);
    widgetBg->setObjectName(QStringLiteral("widgetBg"));
    widgetBg->setAttribute(Qt::WA_StyledBackground, true);
    widgetBg->setStyleSheet(QStringLiteral("QWidget#widgetBg{}"));
    // The 144 square plus the row's 12-pixel margins above and below makes 168, the card's full
    // height; across, 12 + 144 + 10 + 12 leaves 106 of the 284 for the name and stars.
    widgetBg->setFixedSize(144, 144);
    row->addWidget(widgetBg);

    auto *column = new QVBoxLayout;
    m_column = column;
    labelName = new QLabel(QStringLiteral("Unit 1"), widgetPrimarySchoolUnitItem);
    labelName->setObjectName(QStringLiteral("labelName"));
    QFont font = labelName->font();
    font.setPointSize(22);
    labelName->setFont(font);
    labelName->setStyleSheet(QStringLiteral("color:#7f4a4e;"));
    labelName->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // Stretches above and below keep the name and stars centred vertically in the column.
    column->addStretch(1);
    column->addWidget(labelName);
    auto *stars = new QHBoxLayout;
    m_starRow = stars;
    // The labels are named labelStar1 to labelStar3; bind hands the array to showStars and
    // updateItemSize to fixStarSizes.
    for (int i = 0; i < 3; ++i) {
        m_stars[i] = new QLabel(widgetPrimarySchoolUnitItem);
        m_stars[i]->setObjectName(QStringLiteral("labelStar%1").arg(i + 1));
        m_stars[i]->setFixedSize(21, 20);
        stars->addWidget(m_stars[i]);
    }
    stars->addStretch(1);
    column->addLayout(stars);
    column->addStretch(1);
    row->addLayout(column, 1);

    // The lock panel has the card's full size; bind shows the lock picture on it only for a locked
    // unit.
    widget = makeLockPanel(QStringLiteral("widget"));
    widget->setFixedSize(284, 168);
    placeParts();
}

// The lock's picture darkens the unit's picture where the design puts it (12 from the card's
// edges, 144 square): margins and gaps grow with the card as the picture does.
void ZamtoPrimarySchoolUnitItem::placeParts()
{
    m_row->setContentsMargins(byWidth(12), byWidth(12), byWidth(12), byWidth(12));
    m_row->setSpacing(byWidth(10));
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(byWidth(6));
    labelName->setMargin(byWidth(6));
    m_starRow->setContentsMargins(byWidth(6), 0, 0, 0);
    m_starRow->setSpacing(byWidth(4));
}

void ZamtoPrimarySchoolUnitItem::bind(const kivrangetUnitInfo info)
{
    storeUnit(info);
    showStars(m_stars, info.stars, QStringLiteral(":/images/primary_StarOn.png"),
              QStringLiteral(":/images/primary_starOff.png"));
    labelName->setText(info.name);
    widgetPrimarySchoolUnitItem->setStyleSheet(QString::fromLatin1(kBackground));
    requestPicture(widgetBg, QStringLiteral("QWidget#widgetBg"));
    if (info.unitLock)
        showLock(widget, QStringLiteral(":/images/unit_primary_lock.png"));
}

void ZamtoPrimarySchoolUnitItem::updateItemSize(int width, int height)
{
    // The scale is set from the new size before any byWidth call below and in placeParts.
    setScaleByWidth(width, height);
    fixCardSize(284, 168, widgetPrimarySchoolUnitItem, widget);
    fixStarSizes(m_stars);
    widgetBg->setFixedSize(byWidth(144), byWidth(144));
    placeParts();
    setPixelFont(labelName, 15);
}
