/*
 * One speech bubble of the dialogue: a head picture beside a text label, on either the left or the
 * right half of the item. Both halves are built once, and setData shows only the one chosen by
 * side, filling its text and head picture. fitScale rescales heads, margins, fonts and the bubble
 * style, then refits the shown label's width; replaceText swaps a span of the shown text and
 * refits it. m_side, set by setData, picks the label that textLabel, fitScale and replaceText work
 * on, so setData must come first; until then textLabel returns the right label, since only "left"
 * selects the left.
 */
#include "primarydialoguereadingsritem.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QSpacerItem>
#include <QVBoxLayout>

#include "basewidget.h"
#include "clickedlabel.h"
#include "zoroutermanager.h"

namespace {

// Sizes at the base scale: fitScale and fitText pass them through getScaleValue, while the helpers
// below use them as they stand until the first fitScale.
constexpr int kHeadSide = 70;
constexpr int kWidestText = 600;
constexpr int kTextPoints = 18;
constexpr int kSpacing = 15;

// One scaled value serves as corner radius, margin and padding; it is fixed in the string, so
// fitScale rebuilds the style on each resize.
QString bubbleStyle()
{
    const int edge = BaseWidget::getScaleValue(10);
    return QStringLiteral("background-color: #f5f3ed;border-radius:%1px;margin:%1px;padding:%1px;").arg(edge);
}

// AutoText lets the label show the coloured HTML spans that replaceText puts in as well as plain
// text.
QLabel *bubbleText(const QString &name, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setObjectName(name);
    label->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    label->setMinimumSize(0, 0);
    QFont font = label->font();
    font.setPointSize(kTextPoints);
    label->setFont(font);
    label->setStyleSheet(bubbleStyle());
    label->setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    label->setTextFormat(Qt::AutoText);
    return label;
}

ClickedLabel *head(const QString &name, QWidget *parent)
{
    auto *label = new ClickedLabel(parent);
    label->setObjectName(name);
    label->setFixedSize(kHeadSide, kHeadSide);
    return label;
}

} // namespace

PrimaryDialogueReadingSrItem::PrimaryDialogueReadingSrItem(QWidget *parent) : QWidget(parent)
{
    setupUi();
}

void PrimaryDialogueReadingSrItem::setupUi()
{
    setObjectName(QStringLiteral("PrimaryDialogueReadingSrItem"));
    resize(670, 323);
    setWindowTitle(QStringLiteral("Form"));
    verticalLayout = new QVBoxLayout(this);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));

    // The left half puts the head first and a spacer after the text, the right half mirrors it, so
    // each bubble is pushed against its own head.
    widgetLeft = new QWidget(this);
    widgetLeft->setObjectName(QStringLiteral("widgetLeft"));
    horizontalLayout = new QHBoxLayout(widgetLeft);
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    horizontalLayout->setSpacing(15);
    labelHeadLeft = head(QStringLiteral("labelHeadLeft"), widgetLeft);
    horizontalLayout->addWidget(labelHeadLeft, 0, Qt::AlignTop);
    labelTextLeft = bubbleText(QStringLiteral("labelTextLeft"), widgetLeft);
    horizontalLayout->addWidget(labelTextLeft);
    horizontalLayout->addItem(new QSpacerItem(236, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    verticalLayout->addWidget(widgetLeft);

    widgetRight = new QWidget(this);
    widgetRight->setObjectName(QStringLiteral("widgetRight"));
    horizontalLayout_2 = new QHBoxLayout(widgetRight);
    horizontalLayout_2->setObjectName(QStringLiteral("horizontalLayout_2"));
    horizontalLayout_2->setSpacing(15);
    horizontalLayout_2->addItem(new QSpacerItem(235, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    labelTextRight = bubbleText(QStringLiteral("labelTextRight"), widgetRight);
    labelTextRight->setIndent(-1);
    horizontalLayout_2->addWidget(labelTextRight);
    labelHeadRight = head(QStringLiteral("labelHeadRight"), widgetRight);
    horizontalLayout_2->addWidget(labelHeadRight, 0, Qt::AlignTop);
    verticalLayout->addWidget(widgetRight);
}

QLabel *PrimaryDialogueReadingSrItem::textLabel() const
{
    return m_side == QLatin1String("left") ? labelTextLeft : labelTextRight;
}

void PrimaryDialogueReadingSrItem::setData(const QString &text, const QString &headPicture, const QString &side)
{
    // Both halves are hidden first, so only the half for this side shows.
    widgetLeft->hide();
    widgetRight->hide();
    m_side = side;
    const QString path = ZoRouterManager::instance()->getResourceFilePath(headPicture);
    const bool left = side == QLatin1String("left");
    QWidget *half = left ? widgetLeft : widgetRight;
    QLabel *label = left ? labelTextLeft : labelTextRight;
    ClickedLabel *headLabel = left ? labelHeadLeft : labelHeadRight;
    half->show();
    // Line breaks and doubled blanks in the turn's text collapse to single spaces.
    label->setText(text.simplified());
    headLabel->setPixmap(QPixmap(path));
    // Fitted at once, so the bubble is sized before any resize of the page.
    fitScale();
}

void PrimaryDialogueReadingSrItem::fitScale()
{
    const int head = BaseWidget::getScaleValue(kHeadSide);
    for (ClickedLabel *h : {labelHeadLeft, labelHeadRight})
        h->setFixedSize(head, head);
    // Turns follow each other closely enough that a short dialogue shows whole at 960 x 600.
    verticalLayout->setContentsMargins(0, 0, 0, 0);
    // Small scaled side and top margins keep consecutive turns close together.
    const int side = BaseWidget::getScaleValue(11);
    const int gap = BaseWidget::getScaleValue(4);
    for (QHBoxLayout *row : {horizontalLayout, horizontalLayout_2}) {
        row->setSpacing(BaseWidget::getScaleValue(kSpacing));
        row->setContentsMargins(side, gap, side, gap);
    }
    for (QLabel *label : {labelTextLeft, labelTextRight}) {
        QFont font = label->font();
        font.setPointSize(BaseWidget::getScaleValue(kTextPoints));
        label->setFont(font);
        label->setStyleSheet(bubbleStyle());
    }
    // Only the shown label is refitted; setData calls this after setting m_side, so the chosen
    // label gets its bounds.
    fitText(textLabel());
}

void PrimaryDialogueReadingSrItem::fitText(QLabel *label)
{
    // Measured on one line first, so that a short turn keeps a snug bubble and a long one wraps
    // at the widest bubble the page allows. The bounds of the last fit go first: a label measures
    // itself at least as wide as its minimum, which after a resize is the old window's.
    label->setMinimumWidth(0);
    label->setMaximumWidth(QWIDGETSIZE_MAX);
    BaseWidget::remeasure(label);
    // With wrapping off, adjustSize gives the label's one-line width.
    label->setWordWrap(false);
    label->adjustSize();
    const int width = label->width();
    label->setWordWrap(true);
    const int widest = BaseWidget::getScaleValue(kWidestText);
    // Where getScaleValue returns its argument unchanged, a turn measuring 200 gets a minimum of
    // 210 and may grow to 610; one measuring 900 gets a minimum of 600 and wraps within 610.
    label->setMinimumWidth(qMin(width + BaseWidget::getScaleValue(10), widest));
    label->setMaximumWidth(widest + BaseWidget::getScaleValue(10));
}

// Works on the label's whole current text: every occurrence of before becomes after, and nothing
// changes when before is absent.
void PrimaryDialogueReadingSrItem::replaceText(const QString &before, const QString &after)
{
    QLabel *label = textLabel();
    QString text = label->text();
    // A left bubble whose text already holds after is left untouched; a right bubble is replaced
    // whatever it holds.
    if (m_side == QLatin1String("left") && text.contains(after))
        return;
    text.replace(before, after);
    label->setText(text);
    // The new markup can change the text's width, so the bounds are measured again.
    fitText(label);
}
