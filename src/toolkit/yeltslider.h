#pragma once
#include <QSlider>

// Seek slider that jumps to the clicked point.
class YeltSlider : public QSlider
{
    Q_OBJECT
public:
    explicit YeltSlider(QWidget *parent = nullptr);
    explicit YeltSlider(Qt::Orientation orientation, QWidget *parent = nullptr);

signals:
    void signal_yeltSliderClicked(int value);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
};
