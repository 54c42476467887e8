#pragma once
#include <QString>
#include <functional>

// The message box and toast that the media services show. Tests replace them so that no modal
// loop waits for a click that never comes.
namespace mediadialogs {

// Returns 1 when the confirm button closed the box, 0 otherwise (as the toolkit's box).
using MessageBoxFn = std::function<int(const QString &title, const QString &text,
                                       const QString &okText, const QString &cancelText,
                                       bool twoButtons)>;
using ToastFn = std::function<void(const QString &text, int seconds)>;

void setMessageBoxHook(MessageBoxFn fn);
void setToastHook(ToastFn fn);

int showMessageBox(const QString &title, const QString &text, const QString &okText,
                   const QString &cancelText, bool twoButtons);
void showToast(const QString &text, int seconds);

} // namespace mediadialogs
