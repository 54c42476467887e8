#pragma once
// A lesson folder with part files, a temporary store and the router driving the page under test.
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>

#include "coursepagehooks.h"
#include "playertestkit.h"
#include "tempdataroot.h"
#include "zoroutermanager.h"

// An event of `type` with `extra` over what any page needs of an event (the router shows no part
// whose pages cannot show their event): its texts, a picture, three options and a question.
inline QJsonObject eventJson(const QString &type, const QJsonObject &extra = {})
{
    QJsonObject o = extra;
    o.insert("type", type);
    if (!o.contains("text"))
        o.insert("text", QString("  %1 text ").arg(type));
    QJsonArray items;
    for (const char *word : {"one", "two", "three"})
        items.append(QJsonObject{{"text", word}, {"picture", QString("%1.png").arg(word)}});
    const QJsonObject shown{{"answer", QString("%1 answer").arg(type)},
                            {"content", "A passage with a _."},
                            {"cloze_answer", "blank"},
                            {"picture", "event.png"},
                            {"items", items},
                            {"items_other", QJsonArray{"a sentence", "another sentence"}},
                            {"answers", QJsonArray{QJsonObject{{"text", "an answer"}}}},
                            {"mt_text", QJsonObject{{"text", "a question"}}},
                            {"multipleChoicesList", QJsonArray{QJsonObject{{"items", items}}}}};
    for (auto it = shown.begin(); it != shown.end(); ++it)
        if (!o.contains(it.key()))
            o.insert(it.key(), it.value());
    // A reading aloud with no sound of its own and no step is passed over by its page at once.
    static const QStringList readAloud{"primary_sr_reading", "middle_sr_reading", "middle_look_and_listen"};
    if (readAloud.contains(type) && !o.contains("childEvents"))
        o.insert("childEvents", QJsonArray{QJsonObject{{"type", "sr"}}});
    // A fill-in's pick goes into a blank of its sentence, and a cloze asks by its blanks.
    if ((type == QLatin1String("read_and_click_fill_in") || type == QLatin1String("middle_new_cloze"))
        && !extra.contains("text"))
        o.insert("text", QString("  %1 _ text ").arg(type));
    // The photo pages ask for their right pictures, a cloze's blank is filled with its right word,
    // the feeding game asks for its flagged animal's word and a scene for its right option's.
    static const QStringList rightFirst{"click_to_change_photo", "click_to_correct_photo", "middle_new_cloze",
                                        "primary_feed_an_animal", "middle_new_interaction"};
    if (rightFirst.contains(type) && !extra.contains("items")) {
        QJsonArray asked = o.value("items").toArray();
        QJsonObject first = asked.at(0).toObject();
        first.insert("isCorrect", true);
        asked.replace(0, first);
        o.insert("items", asked);
    }
    // A vocabulary word is heard by its items' sounds: one without a sound ends the word at once.
    if (type == QLatin1String("vocabulary_listening") && !extra.contains("items")) {
        QJsonArray heard = o.value("items").toArray();
        for (int i = 0; i < heard.size(); ++i) {
            QJsonObject item = heard.at(i).toObject();
            item.insert("media_type", "audio");
            item.insert("media_filename", QString("word%1.mp3").arg(i));
            item.insert("timeRange", "00:00:000-00:01:000");
            heard.replace(i, item);
        }
        o.insert("items", heard);
    }
    // A scene asks by its step, after a sound of its own (the part's introduction goes on to it).
    if (type == QLatin1String("middle_new_interaction") && !o.contains("childEvents"))
        o.insert("childEvents", QJsonArray{QJsonObject{{"type", "sr"}}});
    if (type == QLatin1String("middle_new_interaction") && !o.contains("media_filename")) {
        o.insert("media_type", "audio");
        o.insert("media_filename", "scene.mp3");
        o.insert("timeRange", "00:00:000-00:01:000");
    }
    // The quizzes ask only by a sound of their own.
    static const QStringList askedBySound{"vocabulary_quiz_sentence", "vocabulary_quiz_picture"};
    if (askedBySound.contains(type) && !o.contains("media_filename")) {
        o.insert("media_type", "audio");
        o.insert("media_filename", "question.mp3");
        o.insert("timeRange", "00:00:000-00:01:000");
    }
    return o;
}

inline QJsonArray eventsJson(const QStringList &types)
{
    QJsonArray a;
    for (const QString &t : types)
        a.append(eventJson(t));
    return a;
}

// The part with the categories that the sorting, matching and table pages place its words by: each
// of its events without categories of its own is given a cell of its own, in the first-level
// category "1" and the second-level category of its place in the list, and the part those
// categories, unless it has its own.
inline QJsonObject withCategories(QJsonObject part)
{
    QJsonArray events = part.value("events").toArray();
    QJsonArray seconds;
    for (int i = 0; i < events.size(); ++i) {
        const QString id = QString::number(i + 1);
        seconds.append(QJsonObject{{"text", "row " + id}, {"id", id}});
        QJsonObject e = events.at(i).toObject();
        if (!e.contains("category_first_id") && !e.contains("category_second_id")) {
            e.insert("category_first_id", "1");
            e.insert("category_second_id", id);
            events.replace(i, e);
        }
    }
    part.insert("events", events);
    if (!part.contains("CategoryFirsts"))
        part.insert("CategoryFirsts", QJsonArray{QJsonObject{{"text", "column 1"}, {"id", "1"}}});
    if (!part.contains("CategorySeconds"))
        part.insert("CategorySeconds", seconds);
    // The sorting games drop into the bins of the part's menu, the event's picture among them.
    if (!part.contains("dataMenu"))
        part.insert("dataMenu", QJsonArray{QJsonObject{{"picture", "event.png"}}, QJsonObject{{"picture", "bin.png"}}});
    return part;
}

struct PartFiles
{
    explicit PartFiles(const TempDataRoot &root) : dir(root.filePath("lesson"))
    {
        QDir().mkpath(dir);
        ZoRouterManager::instance()->setCourseResourceFilePath(dir);
    }
    void write(int partId, QJsonObject part)
    {
        if (!part.contains("part_id"))
            part.insert("part_id", partId);
        if (!part.contains("lesson_id"))
            part.insert("lesson_id", 77);
        QFile f(dir + QString("/json%1").arg(partId));
        f.open(QIODevice::WriteOnly);
        f.write(QJsonDocument(part).toJson());
    }
    QString dir;
};

// Hands the router the given pages and forgets them again at the end.
inline void usePages(ZoCoursePageHandle *course, ZoCoursePageHandle *task = nullptr,
                     std::function<ZoMasteryTestPageHandle *()> mt = nullptr)
{
    ZoPageFactories f;
    if (course)
        f.coursePage = [course] { return course; };
    if (task)
        f.taskCoursePage = [task] { return task; };
    f.masteryTestPage = mt;
    ZoRouterManager::setPageFactories(f);
}

// Services that neither wait for a person nor reach the network.
struct QuietServices
{
    QuietServices()
    {
        PlayerServices &s = PlayerServices::instance();
        s.engineInit = [] {};
        s.mediaPlayOrPause = [] {};
        s.startUpload = [this](QObject *) { ++uploads; };
        s.ask = [this](QWidget *, const QString &, const QString &text, const QString &, const QString &) {
            asked << text;
            return answer;
        };
        s.exitApplication = [this](int code) { exits << code; };
        s.toast = [this](const QString &text, int seconds, QWidget *) {
            toasts << QString("%1/%2").arg(text).arg(seconds);
        };
        s.recordStop = [] {};
        s.masteryLeaveDelayMs = 10;
    }
    ~QuietServices() { PlayerServices::reset(); }

    int uploads = 0;
    int answer = 0;
    QStringList asked;
    QList<int> exits;
    QStringList toasts;
};
