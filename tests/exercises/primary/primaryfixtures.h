/*
 * Builds the JSON events that the primary speaking tests feed to the course page, each a
 * QJsonObject whose keys follow a part file's event. sentence is the base: videoSentence and
 * roleLine start from its result and then overwrite or drop keys, so a change to its defaults
 * reaches both. steps turns a list of step names into the "childEvents" array the events carry,
 * and prompts gives the two "system" audio prompts a part may add. Each function returns its value
 * by value, so callers can edit the result without touching another call's.
 */
#pragma once
// Events of the primary speaking pages as the part files give them.
#include <QJsonArray>
#include <QJsonObject>
#include <QStringList>

namespace primaryfixture {

// One object {"type": t} per name, in the order given; an empty list yields an empty array, that
// is, an event with no steps.
inline QJsonArray steps(const QStringList &types)
{
    QJsonArray list;
    for (const QString &t : types)
        list.append(QJsonObject{{"type", t}});
    return list;
}

inline QJsonArray prompts()
{
    // The two prompt ranges are back to back: the second starts at 0:03:000, where the first ends.
    return {QJsonObject{{"type", "system"}, {"media_type", "audio"}, {"media_filename", "p_intro1.mp3"},
                        {"timeRange", "0:00:000-0:03:000"}},
            QJsonObject{{"type", "system"}, {"media_type", "audio"}, {"media_filename", "p_intro2.mp3"},
                        {"timeRange", "0:03:000-0:05:500"}}};
}

// The id defaults to 5101; videoSentence passes 5102 and roleLine 5201, so events built from this
// base keep distinct ids.
inline QJsonObject sentence(const QStringList &childSteps = {"record", "replay", "sr"}, int contentId = 5101)
{
    return {{"type", "sentence_by_sentence"},
            {"text", "I like apples."},
            {"media_type", "audio"},
            {"media_filename", "p_sentence.mp3"},
            {"timeRange", "0:01:000-0:04:000"},
            {"picture", "p_apple.png"},
            {"content_id", contentId},
            {"scores", 10},
            {"childEvents", steps(childSteps)}};
}

inline QJsonObject videoSentence()
{
    // Only the "sr" step; text, time range and scores stay those of the sentence.
    QJsonObject e = sentence({"sr"}, 5102);
    e.insert("media_type", "video");
    e.insert("media_filename", "p_clip.mp4");
    // Dropping "picture" leaves the clip as the event's only media.
    e.remove("picture");
    return e;
}

// The type is a parameter so the same line can also be built as "sentence_repetition"; time range
// and scores are inherited from sentence.
inline QJsonObject roleLine(const QString &type = "role_listen_and_repeat_sr", int contentId = 5201)
{
    QJsonObject e = sentence({"record", "replay", "sr"}, contentId);
    e.insert("type", type);
    e.insert("text", "Hello, Tom!");
    e.insert("media_filename", "p_role.mp3");
    e.insert("picture", "p_park.png");
    e.insert("role_pictures", QJsonObject{{"left_head_portrait", "p_left.png"}, {"right_head_portrait", "p_right.png"}});
    return e;
}

inline QJsonObject lookListen(const QStringList &childSteps = {"record", "replay"})
{
    // No text or picture here, and by default no "sr" step, only record and replay.
    return {{"type", "look_listen_record"},
            {"media_type", "video"},
            {"media_filename", "p_look.mp4"},
            {"timeRange", "0:00:000-0:06:000"},
            {"content_id", 5301},
            {"scores", 10},
            {"childEvents", steps(childSteps)}};
}

inline QJsonObject question(const QStringList &answers = {"cat", "dog"}, int contentId = 5401)
{
    // Each answer string becomes {"text": a}; an empty list gives an empty "answers" array.
    QJsonArray list;
    for (const QString &a : answers)
        list.append(QJsonObject{{"text", a}});
    // The click sound runs from 2.5 s to 4.0 s, right after the question's own range ends.
    return {{"type", "question_and_answer_sr"},
            {"text", "What can you see?"},
            {"picture", "p_pets.png"},
            {"media_type", "audio"},
            {"media_filename", "p_question.mp3"},
            {"timeRange", "0:00:000-0:02:500"},
            {"answers", list},
            {"clickEvents", QJsonObject{{"click_1", QJsonObject{{"media_type", "audio"},
                                                               {"media_filename", "p_answer.mp3"},
                                                               {"timeRange", "0:02:500-0:04:000"}}}}},
            {"content_id", contentId},
            {"scores", 8},
            {"childEvents", steps({"sr"})}};
}

} // namespace primaryfixture
