/*
 * Keeps the open course's kind, task id and pending speech text in one singleton for code far from
 * the course page.
 */
#include "zodatamanager.h"

ZoDataManager *ZoDataManager::instance()
{
    return singletonInstance<ZoDataManager>();
}

UNIT_ZAMTOSCHOOL_TYPE ZoDataManager::getSchoolType() const { return m_schoolType; }

void ZoDataManager::setSchoolType(const UNIT_ZAMTOSCHOOL_TYPE &type) { m_schoolType = type; }

UNIT_ZAMTOSCHOOL_TYPE ZoDataManager::setSchoolTypeByName(const QString &courseType, const QString &lessonCategory)
{
    // courseType is checked first, so ("high_school", "MOVE_ON") gives UNIT_HIGH_SCHOOL.
    // lessonCategory decides only for other course types, and when neither matches the result is
    // UNIT_PRIMARY_SCHOOL. The result is also stored.
    UNIT_ZAMTOSCHOOL_TYPE type = UNIT_PRIMARY_SCHOOL;
    if (courseType == QLatin1String("high_school"))
        type = UNIT_HIGH_SCHOOL;
    else if (courseType == QLatin1String("middle_school"))
        type = UNIT_MIDDLE_SCHOOL;
    else if (courseType == QLatin1String("middle_school_new"))
        type = UNIT_MIDDLE_SCHOOL_NEW;
    else if (lessonCategory == QLatin1String("LETS_START"))
        type = UNIT_PRIMARY_LETS_START;
    else if (lessonCategory == QLatin1String("MOVE_ON"))
        type = UNIT_PRIMARY_MOVE_ON;
    m_schoolType = type;
    return type;
}

int ZoDataManager::getTaskId() const { return m_taskId; }

void ZoDataManager::setTaskId(int taskId) { m_taskId = taskId; }

QString ZoDataManager::getSpeechText() const { return m_speechText; }

void ZoDataManager::setSpeechText(const QString &text) { m_speechText = text; }
