#pragma once
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QWidget>

// The scene of a game, drawn for one design size: every piece has its place in design units, and
// the whole scene is scaled by one factor to fit the space it is given and centred in it, so the
// pieces keep their places relative to each other at every window size.
class GameStage : public QWidget
{
    Q_OBJECT
public:
    GameStage(const QSize &design, QWidget *parent);

    // Puts `piece` (a child of this stage or of another piece) at `designRect`, in design units
    // of the stage. A piece inside another placed piece is given relative to that piece.
    void place(QWidget *piece, const QRect &designRect);
    // The factor the scene is drawn at now.
    qreal factor() const { return m_factor; }
    QSize designSize() const { return m_design; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void layoutPieces();

    QSize m_design;
    qreal m_factor = 1.0;
    QList<QPair<QPointer<QWidget>, QRect>> m_pieces;
    QWidget *m_scene = nullptr;
};
