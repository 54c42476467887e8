/*
 * Lays out, in code, a line label above two columns of option rows, all under the result overlay.
 * addOption places each new row by its position: even positions go to the left column, odd ones to
 * the right. Every row is also kept in m_options in the order it was created. clearOptions empties
 * both columns and that list together. rescaleRows recomputes margins, spacing, the label font and
 * the label area's height, and is run once at construction.
 */
#include "optioncolumnspage.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "fillinitemwidget.h"

OptionColumnsPage::OptionColumnsPage(const QString &objectName, QWidget *parent) : SeniorPage(parent)
{
    setObjectName(objectName);
    setWindowTitle(QStringLiteral("Form"));
    resize(871, 307);
    auto *pageLayout = new QVBoxLayout(this);
    pageLayout->setContentsMargins(0, 0, 0, 0);
    widget = new QWidget(this);
    widget->setObjectName(QStringLiteral("widget"));
    pageLayout->addWidget(widget);
    // m_outer and m_columns are kept so that rescaleRows can rescale them later.
    auto *outer = m_outer = new QVBoxLayout(widget);
    verticalWidget = new QWidget(widget);
    verticalWidget->setObjectName(QStringLiteral("verticalWidget"));
    auto *lineLayout = new QVBoxLayout(verticalWidget);
    lineLayout->setObjectName(QStringLiteral("verticalLayout"));
    lineLayout->setContentsMargins(1, 0, 1, 1);
    textLabel = new QLabel(QStringLiteral("TextLabel"), verticalWidget);
    textLabel->setObjectName(QStringLiteral("textLabel"));
    textLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    textLabel->setWordWrap(true);
    textLabel->setStyleSheet(QStringLiteral("background:transparent"));
    lineLayout->addWidget(textLabel);
    outer->addWidget(verticalWidget);
    auto *columns = m_columns = new QHBoxLayout();
    columns->setObjectName(QStringLiteral("horizontalLayout"));
    fillChioseLeftWidget = new QWidget(widget);
    fillChioseLeftWidget->setObjectName(QStringLiteral("fillChioseLeftWidget"));
    verticalLayout_2 = new QVBoxLayout(fillChioseLeftWidget);
    verticalLayout_2->setObjectName(QStringLiteral("verticalLayout_2"));
    verticalLayout_2->setSpacing(10);
    verticalLayout_2->setAlignment(Qt::AlignTop);
    fillChioseRightWidget = new QWidget(widget);
    fillChioseRightWidget->setObjectName(QStringLiteral("fillChioseRightWidget"));
    verticalLayout_3 = new QVBoxLayout(fillChioseRightWidget);
    verticalLayout_3->setObjectName(QStringLiteral("verticalLayout_3"));
    verticalLayout_3->setSpacing(10);
    verticalLayout_3->setAlignment(Qt::AlignTop);
    // Equal stretch factors make the two columns share the width evenly.
    columns->addWidget(fillChioseLeftWidget, 1);
    columns->addWidget(fillChioseRightWidget, 1);
    // Stretch 1 gives the columns the height left under the line area.
    outer->addLayout(columns, 1);
    buildResultOverlay();
    // Sizes are scaled once here, so the first showing already matches the window.
    rescaleRows();
}

void OptionColumnsPage::clearOptions()
{
    for (QVBoxLayout *column : {verticalLayout_2, verticalLayout_3}) {
        // takeAt(0) is repeated until the layout returns null, which empties the column from the
        // top.
        while (QLayoutItem *item = column->takeAt(0)) {
            if (QWidget *w = item->widget()) {
                // Hiding first makes the row vanish at once; deleteLater frees it only when
                // control returns to the event loop.
                w->hide();
                w->deleteLater();
            }
            // This deletes the layout item; the widget it held is freed by deleteLater.
            delete item;
        }
    }
    m_options.clear();
}

FillInItemWidget *OptionColumnsPage::addOption(int i)
{
    // Parity picks the column: i = 0, 2, 4 go left (A, C, E) and i = 1, 3, 5 go right (B, D, F).
    const bool left = i % 2 == 0;
    auto *row = new FillInItemWidget(left ? fillChioseLeftWidget : fillChioseRightWidget);
    (left ? verticalLayout_2 : verticalLayout_3)->addWidget(row);
    m_options << row;
    return row;
}

// Rows already deleted are dropped, so the result holds only live rows.
QList<FillInItemWidget *> OptionColumnsPage::options() const
{
    QList<FillInItemWidget *> out;
    for (const auto &row : m_options)
        if (row)
            out << row;
    return out;
}

void OptionColumnsPage::setOptionsEnabled(bool enabled)
{
    // Enabling or disabling the two column widgets reaches every option row inside them.
    fillChioseLeftWidget->setEnabled(enabled);
    fillChioseRightWidget->setEnabled(enabled);
}

void OptionColumnsPage::rescaleRows()
{
    // Margins and gaps of the 960 x 600 design, at the window's scale whenever it changes.
    m_outer->setContentsMargins(getScaleValue(40), getScaleValue(20), getScaleValue(40), getScaleValue(20));
    m_columns->setSpacing(getScaleValue(20));
    verticalLayout_2->setSpacing(getScaleValue(10));
    verticalLayout_3->setSpacing(getScaleValue(10));
    BaseWidget::setWidgetFont(textLabel, 15);
    // The height cap keeps a long wrapped line from pushing the columns down past a scaled 90.
    verticalWidget->setMaximumHeight(getScaleValue(90));
}
