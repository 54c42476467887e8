/*
 * Lists each field of a homework task once, as a type and a name, for the struct and its JSON
 * reader to share. The members of zamtoTaskInfo come from this list, nested task parts included.
 * Q_DECLARE_METATYPE lets a task be held in a QVariant and passed through signals.
 */
#pragma once
#include <QMetaType>
#include <QString>
#include <QVector>

#include "jsonutil.h"
#include "zamtotaskpartinfo.h"

// Each F(type, name) entry is one field. The same list goes to YELT_JSON_RECORD_FIELDS here and to
// YELT_JSON_DEFINE_READER in zamtotaskinfo.cpp, so adding or removing an entry changes both
// together. status holds the codes the task card reads: 0 open, 1 finished, 2 closed, 3 not
// started, 4 ended.
#define ZAMTO_TASKINFO_FIELDS(F)                                                                   \
    F(int, id)                                                                                     \
    F(int, course_id)                                                                              \
    F(int, unit_id)                                                                                \
    F(QString, course_type)                                                                        \
    F(QString, title)                                                                              \
    F(QString, lesson_category)                                                                    \
    F(QString, name)                                                                               \
    F(QString, start_time)                                                                         \
    F(QString, end_time)                                                                           \
    F(QString, create_time)                                                                        \
    F(QString, unit_name)                                                                          \
    F(QString, zip_url)                                                                            \
    F(int, level_id)                                                                               \
    F(int, lesson_id)                                                                              \
    F(QString, lesson_update_time)                                                                 \
    F(QString, lesson_name)                                                                        \
    F(QString, lesson_object_key)                                                                  \
    F(int, status)                                                                                 \
    F(QVector<zamtoTaskPartInfo>, parts)

// One homework task of the task list; its id also names the package download and tags the
// study rows written while it is taken.
struct zamtoTaskInfo
{
    YELT_JSON_RECORD_FIELDS(ZAMTO_TASKINFO_FIELDS)
};
// Declares the readers that zamtotaskinfo.cpp defines, used when a reply's task list is turned
// into zamtoTaskInfo values.
YELT_JSON_DECLARE_READERS(zamtoTaskInfo)
Q_DECLARE_METATYPE(zamtoTaskInfo)
