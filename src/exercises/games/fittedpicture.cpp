/*
 * Draws a picture inside a piece widget, scaled to fit its contents rect with the aspect ratio
 * kept and centred, as a mouse-transparent child that follows the piece's resizes through an event
 * filter. The static helpers find the picture among a piece's direct children, create it on the
 * first non-empty path, and report its file and the rectangle it covers in piece coordinates. The
 * scaled pixmap is cached and rebuilt only when the target size changes.
 */
#include "fittedpicture.h"

#include <QEvent>
#include <QPainter>

#include "gameslog.h"

FittedPicture::FittedPicture(QWidget *piece) : QWidget(piece)
{
    setObjectName(QStringLiteral("fittedPicture"));
    // The piece takes the presses and drags; the picture is only drawn on it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_TranslucentBackground);
    piece->installEventFilter(this);
    followPiece();
}

FittedPicture *FittedPicture::of(const QWidget *piece)
{
    // Only direct children are searched, so a picture on a nested piece is not found.
    return piece ? piece->findChild<FittedPicture *>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

void FittedPicture::showOn(QWidget *piece, const QString &path)
{
    if (!piece)
        return;
    FittedPicture *picture = of(piece);
    if (!picture) {
        // An empty path with no picture creates nothing; an existing picture given an empty path
        // is hidden by setFile.
        if (path.isEmpty())
            return;
        picture = new FittedPicture(piece);
    }
    picture->setFile(path);
}

QString FittedPicture::fileOn(const QWidget *piece)
{
    const FittedPicture *picture = of(piece);
    return picture ? picture->m_file : QString();
}

QRect FittedPicture::drawnRectOn(const QWidget *piece)
{
    const FittedPicture *picture = of(piece);
    if (!picture || picture->isHidden() || picture->m_picture.isNull())
        return QRect();
    // target() is in the picture's own coordinates; pos() shifts it into the piece's, e.g. by the
    // piece's margins.
    return picture->target().translated(picture->pos());
}

void FittedPicture::setFile(const QString &path)
{
    // Clearing the cache makes the next paint rescale the new file.
    m_scaled = QPixmap();
    m_file = path;
    m_picture = path.isEmpty() ? QPixmap() : QPixmap(path);
    if (!path.isEmpty() && m_picture.isNull())
        qCWarning(lcGames) << "picture cannot be read:" << path;
    // Hidden when the path is empty or the file cannot be read, so drawnRectOn then returns an
    // empty rectangle.
    setVisible(!m_picture.isNull());
    raise();
    update();
}

void FittedPicture::followPiece()
{
    setGeometry(parentWidget()->contentsRect());
}

bool FittedPicture::eventFilter(QObject *watched, QEvent *event)
{
    // A style change can alter the piece's margins and so its contents rect; the event is passed
    // on, never consumed.
    if (watched == parentWidget() && (event->type() == QEvent::Resize || event->type() == QEvent::StyleChange))
        followPiece();
    return QWidget::eventFilter(watched, event);
}

QRect FittedPicture::target() const
{
    if (m_picture.isNull() || rect().isEmpty())
        return QRect();
    // A 400x200 picture in a 100x100 widget fits as 100x50 and is placed at (0, 25).
    const QSize fitted = m_picture.size().scaled(size(), Qt::KeepAspectRatio);
    return QRect(QPoint((width() - fitted.width()) / 2, (height() - fitted.height()) / 2), fitted);
}

void FittedPicture::paintEvent(QPaintEvent *)
{
    const QRect to = target();
    if (to.isEmpty())
        return;
    if (m_scaled.size() != to.size())
        m_scaled = m_picture.scaled(to.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QPainter painter(this);
    painter.drawPixmap(to.topLeft(), m_scaled);
}
