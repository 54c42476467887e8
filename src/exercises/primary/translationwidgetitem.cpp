/*
 * A list row with a word-wrapped 14-point label over a one-pixel grey rule, and 8 pixels of bottom
 * margin below the rule. Text is set and read straight through the label.
 */
#include "translationwidgetitem.h"

#include <QLabel>
#include <QVBoxLayout>

#include "basewidget.h"

translationWidgetItem::translationWidgetItem(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("translationWidgetItem"));
    resize(411, 84);
    setWindowTitle(QStringLiteral("Form"));
    verticalLayout = new QVBoxLayout(this);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setContentsMargins(0, 0, 0, 8);
    labelText = new QLabel(this);
    labelText->setObjectName(QStringLiteral("labelText"));
    labelText->setWordWrap(true);
    BaseWidget::setWidgetFont(labelText, 14);
    verticalLayout->addWidget(labelText);
    label_line = new QLabel(this);
    label_line->setObjectName(QStringLiteral("label_line"));
    label_line->setFixedHeight(1);
    // WA_StyledBackground makes the plain label paint its style-sheet background, so the one-pixel
    // line shows grey.
    label_line->setAttribute(Qt::WA_StyledBackground, true);
    label_line->setStyleSheet(QStringLiteral("background-color: #cccccc;"));
    verticalLayout->addWidget(label_line);
}

void translationWidgetItem::setText(QString text)
{
    labelText->setText(text);
}

QString translationWidgetItem::text() const
{
    return labelText->text();
}
