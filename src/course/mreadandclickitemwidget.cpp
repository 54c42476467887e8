/*
 * A clickable option tile. It has a letter label and a bold, word-wrapped text label inside a
 * styled background widget. Each of the three setters stores the item, shows its text and then
 * picks a style. setItemInfoWithUsedList blanks the letter and greys the tile when usedItems holds
 * an item with the same text and id; otherwise it uses the normal tan style. setItemInfoWithIndex
 * shows a letter from the index and dims the tile when any used item shares its text. setItemInfo
 * gives the undimmed indexed style. A press emits the stored item, and resizeEvent rescales
 * heights and fonts.
 */
#include "mreadandclickitemwidget.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

MReadAndClickItemWidget::MReadAndClickItemWidget(QWidget *parent) : BaseWidget(parent)
{
    setupUi();
}

void MReadAndClickItemWidget::setupUi()
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("MReadAndClickItemWidget"));
    resize(400, 68);
    setWindowTitle(QStringLiteral("Form"));
    verticalLayout = new QVBoxLayout(this);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    // The tile's height is capped: default margins around the frame would cut a second line.
    verticalLayout->setContentsMargins(0, 0, 0, 0);
    backgroundView = new QWidget(this);
    backgroundView->setObjectName(QStringLiteral("backgroundView"));
    backgroundView->setAttribute(Qt::WA_StyledBackground, true);
    verticalLayout->addWidget(backgroundView);
    horizontalLayout = new QHBoxLayout(backgroundView);
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    const QMargins m = horizontalLayout->contentsMargins();
    // The default left and right margins are kept; only the top and bottom shrink to 2 px.
    horizontalLayout->setContentsMargins(m.left(), 2, m.right(), 2);
    label = new QLabel(backgroundView);
    label->setObjectName(QStringLiteral("label"));
    label->setMinimumSize(20, 20);
    label->setMaximumSize(20, 20);
    QFont letterFont = label->font();
    letterFont.setPointSize(16);
    label->setFont(letterFont);
    label->setStyleSheet(QStringLiteral("color: rgb(252, 158, 8);"));
    horizontalLayout->addWidget(label);
    label_2 = new QLabel(backgroundView);
    label_2->setObjectName(QStringLiteral("label_2"));
    QFont textFont = label_2->font();
    textFont.setPointSize(16);
    // A weight of 75 is bold on the Qt 5 font weight scale.
    textFont.setWeight(75);
    label_2->setFont(textFont);
    label_2->setStyleSheet(QStringLiteral("color: rgb(0, 0, 0);"));
    label_2->setWordWrap(true);
    horizontalLayout->addWidget(label_2);
}

void MReadAndClickItemWidget::keepItem(const kivranDataListItem &item)
{
    // This stored copy is what a press emits, so a tile pressed before any setter emits a
    // default-constructed item.
    m_itemInfo = item;
    label_2->setText(item.text);
}

void MReadAndClickItemWidget::setItemInfoWithUsedList(int index, kivranDataListItem item,
                                                      QList<kivranDataListItem> usedItems)
{
    Q_UNUSED(index)
    keepItem(item);
    // This style has no letter, so a tile reused after setItemInfoWithIndex loses its letter here.
    label->setText(QString());
    for (const kivranDataListItem &used : usedItems) {
        // Both text and id must match: two items with the same text but different ids are treated
        // as distinct here.
        if (used.text == item.text && used.id == item.id) {
            backgroundView->setStyleSheet(QStringLiteral("background-color: #ffffff;color: #cccccc;"));
            label_2->setStyleSheet(QStringLiteral("color: #cccccc;"));
            return;
        }
    }
    setNormalStyle();
}

void MReadAndClickItemWidget::setItemInfoWithIndex(int index, kivranDataListItem item,
                                                   QList<kivranDataListItem> usedItems)
{
    keepItem(item);
    // 65 is 'A', so index 0 shows "A" and index 2 shows "C". An index of 26 or more runs past "Z".
    label->setText(QString(QChar(65 + index)));
    bool used = false;
    for (const kivranDataListItem &u : usedItems) {
        // Only the text is compared here, unlike the text-and-id match in setItemInfoWithUsedList.
        if (u.text == item.text) {
            used = true;
            break;
        }
    }
    setIndexStyle(used);
}

void MReadAndClickItemWidget::setItemInfo(kivranDataListItem item)
{
    keepItem(item);
    setIndexStyle(false);
}

void MReadAndClickItemWidget::setIndexStyle(bool used)
{
    if (used) {
        // An alpha of 25 out of 255 leaves the background nearly transparent, and the labels at
        // alpha 128 are half faded.
        backgroundView->setStyleSheet(QStringLiteral("background-color: rgba(220, 235, 244, 25);"));
        label->setStyleSheet(QStringLiteral("color: rgba(255, 255, 255, 128);background-color: rgba(0, 0, 0,0)"));
        label_2->setStyleSheet(QStringLiteral("color: rgba(255, 255, 255, 128);background-color: rgba(0, 0, 0,0)"));
    } else {
        backgroundView->setStyleSheet(QStringLiteral("background-color: rgb(220, 235, 244);"));
        label->setStyleSheet(QStringLiteral("color: rgb(105, 210, 253);background-color: rgba(0, 0, 0,0);"));
        label_2->setStyleSheet(QStringLiteral("color: rgba(1, 1, 1, 255);background-color: rgba(0, 0, 0,0)"));
    }
}

void MReadAndClickItemWidget::setNormalStyle()
{
    // The letter label's sheet is not touched here, so it keeps whatever an earlier call gave it.
    backgroundView->setStyleSheet(QStringLiteral("background-color: #f3d3a4;color: #000000;"));
    label_2->setStyleSheet(QStringLiteral("color: #000000;"));
}

void MReadAndClickItemWidget::mousePressEvent(QMouseEvent *event)
{
    Q_UNUSED(event)
    emit signal_selectFinishWithItemInfo(m_itemInfo);
}

void MReadAndClickItemWidget::resizeEvent(QResizeEvent *event)
{
    // For example, a scale factor of 1.5 gives a maximum height of 105 and a minimum of 52
    // (truncated from 52.5).
    const float f = getScaleFactor();
    setMaximumHeight(int(f * 70));
    setMinimumHeight(int(f * 35));
    // The letter grows with the window as the text does.
    setWidgetFont(label, 16);
    setWidgetFont(label_2, 16);
    setWidgetSize(20, 20, label, true);
    // A letter at its point size is taller than the box: the box grows rather than cut it.
    const QSize letter = label->size().expandedTo(label->sizeHint());
    label->setFixedSize(letter);
    // The base handler runs last, after the heights and label sizes are final.
    BaseWidget::resizeEvent(event);
}
