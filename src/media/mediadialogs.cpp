#include "mediadialogs.h"

#include <QDebug>

#if __has_include("mesgboxwidhget.h")
#include "mesgboxwidhget.h"
#define YELT_HAVE_MESGBOX 1
#endif
#if __has_include("promptmessagewidget.h")
#include "promptmessagewidget.h"
#define YELT_HAVE_TOAST 1
#endif

namespace mediadialogs {
namespace {
MessageBoxFn &boxHook()
{
    static MessageBoxFn fn;
    return fn;
}
ToastFn &toastHook()
{
    static ToastFn fn;
    return fn;
}
} // namespace

void setMessageBoxHook(MessageBoxFn fn) { boxHook() = std::move(fn); }
void setToastHook(ToastFn fn) { toastHook() = std::move(fn); }

int showMessageBox(const QString &title, const QString &text, const QString &okText,
                   const QString &cancelText, bool twoButtons)
{
    qInfo() << "message box:" << title << text;
    if (boxHook())
        return boxHook()(title, text, okText, cancelText, twoButtons);
#ifdef YELT_HAVE_MESGBOX
    return MesgBoxWidhget::showMessageBox(nullptr, title, text, okText, cancelText, twoButtons, 0);
#else
    return 0;
#endif
}

void showToast(const QString &text, int seconds)
{
    qInfo() << "toast:" << text;
    if (toastHook()) {
        toastHook()(text, seconds);
        return;
    }
#ifdef YELT_HAVE_TOAST
    promptMessageWidget::showPromptMessage(text, nullptr, seconds);
#else
    Q_UNUSED(seconds)
#endif
}

} // namespace mediadialogs
