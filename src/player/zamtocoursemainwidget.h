#pragma once
#include "zamtocoursepagecore.h"

// Main-window page 2: plays one part of a lesson.
class ZamtoCourseMainWidget : public ZamtoCoursePageCore
{
    Q_OBJECT
public:
    explicit ZamtoCourseMainWidget(QWidget *parent = nullptr);

    void initMainCourseData(const QVector<kivranevents> &list) override;
    void setSchoolType(int type) override;

signals:
    void signal_courseNum(int num);

public slots:
    void slot_currentCourseFinish() override;
    void slot_backPartList() override;
    void slot_relearn() override;

private:
    void slot_partNumber(int n);
    bool mayLeave();
    void leave();

    // The finish page is up and none of its buttons has been used yet.
    bool m_finishPageOpen = false;
};
