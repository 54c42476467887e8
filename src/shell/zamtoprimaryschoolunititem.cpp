#include "zamtoprimaryschoolunititem.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {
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
    widgetPrimarySchoolUnitItem->setAttribute(Qt::WA_StyledBackground, true);
    widgetPrimarySchoolUnitItem->setStyleSheet(QString::fromLatin1(kBackground));
    widgetPrimarySchoolUnitItem->setFixedSize(284, 168);
    auto *row = new QHBoxLayout(widgetPrimarySchoolUnitItem);
    row->setContentsMargins(12, 12, 12, 12);
    row->setSpacing(10);

    widgetBg = new QWidget(widgetPrimarySchoolUnitItem);
    widgetBg->setObjectName(QStringLiteral("widgetBg"));
    widgetBg->setAttribute(Qt::WA_StyledBackground, true);
    widgetBg->setStyleSheet(QStringLiteral("QWidget#widgetBg{}"));
    widgetBg->setFixedSize(144, 144);
    row->addWidget(widgetBg);

    auto *column = new QVBoxLayout;
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    labelName = new QLabel(QStringLiteral("Unit 1"), widgetPrimarySchoolUnitItem);
    labelName->setObjectName(QStringLiteral("labelName"));
    QFont font = labelName->font();
    font.setPointSize(22);
    labelName->setFont(font);
    labelName->setStyleSheet(QStringLiteral("color:#7f4a4e;"));
    labelName->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    labelName->setMargin(6);
    column->addStretch(1);
    column->addWidget(labelName);
    auto *stars = new QHBoxLayout;
    stars->setContentsMargins(6, 0, 0, 0);
    stars->setSpacing(4);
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

    widget = makeLockPanel(QStringLiteral("widget"));
    widget->setFixedSize(284, 168);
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
        showLock(widget, QStringLiteral(":/images/unit_primary_lock.png"), labelName);
}

void ZamtoPrimarySchoolUnitItem::updateItemSize(int width, int height)
{
    setScaleByWidth(width, height);
    fixCardSize(284, 168, widgetPrimarySchoolUnitItem, widget);
    fixStarSizes(m_stars);
    widgetBg->setFixedSize(byWidth(144), byWidth(144));
    setPixelFont(labelName, 15);
}
