// Reading a large part file into its records against the bare JSON parse of the same text.
// Goal: the records add at most 50% on top of QJsonDocument::fromJson. Then the check the router
// makes before it shows a part (its events' types, the length of every text) on top of the
// records, on the same file and on one whose option holds 5 MB of text: that part is refused
// in about the time its file takes to read, where a page took minutes to lay the text out. The
// large file itself is past the bound of a part's whole text, which the check reaches last.
// Last, part files on disk opened through the router as a click on a part opens them: files of
// ten and forty 5 MB texts held the window for seconds while they were read whole, only to be
// refused; a file too large to hold a part is now refused before it is read, and the largest
// file the router still reads is refused by the check. Goal: each refusal under half a second.

#include "kivrangetclassinfo.h"
#include "partfilecheck.h"
#include "playerpages.h"
#include "toolkitinit.h"
#include "zoroutermanager.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QWidget>

#include <cstdio>
#include <limits>

namespace {

QJsonObject item(int i, bool right)
{
    return QJsonObject{{"isCorrect", right},
                       {"type", "word"},
                       {"text", QStringLiteral("option %1").arg(i)},
                       {"picture", QStringLiteral("pic_%1.png").arg(i)},
                       {"media_filename", QStringLiteral("media/item_%1.mp3").arg(i)},
                       {"media_type", "audio"},
                       {"timeRange", "00:01:500-00:03:200"},
                       {"id", i},
                       {"category_first_id", i % 4}};
}

QJsonObject step(const char *type, int i)
{
    return QJsonObject{{"score", "0"},
                       {"type", type},
                       {"text", QStringLiteral("Step text number %1.").arg(i)},
                       {"media_filename", QStringLiteral("media/step_%1.mp3").arg(i)},
                       {"media_type", "audio"},
                       {"timeRange", "00:04-00:06"}};
}

QJsonObject event(int i)
{
    QJsonArray items;
    for (int k = 0; k < 4; ++k)
        items.append(item(i * 10 + k, k == 0));
    QJsonArray steps{step("record", i), step("sr", i), step("replay", i)};
    QJsonArray choices;
    if (i % 5 == 0) {
        choices.append(QJsonObject{{"num", 1},
                                   {"content_id", QString::number(i)},
                                   {"text", item(i, false)},
                                   {"items", items},
                                   {"selectEvents", QJsonObject{{"Yes", item(1, true)}, {"No", item(2, false)}}},
                                   {"childEvents", steps}});
    }
    return QJsonObject{
        {"num", i},
        {"type", i % 3 ? "sr_reading" : "read_and_click_cloze"},
        {"text", QStringLiteral("This is sentence number %1 of the lesson.").arg(i)},
        {"content", QStringLiteral("Some longer content text for event %1, read aloud by the pupil.").arg(i)},
        {"timeRange", "00:10:250-00:14:800"},
        {"media_filename", "media/part.mp4"},
        {"media_type", "video"},
        {"answer", "apple"},
        {"picture", QStringLiteral("event_%1.png").arg(i)},
        {"pictures", QJsonArray{"a.png", "b.png"}},
        {"name", "Tom"},
        {"role", "boy"},
        {"category_first_id", "2"},
        {"html_text", QStringLiteral("<b>Sentence</b> %1").arg(i)},
        {"role_pictures", QJsonObject{{"left_head_portrait", "l.png"}, {"right_head_portrait", "r.png"}}},
        {"displayKewords", i % 2 == 0},
        {"content_zh", QStringLiteral("这是第%1句。").arg(i)},
        {"content_en", QStringLiteral("This is sentence %1.").arg(i)},
        {"is_title", 0},
        {"content_id", i},
        {"scores", 5},
        {"items", items},
        {"childEvents", steps},
        {"clickEvents", QJsonObject{{"click_1", step("record", i)}, {"click_2", step("sr", i)}}},
        {"multipleChoicesList", choices},
        {"selectEvents", QJsonObject{{"Yes", item(1, true)}, {"No", item(2, false)}}},
        {"mt_text", QJsonObject{{"text", "Read."}, {"media_filename", "mt.mp3"}, {"timeRange", "00:01-00:02"}}}};
}

QString partFile(int events)
{
    QJsonArray list;
    for (int i = 0; i < events; ++i)
        list.append(event(i));
    QJsonObject part{{"unit_id", 3},
                     {"lesson_id", 17},
                     {"part_id", 205},
                     {"media_filename", "media/part.mp4"},
                     {"part_type", "questions"},
                     {"part_script_type", "mt_1"},
                     {"selectItems", QJsonArray{QJsonArray{"3", "1"}, QJsonArray{"2", "4"}}},
                     {"events", list}};
    return QString::fromUtf8(QJsonDocument(part).toJson(QJsonDocument::Compact));
}

// A part file of `texts` events, each with a text of `textBytes` bytes, written in pieces so that
// the bench never holds the file whole.
bool writeLongTextPart(const QString &path, int texts, int textBytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    QByteArray sentence("My name is Gina. ");
    QByteArray block;
    while (block.size() < (1 << 20))
        block += sentence;
    block.truncate(1 << 20);
    file.write(R"({"part_type":"reading","events":[)");
    for (int t = 0; t < texts; ++t) {
        file.write(t ? R"(,{"type":"sr_reading","text":")" : R"({"type":"sr_reading","text":")");
        for (int left = textBytes; left > 0; left -= block.size())
            file.write(block.constData(), qMin(left, block.size()));
        file.write(R"("})");
    }
    file.write("]}");
    return file.error() == QFileDevice::NoError;
}

// The time from the learner's click on a part to its refusal, as the part menus open a part:
// the router is asked whether the part can be shown, and opens it only then.
double refusedAfterMs(int partId)
{
    ZoRouterManager *router = ZoRouterManager::instance();
    QElapsedTimer t;
    t.start();
    if (router->confirmPartReadable(partId)) {
        router->analysisPartJson(partId, 1, 0, QString());
        std::abort(); // the bench's files are all past the bounds
    }
    const double ms = t.nsecsElapsed() / 1e6;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->inherits("promptMessageWidget"))
            delete w;
    return ms;
}

template <typename F>
double bestMs(int runs, F &&f)
{
    double best = std::numeric_limits<double>::max();
    for (int r = 0; r < runs; ++r) {
        QElapsedTimer t;
        t.start();
        f();
        best = qMin(best, t.nsecsElapsed() / 1e6);
    }
    return best;
}

} // namespace

int main(int argc, char **argv)
{
    // The refusal shows a toast.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    initToolkit();
    // The check holds each event to what its page needs, as in the program.
    registerExerciseClasses();
    const int events = 2000;
    const int runs = 9;
    const QString text = partFile(events);
    const QByteArray utf8 = text.toUtf8();

    int sink = 0;
    const double jsonMs = bestMs(runs, [&] {
        const QJsonDocument doc = QJsonDocument::fromJson(utf8);
        sink += doc.object().size();
    });
    const double recordMs = bestMs(runs, [&] {
        kivrangetClassInfo info;
        if (!fromJson(text, info) || info.events.size() != events)
            std::abort();
        sink += info.events.size();
    });

    // The road through QJsonDocument, taken by texts the direct reader refuses.
    const double documentMs = bestMs(runs, [&] {
        kivrangetClassInfo info;
        if (!yeltjson::readThroughDocument(text, info) || info.events.size() != events)
            std::abort();
        sink += info.events.size();
    });

    // The file holds far more text than a part may (it stands for the reader's worst case, not
    // for a lesson), so the check walks every text and refuses it for their sum.
    QString checkProblem;
    const double checkedMs = bestMs(runs, [&] {
        kivrangetClassInfo info;
        if (!fromJson(text, info))
            std::abort();
        checkProblem = PartFileCheck::problem(info).reason;
        if (!checkProblem.contains(QLatin1String("in all")))
            std::abort();
        sink += info.events.size();
    });

    // The same part with 5 MB of words in the first option of its last event.
    QJsonObject hugePart = QJsonDocument::fromJson(utf8).object();
    QJsonArray hugeEvents = hugePart.value("events").toArray();
    QJsonObject last = hugeEvents.last().toObject();
    QJsonArray lastItems = last.value("items").toArray();
    QJsonObject option = lastItems.first().toObject();
    QString words;
    while (words.size() < (5 << 20))
        words += QStringLiteral("My name is Gina. ");
    option.insert("text", words);
    lastItems.replace(0, option);
    last.insert("items", lastItems);
    hugeEvents.replace(hugeEvents.size() - 1, last);
    hugePart.insert("events", hugeEvents);
    const QByteArray hugeUtf8 = QJsonDocument(hugePart).toJson(QJsonDocument::Compact);
    const QString hugeText = QString::fromUtf8(hugeUtf8);
    const double hugeJsonMs = bestMs(runs, [&] {
        const QJsonDocument doc = QJsonDocument::fromJson(hugeUtf8);
        sink += doc.object().size();
    });
    const double refusedMs = bestMs(runs, [&] {
        kivrangetClassInfo info;
        if (!fromJson(hugeText, info) || PartFileCheck::problem(info).isEmpty())
            std::abort();
        sink += info.events.size();
    });

    const double ratio = recordMs / jsonMs;
    std::printf("part file: %d events, %lld bytes, best of %d runs\n", events, qint64(utf8.size()), runs);
    std::printf("QJsonDocument::fromJson alone:      %8.2f ms\n", jsonMs);
    std::printf("fromJson<kivrangetClassInfo> (all): %8.2f ms\n", recordMs);
    std::printf("through QJsonDocument:              %8.2f ms (ratio %.2f)\n", documentMs, documentMs / jsonMs);
    std::printf("ratio records/json: %.2f (goal <= 1.50) %s\n", ratio, ratio <= 1.5 ? "OK" : "OVER");
    std::printf("records and the part check:         %8.2f ms (ratio %.2f)\n", checkedMs, checkedMs / jsonMs);
    std::printf("  the check: %s\n", qPrintable(checkProblem));
    std::printf("with 5 MB of text in one option, %lld bytes:\n", qint64(hugeUtf8.size()));
    std::printf("QJsonDocument::fromJson alone:      %8.2f ms\n", hugeJsonMs);
    std::printf("records and the check (refused):    %8.2f ms (ratio %.2f)\n", refusedMs, refusedMs / hugeJsonMs);

    // A page of questions is walked in every draw the player can make of it, where the walk stays
    // small: the largest such pool, three drawn of six new cloze events each of a passage of a
    // thousand characters (60 numbers decide its draws; the cloze lays out its whole list with each
    // event it is built for), against parsing it.
    QJsonArray clozes;
    QString passage;
    while (passage.size() < 1000)
        passage += QStringLiteral("Tom gets up at seven and goes to school. ");
    for (int i = 0; i < 6; ++i)
        clozes << QJsonObject{{"type", "middle_new_cloze"},
                              {"content_id", 900 + i},
                              {"scores", 5},
                              {"text", passage + QStringLiteral("He _ home.")},
                              {"items", QJsonArray{QJsonObject{{"text", "goes"}, {"id", 910 + i}, {"isCorrect", true}},
                                                   QJsonObject{{"text", "go"}, {"id", 920 + i}}}}};
    const QByteArray questions = QJsonDocument(QJsonObject{{"part_type", "questions"},
                                                           {"content_perpage", 3},
                                                           {"content_perPageCount", 1},
                                                           {"events", clozes}})
                                     .toJson(QJsonDocument::Compact);
    const double questionsJsonMs = bestMs(runs, [&] {
        const QJsonDocument doc = QJsonDocument::fromJson(questions);
        sink += doc.object().size();
    });
    QString questionsProblem;
    const double questionsMs = bestMs(runs, [&] {
        kivrangetClassInfo info;
        if (!fromJson(QString::fromUtf8(questions), info))
            std::abort();
        questionsProblem = PartFileCheck::problem(info).reason;
        sink += info.events.size();
    });
    std::printf("a page of questions walked in each draw of three of its six events, %lld bytes:\n",
                qint64(questions.size()));
    std::printf("QJsonDocument::fromJson alone:      %8.2f ms\n", questionsJsonMs);
    std::printf("records and the check:              %8.2f ms (ratio %.0f; goal < 100 ms) %s%s\n", questionsMs,
                questionsMs / questionsJsonMs, questionsMs < 100 ? "OK" : "OVER",
                questionsProblem.isEmpty() ? "" : qPrintable(QStringLiteral(" refused: ") + questionsProblem));

    // Part files on disk, from the router's open call (as a click on a part makes it) to the
    // refusal: 5 MB texts, and the largest file the router still reads, whose text is past the
    // bound of a part.
    QTemporaryDir lesson;
    if (!lesson.isValid())
        return 1;
    // Each refusal logs why and shows its toast; neither belongs in the figures' lines.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
    ZoRouterManager::instance()->setCourseResourceFilePath(lesson.path());
    struct Big
    {
        const char *name;
        int texts;
        int textBytes;
    };
    const int fiveMB = 5 << 20;
    const int overhead = 100; // the part's keys and marks around its one text
    const Big bigs[] = {{"one 5 MB text", 1, fiveMB},
                        {"ten 5 MB texts", 10, fiveMB},
                        {"forty 5 MB texts", 40, fiveMB},
                        {"one text, the largest file read", 1, int(PartFileCheck::kMaxPartFileBytes) - overhead}};
    std::printf("part files refused through the router, from its open call (best of %d runs):\n", runs);
    int id = 0;
    for (const Big &big : bigs) {
        const QString path = lesson.filePath(QStringLiteral("json%1").arg(++id));
        if (!writeLongTextPart(path, big.texts, big.textBytes))
            return 1;
        const double ms = bestMs(runs, [&] { refusedAfterMs(id); });
        std::printf("  %-34s %10lld bytes: refused after %8.2f ms (goal < 500 ms) %s\n", big.name,
                    QFileInfo(path).size(), ms, ms < 500 ? "OK" : "OVER");
        QFile::remove(path);
    }
    return sink > 0 ? 0 : 1;
}
