#pragma once
// What the new middle-school page tests share: a part with categories, a page shown at a real
// size, and a drag of a label by the mouse as a pupil makes it.
#include <QApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QMouseEvent>
#include <QtTest>

namespace newmiddletest {

inline QJsonArray categories(const QStringList &texts, int firstId)
{
    QJsonArray out;
    for (int i = 0; i < texts.size(); ++i)
        out.append(QJsonObject{{"text", texts.at(i)}, {"id", QString::number(firstId + i)}});
    return out;
}

inline void moveMouse(QWidget *w, const QPoint &local)
{
    QMouseEvent e(QEvent::MouseMove, local, w->mapToGlobal(local), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

// Presses the middle of `grab`, moves the pointer so that the dragged copy's top left corner
// comes to `topLeft` (in `page` coordinates) and releases there.
inline void dragCopyTo(QWidget *page, QWidget *grab, const QPoint &topLeft)
{
    const QPoint press = grab->rect().center();
    QTest::mousePress(grab, Qt::LeftButton, {}, press);
    const QPoint origin = grab->mapTo(page, QPoint(0, 0));
    const QPoint to = topLeft - origin + press;
    moveMouse(grab, (press + to) / 2);
    moveMouse(grab, to);
    QTest::mouseRelease(grab, Qt::LeftButton, {}, to);
}

// The top left corner that puts a copy of `card` with its middle and its top well inside `target`.
inline QPoint insideOf(QWidget *page, QWidget *target, QWidget *card)
{
    const QPoint t = target->mapTo(page, QPoint(0, 0));
    return QPoint(t.x() + target->width() / 2 - card->width() / 2, t.y() + target->height() / 3);
}

} // namespace newmiddletest

namespace newmiddletest {

// Drags the label itself (pressed at (5, 5)) so that its top left corner comes to `topLeft` in
// its parent's coordinates, and releases it there.
inline void dragLabelTo(QLabel *label, const QPoint &topLeft)
{
    const QPoint grab(5, 5);
    QTest::mousePress(label, Qt::LeftButton, {}, grab);
    moveMouse(label, topLeft - label->pos() + grab);
    QTest::mouseRelease(label, Qt::LeftButton, {}, grab);
}

} // namespace newmiddletest
