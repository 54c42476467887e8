#pragma once
#include <QScrollArea>

// A scroll area that asks its layout for the room its contents need now. QScrollArea measures its
// contents once and keeps that size for good: after the window changed its size, a column or a
// passage measured at the old window's fonts took the old share of the page, so the page looked
// otherwise than one opened at the new size. Where a page shares its room between a scroll area
// and other widgets by their sizes, it takes this one.
class MeasuredScrollArea : public QScrollArea
{
    Q_OBJECT
public:
    explicit MeasuredScrollArea(QWidget *parent = nullptr);

    QSize sizeHint() const override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    bool viewportEvent(QEvent *event) override;
};
