/*
 * Moves a pressed label with the pointer and reports where it was dropped, and places dropped
 * cards on drop places. It also sizes and colours the listen-and-match pages. The filter keeps a
 * single drag: a press records the label, its position and the grab offset. Each move shifts the
 * label by the pointer's travel. The release clears the drag and hands the label and its start
 * position to the drop callback. dropArea turns each place widget into the rectangle it shows
 * inside a root. dropPlace then picks the rectangle the card covers most.
 */
#include "dragfilter.h"

#include <QMouseEvent>
#include <QWidget>

DragFilter::DragFilter(QObject *parent, Drop drop) : QObject(parent), m_drop(std::move(drop)) {}

void DragFilter::watch(QLabel *label)
{
    if (!label)
        return;
    // The comparison is by address. Entries whose label was destroyed stay in the list as null
    // pointers.
    for (const QPointer<QLabel> &w : m_watched)
        if (w == label)
            return;
    m_watched << label;
    label->installEventFilter(this);
}

void DragFilter::unwatch(QLabel *label)
{
    if (!label)
        return;
    // If the label being dragged is unwatched, its drag ends and the drop callback is never called
    // for it.
    label->removeEventFilter(this);
    m_watched.removeAll(label);
    if (m_label == label) {
        m_pressed = false;
        m_label.clear();
    }
}

bool DragFilter::eventFilter(QObject *watched, QEvent *event)
{
    auto *label = qobject_cast<QLabel *>(watched);
    if (!label)
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto *e = static_cast<QMouseEvent *>(event);
        // A drag starts only while the filter is active, no other drag is under way, the left
        // button is pressed and the press is inside the label. The event is not consumed, so the
        // label still gets its press.
        if (m_active && !m_pressed && e->button() == Qt::LeftButton && label->rect().contains(e->pos())) {
            m_pressed = true;
            m_label = label;
            m_takenFrom = label->pos();
            m_offset = e->pos();
        }
        return false;
    }
    case QEvent::MouseMove:
        if (m_pressed && label == m_label) {
            auto *e = static_cast<QMouseEvent *>(event);
            // e->pos() is in the label's own coordinates. Grabbed at (10,5) with the pointer now
            // at (14,5), the label moves 4 right, so the grabbed point stays under the pointer.
            // Returning true keeps the move from the label.
            label->move(label->pos() + e->pos() - m_offset);
            return true;
        }
        return false;
    case QEvent::MouseButtonRelease:
        if (m_pressed && label == m_label) {
            // The drag state is cleared before the callback runs, so the callback can start a new
            // drag or unwatch the label without meeting a stale drag.
            m_pressed = false;
            m_label.clear();
            if (m_drop)
                m_drop(label, m_takenFrom);
        }
        return false;
    default:
        return false;
    }
}

int dropPlace(const QRect &card, const QVector<QRect> &places)
{
    // The squares are computed in qint64, so large coordinate differences do not overflow int.
    const auto squaredDistance = [&card](const QRect &place) {
        const QPoint d = place.center() - card.center();
        return qint64(d.x()) * d.x() + qint64(d.y()) * d.y();
    };
    int best = -1;
    qint64 bestArea = 0;
    bool tied = false;
    // Example: places 0 and 1 are each covered 100 and their centres are equally far, which gives
    // a tie and -1. If a later place is covered 150, it wins and the tie is cleared.
    for (int i = 0; i < places.size(); ++i) {
        const QRect over = card & places.at(i);
        if (over.isEmpty())
            continue;
        const qint64 area = qint64(over.width()) * over.height();
        // At equal coverage the nearer centre takes over and the farther one is skipped. An equal
        // distance only marks the tie and keeps the earlier best.
        if (best >= 0 && area == bestArea) {
            const qint64 mine = squaredDistance(places.at(i));
            const qint64 theirs = squaredDistance(places.at(best));
            if (mine == theirs) {
                tied = true;
                continue;
            }
            if (mine > theirs)
                continue;
        } else if (area < bestArea) {
            continue;
        }
        best = i;
        bestArea = area;
        tied = false;
    }
    return tied ? -1 : best;
}

QRect dropArea(const QWidget *place, const QWidget *root)
{
    // The empty rectangle returned here is what dropPlace passes over.
    if (!place || !root || !place->isVisibleTo(root))
        return QRect();
    QRect area(place->mapTo(root, QPoint(0, 0)), place->size());
    // Each ancestor up to root clips the rectangle, so a part scrolled outside a viewport drops
    // out.
    for (const QWidget *p = place->parentWidget(); p && p != root; p = p->parentWidget())
        area &= QRect(p->mapTo(root, QPoint(0, 0)), p->size());
    return area;
}

int listenAndMatchSide(int width, int items)
{
    if (items < 1)
        return 0;
    // Integer arithmetic: width 900 with 3 items gives 600 / 3 = 200. Width 100 with 3 items gives
    // 66 / 3 = 22.
    return (2 * width / 3) / items;
}

void fitListenAndMatchPictures(const QList<QWidget *> &pictures, int width, int items)
{
    if (items < 1)
        return;
    const int side = listenAndMatchSide(width, items);
    // Only the first four entries are sized. Null entries are skipped.
    for (int i = 0; i < pictures.size() && i < 4; ++i) {
        if (!pictures.at(i) || (i == 3 && items < 4))
            continue;
        pictures.at(i)->setFixedSize(side, side);
    }
}

ListenAndMatchColours listenAndMatchColours(int schoolType)
{
    // Each branch returns the answers style first and the words style second.
    if (schoolType == 2)
        return {QStringLiteral("background-color:#8ccdd0;color:#333333;"),
                QStringLiteral("background-color:#3eafba;color:#ffffff;")};
    if (schoolType == 4 || schoolType == 5)
        return {QStringLiteral("background-color:#ffffff;border-bottom:1px solid #666666;color:#000000;"),
                QStringLiteral("background-color:#ffffff;color:#000000;")};
    return {QStringLiteral("background-color:#cff1b3;color:#333333;"),
            QStringLiteral("background-color:#498f11;color:#ffffff;")};
}
