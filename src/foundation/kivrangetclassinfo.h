/*
 * Declares the records of one part file, each listed once as a field table whose entries become
 * its members and its JSON keys. kivrangetClassInfo is the root: its lists hold events, and events
 * nest data-list items, child events, multiple-choice items and smaller records, so reading the
 * root descends through the reader of each nested type. Each record's readers are declared here
 * beside it and defined in the .cpp by YELT_JSON_DEFINE_READER from the same table, so the
 * QJsonValue road and the direct road read the same keys into the same fields. A record must be
 * complete before any table names it as a field, which fixes the order of the definitions below.
 */
#pragma once

// Records of one part file of a lesson package. Field names are the JSON keys, spelled as the
// files spell them; like-named fields differ in kind between records on purpose (the files do).

#include "jsonutil.h"

#include <QMetaType>

// The place of an entry in this list is the index SeenFields uses for it, counted afresh by each
// expansion, so entries can be added or reordered without other changes; 12 entries take indices 0
// to 11, far below the 128 the direct reader allows. id and category_first_id are ints here,
// though like-named fields in other records are strings, so the same JSON value can read
// differently in the two.
#define KIVRAN_DATALISTITEM_FIELDS(F)                                                             \
    F(bool, isCorrect)                                                                             \
    F(QString, type)                                                                               \
    F(QString, text)                                                                               \
    F(QString, answer)                                                                             \
    F(QString, picture)                                                                            \
    F(QString, media_filename)                                                                     \
    F(QString, media_type)                                                                         \
    F(QString, timeRange)                                                                          \
    F(QString, item)                                                                               \
    F(QString, picture_origin)                                                                     \
    F(int, id)                                                                                     \
    F(int, category_first_id)

struct kivranDataListItem
{
    // One value-initialised member per entry, in table order; place is outside the table, so both
    // readers leave it as it was, and an item read into a list starts as a fresh element at -1.
    YELT_JSON_RECORD_FIELDS(KIVRAN_DATALISTITEM_FIELDS)
    // Where the item stood in its list in the part file, from 0; -1 for an item that was not read
    // from a part file. Not a key of the file: the router notes it as it reads the part, since
    // items that show nothing are then taken out of their list, and a page that numbers its rows
    // by the item's place must number them as the file does.
    int place = -1;
};
// Declares the QJsonValue reader and the direct Cursor reader defined in the .cpp; fields of this
// type, such as a multiple-choice item's text or the items lists, are read through them.
YELT_JSON_DECLARE_READERS(kivranDataListItem)

#define KIVRAN_CHILDEVENTSITEM_FIELDS(F)                                                          \
    F(QString, score)                                                                              \
    F(QString, type)                                                                               \
    F(QString, text)                                                                               \
    F(QString, media_filename)                                                                     \
    F(QString, media_type)                                                                         \
    F(QString, timeRange)

struct kivranchildEventsItem
{
    // score is a string here, unlike the int scores of events and multiple-choice items, so a JSON
    // number under this key gets the string reader's fallback.
    YELT_JSON_RECORD_FIELDS(KIVRAN_CHILDEVENTSITEM_FIELDS)
};
YELT_JSON_DECLARE_READERS(kivranchildEventsItem)

#define KIVRAN_SELECTEVENTS_FIELDS(F)                                                             \
    F(kivranDataListItem, Yes)                                                                     \
    F(kivranDataListItem, No)

struct kivranSelectEvents
{
    // Yes and No are whole records, so a repeated Yes key first gets back the item kept before the
    // first Yes and is then read again, the last one winning; a value that is not an object is
    // skipped and leaves the item as it was.
    YELT_JSON_RECORD_FIELDS(KIVRAN_SELECTEVENTS_FIELDS)
};
YELT_JSON_DECLARE_READERS(kivranSelectEvents)

#define KIVRAN_CLICKEVENTS_FIELDS(F)                                                              \
    F(kivranchildEventsItem, click_1)                                                              \
    F(kivranchildEventsItem, click_2)

struct kivranClickEvents
{
    // Only click_1 and click_2 are fields: any other member is skipped by the direct reader and
    // never looked up by the QJsonValue reader, so a third click is dropped on both roads.
    YELT_JSON_RECORD_FIELDS(KIVRAN_CLICKEVENTS_FIELDS)
};
YELT_JSON_DECLARE_READERS(kivranClickEvents)

#define KIVRAN_ROLEPICTURES_FIELDS(F)                                                             \
    F(QString, left_head_portrait)                                                                 \
    F(QString, right_head_portrait)

struct kivranRolePictures
{
    // Plain string fields, so a portrait given as another kind of value gets the string reader's
    // fallback while the rest of the record is still read.
    YELT_JSON_RECORD_FIELDS(KIVRAN_ROLEPICTURES_FIELDS)
};
YELT_JSON_DECLARE_READERS(kivranRolePictures)

#define KIVRAN_MTTEXT_FIELDS(F)                                                                   \
    F(QString, text)                                                                               \
    F(QString, media_filename)                                                                     \
    F(QString, media_type)                                                                         \
    F(QString, timeRange)

struct kivranMtText
{
    // The same four keys as the media part of an event, kept as a record of its own under the
    // event's mt_text key; an mt_text that is not an object leaves all four as they were.
    YELT_JSON_RECORD_FIELDS(KIVRAN_MTTEXT_FIELDS)
};
YELT_JSON_DECLARE_READERS(kivranMtText)

#define KIVRAN_MULTIPLECHOICESITEM_FIELDS(F)                                                      \
    F(int, num)                                                                                    \
    F(QString, type)                                                                               \
    F(QString, content_id)                                                                         \
    F(QString, media_filename)                                                                     \
    F(QString, media_type)                                                                         \
    F(QString, timeRange)                                                                          \
    F(int, scores)                                                                                 \
    F(QString, picture)                                                                            \
    F(kivranDataListItem, text)                                                                    \
    F(QVector<kivranDataListItem>, items)                                                          \
    F(kivranSelectEvents, selectEvents)                                                            \
    F(QVector<kivranchildEventsItem>, childEvents)

struct kivranMultipleChoicesItem
{
    // text is a whole data-list item here, not a string as in events, so a plain string under text
    // is skipped and leaves the item unchanged. items and childEvents are lists: an absent key
    // keeps the list, a present value that is not an array empties it.
    YELT_JSON_RECORD_FIELDS(KIVRAN_MULTIPLECHOICESITEM_FIELDS)
};
YELT_JSON_DECLARE_READERS(kivranMultipleChoicesItem)

#define KIVRAN_EVENTS_FIELDS(F)                                                                   \
    F(int, num)                                                                                    \
    F(QString, type)                                                                               \
    F(QString, text)                                                                               \
    F(QString, content)                                                                            \
    F(QString, timeRange)                                                                          \
    F(QString, media_filename)                                                                     \
    F(QString, media_type)                                                                         \
    F(QString, answer)                                                                             \
    F(QString, cloze_answer)                                                                       \
    F(QString, picture)                                                                            \
    F(QVector<QString>, pictures)                                                                  \
    F(QString, name)                                                                               \
    F(QString, avatar)                                                                             \
    F(QString, role)                                                                               \
    F(QString, category_first_id)                                                                  \
    F(QString, category_second_id)                                                                 \
    F(QString, category_first_id_new)                                                              \
    F(QString, key)                                                                                \
    F(QString, system_key)                                                                         \
    F(QString, html_text)                                                                          \
    F(kivranRolePictures, role_pictures)                                                           \
    F(bool, displayKewords)                                                                        \
    F(QString, content_zh)                                                                         \
    F(QString, content_en)                                                                         \
    F(QString, speech_keywords)                                                                    \
    F(int, is_title)                                                                               \
    F(int, content_id)                                                                             \
    F(int, scores)                                                                                 \
    F(int, is_new)                                                                                 \
    F(QVector<kivranDataListItem>, items)                                                          \
    F(QVector<QString>, items_other)                                                               \
    F(QVector<kivranDataListItem>, answers)                                                        \
    F(kivranClickEvents, clickEvents)                                                              \
    F(QVector<kivranchildEventsItem>, childEvents)                                                 \
    F(QVector<kivranMultipleChoicesItem>, multipleChoicesList)                                     \
    F(kivranSelectEvents, selectEvents)                                                            \
    F(kivranMtText, mt_text)

struct kivranevents
{
    // 37 entries take SeenFields indices 0 to 36. For each member the direct reader compares its
    // key against the entries in table order until one matches, keyIs rejecting first on length,
    // then reads the matched field or skips the value of an unknown key. category_first_id is a
    // string here but an int in kivranDataListItem.
    YELT_JSON_RECORD_FIELDS(KIVRAN_EVENTS_FIELDS)
};
YELT_JSON_DECLARE_READERS(kivranevents)

// The sentence a reading of the event is scored against: its answer, or its text where the answer
// holds no word (an answer of blanks is said as nothing).
QString spokenSentence(const kivranevents &event);
// The line a passage shows for the event: its text, or its answer where the text holds no word.
QString passageLine(const kivranevents &event);

// Names for the two list types the tables use most; they are the same types, not new ones, so a
// kivranevents_t holds any of kivrangetClassInfo's event lists directly.
typedef QVector<kivranevents> kivranevents_t;
typedef QVector<kivranDataListItem> kivranDataListItem_t;

// A table of one entry: each element of eventLists is an object whose only key read is events, any
// other key being skipped.
#define KIVRAN_EVENTLISTITEM_FIELDS(F) F(QVector<kivranevents>, events)

struct kivranEventListItem
{
    YELT_JSON_RECORD_FIELDS(KIVRAN_EVENTLISTITEM_FIELDS)
};
YELT_JSON_DECLARE_READERS(kivranEventListItem)

#define KIVRAN_CATEGORYITEM_FIELDS(F)                                                             \
    F(int, num)                                                                                    \
    F(QString, type)                                                                               \
    F(QString, text)                                                                               \
    F(QString, id)                                                                                 \
    F(QString, key)                                                                                \
    F(QString, picture)                                                                            \
    F(QString, media_filename)                                                                     \
    F(QString, media_type)

struct kivranCategoryItem
{
    // id is a string here, while the data-list item's id is an int, so a value of the other kind
    // gets the fallback of the reader of its own field.
    YELT_JSON_RECORD_FIELDS(KIVRAN_CATEGORYITEM_FIELDS)
};
YELT_JSON_DECLARE_READERS(kivranCategoryItem)

#define KIVRAN_KEYRANDITEM_FIELDS(F)                                                              \
    F(int, num_questions)                                                                          \
    F(QString, text)                                                                               \
    F(QString, title)                                                                              \
    F(int, score)

struct kivranKeyRandItem
{
    // One record serves all four keys of kivranKeyRand; a key missing from the file leaves its
    // num_questions and score at 0 and its strings empty in a freshly made record.
    YELT_JSON_RECORD_FIELDS(KIVRAN_KEYRANDITEM_FIELDS)
};
YELT_JSON_DECLARE_READERS(kivranKeyRandItem)

#define KIVRAN_KEYRAND_FIELDS(F)                                                                  \
    F(kivranKeyRandItem, vocabulary_quiz_sentence)                                                 \
    F(kivranKeyRandItem, reading_sr)                                                               \
    F(kivranKeyRandItem, read_and_click_fill_in)                                                   \
    F(kivranKeyRandItem, read_and_speak_sentence_formation_sr)

struct kivranKeyRand
{
    // Four fixed keys, each an object read as kivranKeyRandItem; a key of the file outside these
    // four is skipped.
    YELT_JSON_RECORD_FIELDS(KIVRAN_KEYRAND_FIELDS)
};
YELT_JSON_DECLARE_READERS(kivranKeyRand)

#define KIVRAN_GETCLASSINFO_FIELDS(F)                                                             \
    F(int, unit_id)                                                                                \
    F(int, lesson_id)                                                                              \
    F(int, part_id)                                                                                \
    F(QString, media_filename)                                                                     \
    F(QString, sr_category)                                                                        \
    F(QString, media_type)                                                                         \
    F(QString, background_file_url)                                                                \
    F(int, content_totalcount)                                                                     \
    F(int, content_perpage)                                                                        \
    F(int, content_perPageCount)                                                                   \
    F(int, eng)                                                                                    \
    F(QString, totalTime)                                                                          \
    F(QString, questions_type)                                                                     \
    F(QString, part_type)                                                                          \
    F(bool, have_questions)                                                                        \
    F(int, display_article)                                                                        \
    F(QString, part_script_type)                                                                   \
    F(QVector<QVector<QString>>, selectItems)                                                      \
    F(QVector<kivranEventListItem>, eventLists)                                                    \
    F(QVector<kivranCategoryItem>, CategoryFirsts)                                                 \
    F(QVector<kivranCategoryItem>, CategorySeconds)                                                \
    F(kivranKeyRand, key_rand)                                                                     \
    F(QVector<QString>, keywords)                                                                  \
    F(QVector<kivranevents>, dataMenu)                                                             \
    F(QVector<kivranevents>, systems)                                                              \
    F(QVector<kivranevents>, results)                                                              \
    F(QVector<kivranevents>, events)                                                               \
    F(QVector<kivranevents>, dataList)

// One part file: the script the course player runs.
struct kivrangetClassInfo
{
    // 28 entries. selectItems nests two list readers: an element that is not an array becomes an
    // empty inner list on both roads, so [["a","b"], 3] reads as two lists, the second empty. The
    // five kivranevents lists share one element type but are separate keys, each emptied and
    // refilled only when its key is present.
    YELT_JSON_RECORD_FIELDS(KIVRAN_GETCLASSINFO_FIELDS)
};
// fromJson(text, record) on this root copies the record, reads into the copy and moves it back
// only when the direct reader took the whole text; otherwise QJsonDocument reads the text into the
// untouched record, and a text that is not JSON leaves it as it was and returns false.
YELT_JSON_DECLARE_READERS(kivrangetClassInfo)

Q_DECLARE_METATYPE(kivranevents)
Q_DECLARE_METATYPE(kivranDataListItem)
Q_DECLARE_METATYPE(kivrangetClassInfo)
