// Reading a large part file into its records against the bare JSON parse of the same text.
// Goal: the records add at most 50% on top of QJsonDocument::fromJson. Then the check the router
// makes before it shows a part (its events' types, the length of every text) on top of the
// records, on the same file and on one whose option holds 5 MB of text: that part is refused
// in about the time its file takes to read, where a page took minutes to lay the text out. The
// large file itself is past the bound of a part's whole text, which the check reaches last.

#include "kivrangetclassinfo.h"
#include "partfilecheck.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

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
    QCoreApplication app(argc, argv);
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
        checkProblem = PartFileCheck::problem(info);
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
    return sink > 0 ? 0 : 1;
}
