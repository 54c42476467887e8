#pragma once
#include <QObject>
#include <QPoint>
#include <functional>

class MyLabel;
class QLabel;
class QWidget;

// The word card of the matching and sorting pages is not moved itself: at a left press inside the
// card a copy label takes the card's text, font and place on the page and follows the pointer,
// keeping the grabbed point under it, until the release hands it to the page. The page says when
// a drag may start and what the card and the targets show meanwhile.
class CardDrag : public QObject
{
public:
    struct Hooks
    {
        std::function<bool()> canStart;
        std::function<void()> pressed;
        std::function<void()> moved;
        std::function<void()> dropped;
    };

    // Makes the copy label (hidden, see-through) on the page.
    CardDrag(QWidget *page, QLabel *card, Hooks hooks);

    MyLabel *copy() const { return m_copy; }

    bool isDragging() const { return m_dragging; }
    // A new event or word forgets a drag under way: its release judges nothing.
    void cancel() { m_dragging = false; }

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *m_page;
    QLabel *m_card;
    MyLabel *m_copy;
    Hooks m_hooks;
    bool m_dragging = false;
    QPoint m_pressPos;
};
