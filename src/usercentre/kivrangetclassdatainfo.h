/*
 * Declares two JSON records for the class pages: a class with its counts, score, study-data page
 * addresses and today's top learners, and one top learner. Each record's fields are written once
 * as a list of type and name pairs. That one list is handed to YELT_JSON_RECORD_FIELDS inside the
 * struct, and the struct's readers are declared right after it. Only the class record is
 * registered as a metatype, so it alone can travel in a QVariant.
 */
#pragma once
#include <QMetaType>
#include <QString>
#include <QVector>

#include "jsonutil.h"

// A field is added or removed by editing this list alone, since the struct body takes its fields
// from it.
#define KIVRAN_TOPUSERINFO_FIELDS(F)                                                               \
    F(int, id)                                                                                     \
    F(QString, name)                                                                               \
    F(QString, avatar_url)                                                                         \
    F(QString, studyTime)

// One of today's top learners of a class.
struct kivranTopUserInfo
{
    YELT_JSON_RECORD_FIELDS(KIVRAN_TOPUSERINFO_FIELDS)
};
// Stays above the class record, which nests a vector of these in per_day_study_top_user.
YELT_JSON_DECLARE_READERS(kivranTopUserInfo)

#define KIVRAN_GETCLASSDATAINFO_FIELDS(F)                                                          \
    F(int, id)                                                                                     \
    F(QString, name)                                                                               \
    F(QString, created_time)                                                                       \
    F(QString, schoolName)                                                                         \
    F(QString, class_charts_url)                                                                   \
    F(QString, my_ranking_list_url)                                                                \
    F(QString, my_unchain_list_url)                                                                \
    F(QString, class_participation_degree_url)                                                     \
    F(QString, nickname)                                                                           \
    F(int, school_user_count)                                                                      \
    F(int, per_day_study_user_count)                                                               \
    F(double, totalScores)                                                                         \
    F(QString, StudyReuslt)                                                                        \
    F(int, follower_count)                                                                         \
    F(QVector<kivranTopUserInfo>, per_day_study_top_user)

// One class of a teacher's class list, with the addresses of its study-data pages.
struct kivrangetClassDataInfo
{
    YELT_JSON_RECORD_FIELDS(KIVRAN_GETCLASSDATAINFO_FIELDS)
};
YELT_JSON_DECLARE_READERS(kivrangetClassDataInfo)

Q_DECLARE_METATYPE(kivrangetClassDataInfo)
