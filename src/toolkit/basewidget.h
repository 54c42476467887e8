#pragma once
#include <QFrame>
#include <QRect>
#include <QSize>
#include <QVariant>

class QLayout;

// Base of nearly every page and widget: turns sizes and fonts of the 960 x 600 design into real
// ones by one process-wide factor taken from the main window's size.
class BaseWidget : public QFrame
{
    Q_OBJECT
public:
    explicit BaseWidget(QWidget *parent = nullptr);

    static float getScaleFactor();
    static int getScaleValue(const int &value);
    static QSize getScaleSize(const int &width, const int &height);
    static void setWidgetFont(QWidget *widget, int pointSize);
    static void setWidgetSize(int width, int height, QWidget *widget, bool fixed);
    static void scaleWidgetSize(QWidget *widget, bool fixed);
    static void decreaseFontSize(QFont font, QWidget *widget);
    // Makes a label measure itself again: Qt keeps the size a label measured with its minimum size
    // of then (and, for a label never given a text, its font of then), so a label sized for a
    // larger window would go on asking for that room.
    static void remeasure(QWidget *widget);

    static QString getRememberFilePath();
    static void setRememberValue(const QString &key, const QVariant &value);
    static QVariant getRememberValue(const QString &key, const QVariant &defaultValue = QVariant());

    void clearLayout(QLayout *layout);
    QString removePunctuation(QString text);
    void moveToScreenCenter();
    void setScaleByWidth(int width, int height);

signals:
    void signal_enterWidget();
    void signal_leaveWidget();

public slots:
    void slot_widgetResize();

protected:
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;

    QRect m_screenRect;
    float m_scaleX = 1.0f;
    float m_scaleY = 1.0f;

private:
    static int scaleWith(int value, float factor);
};
