#pragma once
// Senior-high events as the lesson packages hold them.
#include <QJsonArray>
#include <QJsonObject>

namespace seniorfixture {

inline const char *const kQuestions[] = {
    "What do you usually do at the weekend?", "How did you get to school this morning?",
    "Which club would you like to join, and why?", "What is the most useful thing you learned this term?",
    "Who is the person you admire most?", "Where would you like to travel after the exams?",
};

// Questions read aloud, each with its audio; `replies` gives every event a Yes/No reply.
inline QJsonArray questions(int n, bool replies = false)
{
    QJsonArray list;
    for (int i = 0; i < n; ++i) {
        QJsonObject e{{"type", "sr_reading"},
                      {"content_id", 3100 + i},
                      {"scores", 10},
                      {"text", QString::fromLatin1(kQuestions[i % 6])},
                      {"answer", QString::fromLatin1(kQuestions[i % 6]) + "  "},
                      {"media_type", "audio"},
                      {"media_filename", QString("q%1.mp3").arg(i)},
                      {"timeRange", "00:01:000-00:04:000"}};
        if (replies)
            e.insert("selectEvents",
                     QJsonObject{{"Yes", QJsonObject{{"media_type", "audio"}, {"media_filename", "yes.mp3"}, {"timeRange", "00:05:000-00:07:000"}}},
                                 {"No", QJsonObject{{"media_type", "audio"}, {"media_filename", "no.mp3"}, {"timeRange", "00:08:000-00:10:000"}}}});
        list.append(e);
    }
    return list;
}

inline const char *const kSentences[] = {
    "Good morning, everyone.", "I am new to this school.", "My favourite subject is biology.",
    "I hope we can be friends.", "Please call me Jenny.", "Thank you for listening.", "See you after class.",
};

// Sentences heard and repeated.
inline QJsonArray repetitions(int n, bool replies = false)
{
    QJsonArray list;
    for (int i = 0; i < n; ++i) {
        QJsonObject e{{"type", "sr_repetition"},
                      {"content_id", 3200 + i},
                      {"scores", 5},
                      {"text", QString::fromLatin1(kSentences[i % 7])},
                      {"answer", QString::fromLatin1(kSentences[i % 7])},
                      {"media_type", "audio"},
                      {"media_filename", QString("s%1.mp3").arg(i)},
                      {"timeRange", "00:01:000-00:04:000"}};
        if (replies)
            e.insert("selectEvents",
                     QJsonObject{{"Yes", QJsonObject{{"media_type", "audio"}, {"media_filename", "yes.mp3"}, {"timeRange", "00:05:000-00:07:000"}}},
                                 {"No", QJsonObject{{"media_type", "audio"}, {"media_filename", "no.mp3"}, {"timeRange", "00:08:000-00:10:000"}}}});
        list.append(e);
    }
    return list;
}

// One event of several sentences read one after the other.
inline QJsonObject readings(int n, bool reply = false)
{
    QJsonArray sentences;
    for (int i = 0; i < n; ++i)
        sentences.append(QString::fromLatin1(kSentences[i % 7]));
    QJsonObject e{{"type", "sr_readings"}, {"content_id", 3300}, {"scores", 4}, {"items_other", sentences}};
    if (reply)
        e.insert("selectEvents",
                 QJsonObject{{"Yes", QJsonObject{{"media_type", "audio"}, {"media_filename", "yes.mp3"}, {"timeRange", "00:05:000-00:07:000"}}},
                             {"No", QJsonObject{{"media_type", "audio"}, {"media_filename", "no.mp3"}, {"timeRange", "00:08:000-00:10:000"}}}});
    return e;
}

// A sentence with two blanks and six options, and the words of a sentence to click in order.
inline QJsonObject fillIn()
{
    QJsonArray items;
    int id = 3400;
    for (const char *w : {"joined", "because", "although", "was interested in", "refused", "so that"})
        items.append(QJsonObject{{"text", w}, {"answer", w}, {"id", ++id}});
    return QJsonObject{{"type", "fill_in"},
                       {"content_id", 3400},
                       {"scores", 6},
                       {"text", "Last term I _ the debate club _ I wanted to speak English with more confidence. "},
                       {"cloze_answer", "joined,because"},
                       {"items", items}};
}

inline QJsonObject clickOrdering()
{
    QJsonArray items;
    int id = 3500;
    for (const char *w : {"The library", "is open", "from eight", "until nine", "every evening."})
        items.append(QJsonObject{{"text", w}, {"answer", w}, {"id", ++id}});
    return QJsonObject{{"type", "click_ordering"},
                       {"content_id", 3500},
                       {"scores", 6},
                       {"cloze_answer", "The library,is open,from eight,until nine,every evening."},
                       {"items", items}};
}

} // namespace seniorfixture
