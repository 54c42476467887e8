/*
 * One row of a list: a text on the left and a duration in minutes and seconds on the right, above
 * a thin grey bottom line. setupUi builds the widgets and retranslateUi writes placeholders that
 * setData replaces. Each resize sets both fonts to 13 points at the current scale.
 */
#include "zamtolearneddetailitem.h"

#include "stringutility.h"

#include <QHBoxLayout>
#include <QLabel>

ZamtoLearnedDetailItem::ZamtoLearnedDetailItem(QWidget *parent) : BaseWidget(parent)
{
    setupUi();
    retranslateUi();
}

void ZamtoLearnedDetailItem::setupUi()
{
    setObjectName(QStringLiteral("ZamtoLearnedDetailItem"));
    resize(460, 42);
    auto *outer = new QHBoxLayout(this);
    outer->setSpacing(0);
    outer->setContentsMargins(15, 0, 15, 0);
    widgetBack = new QWidget(this);
    widgetBack->setObjectName(QStringLiteral("widgetBack"));
    // Without a styled background the border-bottom rule of the style sheet would not be painted
    // on a plain QWidget.
    widgetBack->setAttribute(Qt::WA_StyledBackground, true);
    widgetBack->setStyleSheet(QStringLiteral("QWidget#widgetBack\n{\nborder-bottom:1px solid #aaaaaa;\n}"));
    outer->addWidget(widgetBack);
    auto *row = new QHBoxLayout(widgetBack);
    row->setSpacing(0);
    // The 1-pixel bottom margin keeps the labels off the 1-pixel border line.
    row->setContentsMargins(0, 0, 0, 1);
    label_content = new QLabel(widgetBack);
    label_content->setObjectName(QStringLiteral("label_content"));
    label_duration = new QLabel(widgetBack);
    label_duration->setObjectName(QStringLiteral("label_duration"));
    label_duration->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Stretch 6 against 1: the text gets about six sevenths of the row and the duration the rest.
    row->addWidget(label_content, 6);
    row->addWidget(label_duration, 1);
}

void ZamtoLearnedDetailItem::retranslateUi()
{
    setWindowTitle(QStringLiteral("Form"));
    label_content->setText(QStringLiteral("TextLabel"));
    label_duration->setText(QStringLiteral("TextLabel"));
}

void ZamtoLearnedDetailItem::setData(QString text, int seconds)
{
    label_content->setText(text);
    // The seconds become text through StringUtility, for example 125 seconds as minutes and
    // seconds.
    label_duration->setText(StringUtility::getMinuteSecondText(seconds));
}

void ZamtoLearnedDetailItem::resizeEvent(QResizeEvent *event)
{
    getScaleFactor();
    setWidgetFont(label_content, 13);
    setWidgetFont(label_duration, 13);
    // The fonts are set before the base class handles the resize.
    BaseWidget::resizeEvent(event);
}
