#pragma once
#include <QString>
#include <QWidget>

class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

// The proxy server as the settings file keeps it (all four values as text).
struct ProxySettings
{
    QString ip;
    QString port;
    QString name;
    QString password;

    // False, with every value empty, when the file does not exist.
    static bool read(ProxySettings &out);
    void write() const;
};

// Small modal dialog in which the user enters a network proxy server.
class SetUpProxy : public QWidget
{
    Q_OBJECT
public:
    explicit SetUpProxy(QWidget *parent = nullptr);

    void loadSettings();

private slots:
    void on_pushButton_cancel_clicked();
    void on_pushButton_save_clicked();
    void on_pushButtonClose_clicked();

private:
    void setupUi();
    void retranslateUi();
    QLineEdit *addRow(QLabel *&label, const char *labelName, const char *editName);

    struct Form {
        QVBoxLayout *verticalLayout = nullptr;
        QWidget *widgetBack = nullptr;
        QVBoxLayout *verticalLayoutBack = nullptr;
        QPushButton *pushButtonClose_2 = nullptr;
        QLabel *label_6 = nullptr;
        QPushButton *pushButtonClose = nullptr;
        QLabel *label = nullptr;
        QLineEdit *lineEdit_ip = nullptr;
        QLabel *label_2 = nullptr;
        QLineEdit *lineEdit_post = nullptr;
        QLabel *label_3 = nullptr;
        QLineEdit *lineEdit_name = nullptr;
        QLabel *label_4 = nullptr;
        QLineEdit *lineEdit_password = nullptr;
        QPushButton *pushButton_cancel = nullptr;
        QPushButton *pushButton_save = nullptr;
    } m_ui;
};
