/*
 * Draws a round progress indicator as a donut, a pie or a thin line, sized to the widget's smaller
 * side. The range and value setters keep min at most max and the value inside the range, and ask
 * for a repaint. paintEvent draws into an off-screen image in a fixed order: background, base disc
 * or ring, value arc or wedge, inner disc, centred text. It then copies the image onto the widget.
 */
#include "qroundprogressbar.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

QRoundProgressBar::QRoundProgressBar(QWidget *parent)
    : QWidget(parent)
{
    QSizePolicy policy = sizePolicy();
    // Height-for-width lets a layout keep the widget's height tied to its width.
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void QRoundProgressBar::setBarStyle(int style)
{
    // Setting the same style again causes no repaint.
    if (style == m_barStyle)
        return;
    m_barStyle = style;
    update();
}

void QRoundProgressBar::setRange(double min, double max)
{
    m_min = min;
    m_max = max;
    // setRange(100, 0) is stored as 0 to 100, and a value of 150 is then clamped to 100.
    if (m_max < m_min)
        std::swap(m_min, m_max);
    m_value = std::clamp(m_value, m_min, m_max);
    update();
}

void QRoundProgressBar::setMinimum(double min)
{
    setRange(min, m_max);
}

void QRoundProgressBar::setMaximum(double max)
{
    setRange(m_min, max);
}

void QRoundProgressBar::setValue(double val)
{
    // An equal value skips the repaint; any other value is clamped into the range first.
    if (m_value == val)
        return;
    m_value = std::clamp(val, m_min, m_max);
    update();
}

void QRoundProgressBar::setValue(int val)
{
    setValue(static_cast<double>(val));
}

void QRoundProgressBar::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event)
    const double outerRadius = std::min(width(), height());
    const QRectF baseRect(1, 1, outerRadius - 2, outerRadius - 2);
    if (outerRadius < 1)
        return;

    // On a 200 by 120 widget, the image is 120 pixels square at the top-left.
    const int side = static_cast<int>(outerRadius);
    QImage buffer(side, side, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&buffer);
    p.setRenderHint(QPainter::Antialiasing);

    // A new QImage's pixels start uninitialised, so the whole image is filled with the window
    // colour before anything else is drawn.
    drawBackground(p, buffer.rect());
    drawBase(p, baseRect);
    drawValue(p, baseRect);
    QRectF innerRect;
    double innerRadius = 0;
    calculateInnerRect(baseRect, outerRadius, innerRect, innerRadius);
    drawInnerBackground(p, innerRect);
    drawText(p, innerRect, innerRadius);
    p.end();

    QPainter painter(this);
    painter.fillRect(baseRect, palette().window());
    painter.drawImage(0, 0, buffer);
}

void QRoundProgressBar::drawBackground(QPainter &p, const QRectF &baseRect)
{
    p.fillRect(baseRect, palette().window());
}

void QRoundProgressBar::drawBase(QPainter &p, const QRectF &baseRect)
{
    switch (m_barStyle) {
    case StyleDonut:
        p.setPen(QPen(palette().shadow().color(), m_outlinePenWidth, Qt::SolidLine, Qt::SquareCap,
                      Qt::BevelJoin));
        p.setBrush(palette().base());
        p.drawEllipse(baseRect);
        break;
    case StylePie:
        p.setPen(QPen(palette().base().color(), m_outlinePenWidth, Qt::SolidLine, Qt::SquareCap,
                      Qt::BevelJoin));
        p.setBrush(palette().base());
        p.drawEllipse(baseRect);
        break;
    case StyleLine: {
        p.setPen(QPen(palette().base().color(), m_outlinePenWidth, Qt::SolidLine, Qt::SquareCap,
                      Qt::BevelJoin));
        p.setBrush(Qt::NoBrush);
        const double half = m_outlinePenWidth / 2;
        p.drawEllipse(baseRect.adjusted(half, half, -half, -half));
        break;
    }
    default:
        break;
    }
}

void QRoundProgressBar::drawValue(QPainter &p, const QRectF &baseRect)
{
    // A value at the minimum draws nothing. Because clamping into an empty range sets the value to
    // the minimum, this also covers min equal to max before the division below. With min 20, max
    // 120 and value 70, the arc spans 360 / 100 * 50 = 180 degrees.
    if (m_value == m_min)
        return;
    // Measured from the minimum, so a range that does not start at 0 still fills at most once.
    const double arcLength = 360.0 / (m_max - m_min) * (m_value - m_min);

    if (m_barStyle == StyleLine) {
        p.setPen(QPen(palette().highlight().color(), m_dataPenWidth));
        p.setBrush(Qt::NoBrush);
        const double half = m_outlinePenWidth / 2;
        // drawArc takes angles in sixteenths of a degree. The negative span runs clockwise from
        // the start angle.
        p.drawArc(baseRect.adjusted(half, half, -half, -half), int(m_startAngle * 16),
                  int(-arcLength * 16));
        return;
    }

    QPainterPath dataPath;
    dataPath.setFillRule(Qt::WindingFill);
    dataPath.moveTo(baseRect.center());
    // arcTo takes plain degrees, so the wedge runs clockwise from the start angle back to the
    // centre.
    dataPath.arcTo(baseRect, m_startAngle, -arcLength);
    dataPath.lineTo(baseRect.center());

    p.setBrush(palette().highlight());
    p.setPen(QPen(palette().shadow().color(), m_dataPenWidth));
    p.drawPath(dataPath);
}

void QRoundProgressBar::calculateInnerRect(const QRectF &baseRect, double outerRadius,
                                           QRectF &innerRect, double &innerRadius)
{
    Q_UNUSED(baseRect)
    if (m_barStyle == StyleLine)
        innerRadius = outerRadius - m_outlinePenWidth;
    else
        innerRadius = outerRadius * 0.75;
    // For an outer radius of 100 in donut or pie style, the inner radius is 75, the offset is 12.5
    // and the inner rectangle is (12.5, 12.5, 75, 75).
    const double delta = (outerRadius - innerRadius) / 2;
    innerRect = QRectF(delta, delta, innerRadius, innerRadius);
}

void QRoundProgressBar::drawInnerBackground(QPainter &p, const QRectF &innerRect)
{
    // Only the donut covers the middle with an inner disc, which turns the wedge into a ring.
    if (m_barStyle == StyleDonut) {
        p.setBrush(palette().alternateBase());
        p.drawEllipse(innerRect);
    }
}

void QRoundProgressBar::drawText(QPainter &p, const QRectF &innerRect, double innerRadius)
{
    QFont f(font());
    // The font's pixel size is 27% of the inner radius, but at least 1; an inner radius of 75
    // gives 20 pixels.
    f.setPixelSize(std::max(1, int(innerRadius * 0.27)));
    p.setFont(f);
    p.setPen(palette().text().color());
    p.drawText(innerRect, Qt::AlignCenter, QStringLiteral("Time"));
}
