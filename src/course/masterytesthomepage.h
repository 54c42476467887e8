#pragma once
#include <QStringList>
#include <QWidget>

class QCheckBox;
class QLabel;
class QPushButton;

// Rules of the mastery test, shown before it starts.
class MasteryTestHomePage : public QWidget
{
    Q_OBJECT
public:
    explicit MasteryTestHomePage(QWidget *parent = nullptr);

    // The question types the test asks, in their order, listed under the rule that announces
    // them; none leaves the rules as they are.
    void setQuestionTypes(const QStringList &titles);

signals:
    void signal_currentCourseFinish();
    void signal_currentCourseStart();

public slots:
    void on_pushButtonStart_clicked();
    void on_pushButtonExit_clicked();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void setupUi();
    void retranslateUi();
    void applySizes();

    QLabel *label = nullptr;
    QLabel *label_2 = nullptr;
    QLabel *label_3 = nullptr;
    QLabel *label_4 = nullptr;
    QLabel *label_5 = nullptr;
    QCheckBox *checkBox = nullptr;
    QPushButton *pushButtonStart = nullptr;
    QPushButton *pushButtonExit = nullptr;
    QStringList m_questionTypes;
};
