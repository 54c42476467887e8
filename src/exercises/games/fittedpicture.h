#pragma once
#include <QPixmap>
#include <QString>
#include <QWidget>

// A lesson picture drawn whole inside the piece that shows it: scaled to fit the piece, centred,
// its own shape kept. A style sheet's border-image stretches a picture over the whole piece, so a
// picture drawn for one place shows squeezed in a place of another shape; the games give their
// things places of one shape (so that they stand apart whatever their count), and the pictures of
// a lesson are drawn for places of many shapes.
// The picture lies over the piece as a child that lets every press through to the piece.
class FittedPicture : public QWidget
{
    Q_OBJECT
public:
    // Shows the picture file at `path` on `piece`; an empty path takes the picture away.
    static void showOn(QWidget *piece, const QString &path);
    static void clearOn(QWidget *piece) { showOn(piece, QString()); }
    // The file `piece` shows, empty when it shows none.
    static QString fileOn(const QWidget *piece);
    // Where the picture is drawn, in the piece's coordinates (empty when none is drawn).
    static QRect drawnRectOn(const QWidget *piece);

protected:
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit FittedPicture(QWidget *piece);
    static FittedPicture *of(const QWidget *piece);
    void setFile(const QString &path);
    void followPiece();
    QRect target() const;

    QString m_file;
    QPixmap m_picture;
    // The picture scaled for the current size: scaling on every paint would cost a blink's frames.
    QPixmap m_scaled;
};
