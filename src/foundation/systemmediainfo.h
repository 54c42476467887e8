#pragma once

// The cue table: cue n is the n-th entry of events, each with one range per spoken variant.

#include "jsonutil.h"

#define SYSTEMMEDIAITEM_FIELDS(F)                                                                  \
    F(int, num)                                                                                    \
    F(QVector<QString>, timeRange)

struct systemMediaItem
{
    YELT_JSON_RECORD_FIELDS(SYSTEMMEDIAITEM_FIELDS)
};
YELT_JSON_DECLARE_READERS(systemMediaItem)

#define SYSTEMMEDIAINFO_FIELDS(F)                                                                  \
    F(QVector<systemMediaItem>, events)

struct systemMediaInfo
{
    YELT_JSON_RECORD_FIELDS(SYSTEMMEDIAINFO_FIELDS)
};
YELT_JSON_DECLARE_READERS(systemMediaInfo)
