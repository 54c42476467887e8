/*
 * Declares a day's learning-time records as four nested JSON records: a course holds units, a unit
 * holds lessons, and a lesson holds parts.
 */
#pragma once

// The learning-time list of one day: courses, their units, lessons and parts, with the seconds
// studied. Field names are the JSON keys of the server's reply.

#include "jsonutil.h"

// Each list gives its fields as F(type, name) entries and is handed whole to
// YELT_JSON_RECORD_FIELDS.
#define KIVRAN_PARTDETAIL_FIELDS(F)                                                                \
    F(int, id)                                                                                     \
    F(QString, name)                                                                               \
    F(int, LearningTime)

// Only parts and lessons carry LearningTime; units and courses here have no time of their own.
struct kivranPartDetail
{
    YELT_JSON_RECORD_FIELDS(KIVRAN_PARTDETAIL_FIELDS)
};
YELT_JSON_DECLARE_READERS(kivranPartDetail)

#define KIVRAN_LESSONDETAIL_FIELDS(F)                                                              \
    F(int, id)                                                                                     \
    F(QString, name)                                                                               \
    F(int, LearningTime)                                                                           \
    F(QVector<kivranPartDetail>, parts)

struct kivranLessonDetail
{
    // The part record is complete above, before this QVector of it. Keep each inner record
    // declared ahead of the record that holds it.
    YELT_JSON_RECORD_FIELDS(KIVRAN_LESSONDETAIL_FIELDS)
};
YELT_JSON_DECLARE_READERS(kivranLessonDetail)

#define KIVRAN_UNITDETAIL_FIELDS(F)                                                                \
    F(int, id)                                                                                     \
    F(QString, name)                                                                               \
    F(QVector<kivranLessonDetail>, lessons)

struct kivranUnitDetail
{
    // A unit groups lessons only; any time for it has to be summed from its lessons.
    YELT_JSON_RECORD_FIELDS(KIVRAN_UNITDETAIL_FIELDS)
};
YELT_JSON_DECLARE_READERS(kivranUnitDetail)

#define KIVRAN_COURSEDETAIL_FIELDS(F)                                                              \
    F(int, id)                                                                                     \
    F(QString, name)                                                                               \
    F(QVector<kivranUnitDetail>, units)

struct kivranCourseDetail
{
    YELT_JSON_RECORD_FIELDS(KIVRAN_COURSEDETAIL_FIELDS)
};
YELT_JSON_DECLARE_READERS(kivranCourseDetail)
