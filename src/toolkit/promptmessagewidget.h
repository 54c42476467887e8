#pragma once
#include "basewidget.h"

class QLabel;
class QVBoxLayout;

// Self-closing notice over the main window.
class promptMessageWidget : public BaseWidget
{
    Q_OBJECT
public:
    explicit promptMessageWidget(int seconds, QWidget *parent = nullptr);

    // Shows a toast over the main window for the given seconds; it then closes and deletes
    // itself (hold the result in a QPointer to close it sooner).
    static promptMessageWidget *showPromptMessage(const QString &text, QWidget *parent, int seconds);
    // The same notice centred over `over` (kept inside the window) instead of the window's middle,
    // for a notice about that widget that must leave the page's controls free; over the window's
    // middle when `over` is not shown.
    static promptMessageWidget *showPromptMessageOver(const QString &text, QWidget *over, int seconds);
    // The notice of data that could not be loaded (no answer in time, a failed or unreadable
    // reply), the same for every page, for 2 seconds.
    static promptMessageWidget *showLoadFailure();
    static QString loadFailureText();
    void setMessageText(QString text);
    QString messageText() const;

private:
    void setupUi();

    struct Form {
        QVBoxLayout *verticalLayout = nullptr;
        QLabel *label = nullptr;
    } m_ui;
};
