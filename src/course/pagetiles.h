#pragma once
#include <QList>
#include <QObject>
#include <QPointer>

// The option tiles a page builds for one event. The tiles of the last event are deleted only
// later, so a page lets go of them at once: they leave the screen and report nothing more.
namespace PageTiles {

template <class T>
void release(QList<QPointer<T>> &tiles, QObject *page)
{
    for (const QPointer<T> &tile : tiles) {
        if (tile) {
            tile->disconnect(page);
            tile->hide();
        }
    }
    tiles.clear();
}

// The tiles still alive, in order.
template <class T>
QList<T *> alive(const QList<QPointer<T>> &tiles)
{
    QList<T *> out;
    for (const QPointer<T> &tile : tiles) {
        if (tile)
            out << tile;
    }
    return out;
}

} // namespace PageTiles
