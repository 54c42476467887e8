/*
 * Routes the media services' message boxes and toasts either to an installed hook or to the
 * application's own widgets. Each call is logged first. The hooks live in function-local statics
 * that the setters replace.
 */
#include "mediadialogs.h"

#include "medialog.h"
#include "mesgboxwidhget.h"
#include "promptmessagewidget.h"

#include <QDebug>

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
    qCInfo(lcMedia) << "message box:" << title << text;
    // With a hook installed, its return value stands in for the box's confirm result, and no
    // widget opens.
    if (boxHook())
        return boxHook()(title, text, okText, cancelText, twoButtons);
    return MesgBoxWidhget::showMessageBox(nullptr, title, text, okText, cancelText, twoButtons, 0);
}

void showToast(const QString &text, int seconds)
{
    qCInfo(lcMedia) << "toast:" << text;
    // An installed toast hook replaces the prompt widget entirely.
    if (toastHook()) {
        toastHook()(text, seconds);
        return;
    }
    promptMessageWidget::showPromptMessage(text, nullptr, seconds);
}

} // namespace mediadialogs
