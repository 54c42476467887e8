/*
 * Declares plain value records that hold parsed server replies, plus the saved log-in settings.
 * Each record's members are written once as an X-macro list of F(type, key) entries. That list is
 * expanded by YELT_JSON_RECORD_FIELDS inside the struct, and the struct name is passed to
 * YELT_JSON_DECLARE_READERS after it; both macros come from jsonutil.h. Records nest by value or
 * through QVector, so each inner record is defined above any record that holds it. The list ends
 * with six of the records registered with QMetaType.
 */
#pragma once

// Records of the server replies that lead from log-in to a lesson, and the remembered log-in.
// Field names are the JSON keys; ids and rates change kind between records as the server sends them.

#include "jsonutil.h"

#include <QMetaType>

// Each F(type, key) entry gives both the C++ type of a member and the JSON key it holds. The
// struct body below expands this macro instead of spelling out members, so this list is where
// fields are added, removed or retyped. Both keys here are held as text.
#define SERVERDATA_FIELDS(F)                                                                       \
    F(QString, QUENBAR)                                                                            \
    F(QString, VOK)

// Holds only the two text keys listed above, and is not among the records registered with
// Q_DECLARE_METATYPE at the end of the file.
struct ServerData
{
    // The member set comes entirely from SERVERDATA_FIELDS, so changing a member's type means
    // editing its entry in that list, not this line.
    YELT_JSON_RECORD_FIELDS(SERVERDATA_FIELDS)
};
// Placed after the closing brace so the reader declarations see the complete type; every struct in
// this file is followed by its own such line.
YELT_JSON_DECLARE_READERS(ServerData)

#define LOGINDETAILSINFOENTITY_FIELDS(F)                                                           \
    F(int, id)                                                                                     \
    F(QString, phone)                                                                              \
    F(QString, email)                                                                              \
    F(QString, name)                                                                               \
    F(QString, username)                                                                           \
    F(QString, access_token)                                                                       \
    F(int, shareout_times)                                                                         \
    F(QString, class_id)                                                                           \
    F(QString, language)                                                                           \
    F(QString, url)                                                                                \
    F(QString, link)                                                                               \
    F(QString, photo)                                                                              \
    F(QString, avatar_url)                                                                         \
    F(QString, my_radar_charts_url)                                                                \
    F(QString, my_ranking_list_url)                                                                \
    F(QString, my_unchain_list_url)                                                                \
    F(QString, my_participation_degree_url)                                                        \
    F(QString, my_mt_list_url)                                                                     \
    F(QString, my_work_list_url)                                                                   \
    F(int, mt_time)                                                                                \
    F(int, is_task)                                                                                \
    F(int, click_time)                                                                             \
    F(int, sr_time)                                                                                \
    F(int, wait_time)                                                                              \
    F(QString, user_type)                                                                          \
    F(int, is_technicians)                                                                         \
    F(QString, signature)                                                                          \
    F(QString, followed_count)                                                                     \
    F(QString, last_login_ip)                                                                      \
    F(QString, last_login_time)                                                                    \
    F(int, create_time)                                                                            \
    F(QString, create_ip)                                                                          \
    F(QString, email_key)                                                                          \
    F(int, email_key_time)                                                                         \
    F(int, status)                                                                                 \
    F(QString, background)                                                                         \
    F(QString, theme)                                                                              \
    F(QString, homepage)                                                                           \
    F(int, auto_tag)                                                                               \
    F(int, activity_privacy)                                                                       \
    F(int, activity_amount)                                                                        \
    F(QString, intro)                                                                              \
    F(int, channel)                                                                                \
    F(QString, redirect)                                                                           \
    F(int, source)                                                                                 \
    F(int, yelt_webtag)                                                                            \
    F(int, famous_status)                                                                          \
    F(QString, pay_expiry)                                                                         \
    F(QString, last_pay_time)                                                                      \
    F(int, pay_status)                                                                             \
    F(QString, total_pay)                                                                          \
    F(int, pay_class)                                                                              \
    F(QString, cash)                                                                               \
    F(int, coins)                                                                                  \
    F(QString, total_income)                                                                       \
    F(QString, total_withdrawal)                                                                   \
    F(QString, city)                                                                               \
    F(int, constellation)                                                                          \
    F(QString, birthday)                                                                           \
    F(int, last_pay_product)                                                                       \
    F(int, can_send_feed)                                                                          \
    F(int, can_down_img)                                                                           \
    F(int, can_send_feed_img)                                                                      \
    F(QString, constellation_name)                                                                 \
    F(QString, pay_class_name)                                                                     \
    F(QString, is_follow)                                                                          \
    F(QString, famous_type)                                                                        \
    F(QString, famous_type_title)                                                                  \
    F(QString, famous_sub_type_title)                                                              \
    F(QString, job_title)                                                                          \
    F(int, can_earn_money)                                                                         \
    F(int, bonus_request_status)                                                                   \
    F(int, gender)                                                                                 \
    F(int, is_first)                                                                               \
    F(int, firstSoundRecord)                                                                       \
    F(int, bindSina)                                                                               \
    F(int, sound_count)

// The account returned by log-in.
struct loginDetailsInfoEntity
{
    YELT_JSON_RECORD_FIELDS(LOGINDETAILSINFOENTITY_FIELDS)
};
// Readers for the account record, declared in the same way as those of every other record here.
YELT_JSON_DECLARE_READERS(loginDetailsInfoEntity)

#define UPDATAINFO_FIELDS(F)                                                                       \
    F(QString, app_version)                                                                        \
    F(QString, updesp)                                                                             \
    F(QString, loadingimg)                                                                         \
    F(QString, app_update_url)                                                                     \
    F(QString, date)                                                                               \
    F(QString, timestamp)

struct UpdataInfo
{
    // All six fields are text, including date and timestamp. Comparing two timestamps as strings
    // orders them by character rather than by number: "9" sorts after "10". Convert them, for
    // example with toLongLong, before deciding which is newer.
    YELT_JSON_RECORD_FIELDS(UPDATAINFO_FIELDS)
};
// Readers for the update notice.
YELT_JSON_DECLARE_READERS(UpdataInfo)

#define KIVRAN_GETPARTINFO_FIELDS(F)                                                               \
    F(int, id)                                                                                     \
    F(int, lesson_id)                                                                              \
    F(QString, description)                                                                        \
    F(QString, name)                                                                               \
    F(QString, type)                                                                               \
    F(double, accuracy)                                                                            \
    F(double, completion_rate)                                                                     \
    F(int, scores)                                                                                 \
    F(bool, partLock)                                                                              \
    F(bool, testLock)                                                                              \
    F(QString, picture_url)                                                                        \
    F(QString, background_url)                                                                     \
    F(QString, tag_type)                                                                           \
    F(QString, tag_name)                                                                           \
    F(int, event_count)

struct kivrangetPartInfo
{
    // Declared before kivranLastStudyRecord because that record holds a QVector of parts in its
    // parts field. Here accuracy and completion_rate are double, the lock states are bool, and
    // lesson_id is int. The enclosing study record keeps its own lesson_id as text, so a part with
    // lesson_id 12 sits under a record whose lesson_id is "12". Comparing the two needs
    // QString::number(12) or toInt on the text.
    YELT_JSON_RECORD_FIELDS(KIVRAN_GETPARTINFO_FIELDS)
};
// Readers for one part; the parts array of a study record is filled with these records.
YELT_JSON_DECLARE_READERS(kivrangetPartInfo)

#define KIVRAN_LASTSTUDYRECORD_FIELDS(F)                                                           \
    F(QString, name)                                                                               \
    F(QString, unit_id)                                                                            \
    F(QString, level_id)                                                                           \
    F(QString, lesson_id)                                                                          \
    F(QString, lesson_update_time)                                                                 \
    F(QString, part_id)                                                                            \
    F(QString, lesson_name)                                                                        \
    F(QString, lesson_object_key)                                                                  \
    F(QVector<kivrangetPartInfo>, parts)

struct kivranLastStudyRecord
{
    // Every id here is a QString: unit_id, level_id, lesson_id and part_id. The list records keep
    // their id fields as int, so any lookup across them converts. Defined before
    // kivrangetCourseInfo, which holds one of these by value in last_study_record.
    YELT_JSON_RECORD_FIELDS(KIVRAN_LASTSTUDYRECORD_FIELDS)
};
// Readers for the study record nested inside each course card.
YELT_JSON_DECLARE_READERS(kivranLastStudyRecord)

#define KIVRAN_GETCOURSEINFO_FIELDS(F)                                                             \
    F(int, id)                                                                                     \
    F(double, accuracy)                                                                            \
    F(double, completion_rate)                                                                     \
    F(QString, description)                                                                        \
    F(QString, name)                                                                               \
    F(QString, createdTime)                                                                        \
    F(QString, unitCount)                                                                          \
    F(QString, type)                                                                               \
    F(QString, suitable_object)                                                                    \
    F(QString, learning_goals)                                                                     \
    F(QString, nature_course)                                                                      \
    F(QString, picture_url)                                                                        \
    F(kivranLastStudyRecord, last_study_record)

// One course card of the course list.
struct kivrangetCourseInfo
{
    // The study record, together with its vector of parts, is a member of every course card.
    // Copying a card copies that vector too, although QVector shares its data until one copy is
    // written. Only id is int here: unitCount and createdTime are text, so a count taken from
    // unitCount needs toInt before any arithmetic.
    YELT_JSON_RECORD_FIELDS(KIVRAN_GETCOURSEINFO_FIELDS)
};
// Readers for one course card.
YELT_JSON_DECLARE_READERS(kivrangetCourseInfo)

#define KIVRAN_GETLEVELINFO_FIELDS(F)                                                              \
    F(int, id)                                                                                     \
    F(QString, accuracy)                                                                           \
    F(QString, completion_rate)                                                                    \
    F(QString, name)

// The two rates of a level are texts, unlike those of the other list records.
struct kivrangetLevelInfo
{
    YELT_JSON_RECORD_FIELDS(KIVRAN_GETLEVELINFO_FIELDS)
};
// Readers for one level; lists of levels use the kivrangetLevelInfo_t alias declared below.
YELT_JSON_DECLARE_READERS(kivrangetLevelInfo)

#define KIVRAN_GETUNITINFO_FIELDS(F)                                                               \
    F(int, id)                                                                                     \
    F(QString, description)                                                                        \
    F(QString, name)                                                                               \
    F(QString, title)                                                                              \
    F(double, accuracy)                                                                            \
    F(double, completion_rate)                                                                     \
    F(int, scores)                                                                                 \
    F(bool, unitLock)                                                                              \
    F(bool, testLock)                                                                              \
    F(QString, picture_url)                                                                        \
    F(int, stars)

struct kivrangetUnitInfo
{
    // Holds both name and title as separate text keys. Its lock states unitLock and testLock are
    // bool, and stars and scores are int. The rates are double, like those of parts and lessons.
    YELT_JSON_RECORD_FIELDS(KIVRAN_GETUNITINFO_FIELDS)
};
// Readers for one unit.
YELT_JSON_DECLARE_READERS(kivrangetUnitInfo)

#define KIVRAN_GETLESSONINFO_FIELDS(F)                                                             \
    F(int, id)                                                                                     \
    F(QString, description)                                                                        \
    F(QString, name)                                                                               \
    F(QString, update_time)                                                                        \
    F(double, accuracy)                                                                            \
    F(double, completion_rate)                                                                     \
    F(int, scores)                                                                                 \
    F(bool, lessonLock)                                                                            \
    F(bool, testLock)                                                                              \
    F(QString, type)                                                                               \
    F(QString, picture_url)                                                                        \
    F(QString, zip_url)                                                                            \
    F(int, unit_id)

struct kivrangetLessonInfo
{
    // The unit_id is an int, so it compares directly with kivrangetUnitInfo::id. It does not
    // compare directly with kivranLastStudyRecord::unit_id, which is text. Lock states are bool
    // and the rates are double, the same as in a unit.
    YELT_JSON_RECORD_FIELDS(KIVRAN_GETLESSONINFO_FIELDS)
};
// Readers for one lesson. Both the VOK lesson lists and the kivrangetLessonInfo_t alias hold these
// records.
YELT_JSON_DECLARE_READERS(kivrangetLessonInfo)

#define KIVRAN_GETVOKLESSONINFOLIST_FIELDS(F)                                                      \
    F(QVector<kivrangetLessonInfo>, LETS_START_LIST)                                               \
    F(QVector<kivrangetLessonInfo>, MOVE_ON_LIST)

struct kivrangetVokLessonInfoList
{
    // Two arrays of lesson records, held under the uppercase keys LETS_START_LIST and
    // MOVE_ON_LIST. This record has to come after kivrangetLessonInfo because both of its members
    // are vectors of it.
    YELT_JSON_RECORD_FIELDS(KIVRAN_GETVOKLESSONINFOLIST_FIELDS)
};
// Readers for the pair of lesson lists. This record is not among those registered with QMetaType
// below.
YELT_JSON_DECLARE_READERS(kivrangetVokLessonInfoList)

typedef QVector<kivrangetLevelInfo> kivrangetLevelInfo_t;
// These aliases name exactly the same QVector types used for fields elsewhere, so a value converts
// freely between the alias and the spelled-out type.
typedef QVector<kivrangetLessonInfo> kivrangetLessonInfo_t;

// The three should* settings are int rather than bool, so they are written out as JSON numbers.
// Code reading them tests the value against zero.
#define LOGININFO_FIELDS(F)                                                                        \
    F(QString, username)                                                                           \
    F(QString, password)                                                                           \
    F(int, shouldRememberPassword)                                                                 \
    F(int, shouldAutoLogin)                                                                        \
    F(int, shouldProxy)

// The remembered log-in, kept as compact JSON text written by toJson.
struct LoginInfo
{
    // Fields come from LOGININFO_FIELDS in the same way as for every other record; the stored JSON
    // text therefore uses the same keys.
    YELT_JSON_RECORD_FIELDS(LOGININFO_FIELDS)
};
// Every record above is now complete. The QMetaType registrations that follow need complete types,
// so they stay at the end of the file.
YELT_JSON_DECLARE_READERS(LoginInfo)

Q_DECLARE_METATYPE(loginDetailsInfoEntity)
Q_DECLARE_METATYPE(kivrangetCourseInfo)
Q_DECLARE_METATYPE(kivrangetLevelInfo)
Q_DECLARE_METATYPE(kivrangetUnitInfo)
Q_DECLARE_METATYPE(kivrangetLessonInfo)
Q_DECLARE_METATYPE(kivrangetPartInfo)
