#include "gamestage.h"

#include <QPointer>
#include <QtMath>

GameStage::GameStage(const QSize &design, QWidget *parent) : QWidget(parent), m_design(design)
{
    setAttribute(Qt::WA_TranslucentBackground);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void GameStage::place(QWidget *piece, const QRect &designRect)
{
    for (auto &p : m_pieces) {
        if (p.first == piece) {
            p.second = designRect;
            layoutPieces();
            return;
        }
    }
    m_pieces.append({QPointer<QWidget>(piece), designRect});
    layoutPieces();
}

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
    m_factor = qMin(qreal(width()) / m_design.width(), qreal(height()) / m_design.height());
    if (m_factor <= 0)
        m_factor = 0.01;
    const QPointF origin((width() - m_design.width() * m_factor) / 2, (height() - m_design.height() * m_factor) / 2);
    for (const auto &p : m_pieces) {
        if (!p.first)
            continue;
        const QRect r = p.second;
        const bool top = p.first->parentWidget() == this;
        const QPointF at = top ? origin : QPointF();
        p.first->setGeometry(qRound(at.x() + r.x() * m_factor), qRound(at.y() + r.y() * m_factor),
                             qRound(r.width() * m_factor), qRound(r.height() * m_factor));
    }
}
