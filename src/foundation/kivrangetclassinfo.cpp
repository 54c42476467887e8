/*
 * Defines the QJsonValue reader and the direct Cursor reader of each record declared in the header
 * from that record's field table, and picks between an event's answer and its text for scoring and
 * for display.
 */
#include "kivrangetclassinfo.h"

YELT_JSON_DEFINE_READER(kivranDataListItem, KIVRAN_DATALISTITEM_FIELDS)
YELT_JSON_DEFINE_READER(kivranchildEventsItem, KIVRAN_CHILDEVENTSITEM_FIELDS)
YELT_JSON_DEFINE_READER(kivranSelectEvents, KIVRAN_SELECTEVENTS_FIELDS)
YELT_JSON_DEFINE_READER(kivranClickEvents, KIVRAN_CLICKEVENTS_FIELDS)
YELT_JSON_DEFINE_READER(kivranRolePictures, KIVRAN_ROLEPICTURES_FIELDS)
YELT_JSON_DEFINE_READER(kivranMtText, KIVRAN_MTTEXT_FIELDS)
YELT_JSON_DEFINE_READER(kivranMultipleChoicesItem, KIVRAN_MULTIPLECHOICESITEM_FIELDS)
YELT_JSON_DEFINE_READER(kivranevents, KIVRAN_EVENTS_FIELDS)
YELT_JSON_DEFINE_READER(kivranEventListItem, KIVRAN_EVENTLISTITEM_FIELDS)
YELT_JSON_DEFINE_READER(kivranCategoryItem, KIVRAN_CATEGORYITEM_FIELDS)
YELT_JSON_DEFINE_READER(kivranKeyRandItem, KIVRAN_KEYRANDITEM_FIELDS)
YELT_JSON_DEFINE_READER(kivranKeyRand, KIVRAN_KEYRAND_FIELDS)
YELT_JSON_DEFINE_READER(kivrangetClassInfo, KIVRAN_GETCLASSINFO_FIELDS)

QString spokenSentence(const kivranevents &event)
{
    // trimmed() only tests for a word: an answer of "  " with text "Hi" gives "Hi", while an
    // answer of " Yes " comes back as it is, blanks included.
    return event.answer.trimmed().isEmpty() ? event.text : event.answer;
}

QString passageLine(const kivranevents &event)
{
    return event.text.trimmed().isEmpty() ? event.answer : event.text;
}
