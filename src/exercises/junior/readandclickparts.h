#pragma once
#include <QList>
#include <QString>

#include "kivrangetclassinfo.h"

class BaseWidget;
class MReadAndClickItemWidget;
class QBoxLayout;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QLayout;
class QPushButton;
class QSize;
class QVBoxLayout;
class QWidget;

// What the read-and-click, read-and-speak and cloze pages share: their option tiles, the row of
// blanks of the sentence pages, and the submit bar and result card of the two cloze pages.
namespace ReadAndClickParts {

// The form of the spoken sentence pages: a sentence label (at most 120 high, wrapping) over the
// tiles; the page adds the tiles' layout to `column`.
struct SentenceForm
{
    QHBoxLayout *horizontalLayout = nullptr;
    QVBoxLayout *verticalLayout = nullptr;
    QLabel *label = nullptr;
};
SentenceForm buildSentenceForm(QWidget *page, const QString &name, const QSize &designSize);

// Empties a layout: its widgets disappear at once and are deleted later.
void emptyLayout(BaseWidget *page, QLayout *layout);

// One tile per option, in list order, after the layout is emptied: two to a row (row i / 2,
// column i % 2), or one column. An option found in `used` (same text and id) looks used.
QList<MReadAndClickItemWidget *> fillGrid(BaseWidget *page, QGridLayout *grid, const kivranDataListItem_t &items,
                                          const QList<kivranDataListItem> &used = {});
QList<MReadAndClickItemWidget *> fillColumn(BaseWidget *page, QBoxLayout *column, const kivranDataListItem_t &items,
                                            const QList<kivranDataListItem> &used = {});

// The id a spoken sentence is recorded under: the first item whose text is the whole answer
// (white space simplified), else the event's own content id.
int answerItemId(const kivranevents &event);

// The last character of a text (its full stop or question mark), or nothing.
QString lastCharacter(const QString &text);

// The sentence being built from `count` words: the placed words, each followed by a blank, then
// for every open place a blank and a long line, the last line followed by `end`.
QString blankRow(const QList<kivranDataListItem> &placed, int count, const QString &end);

// Sentences one after another, the current one in black and the others in grey.
QString sentencesWithCurrent(const QStringList &sentences, int current);

// The grey card over a cloze page that shows the share.
struct ResultCard
{
    QWidget *widget_result = nullptr;
    QWidget *widget_5 = nullptr;
    QLabel *label_3 = nullptr;
    QLabel *label_result = nullptr;
    int resultX = 20;
};
ResultCard buildResultCard(QWidget *page, int columnStretch, int cardStretch, int resultX);
// Covers the page and scales the card's fixed geometry (after its fonts are set).
void fitResultCard(const ResultCard &card, const QSize &pageSize);

// The bar under a cloze passage: a hint, the submit button "提交" and a spacer.
struct SubmitBar
{
    QWidget *widget_4 = nullptr;
    QLabel *label_2 = nullptr;
    QPushButton *pushButton = nullptr;
};
SubmitBar buildSubmitBar(QWidget *parent, const QString &hint);
void fitSubmitBar(const SubmitBar &bar);

} // namespace ReadAndClickParts
