#pragma once
#include "zamtocoursepagecore.h"
#include "zamtotaskmessagebox.h"

// Main-window page 5: plays the activities of a homework task, with a prompt box before the
// first and after each one.
class ZamtoTaskCourseMainWidget : public ZamtoCoursePageCore
{
    Q_OBJECT
public:
    explicit ZamtoTaskCourseMainWidget(QWidget *parent = nullptr);

    void initMainCourseData(const QVector<kivranevents> &list) override;
    void setSchoolType(int type) override { updateWidgetType(UNIT_ZAMTOSCHOOL_TYPE(type)); }
    void updateWidgetType(UNIT_ZAMTOSCHOOL_TYPE type);
    void hideBottomWidget();

    ZamtoTaskMessageBox *taskMessageBox() const { return m_taskMessageBox; }

signals:
    void signal_taskPartGoOn();

public slots:
    void slot_currentCourseFinish() override;
    void slot_taskStart();
    void slot_taskGoOn();
    void slot_taskBack();
    void slot_backPartList() override;
    void slot_relearn() override;
    void showTaskMessageBox(TaskMessageBoxType type, QString text);
    void slot_backTaskCourseMain();

protected:
    bool isTaskPage() const override { return true; }

private:
    void saveRecordOnce();
    void leave();

    ZamtoTaskMessageBox *m_taskMessageBox = nullptr;
    // The activity's study record is written; later exits of the same activity add none.
    bool m_recordSaved = false;
};
