/*
 * Builds a small rounded notice that ignores mouse and focus, shows without taking activation, and
 * closes and deletes itself after a set number of seconds. The static show functions parent it to
 * the main window, scale it, set its text and place it. It is either centred on the anchor area,
 * or centred over a given widget and pushed back inside that area.
 */
#include "promptmessagewidget.h"

#include "popupplacement.h"
#include "zamtomainwindow.h"

#include <QLabel>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

promptMessageWidget::promptMessageWidget(int seconds, QWidget *parent)
    : BaseWidget(parent)
{
    setupUi();
    // A notice has nothing to click: a click where it lies belongs to the page below, which the
    // notice may cover for seconds after that page has shown.
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowTransparentForInput
                   | Qt::WindowDoesNotAcceptFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_DeleteOnClose);
    QPointer<promptMessageWidget> self(this);
    // The timer is bound to the notice, so it is dropped if the notice goes first. A negative
    // count such as -3 becomes 0, so the notice closes on the next turn of the event loop.
    QTimer::singleShot(std::max(0, seconds) * 1000, this, [self] {
        if (self)
            self->close();
    });
}

void promptMessageWidget::setupUi()
{
    setObjectName(QStringLiteral("promptMessageWidget"));
    resize(280, 60);
    // Equal minimum and maximum fix the notice at 280 by 60 until scaleWidgetSize grows it.
    setMinimumSize(280, 60);
    setMaximumSize(280, 60);
    m_ui.verticalLayout = new QVBoxLayout(this);
    m_ui.verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    m_ui.verticalLayout->setSpacing(0);
    m_ui.verticalLayout->setContentsMargins(0, 0, 0, 0);
    m_ui.label = new QLabel(this);
    m_ui.label->setObjectName(QStringLiteral("label"));
    QFont font;
    font.setFamily(QStringLiteral("微软雅黑"));
    font.setPointSize(13);
    m_ui.label->setFont(font);
    // Read by the layout check: the notice's text is set in points, not scaled with the window.
    m_ui.label->setProperty("layoutCheckFixedSize", QStringLiteral("a notice's text is 13 points at every size"));
    m_ui.label->setStyleSheet(QStringLiteral(
        "color: #ffffff;\nborder: solid 1px #aeaeae;\nborder-radius: 8px;\n"
        "background-color: rgba(51, 51, 51, 0.8);\n"));
    m_ui.label->setAlignment(Qt::AlignCenter);
    m_ui.label->setWordWrap(false);
    m_ui.verticalLayout->addWidget(m_ui.label);
}

promptMessageWidget *promptMessageWidget::showPromptMessage(const QString &text, QWidget *parent, int seconds)
{
    Q_UNUSED(parent)
    return showPromptMessageOver(text, nullptr, seconds);
}

promptMessageWidget *promptMessageWidget::showPromptMessageOver(const QString &text, QWidget *over, int seconds)
{
    ZamtoMainWindow *window = ZamtoMainWindow::instance();
    // The notice is always a child of the main window; `over` only decides its position.
    auto *toast = new promptMessageWidget(seconds, window);
    // The box grows with the window; its text keeps the form's 13 points.
    BaseWidget::scaleWidgetSize(toast, true);
    toast->setMessageText(text);
    // Nothing else places a frameless tool window.
    centrePopup(toast);
    // The centred position stands unless `over` is visible.
    if (over && over->isVisible()) {
        const QRect area = popupAnchorArea();
        const QPoint centre = over->mapToGlobal(over->rect().center());
        QRect place(QPoint(0, 0), toast->size());
        place.moveCenter(centre);
        // With the area spanning x 0 to 1919 and a 280-wide notice centred at x 1900, left becomes
        // 1760. It is then bounded to 1640, so the right edge stays inside. qMax keeps the bounds
        // in order when the notice is wider than the area.
        place.moveLeft(qBound(area.left(), place.left(), qMax(area.left(), area.right() + 1 - place.width())));
        place.moveTop(qBound(area.top(), place.top(), qMax(area.top(), area.bottom() + 1 - place.height())));
        toast->move(place.topLeft());
    }
    toast->show();
    toast->raise();
    return toast;
}

QString promptMessageWidget::loadFailureText()
{
    return QStringLiteral("数据加载缓慢,请检查网络连接状态,然后重新尝试！");
}

promptMessageWidget *promptMessageWidget::showLoadFailure()
{
    return showPromptMessage(loadFailureText(), nullptr, 2);
}

void promptMessageWidget::setMessageText(QString text)
{
    // Wrapping turns on once text is set, so a long message breaks into lines within the fixed
    // width instead of being clipped.
    m_ui.label->setWordWrap(true);
    m_ui.label->setText(text);
}

QString promptMessageWidget::messageText() const
{
    return m_ui.label->text();
}
