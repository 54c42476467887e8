/*
 * Describes one task part once, as an X-macro field list. The same list expands into the struct's
 * members here and into the reader defined in the .cpp. A field added to the list therefore
 * reaches both without other edits.
 */
#pragma once
#include <QString>
#include <QVector>

#include "jsonutil.h"

// Each F(type, name) entry gives one member's type and name; the members appear in this order.
#define ZAMTO_TASKPARTINFO_FIELDS(F)                                                               \
    F(int, id)                                                                                     \
    F(int, lesson_id)                                                                              \
    F(QString, description)                                                                        \
    F(QString, name)                                                                               \
    F(QString, type)                                                                               \
    F(QString, part_type)                                                                          \
    F(double, accuracy)                                                                            \
    F(double, completion_rate)                                                                     \
    F(int, scores)                                                                                 \
    F(bool, partLock)                                                                              \
    F(bool, testLock)                                                                              \
    F(QString, picture_url)                                                                        \
    F(QString, background_picture_url)                                                             \
    F(QString, tag_type)                                                                           \
    F(QString, tag_name)                                                                           \
    F(int, status)                                                                                 \
    F(QString, tips)

// One activity of a homework task; the router opens its part file by id.
struct zamtoTaskPartInfo
{
    // Expands the list into the struct's members.
    YELT_JSON_RECORD_FIELDS(ZAMTO_TASKPARTINFO_FIELDS)
};
// Declares the reader functions whose definitions the .cpp generates from the same list.
YELT_JSON_DECLARE_READERS(zamtoTaskPartInfo)
