#pragma once
#include "basewidget.h"
#include "logindetailsinfoentity.h"

class QHBoxLayout;
class QLabel;
class QProgressBar;
class QPushButton;
class QVBoxLayout;

// One course of the home page's course list: picture, name, description, the two rates and the
// three course actions.
class ZamtoClassItem : public BaseWidget
{
    Q_OBJECT
public:
    explicit ZamtoClassItem(QWidget *parent = nullptr);
    ~ZamtoClassItem() override;

    void bind(kivrangetCourseInfo info);

signals:
    void signal_clickEnterCourse(kivrangetCourseInfo m_kivrangetCourseInfo, QString _course_type);
    void signal_clickContinueLearning(kivrangetCourseInfo m_kivrangetCourseInfo, QString _course_type);
    void signal_clickDetailsCourse(int _id, QString _name);

private slots:
    void on_pushButton_learning_clicked();
    void on_pushButton_enterCourse_clicked();
    void on_pushButton_details_clicked();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Form;
    void setupUi();
    void retranslateUi();
    // The two buttons' corner radius: half their height, as it is now.
    void roundButtonEnds();
    static void showRate(double rate, QProgressBar *bar, QLabel *label);
    static QString barStyle(int radius);
    static QString buttonStyle(const QString &color, const QString &hover, int radius);

    Form *ui = nullptr;
    kivrangetCourseInfo m_kivrangetCourseInfo;
};
