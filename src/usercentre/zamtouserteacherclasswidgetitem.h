#pragma once
#include "basewidget.h"
#include "kivrangetclassdatainfo.h"

class QHBoxLayout;
class QLabel;
class QVBoxLayout;

// One card of the teacher's class list: name, size and school of a class, how many pupils
// studied today and up to three of today's top learners.
class zamtoUserTeacherClassWidgetItem : public BaseWidget
{
    Q_OBJECT
public:
    explicit zamtoUserTeacherClassWidgetItem(QWidget *parent = nullptr);

    void bindData(const kivrangetClassDataInfo info);

signals:
    void signal_clickclasss(kivrangetClassDataInfo _kivrangetClassDataInfo);

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    struct Column {
        QWidget *widget = nullptr;
        QLabel *caption = nullptr;
        QLabel *value = nullptr;
    };
    struct Learner {
        QWidget *widget = nullptr;
        QLabel *avatar = nullptr;
        QLabel *time = nullptr;
        QLabel *name = nullptr;
    };

    void setupUi();
    void retranslateUi();
    Column makeColumn(QWidget *parent, const char *name, const char *captionName, const char *valueName);
    Learner makeLearner(QWidget *parent, const char *name, const char *avatarName, const char *timeName,
                        const char *nameName, int rightMargin);
    void applyScale();

    struct Form {
        QVBoxLayout *verticalLayout = nullptr;
        QWidget *widget_bg = nullptr;
        QVBoxLayout *verticalLayout_bg = nullptr;
        QWidget *widgetTitle = nullptr;
        QLabel *labelClassName = nullptr;
        QLabel *label_Total_users = nullptr;
        QLabel *label_school = nullptr;
        QWidget *widget_Middle = nullptr;
        Column widgetTime;
        Column widgetDay;
        Column widget_3;
        QWidget *widgetStudystar = nullptr;
        QLabel *label_3 = nullptr;
        QWidget *widget = nullptr;
        // Left to right; the first learner of the list stands in widget_one, on the right.
        Learner widget_three;
        Learner widget_two;
        Learner widget_one;
    } m_ui;

    kivrangetClassDataInfo m_classDataInfo;
};
