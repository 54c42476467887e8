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
    QTimer::singleShot(std::max(0, seconds) * 1000, this, [self] {
        if (self)
            self->close();
    });
}

void promptMessageWidget::setupUi()
{
    setObjectName(QStringLiteral("promptMessageWidget"));
    resize(280, 60);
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
    ZamtoMainWindow *window = ZamtoMainWindow::instance();
    auto *toast = new promptMessageWidget(seconds, window);
    BaseWidget::scaleWidgetSize(toast, true);
    // Its box grew with the window: the text grows with it.
    QFont font = toast->m_ui.label->font();
    font.setPointSize(std::max(1, BaseWidget::getScaleValue(13)));
    toast->m_ui.label->setFont(font);
    toast->setMessageText(text);
    // Nothing else places a frameless tool window.
    centrePopup(toast);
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
    m_ui.label->setWordWrap(true);
    m_ui.label->setText(text);
}

QString promptMessageWidget::messageText() const
{
    return m_ui.label->text();
}
