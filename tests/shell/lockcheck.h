#pragma once
// What a locked card's lock picture does to the card's texts: a locked unit or lesson still shows
// its name and description, so the lock may veil them faintly but not darken or hide them.
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QStringList>
#include <QStyle>
#include <QTextDocument>
#include <QWidget>

namespace shelltest {

// Where a label draws its text, in the card's coordinates (its whole contents for rich text).
inline QRect textPlace(const QLabel *label, const QWidget *card)
{
    const QRect contents = label->contentsRect();
    QRect text = contents;
    if (label->textFormat() == Qt::PlainText
        || (label->textFormat() == Qt::AutoText && !Qt::mightBeRichText(label->text()))) {
        const int flags = int(label->alignment()) | (label->wordWrap() ? int(Qt::TextWordWrap) : 0);
        text = label->fontMetrics().boundingRect(contents, flags, label->text()) & contents;
    }
    return QRect(label->mapTo(card, text.topLeft()), text.size());
}

// Each text of `card` that the shown `lock` changes by more than a faint veil would, with the
// number of its pixels so changed. The card is pictured without and with its lock.
inline QStringList textsUnderLock(QWidget *card, QWidget *lock)
{
    lock->hide();
    const QImage open = card->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    lock->show();
    lock->raise();
    const QImage locked = card->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    const qreal ratio = open.devicePixelRatio();
    // A faint grey veil moves a white pixel by about 30 levels; text under a badge or a dark veil
    // moves by far more.
    const int faint = 48;
    QStringList out;
    for (QLabel *label : card->findChildren<QLabel *>()) {
        if (!label->isVisible() || label->text().trimmed().isEmpty() || lock->isAncestorOf(label))
            continue;
        const QRect place = textPlace(label, card);
        const QRect pixels(place.topLeft() * ratio, place.size() * ratio);
        int changed = 0;
        for (int y = pixels.top(); y <= pixels.bottom() && y < open.height(); ++y)
            for (int x = pixels.left(); x <= pixels.right() && x < open.width(); ++x) {
                const QRgb a = open.pixel(x, y);
                const QRgb b = locked.pixel(x, y);
                const int d = qMax(qAbs(qRed(a) - qRed(b)), qMax(qAbs(qGreen(a) - qGreen(b)), qAbs(qBlue(a) - qBlue(b))));
                changed += d > faint ? 1 : 0;
            }
        if (changed > 0)
            out << QStringLiteral("%1 \"%2\": %3 pixels darkened or hidden")
                       .arg(label->objectName(), label->text().left(30))
                       .arg(changed);
    }
    return out;
}

// The widgets of `card` a person sees above its lock: the lock covers the card's texts, pictures
// and figures alike (its picture keeps the texts readable, see textsUnderLock).
inline QStringList shownAboveLock(QWidget *card, QWidget *lock)
{
    const QRect place(lock->mapTo(card, QPoint(0, 0)), lock->size());
    QStringList out;
    for (int i = 1; i < 16; ++i)
        for (int j = 1; j < 16; ++j) {
            const QPoint p(place.left() + place.width() * i / 16, place.top() + place.height() * j / 16);
            QWidget *shown = card->childAt(p);
            if (shown && shown != lock && !lock->isAncestorOf(shown) && !out.contains(shown->objectName()))
                out << shown->objectName();
        }
    return out;
}

} // namespace shelltest
