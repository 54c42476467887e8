/*
 * Builds and sizes the horizontal word strip of the vocabulary pages from free functions that all
 * take the list. create makes the list, addTile appends a cell sized by cellSize with its tile,
 * and fit applies cellSize again to every cell after the window's scale changes. height and
 * keepOffEdges take the strip's height and the page's margins from the same scale.
 */
#include "vocabularystrip.h"

#include <QLayout>
#include <QListWidget>
#include <QScrollBar>

#include "basewidget.h"
#include "mvocabularyreadsritemwidget.h"

namespace VocabularyStrip {

QListWidget *create(QWidget *parent, const QString &styleSheet)
{
    auto *list = new QListWidget(parent);
    list->setObjectName(QStringLiteral("listWidget"));
    list->setFrameShape(QFrame::NoFrame);
    list->setFocusPolicy(Qt::NoFocus);
    list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setFlow(QListView::LeftToRight);
    list->setWrapping(false);
    list->setStyleSheet(styleSheet);
    return list;
}

QSize cellSize()
{
    // Design size 110 by 106, scaled once here so that every cell and its tile agree.
    return BaseWidget::getScaleSize(110, 106);
}

MVocabularyReadSRItemWidget *addTile(QListWidget *list, const QString &picture, bool framed)
{
    auto *item = new QListWidgetItem(list);
    item->setSizeHint(cellSize());
    auto *tile = new MVocabularyReadSRItemWidget(list);
    tile->renderWithImagePathAndFinished(picture, framed);
    tile->updateItemGeometry();
    list->setItemWidget(item, tile);
    return tile;
}

void fit(QListWidget *list)
{
    for (int i = 0; i < list->count(); ++i) {
        QListWidgetItem *item = list->item(i);
        item->setSizeHint(cellSize());
        // A cell whose widget is not a word tile still gets the new size hint, but no tile
        // geometry update.
        if (auto *tile = qobject_cast<MVocabularyReadSRItemWidget *>(list->itemWidget(item)))
            tile->updateItemGeometry();
    }
}

void selectRow(QListWidget *list, int row)
{
    // A row of -1, or any row of an empty strip, leaves the current row unchanged.
    if (row >= 0 && row < list->count())
        list->setCurrentRow(row);
}

int height(QListWidget *list, int designHeight)
{
    // For example, with 110-wide cells, 9 words need 990, more than a 960-wide strip, so the bar's
    // height is added.
    const bool overflows = cellSize().width() * list->count() > list->width();
    return BaseWidget::getScaleValue(designHeight) + (overflows ? list->horizontalScrollBar()->sizeHint().height() : 0);
}

void keepOffEdges(QLayout *outer)
{
    const int side = BaseWidget::getScaleValue(20);
    outer->setContentsMargins(side, BaseWidget::getScaleValue(10), side, BaseWidget::getScaleValue(10));
}

} // namespace VocabularyStrip
