#pragma once
#include <QSize>
#include <QString>

class MVocabularyReadSRItemWidget;
class QLayout;
class QListWidget;
class QWidget;

// The word strip under the vocabulary pages: one picture tile per word of the part, left to
// right in one line.
namespace VocabularyStrip {

// The list, frameless, with its vertical scroll bar off and the given style.
QListWidget *create(QWidget *parent, const QString &styleSheet);

// The cell of a word: the tile scales itself with the window, so its cell does too.
QSize cellSize();

// Appends a cell holding a tile with the word's picture, framed or not.
MVocabularyReadSRItemWidget *addTile(QListWidget *list, const QString &picture, bool framed);

// Cells and tiles at the window's scale, and the strip's height to hold them.
void fit(QListWidget *list);

// Makes row the current one when the strip has it.
void selectRow(QListWidget *list, int row);

// Height of the strip, designHeight at the window's scale, with room for the horizontal scroll
// bar too while the words do not fit its width, so that the bar never covers the tiles.
int height(QListWidget *list, int designHeight);

// Gives the page's outer layout margins at the window's scale, so that the word's picture and
// the strip with its scroll arrows keep off the page's edges.
void keepOffEdges(QLayout *outer);

} // namespace VocabularyStrip
