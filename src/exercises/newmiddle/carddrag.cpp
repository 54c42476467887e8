/*
 * Lets a QLabel card be dragged across its page by filtering the card's mouse events. A left press
 * inside the card shows a floating copy with the card's text and font at the card's place on the
 * page. Moves shift the copy by the mouse's offset from the press point, and a release ends the
 * drag. The optional hooks can veto the start and are told of the press, each move and the drop.
 */
#include "carddrag.h"

#include <QLabel>
#include <QMouseEvent>

#include "mylabel.h"

CardDrag::CardDrag(QWidget *page, QLabel *card, Hooks hooks)
    : QObject(page), m_page(page), m_card(card), m_copy(new MyLabel(page)), m_hooks(std::move(hooks))
{
    m_copy->setObjectName(QStringLiteral("m_dragLabel"));
    m_copy->setAlignment(Qt::AlignCenter);
    m_copy->setStyleSheet(QStringLiteral("background-color:#00000000"));
    m_copy->hide();
    m_card->installEventFilter(this);
}

bool CardDrag::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_card)
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto *e = static_cast<QMouseEvent *>(event);
        // The veto is asked before the button check, so it runs on every press, right-button ones
        // too.
        if (m_hooks.canStart && !m_hooks.canStart())
            return false;
        if (e->button() != Qt::LeftButton || !m_card->rect().contains(e->pos()))
            return false;
        m_pressPos = e->pos();
        m_dragging = true;
        m_copy->setText(m_card->text());
        m_copy->setFont(m_card->font());
        // The copy is a child of the page, so the card's origin is mapped into page coordinates.
        m_copy->setGeometry(QRect(m_card->mapTo(m_page, QPoint(0, 0)), m_card->size()));
        m_copy->show();
        m_copy->raise();
        if (m_hooks.pressed)
            m_hooks.pressed();
        return false;
    }
    case QEvent::MouseMove: {
        if (!m_dragging)
            return false;
        auto *e = static_cast<QMouseEvent *>(event);
        // For example, a press at (10,5) and a mouse now at (40,25) put the copy 30 right and 20
        // down from the card.
        m_copy->move(m_card->mapTo(m_page, QPoint(0, 0)) + e->pos() - m_pressPos);
        if (m_hooks.moved)
            m_hooks.moved();
        return true;
    }
    case QEvent::MouseButtonRelease:
        if (!m_dragging)
            return false;
        // The copy is not hidden here; what becomes of it is left to the dropped hook.
        m_dragging = false;
        if (m_hooks.dropped)
            m_hooks.dropped();
        return false;
    default:
        return false;
    }
}
