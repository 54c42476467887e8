#pragma once
#include <QList>
#include <QVector>

#include "kivrangetclassinfo.h"
#include "pageneeds.h"

class DragFilter;
class MyLabel;
class QLabel;
class QWidget;

// The rows that both listen-and-match pages show inside their background panel: four pictures,
// an answer field under each and the four words below, in the order 3, 1, 4, 2 so that no word
// starts under its own picture by the order alone. Picture and field n stand for item n; word n
// shows the n-th item of a shuffled copy. The page keeps its own frame around the panel, its
// own hit test and its own judgement.
class ListenAndMatchForm
{
public:
    static constexpr int kPlaces = 4;

    // What a page of this form needs of its event, whatever its family: each thing's picture and
    // word; a game of too few things is passed over.
    static PageNeeds pageNeeds();

    // Builds the rows as children of the panel, so that words and fields share one coordinate
    // system; the words stand above the fields, so that a dragged word passes over them.
    explicit ListenAndMatchForm(QWidget *panel);

    const QList<QLabel *> &pictures() const { return m_pictures; }
    const QList<QLabel *> &answers() const { return m_answers; }
    const QList<MyLabel *> &words() const { return m_words; }

    // Answer fields and words in the colours of the school type.
    void colour(int schoolType) const;

    // Shows the first items.size() pairs (at most four) and hides the rest: each picture shown
    // gets its item's picture, each word its shuffled item's text and id and a place in the drag;
    // every field is emptied. A hidden word leaves the drag and loses its id, so that it cannot
    // be dropped or counted.
    void deal(const QVector<kivranDataListItem> &items, const QVector<kivranDataListItem> &shuffled,
              DragFilter *drag) const;

    // Square pictures for the number of pairs shown, in a page of the given width.
    void fit(int width, int pairs) const;
    void fitFonts(int wordPoints, int answerPoints) const;

    // A right drop: the field shows the word, the word empties where it fell and leaves the drag,
    // as an invisible label must not be picked up again and counted against a later request.
    void placeWordInField(int field, MyLabel *word, DragFilter *drag) const;

private:
    QList<QLabel *> m_pictures;
    QList<QLabel *> m_answers;
    QList<MyLabel *> m_words;
};
