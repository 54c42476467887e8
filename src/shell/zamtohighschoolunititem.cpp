/*
 * Builds one senior-high unit card from code and fills it from a kivrangetUnitInfo. setupUi makes
 * a fixed 295×216 card: a column of name, title and description above a row of three figures
 * (completion, accuracy, mastery test), plus a lock panel of the same size. bind stores the unit,
 * writes its texts, then lets showFigures turn the stored rates into whole percentages and the
 * score into a number, each styled by its value. updateItemSize hands the page size to the base
 * class's scaling and refits the card and lock panel to the 295×216 design.
 */
#include "zamtohighschoolunititem.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {
// Makes a label with its text, object name, point size and style sheet. The point size is set on a
// copy of the label's own font, so the other font settings carry over.
QLabel *makeText(QWidget *parent, const char *name, int points, const QString &style, const QString &text)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    QFont font = label->font();
    font.setPointSize(points);
    label->setFont(font);
    label->setStyleSheet(style);
    return label;
}
}

ZamtoHighSchoolUnitItem::ZamtoHighSchoolUnitItem(QWidget *parent) : ZamtoSchoolUnitItemBase(parent)
{
    setupUi();
}

void ZamtoHighSchoolUnitItem::setupUi()
{
    setObjectName(QStringLiteral("ZamtoHighSchoolUnitItem"));
    // Minimum and maximum equal to the size, so a layout can neither stretch nor squeeze the card.
    resize(295, 216);
    setMinimumSize(295, 216);
    setMaximumSize(295, 216);
    setStyleSheet(QStringLiteral("QWidget#ZamtoHighSchoolUnitItem{background-color: rgba(255, 255, 255, 0.8);}"));

    widgetHighSchoolUnitItemBack = new QWidget(this);
    widgetHighSchoolUnitItemBack->setObjectName(QStringLiteral("widgetHighSchoolUnitItemBack"));
    widgetHighSchoolUnitItemBack->setAttribute(Qt::WA_StyledBackground, true);
    widgetHighSchoolUnitItemBack->setStyleSheet(
        QStringLiteral("QWidget#widgetHighSchoolUnitItemBack{background-color: rgba(255, 255, 255, 0.8);}"));
    widgetHighSchoolUnitItemBack->setFixedSize(295, 216);
    auto *column = new QVBoxLayout(widgetHighSchoolUnitItemBack);
    column->setContentsMargins(16, 10, 16, 8);
    column->setSpacing(2);
    // The texts here are placeholders until bind writes the unit's own.
    label_name = makeText(widgetHighSchoolUnitItemBack, "label_name", 18, QStringLiteral("color:#000000;"),
                          QStringLiteral("Unit 1"));
    label_title = makeText(widgetHighSchoolUnitItemBack, "label_title", 13, QStringLiteral("color: #17B6FE;"),
                           QStringLiteral("Personal Information"));
    label_text = makeText(widgetHighSchoolUnitItemBack, "label_text", 12, QStringLiteral("color: #999999;"),
                          QStringLiteral("Talk about yourself and the people around you."));
    label_text->setWordWrap(true);
    label_text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    column->addWidget(label_name);
    column->addWidget(label_title);
    // Stretch 1: the wrapped description takes whatever height the name, title and figure row
    // leave free.
    column->addWidget(label_text, 1);
    auto *figures = new QHBoxLayout;
    figures->setContentsMargins(0, 0, 0, 0);
    figures->setSpacing(0);
    // Each figure gets stretch 1 in the row, so the three columns share the card's width equally.
    label_completion = addFigure(figures, "label_completion", QStringLiteral("Completion"));
    label_accuracy = addFigure(figures, "label_accuracy", QStringLiteral("Accuracy"));
    label_MT = addFigure(figures, "label_MT", QStringLiteral("MT"));
    column->addLayout(figures);

    widget_2 = makeLockPanel(QStringLiteral("widget_2"));
    // The lock panel is given the whole card's size.
    widget_2->setFixedSize(295, 216);
    // Read by the layout check: the card grows with the page, its texts keep the form's points.
    widgetHighSchoolUnitItemBack->setProperty("layoutCheckFixedSize",
                                              QStringLiteral("the senior-high unit card's texts are not scaled"));
}

// The row must be a QHBoxLayout because of the cast below; the only caller passes the figure row.
// The value gets twice the height of its caption (stretch 2 against 1), and the value label is
// returned so the caller can keep it for showFigures.
QLabel *ZamtoHighSchoolUnitItem::addFigure(QLayout *row, const char *valueName, const QString &caption)
{
    auto *column = new QVBoxLayout;
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // No style sheet yet: showFigures sets each value's colour from its rate or score.
    QLabel *value = makeText(widgetHighSchoolUnitItemBack, valueName, 24, QString(), QStringLiteral("0"));
    value->setAlignment(Qt::AlignCenter);
    QLabel *captionLabel = makeText(widgetHighSchoolUnitItemBack, "", 9, QStringLiteral("color:  #999999;"), caption);
    captionLabel->setAlignment(Qt::AlignCenter);
    column->addWidget(value, 2);
    column->addWidget(captionLabel, 1);
    static_cast<QHBoxLayout *>(row)->addLayout(column, 1);
    return value;
}

void ZamtoHighSchoolUnitItem::bind(const kivrangetUnitInfo info)
{
    // showFigures below reads m_unitInfo, not info, so storeUnit runs before it.
    storeUnit(info);
    label_name->setText(info.name);
    label_text->setText(info.description);
    label_title->setText(info.title);
    showFigures();
    // The lock panel and its picture are shown only when the unit is locked.
    if (info.unitLock)
        showLock(widget_2, QStringLiteral(":/images/unit_high_lock.png"));
}

void ZamtoHighSchoolUnitItem::showFigures()
{
    const kivrangetUnitInfo &info = m_unitInfo;
    // Appended after the number as markup, so the % sign is smaller and grey beside the large
    // figure.
    const QString percent = QStringLiteral("<font  style=font-size:12px;color:#999999;>%</font>");
    // A rate is a fraction scaled to a whole percentage: 0.856 gives "86" and 1 gives "100".
    label_accuracy->setText(QString::number(info.accuracy * 100, 'f', 0) + percent);
    label_accuracy->setStyleSheet(rateStyle(info.accuracy));
    label_completion->setText(QString::number(info.completion_rate * 100, 'f', 0) + percent);
    label_completion->setStyleSheet(rateStyle(info.completion_rate));
    // The mastery-test score is shown as it is, with no % sign.
    label_MT->setText(QString::number(info.scores));
    label_MT->setStyleSheet(scoreStyle(info.scores));
}

void ZamtoHighSchoolUnitItem::updateItemSize(int width, int height)
{
    setScaleByWidth(width, height);
    // The base class's scale is set from the page size first; the card and the lock panel are then
    // sized from the 295×216 design.
    fixCardSize(295, 216, widgetHighSchoolUnitItemBack, widget_2);
}
