#pragma once
#include "basewidget.h"

#include <QPointer>
#include <QRect>

class EntityNetworkReplyHolder;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

// The password change form of the settings page: old, new and repeated password, sent to the
// server; a refusal shows the server's words in red, success a panel with a way back.
class zamtoUserResetPassword : public BaseWidget
{
    Q_OBJECT
public:
    explicit zamtoUserResetPassword(QWidget *parent = nullptr);

    // Back to an empty form; a request still out is forgotten.
    void resetForm();

signals:
    void signal_onClickBack();

private slots:
    void on_pushButtonResetPasswordCancel_clicked();
    void on_pushButtonResetPasswordSubmit_clicked();
    void slot_textChanged(QString);
    void slot_onResetPasswordFailure(QString response);
    void slot_onResetPasswordSuccess(QString response);
    void slot_onResetPasswordFinish();
    void slot_onResetPasswordStart();
    void on_pushButton_clicked();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void setupUi();
    void retranslateUi();
    void applyScale();
    void setSubmitEnabled(bool enabled);
    void dropRequest();
    // Either the form or the panel that says the change was made.
    void showDone(bool done);
    QLineEdit *passwordField(const char *name);

    struct Placed {
        QWidget *widget;
        QRect design;
        int pointSize; // 0: the font is not scaled
    };

    struct Form {
        QVBoxLayout *verticalLayout = nullptr;
        QWidget *widget = nullptr;
        QLabel *label = nullptr;
        QLineEdit *lineEdit_old_password = nullptr;
        QLabel *label_2 = nullptr;
        QLineEdit *lineEdit_new_password = nullptr;
        QLabel *passwordFormat = nullptr;
        QLabel *label_3 = nullptr;
        QLineEdit *lineEdit_confirm_password = nullptr;
        QLabel *errorLabel = nullptr;
        QPushButton *pushButtonResetPasswordSubmit = nullptr;
        QPushButton *pushButtonResetPasswordCancel = nullptr;
        QWidget *passwordSuccessWidget = nullptr;
        QLabel *successlabel = nullptr;
        QLabel *label_4 = nullptr;
        QPushButton *pushButton = nullptr;
    } m_ui;

    QList<Placed> m_placed;
    QPointer<EntityNetworkReplyHolder> m_replyHolder;
    // The new password of the request under way, as it was sent.
    QString m_sentPassword;
};
