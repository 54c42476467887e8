#include "seniorrowband.h"

#include <QHBoxLayout>
#include <QLabel>

#include "basewidget.h"

SeniorRowBand::SeniorRowBand(const QString &objectName, const QString &icon, const QSize &iconSize, QWidget *parent)
    : QWidget(parent), m_iconSize(iconSize)
{
    setObjectName(objectName);
    setWindowTitle(QStringLiteral("Form"));
    resize(377, 59);
    horizontalLayout_2 = new QHBoxLayout(this);
    horizontalLayout_2->setObjectName(QStringLiteral("horizontalLayout_2"));
    horizontalLayout_2->setContentsMargins(0, 0, 0, 0);
    widgetBack = new QWidget(this);
    widgetBack->setObjectName(QStringLiteral("widgetBack"));
    widgetBack->setAttribute(Qt::WA_StyledBackground, true);
    widgetBack->setStyleSheet(QStringLiteral("background-color: #DCEBF4;\ncolor: #000000;"));
    horizontalLayout = new QHBoxLayout(widgetBack);
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    horizontalLayout->setContentsMargins(10, 0, 10, 0);
    labelTitle = new QLabel(widgetBack);
    labelTitle->setObjectName(QStringLiteral("labelTitle"));
    labelTitle->setAlignment(Qt::AlignCenter);
    labelTitle->setStyleSheet(icon);
    horizontalLayout->addWidget(labelTitle, 1);
    labelText = new QLabel(widgetBack);
    labelText->setObjectName(QStringLiteral("labelText"));
    labelText->setWordWrap(true);
    labelText->setTextFormat(Qt::RichText);
    horizontalLayout->addWidget(labelText, 8);
    horizontalLayout_2->addWidget(widgetBack);
    rescale();
}

void SeniorRowBand::rescale()
{
    labelTitle->setFixedSize(BaseWidget::getScaleSize(m_iconSize.width(), m_iconSize.height()));
    BaseWidget::setWidgetFont(labelText, 12);
    // Two lines of a long sentence fit the band; the row is never taller than that.
    const int height = BaseWidget::getScaleValue(59);
    widgetBack->setMinimumHeight(height);
    labelText->setMaximumHeight(BaseWidget::getScaleValue(90));
    widgetBack->setMaximumHeight(BaseWidget::getScaleValue(90));
    horizontalLayout->setContentsMargins(BaseWidget::getScaleValue(10), 0, BaseWidget::getScaleValue(10), 0);
    horizontalLayout->setSpacing(BaseWidget::getScaleValue(8));
}

void SeniorRowBand::setIcon(const QString &sheet)
{
    labelTitle->setStyleSheet(sheet);
}

void SeniorRowBand::setBand(const QString &sheet)
{
    widgetBack->setStyleSheet(sheet);
}

QString seniorRowText(const QString &colour, const QString &text)
{
    return QStringLiteral("<html><head/><body><p style='color:%1'> %2 </p></body></html>").arg(colour, text);
}
