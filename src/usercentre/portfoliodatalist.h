/*
 * Declares the records of one digital-portfolio reply: the parts the portfolio can be filtered by,
 * and the records themselves, gathered in portfolioDataList. Each struct takes its fields from a
 * type-and-name list through YELT_JSON_RECORD_FIELDS and has its readers declared right after it.
 * Both element types come before the list that nests them in vectors. The parts feed the portfolio
 * window's filter boxes, and each record becomes a row whose header and picture are filled from
 * its name, start time and picture address.
 */
#pragma once
#include <QString>
#include <QVector>

#include "jsonutil.h"

// A part's id is text, as is every id field of the records below.
#define PORTFOLIO_PARTITEM_FIELDS(F)                                                               \
    F(QString, name)                                                                               \
    F(QString, id)

// One part the portfolio can be filtered by.
struct portfolioPartItem
{
    YELT_JSON_RECORD_FIELDS(PORTFOLIO_PARTITEM_FIELDS)
};
YELT_JSON_DECLARE_READERS(portfolioPartItem)

#define PORTFOLIO_RECORDITEM_FIELDS(F)                                                             \
    F(QString, partName)                                                                           \
    F(QString, id)                                                                                 \
    F(QString, user_id)                                                                            \
    F(QString, part_id)                                                                            \
    F(QString, lesson_id)                                                                          \
    F(QString, unit_id)                                                                            \
    F(QString, course_id)                                                                          \
    F(QString, questions_type)                                                                     \
    F(QString, part_type)                                                                          \
    F(QString, start_time)                                                                         \
    F(QString, date)                                                                               \
    F(QString, end_time)                                                                           \
    F(QString, timestamp)                                                                          \
    F(QString, filename)                                                                           \
    F(QString, duration)                                                                           \
    F(QString, type)                                                                               \
    F(QString, name)                                                                               \
    F(QString, objectType)                                                                         \
    F(QString, fileurl)                                                                            \
    F(QString, digital_portfolio_picture_url)

// One entry of the portfolio: a recording ("speech") or a picture of written work.
struct portfolioRecordItem
{
    // Every field is a QString, duration and timestamp included, so any arithmetic on them needs a
    // conversion first. fileurl and digital_portfolio_picture_url are separate addresses, and an
    // empty picture address shows no picture in the row.
    YELT_JSON_RECORD_FIELDS(PORTFOLIO_RECORDITEM_FIELDS)
};
YELT_JSON_DECLARE_READERS(portfolioRecordItem)

#define PORTFOLIO_DATALIST_FIELDS(F)                                                               \
    F(QVector<portfolioPartItem>, parts)                                                           \
    F(QVector<portfolioRecordItem>, records)

// The data of one portfolio reply.
struct portfolioDataList
{
    YELT_JSON_RECORD_FIELDS(PORTFOLIO_DATALIST_FIELDS)
};
YELT_JSON_DECLARE_READERS(portfolioDataList)
