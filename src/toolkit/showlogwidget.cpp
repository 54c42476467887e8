/*
 * Builds the log window as one text browser capped at kLineLimit blocks. install creates a single
 * hidden instance and first fills it with the log manager's recent lines. After that it follows
 * new lines and show requests through the manager's signals.
 */
#include "showlogwidget.h"

#include "logmgr.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTextBrowser>
#include <QTextCursor>
#include <QVBoxLayout>

ShowLogWidget::ShowLogWidget(QWidget *parent)
    : QWidget(parent)
{
    setupUi();
    retranslateUi();
}

void ShowLogWidget::setupUi()
{
    setObjectName(QStringLiteral("ShowLogWidget"));
    resize(900, 600);
    m_ui.verticalLayout = new QVBoxLayout(this);
    m_ui.verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    m_ui.textBrowser = new QTextBrowser(this);
    m_ui.textBrowser->setObjectName(QStringLiteral("textBrowser"));
    m_ui.textBrowser->document()->setMaximumBlockCount(kLineLimit);
    m_ui.verticalLayout->addWidget(m_ui.textBrowser);
}

void ShowLogWidget::retranslateUi()
{
    setWindowTitle(QCoreApplication::translate("ShowLogWidget", "Log"));
}

void ShowLogWidget::appendLine(const QString &line)
{
    QTextCursor cursor(m_ui.textBrowser->document());
    cursor.movePosition(QTextCursor::End);
    // A block is inserted before every line but the first, so the document holds one block per
    // line with no empty first block, and the block cap counts lines.
    if (!m_ui.textBrowser->document()->isEmpty())
        cursor.insertBlock();
    cursor.insertText(line);
}

ShowLogWidget *ShowLogWidget::install()
{
    // The QPointer turns null if the window is deleted, so a later call builds and connects a new
    // window instead of returning a dangling pointer.
    static QPointer<ShowLogWidget> window;
    if (window)
        return window;
    window = new ShowLogWidget();
    window->hide();
    LogMgr *log = LogMgr::instance();
    for (const QString &line : log->recentLines())
        window->appendLine(line);
    // Queued: lines come from any thread, and appending must never log into the handler again.
    QObject::connect(log, &LogMgr::signal_logLine, window.data(), &ShowLogWidget::appendLine,
                     Qt::QueuedConnection);
    QObject::connect(log, &LogMgr::signal_showLogWidget, window.data(), [] {
        if (window) {
            window->show();
            window->raise();
        }
    });
    return window;
}
