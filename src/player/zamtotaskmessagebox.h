/*
 * Declares the homework prompt and its three kinds. The page sets a kind and a text, sizes the
 * prompt and shows it, then learns which button was pressed through one of three signals.
 */
#pragma once
#include <QWidget>

class QHBoxLayout;
class QLabel;
class QPushButton;
class QVBoxLayout;

// A fixed underlying type: a caller may hand any number, and setType's range check must be
// able to see it.
enum TaskMessageBoxType : int {
    // setType switches on these values. They show, in turn, back and start, back and go on, or
    // back alone.
    TASK_MESSAGE_START = 0,
    TASK_MESSAGE_GOON = 1,
    TASK_MESSAGE_ALLDONE = 2,
};

// The homework prompt: a translucent veil over its parent with a white box in the middle.
class ZamtoTaskMessageBox : public QWidget
{
    Q_OBJECT
public:
    explicit ZamtoTaskMessageBox(QWidget *parent = nullptr);

    void setType(TaskMessageBoxType type, QString text);
    void updateSize();

    QString text() const;
    QPushButton *backButton() const { return m_ui.pushButtonBack; }
    QPushButton *startButton() const { return m_ui.pushButtonStart; }
    QPushButton *goOnButton() const { return m_ui.pushButtonGoOn; }
    QPushButton *closeButton() const { return m_ui.pushButton_close; }
    QWidget *box() const { return m_ui.widgetBox; }
    QLabel *pictureLabel() const { return m_ui.labelPic; }

signals:
    void signal_taskStart();
    void siganl_taskGoOn();
    void siganl_taskBack();

public slots:
    // These slots are named on_<objectName>_clicked, so connectSlotsByName in the constructor
    // links them; the names must match the buttons' object names.
    void on_pushButtonBack_clicked();
    void on_pushButtonStart_clicked();
    void on_pushButtonGoOn_clicked();
    void on_pushButton_close_clicked();

private:
    void setupUi();
    void retranslateUi();

    // Holds pointers to the children setupUi creates. They stay null until then and belong to
    // their Qt parents, not to this struct.
    struct Form {
        QVBoxLayout *verticalLayout = nullptr;
        QWidget *taskMassageBoxBase = nullptr;
        QVBoxLayout *verticalLayout_2 = nullptr;
        QHBoxLayout *horizontalLayout = nullptr;
        QWidget *widgetBox = nullptr;
        QVBoxLayout *verticalLayout_3 = nullptr;
        QWidget *widgetTitle = nullptr;
        QHBoxLayout *horizontalLayout_5 = nullptr;
        QLabel *label = nullptr;
        QHBoxLayout *horizontalLayout_4 = nullptr;
        QPushButton *pushButton_close = nullptr;
        QHBoxLayout *horizontalLayout_3 = nullptr;
        QLabel *labelPic = nullptr;
        QLabel *labelText = nullptr;
        QHBoxLayout *horizontalLayout_2 = nullptr;
        QPushButton *pushButtonBack = nullptr;
        QPushButton *pushButtonStart = nullptr;
        QPushButton *pushButtonGoOn = nullptr;
    } m_ui;
};
