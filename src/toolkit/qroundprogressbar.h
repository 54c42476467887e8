/*
 * Declares a round progress widget that holds a value within a range, a bar style, a start angle
 * and two pen widths. Painting goes through paintEvent and protected virtual steps for the
 * background, base, value, inner area and text. A subclass can override any one step to change
 * that layer of the drawing.
 */
#pragma once
#include <QWidget>

// A value between a minimum and a maximum drawn as a sector or an arc, with a word in the middle.
class QRoundProgressBar : public QWidget
{
    Q_OBJECT
public:
    enum BarStyle { StyleDonut = 0, StylePie = 1, StyleLine = 2 };

    explicit QRoundProgressBar(QWidget *parent = nullptr);

    double minimum() const { return m_min; }
    double maximum() const { return m_max; }
    double value() const { return m_value; }
    int barStyle() const { return m_barStyle; }
    void setBarStyle(int style);

    bool hasHeightForWidth() const override { return true; }
    // Height equals width, so a layout that honours height-for-width keeps the widget square: a
    // width of 40 asks for a height of 40.
    int heightForWidth(int w) const override { return w; }
    QSize minimumSizeHint() const override { return QSize(32, 32); }

public slots:
    void setRange(double min, double max);
    void setMinimum(double min);
    void setMaximum(double max);
    void setValue(double val);
    void setValue(int val);

protected:
    void paintEvent(QPaintEvent *event) override;

    virtual void drawBackground(QPainter &p, const QRectF &baseRect);
    virtual void drawBase(QPainter &p, const QRectF &baseRect);
    virtual void drawValue(QPainter &p, const QRectF &baseRect);
    virtual void calculateInnerRect(const QRectF &baseRect, double outerRadius, QRectF &innerRect,
                                    double &innerRadius);
    virtual void drawInnerBackground(QPainter &p, const QRectF &innerRect);
    virtual void drawText(QPainter &p, const QRectF &innerRect, double innerRadius);

private:
    double m_min = 0.0;
    double m_max = 100.0;
    double m_value = 25.0;
    int m_barStyle = StyleDonut;
    double m_startAngle = 90.0;
    double m_outlinePenWidth = 1.0;
    double m_dataPenWidth = 1.0;
};
