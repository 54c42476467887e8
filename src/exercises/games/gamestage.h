#pragma once
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QVector>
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
    // A piece that shows text gives its font's design size in `points`: the text grows and
    // shrinks with the scene (0 leaves the font alone).
    void place(QWidget *piece, const QRect &designRect, int points = 0);
    // Puts `piece` (a child of this stage) with its middle on the middle of `designRect`, at the
    // size and font the page gives it: for a control the lessons size with the window rather
    // than with the scene. The page sets the size and then lays the stage out again.
    void placeCentred(QWidget *piece, const QRect &designRect);
    void layoutPieces();
    // The factor the scene is drawn at now.
    qreal factor() const { return m_factor; }
    QSize designSize() const { return m_design; }

    // `count` equal cells in `area`, `gap` apart: the grid of `places` cells (at least `count`)
    // that fills `area` in the number of columns in which a thing `aspect` times as wide as high
    // is drawn largest, its first `count` cells taken; a last row that is not full is centred
    // and so is the block. The things of a game that vary in number are laid out by it, so that
    // none lies over another whatever their count, and each keeps the shape of its place.
    static QVector<QRect> grid(const QRect &area, int count, int gap, qreal aspect = 1.0, int places = 0);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    // Every piece stands at its place for the stage's size (after a resize, too): a page that
    // moved a piece away from its place on its own puts it back where it belongs now.
    void signal_laidOut();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void add(QWidget *piece, const QRect &designRect, int points, bool ownSize);

    QSize m_design;
    qreal m_factor = 1.0;
    struct Piece
    {
        QPointer<QWidget> widget;
        QRect rect;
        int points = 0;
        bool ownSize = false;
    };
    QList<Piece> m_pieces;
    QWidget *m_scene = nullptr;
};
