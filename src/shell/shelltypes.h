#pragma once
#include <QMetaType>

#include "zodatamanager.h"

// Kind of lesson card a unit's lessons are shown with; follows the unit's school type.
enum LESSON_ZAMTOSCHOOL_TYPE {
    LESSON_HIGH_SCHOOL = 0,
    LESSON_MIDDLE_SCHOOL = 1,
    LESSON_PRIMARY_SCHOOL = 2
};

Q_DECLARE_METATYPE(UNIT_ZAMTOSCHOOL_TYPE)
Q_DECLARE_METATYPE(LESSON_ZAMTOSCHOOL_TYPE)
