/*
 * Builds senior-high lesson events as Qt JSON values for tests to hand to exercise pages. Each
 * inline builder returns a fresh object or array and shares no state with the others, so calls can
 * come in any order. The list builders cycle through fixed text tables, so any count works, and
 * their content ids count up from a base of their own, so an id tells an event's place. With
 * replies set, every event gets the same Yes and No reply entries.
 */
#pragma once
// Senior-high events as the lesson packages hold them.
#include <QJsonArray>
#include <QJsonObject>

namespace seniorfixture {

// The six questions are taken by index modulo 6, so a seventh event (i = 6) repeats the first
// question's text.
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
        // The answer is the question text with two spaces added at the end, so it differs from
        // "text" only by trailing whitespace; ids run from 3100, e.g. i = 2 gives 3102 and
        // "q2.mp3".
        QJsonObject e{{"type", "sr_reading"},
                      {"content_id", 3100 + i},
                      {"scores", 10},
                      {"text", QString::fromLatin1(kQuestions[i % 6])},
                      {"answer", QString::fromLatin1(kQuestions[i % 6]) + "  "},
                      {"media_type", "audio"},
                      {"media_filename", QString("q%1.mp3").arg(i)},
                      {"timeRange", "00:01:000-00:04:000"}};
        // Every event gets identical Yes and No entries, each with its own audio file and time
        // range; nothing in them depends on i.
        if (replies)
            e.insert("selectEvents",
                     QJsonObject{{"Yes", QJsonObject{{"media_type", "audio"}, {"media_filename", "yes.mp3"}, {"timeRange", "00:05:000-00:07:000"}}},
                                 {"No", QJsonObject{{"media_type", "audio"}, {"media_filename", "no.mp3"}, {"timeRange", "00:08:000-00:10:000"}}}});
        list.append(e);
    }
    return list;
}

// Seven sentences, taken by index modulo 7 by both repetitions and readings.
inline const char *const kSentences[] = {
    "Good morning, everyone.", "I am new to this school.", "My favourite subject is biology.",
    "I hope we can be friends.", "Please call me Jenny.", "Thank you for listening.", "See you after class.",
};

// Sentences heard and repeated.
inline QJsonArray repetitions(int n, bool replies = false)
{
    QJsonArray list;
    for (int i = 0; i < n; ++i) {
        // Here answer equals text exactly; ids run from 3200, so the third sentence (i = 2) is
        // 3202 with "s2.mp3".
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
    // All n sentences go into one event under items_other with the single id 3300; for n above 7
    // the sentences repeat from the start.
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
    // The id is raised before each use, so the six options get 3401 to 3406 and none shares the
    // event's own 3400.
    int id = 3400;
    for (const char *w : {"joined", "because", "although", "was interested in", "refused", "so that"})
        items.append(QJsonObject{{"text", w}, {"answer", w}, {"id", ++id}});
    // The text holds two "_" blanks; cloze_answer names the right options in blank order, comma
    // separated, and both are the first two option texts.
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
    // The items are listed already in the right order, with ids 3501 to 3505; cloze_answer joins
    // the five texts in that same order.
    for (const char *w : {"The library", "is open", "from eight", "until nine", "every evening."})
        items.append(QJsonObject{{"text", w}, {"answer", w}, {"id", ++id}});
    return QJsonObject{{"type", "click_ordering"},
                       {"content_id", 3500},
                       {"scores", 6},
                       {"cloze_answer", "The library,is open,from eight,until nine,every evening."},
                       {"items", items}};
}

// A mastery-test event of `n` questions worth `points` each; option "B" is right, and option o of
// question i has the id 100 * (i + 1) + o.
inline QJsonObject mtChoices(int n, int points)
{
    QJsonArray questions;
    for (int i = 0; i < n; ++i) {
        QJsonArray items;
        // Worked case: question 2 (i = 1) gets option ids 200, 201 and 202, and only o == 1,
        // "Option B of question 2" with id 201, is marked correct.
        for (int o = 0; o < 3; ++o)
            items.append(QJsonObject{{"text", QString("Option %1 of question %2").arg(QChar('A' + o)).arg(i + 1)},
                                     {"isCorrect", o == 1},
                                     {"id", 100 * (i + 1) + o}});
        questions.append(QJsonObject{{"text", QJsonObject{{"text", QString("Question %1: which is right?").arg(i + 1)}}},
                                     {"scores", points},
                                     {"items", items}});
    }
    // The points sit on each question, not on the event, so the event is worth n times points in
    // total.
    return QJsonObject{{"type", "MTmultipleChoices"}, {"media_type", "audio"}, {"media_filename", "mt.mp3"},
                       {"timeRange", "00:01:000-00:09:000"}, {"multipleChoicesList", questions}};
}

inline QJsonObject mtChoice(int points)
{
    QJsonArray items;
    // Four answers with ids 900 to 903; only o == 2, "Answer C" with id 902, is marked correct.
    for (int o = 0; o < 4; ++o)
        items.append(QJsonObject{{"text", QString("Answer %1").arg(QChar('A' + o))}, {"isCorrect", o == 2}, {"id", 900 + o}});
    return QJsonObject{{"type", "MTmultipleChoice"}, {"media_type", "audio"}, {"media_filename", "mt1.mp3"},
                       {"timeRange", "00:01:000-00:05:000"}, {"scores", points},
                       {"mt_text", QJsonObject{{"text", "Where does the speaker want to go?"}, {"media_type", "audio"},
                                               {"media_filename", "mt1q.mp3"}, {"timeRange", "00:06:000-00:08:000"}}},
                       {"items", items}};
}

// A spoken mastery-test question: a sentence to repeat, or the right option to say.
inline QJsonObject mtRepetition(int points)
{
    // The answer keeps leading, doubled and trailing spaces around the sentence.
    return QJsonObject{{"type", "sr_repetition"}, {"content_id", 3601}, {"scores", points},
                       {"answer", "  I often  read in the library. "}, {"media_type", "audio"},
                       {"media_filename", "rep.mp3"}, {"timeRange", "00:01:000-00:04:000"}};
}

inline QJsonObject mtSpokenChoice(int points)
{
    QJsonArray items;
    const char *answers[] = {"By bus.", "On foot.", "By bike."};
    // Each text puts a letter before the phrase, e.g. "B On foot.", while answer holds the phrase
    // alone; only o == 1, "On foot." with id 3701, is correct.
    for (int o = 0; o < 3; ++o)
        items.append(QJsonObject{{"text", QString("%1 %2").arg(QChar('A' + o)).arg(answers[o])},
                                 {"answer", answers[o]}, {"isCorrect", o == 1}, {"id", 3700 + o}});
    return QJsonObject{{"type", "SRmultipleChoice"}, {"scores", points}, {"media_type", "audio"},
                       {"media_filename", "talk.mp3"}, {"timeRange", "00:01:000-00:06:000"},
                       {"mt_text", QJsonObject{{"text", "How does Tom get to school?"}, {"media_type", "audio"},
                                               {"media_filename", "talkq.mp3"}, {"timeRange", "00:07:000-00:09:000"}}},
                       {"items", items}};
}

} // namespace seniorfixture
