#pragma once
#include "basewidget.h"
#include "logindetailsinfoentity.h"
#include "shelltypes.h"

class QLabel;

// Stand-in for the lesson grid (main-window page 3) until it is built: it keeps what the unit page
// hands it and shows itself as the real page does.
class ZamtoSchoolGradeWidget : public BaseWidget
{
    Q_OBJECT
public:
    explicit ZamtoSchoolGradeWidget(QWidget *parent = nullptr);

    void setUnitName(const QString &name);
    // Both lists empty: nothing happens; otherwise the lessons are kept and page 3 is shown.
    void updateVokLessonWidget(const kivrangetVokLessonInfoList &lists, LESSON_ZAMTOSCHOOL_TYPE type);

    QString unitName() const;
    kivrangetVokLessonInfoList lessonLists() const { return m_lists; }
    LESSON_ZAMTOSCHOOL_TYPE lessonType() const { return m_lessonType; }
    int updateCount() const { return m_updates; }

signals:
    void signal_clickeBack();
    void signal_mainHide();

private:
    QLabel *m_caption = nullptr;
    kivrangetVokLessonInfoList m_lists;
    LESSON_ZAMTOSCHOOL_TYPE m_lessonType = LESSON_HIGH_SCHOOL;
    int m_updates = 0;
};
