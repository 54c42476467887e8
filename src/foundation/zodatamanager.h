#pragma once
#include <QObject>
#include <QString>

#include "singletonmgrbase.h"

// Kind of the open course; picks skins, item classes and grid widths. A fixed underlying type:
// the types come from server texts and numbers, and every "another value" rule must be able to
// see a value outside the list.
enum UNIT_ZAMTOSCHOOL_TYPE : int {
    UNIT_HIGH_SCHOOL = 0,
    UNIT_PRIMARY_LETS_START = 1,
    UNIT_PRIMARY_MOVE_ON = 2,
    UNIT_PRIMARY_SCHOOL = 3,
    UNIT_MIDDLE_SCHOOL = 4,
    UNIT_MIDDLE_SCHOOL_NEW = 5
};

// What the learner is doing now, for parts of the program that are far from the course page.
class ZoDataManager : public QObject
{
    Q_OBJECT
public:
    static ZoDataManager *instance();

    UNIT_ZAMTOSCHOOL_TYPE getSchoolType() const;
    void setSchoolType(const UNIT_ZAMTOSCHOOL_TYPE &type);
    UNIT_ZAMTOSCHOOL_TYPE setSchoolTypeByName(const QString &courseType, const QString &lessonCategory);

    int getTaskId() const;
    void setTaskId(int taskId);

    // The speech text waits here until the next study-data row takes it (SqlUtlity clears it then).
    QString getSpeechText() const;
    void setSpeechText(const QString &text);

private:
    friend ZoDataManager *singletonInstance<ZoDataManager>();
    ZoDataManager() = default;

    UNIT_ZAMTOSCHOOL_TYPE m_schoolType = UNIT_MIDDLE_SCHOOL;
    int m_taskId = 0;
    QString m_speechText;
};
