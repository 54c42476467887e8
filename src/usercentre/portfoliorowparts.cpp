/*
 * Builds the widgets that both portfolio row kinds share, then fills and rescales them from a
 * record. A row calls makeBack, makeHeader and makePictureLabel once, then fill with its record,
 * and scale whenever the scale factor changes. scale reapplies the same design sizes the builders
 * set.
 */
#include "portfoliorowparts.h"

#include <QHBoxLayout>
#include <QLabel>

#include "basewidget.h"
#include "downloadutil.h"
#include "portfoliodatalist.h"

namespace PortfolioRowParts {

QWidget *makeBack(QWidget *parent)
{
    auto *back = new QWidget(parent);
    back->setObjectName(QStringLiteral("widgetBack"));
    // The selector names this object, so the border goes on this panel only and not on the widgets
    // placed inside it.
    back->setStyleSheet(QStringLiteral("QWidget#widgetBack\n{\n\tborder-bottom: 1px solid #aaaaaa;\n}"));
    return back;
}

Header makeHeader(QWidget *parent)
{
    Header h;
    h.widget_2 = new QWidget(parent);
    h.widget_2->setObjectName(QStringLiteral("widget_2"));
    h.widget_2->setFixedHeight(30);
    h.horizontalLayout_5 = new QHBoxLayout(h.widget_2);
    h.horizontalLayout_5->setObjectName(QStringLiteral("horizontalLayout_5"));
    h.horizontalLayout_5->setContentsMargins(0, 0, 0, 0);
    // Made without a parent; it becomes owned once it is added to horizontalLayout_5 below.
    h.horizontalLayout_4 = new QHBoxLayout();
    h.horizontalLayout_4->setObjectName(QStringLiteral("horizontalLayout_4"));
    h.horizontalLayout_4->setContentsMargins(0, 0, 0, 0);
    h.labelName = new QLabel(h.widget_2);
    h.labelName->setObjectName(QStringLiteral("labelName"));
    h.labelName->setText(QStringLiteral("TextLabel"));
    h.horizontalLayout_4->addWidget(h.labelName);
    h.labelDatetime = new QLabel(h.widget_2);
    h.labelDatetime->setObjectName(QStringLiteral("labelDatetime"));
    // Right-to-left direction plus right alignment keeps the date flush with the row's right edge.
    h.labelDatetime->setLayoutDirection(Qt::RightToLeft);
    h.labelDatetime->setAlignment(Qt::AlignRight | Qt::AlignTrailing | Qt::AlignVCenter);
    h.labelDatetime->setText(QStringLiteral("TextLabel"));
    h.horizontalLayout_4->addWidget(h.labelDatetime);
    h.horizontalLayout_5->addLayout(h.horizontalLayout_4);
    return h;
}

QLabel *makePictureLabel(QWidget *parent)
{
    auto *label = new QLabel(parent);
    // fill's style section selects QLabel#pcitureLable, so this object name and that string must
    // change together.
    label->setObjectName(QStringLiteral("pcitureLable"));
    label->setFixedHeight(60);
    return label;
}

void showPicture(QObject *receiver, const QString &address, QLabel *label, const QString &section)
{
    // An empty address returns before any download starts, so the label keeps what it already
    // showed.
    if (address.isEmpty())
        return;
    DownloadUtil::downloadImage(receiver, address, label, section, false, QString(), QString());
}

void fill(const Header &header, QLabel *picture, const portfolioRecordItem &record, QObject *receiver)
{
    header.labelName->setText(record.name);
    header.labelDatetime->setText(record.start_time);
    showPicture(receiver, record.digital_portfolio_picture_url, picture, QStringLiteral("QLabel#pcitureLable"));
}

void scale(const Header &header, QLabel *picture)
{
    header.widget_2->setFixedHeight(BaseWidget::getScaleValue(30));
    picture->setFixedHeight(BaseWidget::getScaleValue(60));
    BaseWidget::setWidgetFont(header.labelName, 13);
    BaseWidget::setWidgetFont(header.labelDatetime, 13);
}

} // namespace PortfolioRowParts
