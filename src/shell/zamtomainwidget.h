#pragma once
#include <QWidget>

// STAND-IN for the home page, replaced by the real page when it lands: it offers only what the
// launch manager uses (and relays the forced re-login, as the home page does).
class ZamtoMainWidget : public QWidget
{
    Q_OBJECT
public:
    explicit ZamtoMainWidget(QWidget *parent = nullptr);

signals:
    void signal_logout();

public slots:
    void slot_loginSuccess();
};
