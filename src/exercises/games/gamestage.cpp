/*
 * Keeps a list of placed pieces, each with its rectangle in design units, and scales them all by
 * one factor to the stage's current size. place and placeCentred both go through add, which
 * updates a widget already listed instead of listing it twice, then lays everything out again; a
 * resize lays out again too. layoutPieces works out the factor and the centring offset, moves or
 * sizes each live piece, rescales fonts given in points, and emits signal_laidOut last. grid is a
 * separate helper that splits an area into equal cells.
 */
#include "gamestage.h"

#include <QPointer>
#include <QtMath>

GameStage::GameStage(const QSize &design, QWidget *parent) : QWidget(parent), m_design(design)
{
    setAttribute(Qt::WA_TranslucentBackground);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void GameStage::place(QWidget *piece, const QRect &designRect, int points)
{
    add(piece, designRect, points, false);
}

void GameStage::placeCentred(QWidget *piece, const QRect &designRect)
{
    add(piece, designRect, 0, true);
}

void GameStage::add(QWidget *piece, const QRect &designRect, int points, bool ownSize)
{
    // A piece placed again keeps its single entry: its rect and sizing mode are replaced, while
    // points 0 keeps the font size it was given before.
    for (Piece &p : m_pieces) {
        if (p.widget == piece) {
            p.rect = designRect;
            if (points > 0)
                p.points = points;
            p.ownSize = ownSize;
            layoutPieces();
            return;
        }
    }
    // Held through QPointer, so a piece deleted later turns null and layoutPieces skips it.
    m_pieces.append({QPointer<QWidget>(piece), designRect, points, ownSize});
    layoutPieces();
}

QVector<QRect> GameStage::grid(const QRect &area, int count, int gap, qreal aspect, int places)
{
    QVector<QRect> cells;
    if (count <= 0 || area.isEmpty())
        return cells;
    // Cells are sized for `places` slots when that is larger than `count`, so the things keep the
    // same cell size whatever their number.
    const int cellCount = qMax(count, places);
    int bestColumns = 1;
    int bestSide = -1;
    // Tries every column count and keeps the one giving the widest drawable thing; strict > keeps
    // the fewer columns on a tie. Example: area 400x200, 6 cells, gap 0, aspect 1: 2 columns give
    // 66, 3 give 100, 4 also 100, so 3 columns win.
    for (int columns = 1; columns <= cellCount; ++columns) {
        const int rows = (cellCount + columns - 1) / columns;
        const int w = (area.width() - gap * (columns - 1)) / columns;
        const int h = (area.height() - gap * (rows - 1)) / rows;
        // How wide a thing of the given shape can be drawn in the cell.
        const int side = qMin(w, int(h * aspect));
        if (side > bestSide) {
            bestSide = side;
            bestColumns = columns;
        }
    }
    // Columns cannot exceed the things actually drawn, but the cell width and height still come
    // from the full slot grid of bestColumns.
    const int columns = qMin(bestColumns, count);
    const int slotRows = (cellCount + bestColumns - 1) / bestColumns;
    const int w = qMax(1, (area.width() - gap * (bestColumns - 1)) / bestColumns);
    const int h = qMax(1, (area.height() - gap * (slotRows - 1)) / slotRows);
    const int rows = (count + columns - 1) / columns;
    // The block of used rows is centred vertically; rowWidth below centres each row, so a short
    // last row sits in the middle.
    const int y0 = area.y() + (area.height() - (rows * h + (rows - 1) * gap)) / 2;
    for (int i = 0; i < count; ++i) {
        const int row = i / columns;
        const int inRow = row == rows - 1 ? count - row * columns : columns;
        const int rowWidth = inRow * w + (inRow - 1) * gap;
        const int x0 = area.x() + (area.width() - rowWidth) / 2;
        cells << QRect(x0 + (i - row * columns) * (w + gap), y0 + row * (h + gap), w, h);
    }
    return cells;
}

// The design size is preferred, at which the factor is 1.
QSize GameStage::sizeHint() const
{
    return m_design;
}

QSize GameStage::minimumSizeHint() const
{
    // A stage fits any space: it scales down rather than push the page past the window.
    return QSize(m_design.width() / 8, m_design.height() / 8);
}

void GameStage::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutPieces();
}

void GameStage::layoutPieces()
{
    if (m_design.isEmpty())
        return;
    // The smaller ratio lets the whole design fit; the spare space on the other axis becomes the
    // centring offset. A zero-sized stage would give factor 0, so it is raised to 0.01.
    m_factor = qMin(qreal(width()) / m_design.width(), qreal(height()) / m_design.height());
    if (m_factor <= 0)
        m_factor = 0.01;
    const QPointF origin((width() - m_design.width() * m_factor) / 2, (height() - m_design.height() * m_factor) / 2);
    for (const Piece &p : m_pieces) {
        if (!p.widget)
            continue;
        const QRect r = p.rect;
        // Only pieces parented directly to the stage get the centring offset; a piece inside
        // another placed piece is positioned relative to that parent, which is already scaled and
        // offset.
        const bool top = p.widget->parentWidget() == this;
        const QPointF at = top ? origin : QPointF();
        // placeCentred pieces keep the size the page gave them: only their middle follows the
        // scaled design rect.
        if (p.ownSize) {
            const QPointF middle = at + QPointF(r.center().x() + 0.5, r.center().y() + 0.5) * m_factor;
            const QSize size = p.widget->size();
            p.widget->move(qRound(middle.x() - size.width() / 2.0), qRound(middle.y() - size.height() / 2.0));
            continue;
        }
        p.widget->setGeometry(qRound(at.x() + r.x() * m_factor), qRound(at.y() + r.y() * m_factor),
                              qRound(r.width() * m_factor), qRound(r.height() * m_factor));
        if (p.points > 0) {
            QFont font = p.widget->font();
            // Example: a 20-point design font at factor 0.5 becomes 10 points; it never drops
            // below 1 point.
            font.setPointSizeF(qMax(1.0, p.points * m_factor));
            p.widget->setFont(font);
        }
    }
    emit signal_laidOut();
}
