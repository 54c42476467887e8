#pragma once
#include <QLabel>
#include <QList>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QVector>
#include <functional>

class QWidget;

// Dragging of picture or word labels in the games and the match pages. A page makes one filter
// and hands it every label the learner may drag; the filter holds the one drag under way (one
// pressed flag and press offset per page, as only one page is alive), moves the label so that
// the grabbed point stays under the pointer, and on release hands the label to the page's drop
// judgement together with the place it was taken from, where a wrong drop puts it back.
class DragFilter : public QObject
{
    Q_OBJECT
public:
    using Drop = std::function<void(QLabel *label, const QPoint &takenFrom)>;

    DragFilter(QObject *parent, Drop drop);

    // Installs the filter on the label; a label given twice is watched once.
    void watch(QLabel *label);
    void unwatch(QLabel *label);
    // While off (a segment or cue plays, the question is settled) a press starts no drag.
    void setActive(bool active) { m_active = active; }
    bool isDragging() const { return m_pressed; }

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    Drop m_drop;
    bool m_active = true;
    bool m_pressed = false;
    QPoint m_offset;
    QPoint m_takenFrom;
    QPointer<QLabel> m_label;
    QList<QPointer<QLabel>> m_watched;
};

// Where a dropped card goes, on every page that takes one: to the place it lies over most, so that
// a card lying on one place is never judged against its neighbour. A place that takes nothing
// now (filled, hidden, scrolled away) is given as an empty rectangle and is passed over. Between
// two places covered alike the one whose centre is nearer the card's wins; -1 when the card lies
// over no open place (or exactly as much over two), and the card goes back. Card and places in
// one coordinate system.
int dropPlace(const QRect &card, const QVector<QRect> &places);
// The part of `place` that shows inside `root` (an ancestor), cut by every parent between them,
// in root's coordinates; empty when it is hidden. What lies scrolled out of a view takes no drop.
QRect dropArea(const QWidget *place, const QWidget *root);

// The listen-and-match pictures are squares: side (2 x width / 3) / n in whole numbers, for n
// items (0 when there are none).
int listenAndMatchSide(int width, int items);
// Sizes the four picture labels of a listen-and-match page for n items: the first three always,
// the fourth only from four items on; nothing without items.
void fitListenAndMatchPictures(const QList<QWidget *> &pictures, int width, int items);

// The answer fields and the word labels of a listen-and-match page take the colours of the
// school type: teal for type 2, white with black text for 4 and 5, green for the others.
struct ListenAndMatchColours
{
    QString answers;
    QString words;
};
ListenAndMatchColours listenAndMatchColours(int schoolType);
