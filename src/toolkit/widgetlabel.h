/*
 * Declares a clickable tile that holds a label and two QVariant values. setData stores the values
 * and the press signal sends them back, while double click and release send bare signals.
 */
#pragma once
#include "basewidget.h"

class QLabel;

// Tile with two payloads that reports press, double click and release.
class widgetLabel : public BaseWidget
{
    Q_OBJECT
public:
    explicit widgetLabel(QWidget *parent = nullptr);

    void setData(QVariant first, QVariant second);
    QLabel *label() const { return m_label; }

signals:
    void signal_searchItem(QVariant first, QVariant second);
    void signal_doubleClickItem();
    void signal_clickWidgetItem();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QLabel *m_label = nullptr;
    QVariant m_first;
    QVariant m_second;
};
