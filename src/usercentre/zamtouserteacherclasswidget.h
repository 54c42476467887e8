#pragma once
#include "basewidget.h"
#include "kivrangetclassdatainfo.h"

#include <QPointer>

class EntityNetworkReplyHolder;
class QListWidget;
class QTabWidget;
class QVBoxLayout;
class zamtoStudyDataMainWidget;

// A teacher's data tab: the list of his classes, and on its second tab the study-data pages of
// the class chosen from the list.
class zamtoUserTeacherClassWidget : public BaseWidget
{
    Q_OBJECT
public:
    explicit zamtoUserTeacherClassWidget(QWidget *parent = nullptr);

    void requestClassList();
    // Empties the class list, blanks the class's pages and shows the list tab (at log-out).
    void clearClasses();

private slots:
    void slot_classess(kivrangetClassDataInfo _kivrangetClassDataInfo);
    void slot_onGetKivrangetClassListFailure(QString response);
    void slot_onGetKivrangetClassListSuccess(QString response);
    void on_StudyBack();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void setupUi();
    void applyListStyle();

    struct Form {
        QVBoxLayout *verticalLayout = nullptr;
        QTabWidget *tabWidget = nullptr;
        QWidget *tabCassList = nullptr;
        QVBoxLayout *verticalLayout_classList = nullptr;
        QListWidget *listWidget = nullptr;
        QWidget *tabTeacherData = nullptr;
        QVBoxLayout *verticalLayout_teacher_data = nullptr;
    } m_ui;

    QPointer<EntityNetworkReplyHolder> m_replyHolder;
    int m_currentIndex = 0;
    zamtoStudyDataMainWidget *m_studyDataWidget = nullptr;
};
