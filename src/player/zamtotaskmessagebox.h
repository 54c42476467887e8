#pragma once
#include <QWidget>

class QLabel;
class QPushButton;

// A fixed underlying type: a caller may hand any number, and setType's range check must be
// able to see it.
enum TaskMessageBoxType : int {
    TASK_MESSAGE_START = 0,
    TASK_MESSAGE_GOON = 1,
    TASK_MESSAGE_ALLDONE = 2,
};

// The homework prompt: a translucent layer over its parent with a white box in the middle.
class ZamtoTaskMessageBox : public QWidget
{
    Q_OBJECT
public:
    explicit ZamtoTaskMessageBox(QWidget *parent = nullptr);

    void setType(TaskMessageBoxType type, QString text);
    void updateSize();

    QString text() const;
    QPushButton *backButton() const { return m_back; }
    QPushButton *startButton() const { return m_start; }
    QPushButton *goOnButton() const { return m_goOn; }

signals:
    void signal_taskStart();
    void siganl_taskGoOn();
    void siganl_taskBack();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void setupUi();
    void retranslateUi();

    QWidget *m_box = nullptr;
    QLabel *m_title = nullptr;
    QPushButton *m_close = nullptr;
    QLabel *m_picture = nullptr;
    QLabel *m_text = nullptr;
    QPushButton *m_back = nullptr;
    QPushButton *m_start = nullptr;
    QPushButton *m_goOn = nullptr;
};
