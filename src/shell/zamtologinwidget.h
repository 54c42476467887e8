#pragma once
#include "basemainwidget.h"
#include "jsonutil.h"

#include <QPointer>
#include <QTimer>

class EntityNetworkReplyHolder;
class QCheckBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;
class promptMessageWidget;

// The log-in window: asks the lookup service for the application server, then posts the account
// and the enciphered password there; on success fills the session and announces it.
class ZamtoLoginWidget : public BaseMainWidget
{
    Q_OBJECT
public:
    explicit ZamtoLoginWidget(QWidget *parent = nullptr);
    ~ZamtoLoginWidget() override;

    // Delay of the automatic log-in after construction.
    static const int kAutoLoginDelayMs = 1000;

    // Before the window shows again after a log-out: the password stays only where the pupil
    // asked to keep it, and no automatic log-in is due.
    void prepareForNextLogIn();

signals:
    void signal_loginSuccess();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private slots:
    void on_pushButtonClose_clicked();
    void on_pushButtonLogin_clicked();
    void slot_textChanged(QString text);
    void slot_onWebLoginStart();
    void slot_onWebLoginFinish();
    void slot_onWebLoginSuccess(QString response);
    void slot_onWebLoginFailure(QString response);
    void on_pushButtonLog_clicked();
    void slot_onInitServerFinish();
    void slot_onInitServerSuccess(QString response);
    void slot_onInitServerFailure(BaseEntity baseEntity);
    void slot_onFailure(BaseEntity baseEntity);

private:
    void setupUi();
    void retranslateUi();
    void initServer();
    void readLoginInfo();
    // False, with a warning, when nothing is remembered or the record does not parse.
    bool readRememberedLogIn(LoginInfo &info);
    void offerAccountForReplacing();
    void writeLoginInfo();
    void readSettings();
    // No proxy at all unless the remembered log-in asks for the configured one.
    void applyProxy();
    void showError(const QString &text);
    void endAttempt();
    void replaceHolder(QPointer<EntityNetworkReplyHolder> &slot, EntityNetworkReplyHolder *holder);

    struct Form {
        QVBoxLayout *verticalLayout = nullptr;
        QWidget *widgetBack = nullptr;
        QVBoxLayout *verticalLayoutBack = nullptr;
        QWidget *widgetTop = nullptr;
        QPushButton *pushButtonClose = nullptr;
        QLabel *labelLogin = nullptr;
        QLineEdit *lineEditAccount = nullptr;
        QLineEdit *lineEditPassword = nullptr;
        QPushButton *pushButtonLogin = nullptr;
        QLabel *errorlabel = nullptr;
        QPushButton *pushButtonLog = nullptr;
        QPushButton *pushButtonSetProxy = nullptr;
        QWidget *widgetBottom = nullptr;
        QVBoxLayout *verticalLayoutBottom = nullptr;
        QHBoxLayout *horizontalLayoutOptions = nullptr;
        QCheckBox *checkBoxAutoLogin = nullptr;
        QCheckBox *checkBoxRemember = nullptr;
        QCheckBox *checkBoxProxy = nullptr;
        QCheckBox *checkBoxOffline = nullptr;
    };
    Form *m_ui = nullptr;
    QPointer<EntityNetworkReplyHolder> m_serverHolder;
    QPointer<EntityNetworkReplyHolder> m_loginHolder;
    QTimer m_autoLoginTimer;
    QPointer<promptMessageWidget> m_waitNotice;
    bool m_loginRequestRunning = false;
    // From the click until the attempt has its answer: further clicks and Enter are ignored.
    bool m_attemptRunning = false;
};
