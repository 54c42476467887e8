/*
 * Declares the homework page with a back button and a web view. The view is kept as a plain
 * QWidget pointer, so this header names no web engine type.
 */
#pragma once
#include <QWidget>

class QPushButton;
class QVBoxLayout;

// The homework web page of the message centre: the server's page of the account's homework.
class zamtoUserWorkwidget : public QWidget
{
    Q_OBJECT
public:
    explicit zamtoUserWorkwidget(QWidget *parent = nullptr);

    void loadUrl(QString url);

signals:
    void signal_onClickBack();

private slots:
    void on_pushButtonBack_clicked();
    void slot_onGetKivrangetSpeechListSuccess(QString response);
    void slot_onGetKivrangetSpeechListFailure(QString response);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void setupUi();
    void retranslateUi();
    void placeBackButton();

    struct Form {
        QVBoxLayout *verticalLayout = nullptr;
        QWidget *widget = nullptr;
        QPushButton *pushButtonBack = nullptr;
        QWidget *widget_2 = nullptr;
        QVBoxLayout *verticalLayout_work = nullptr;
    } m_ui;

    // Created in the constructor and reached only through loadWebPage.
    QWidget *m_webView = nullptr;
};
