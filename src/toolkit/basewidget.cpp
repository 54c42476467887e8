/*
 * Scales sizes and fonts of the 960 x 600 design. getScaleFactor derives a factor from the main
 * window and stores it, and the font and size setters reuse that stored value, so it must be
 * refreshed first after the window changes. The file also keeps a small settings store of
 * remembered values, clears layouts, strips punctuation and centres widgets.
 */
#include "basewidget.h"

#include "pathutil.h"
#include "zamtomainwindow.h"

#include <QFont>
#include <QGuiApplication>
#include <QLabel>
#include <QLayout>
#include <QScreen>
#include <QSettings>

#include <algorithm>

namespace {
// Shared by every widget; it starts at 1, so setters called before any getScaleFactor leave sizes
// unchanged.
float g_scaleFactor = 1.0f;
}

BaseWidget::BaseWidget(QWidget *parent)
    : QFrame(parent)
{
    // The widget's own screen is tried first, then the primary one; with neither, m_screenRect
    // stays an empty rectangle.
    QScreen *screen = this->screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (screen)
        m_screenRect = screen->geometry();
}

int BaseWidget::scaleWith(int value, float factor)
{
    // The product is taken in single precision on purpose: 1.8f * 600 must give 1080, not 1079.
    const float product = static_cast<float>(value) * factor;
    // Truncates toward zero: factor 1.5 turns 15 into 22 (from 22.5).
    return static_cast<int>(product);
}

float BaseWidget::getScaleFactor()
{
    const ZamtoMainWindow *window = ZamtoMainWindow::instance();
    const double byHeight = window->height() / 600.0;
    const double byWidth = window->width() / 960.0;
    // The smaller ratio keeps the whole design inside the window: 1920 x 900 gives 1.5 by height
    // and 2.0 by width, so 1.5.
    g_scaleFactor = static_cast<float>(std::min(byHeight, byWidth));
    return g_scaleFactor;
}

int BaseWidget::getScaleValue(const int &value)
{
    return scaleWith(value, getScaleFactor());
}

QSize BaseWidget::getScaleSize(const int &width, const int &height)
{
    return QSize(getScaleValue(width), getScaleValue(height));
}

void BaseWidget::setWidgetFont(QWidget *widget, int pointSize)
{
    if (!widget)
        return;
    QFont font;
    font.setFamily(QStringLiteral("Microsoft YaHei"));
    // Uses the stored factor without recomputing it, and never lets the point size fall below 1.
    font.setPointSize(std::max(1, scaleWith(pointSize, g_scaleFactor)));
    widget->setFont(font);
    remeasure(widget);
}

void BaseWidget::setWidgetSize(int width, int height, QWidget *widget, bool fixed)
{
    if (!widget)
        return;
    const int w = scaleWith(width, g_scaleFactor);
    const int h = scaleWith(height, g_scaleFactor);
    widget->resize(w, h);
    widget->setMinimumSize(w, h);
    if (fixed)
        widget->setMaximumSize(w, h);
    remeasure(widget);
}

void BaseWidget::scaleWidgetSize(QWidget *widget, bool fixed)
{
    if (!widget)
        return;
    // Scales the widget's current size, so calling it twice scales twice.
    const QSize size = getScaleSize(widget->width(), widget->height());
    widget->resize(size);
    widget->setMinimumSize(size);
    if (fixed)
        widget->setMaximumSize(size);
    remeasure(widget);
}

void BaseWidget::remeasure(QWidget *widget)
{
    // After the window shrinks, a label sized for the larger window would still ask its layout for
    // that room, and an empty one in a bar would hold the bar at the old height. Setting the
    // indent is what makes Qt measure a label again.
    if (auto *label = qobject_cast<QLabel *>(widget))
        label->setIndent(label->indent());
}

void BaseWidget::decreaseFontSize(QFont font, QWidget *widget)
{
    if (!widget)
        return;
    // Point-sized fonts lose 2 points and pixel-sized ones 2 pixels, neither below 1; a font with
    // neither set is applied unchanged.
    if (font.pointSize() > 0)
        font.setPointSize(std::max(1, font.pointSize() - 2));
    else if (font.pixelSize() > 0)
        font.setPixelSize(std::max(1, font.pixelSize() - 2));
    widget->setFont(font);
}

QString BaseWidget::getRememberFilePath()
{
    return PathUtil::getAppDirPath() + QStringLiteral("yeltRemember");
}

static QSettings *openRememberStore()
{
    // The application name is a directory path; its separators would scatter the store over
    // nested folders, so they are folded into one file name.
    QString name = BaseWidget::getRememberFilePath();
    // For example "C:/app/yeltRemember" becomes "C__app_yeltRemember".
    name.replace(QLatin1Char('/'), QLatin1Char('_'))
        .replace(QLatin1Char('\\'), QLatin1Char('_'))
        .replace(QLatin1Char(':'), QLatin1Char('_'));
    return new QSettings(QSettings::NativeFormat, QSettings::UserScope,
                         QStringLiteral("yeltApplication"), name);
}

void BaseWidget::setRememberValue(const QString &key, const QVariant &value)
{
    // A fresh store is opened for each call, and sync writes the value out at once.
    QScopedPointer<QSettings> settings(openRememberStore());
    settings->setValue(key, value);
    settings->sync();
}

QVariant BaseWidget::getRememberValue(const QString &key, const QVariant &defaultValue)
{
    QScopedPointer<QSettings> settings(openRememberStore());
    return settings->value(key, defaultValue);
}

void BaseWidget::clearLayout(QLayout *layout)
{
    if (!layout || layout->count() == 0)
        return;
    // takeAt(0) runs until the layout is empty. Widgets are deleted later by the event loop,
    // nested layouts are emptied first, and deleting the item frees a nested layout itself.
    while (QLayoutItem *item = layout->takeAt(0)) {
        if (QWidget *widget = item->widget())
            widget->deleteLater();
        if (QLayout *child = item->layout())
            clearLayout(child);
        delete item;
    }
}

QString BaseWidget::removePunctuation(QString text)
{
    static const QStringList marks = {
        QStringLiteral(","), QStringLiteral("?"), QStringLiteral("。"), QStringLiteral("，"),
        QStringLiteral("."), QStringLiteral(";"), QStringLiteral("!")};
    // Only these seven marks, ASCII and full-width, are removed: "Hi, Tom." becomes "Hi Tom".
    for (const QString &mark : marks)
        text.remove(mark, Qt::CaseSensitive);
    return text;
}

void BaseWidget::moveToScreenCenter()
{
    move((m_screenRect.width() - width()) / 2, (m_screenRect.height() - height()) / 2);
}

void BaseWidget::setScaleByWidth(int width, int height)
{
    Q_UNUSED(height)
    m_scaleX = static_cast<float>(width / 960.0);
    m_scaleY = m_scaleX;
}

void BaseWidget::slot_widgetResize()
{
    const QSize size = this->size();
    // Growing by one pixel and back makes a resize happen even though the final size equals the
    // starting one.
    resize(size.width() + 1, size.height() + 1);
    resize(size);
}

void BaseWidget::enterEvent(QEvent *event)
{
    Q_UNUSED(event)
    emit signal_enterWidget();
}

void BaseWidget::leaveEvent(QEvent *event)
{
    Q_UNUSED(event)
    emit signal_leaveWidget();
}
