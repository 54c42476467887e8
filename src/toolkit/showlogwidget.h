#pragma once
#include <QWidget>

class QTextBrowser;
class QVBoxLayout;

// The log window: every formatted log line, shown on request; closing only hides it.
class ShowLogWidget : public QWidget
{
    Q_OBJECT
public:
    explicit ShowLogWidget(QWidget *parent = nullptr);

    // Creates the one hidden log window, fed by the log manager; later calls return it.
    static ShowLogWidget *install();
    // Lines kept in the window; older ones are dropped.
    static const int kLineLimit = 5000;

    QTextBrowser *textBrowser() const { return m_ui.textBrowser; }

public slots:
    void appendLine(const QString &line);

private:
    void setupUi();
    void retranslateUi();

    struct Form {
        QVBoxLayout *verticalLayout = nullptr;
        QTextBrowser *textBrowser = nullptr;
    } m_ui;
};
