/*
 * Focus changes are reported through two signals that carry the edit itself, so a page can tell
 * which blank gained or lost focus.
 */
#include "mylineedit.h"

MyLineEdit::MyLineEdit(QWidget *parent)
    : QLineEdit(parent)
{
}

void MyLineEdit::focusInEvent(QFocusEvent *event)
{
    Q_UNUSED(event)
    emit signal_focusInEvent(this);
}

void MyLineEdit::focusOutEvent(QFocusEvent *event)
{
    Q_UNUSED(event)
    emit signal_focusOutEvent(this);
}
