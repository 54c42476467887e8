/*
 * Builds the shared list-row widget. The outer layout holds one coloured band (widgetBack); in it
 * a fixed-size icon label sits beside a word-wrapped rich-text label. The constructor sets the
 * starting look, and subclasses switch the icon and band sheets through setIcon and setBand.
 * seniorRowText wraps a sentence in the coloured HTML paragraph that the text label shows.
 */
#include "seniorrowband.h"

#include <QHBoxLayout>
#include <QLabel>

SeniorRowBand::SeniorRowBand(const QString &objectName, const QString &icon, const QSize &iconSize, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(objectName);
    setWindowTitle(QStringLiteral("Form"));
    resize(377, 59);
    horizontalLayout_2 = new QHBoxLayout(this);
    horizontalLayout_2->setObjectName(QStringLiteral("horizontalLayout_2"));
    horizontalLayout_2->setContentsMargins(0, 0, 0, 0);
    widgetBack = new QWidget(this);
    widgetBack->setObjectName(QStringLiteral("widgetBack"));
    // Without this attribute a plain QWidget does not paint its style-sheet background, and the
    // band colour would not show.
    widgetBack->setAttribute(Qt::WA_StyledBackground, true);
    widgetBack->setStyleSheet(QStringLiteral("background-color: #DCEBF4;\ncolor: #000000;"));
    horizontalLayout = new QHBoxLayout(widgetBack);
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    horizontalLayout->setContentsMargins(10, 0, 10, 0);
    labelTitle = new QLabel(widgetBack);
    labelTitle->setObjectName(QStringLiteral("labelTitle"));
    labelTitle->setAlignment(Qt::AlignCenter);
    labelTitle->setStyleSheet(icon);
    // Stretch 1 against the text's 8, though the fixed size set below decides the icon's width.
    horizontalLayout->addWidget(labelTitle, 1);
    labelText = new QLabel(widgetBack);
    labelText->setObjectName(QStringLiteral("labelText"));
    labelText->setWordWrap(true);
    labelText->setTextFormat(Qt::RichText);
    horizontalLayout->addWidget(labelText, 8);
    horizontalLayout_2->addWidget(widgetBack);
    // The lessons give the rows their sizes in pixels, the same at every window size.
    setProperty("layoutCheckFixedSize", QStringLiteral("the senior-high rows are not scaled"));
    // iconSize comes from the subclass, in unscaled pixels.
    labelTitle->setFixedSize(iconSize);
    QFont font(QStringLiteral("Microsoft YaHei"));
    font.setPointSize(12);
    labelText->setFont(font);
    // Two lines of a long sentence fit the band; the row is never taller than that.
    widgetBack->setMinimumHeight(59);
    labelText->setMaximumHeight(90);
    widgetBack->setMaximumHeight(90);
    horizontalLayout->setSpacing(8);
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
    // Both arguments are filled in one pass, so a "%2" inside the colour is not replaced a second
    // time; example: ("red", "Hi") gives a paragraph with " Hi " in red.
    return QStringLiteral("<html><head/><body><p style='color:%1'> %2 </p></body></html>").arg(colour, text);
}
