// The sample course's tables as the pages show them. The pages join the texts of a passage's
// events as they stand, so each sentence must carry its trailing blank, as the texts of real
// lesson files do, or the shown passage runs its sentences together.
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTextDocument>
#include <QtTest>

#include <algorithm>

#include "kivrangetclassinfo.h"
#include "qrichtext.h"
#include "tempdataroot.h"

namespace {
// Event types whose texts the pages join into one passage.
const QStringList kPassageTypes{"reading_sr", "sr_reading", "recap_passage_reading_sr", "recap_passage_repetition_sr",
                                "passage_listening"};
// The end of one sentence stuck to the start of the next.
const QRegularExpression kRunTogether(QStringLiteral("[.?!][\"']?[A-Z]"));

struct Part
{
    QString name;
    kivrangetClassInfo file;
};

QList<Part> sampleParts()
{
    QList<Part> parts;
    const QDir tables(testsupport::sourceDir() + QStringLiteral("/tools/demo-server/course/parts"));
    for (const QString &name : tables.entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name)) {
        const QJsonObject family = QJsonDocument::fromJson(testsupport::readFile(tables.filePath(name))).object();
        const QJsonObject contents = family.value("contents").toObject();
        for (auto content = contents.begin(); content != contents.end(); ++content) {
            for (const QJsonValue &p : content.value().toObject().value("parts").toArray()) {
                Part part;
                part.name = name + ": " + p.toObject().value("name").toString();
                fromJson(QString::fromUtf8(QJsonDocument(p.toObject().value("file").toObject()).toJson()), part.file);
                parts << part;
            }
        }
    }
    return parts;
}

QVector<QVector<kivranevents>> eventLists(const kivrangetClassInfo &file)
{
    QVector<QVector<kivranevents>> lists{file.events, file.dataList};
    for (const kivranEventListItem &item : file.eventLists)
        lists << item.events;
    return lists;
}
} // namespace

class tst_SamplePassages : public QObject
{
    Q_OBJECT

private slots:
    // The reading passage label shows each reading part's sentences apart.
    void readingPassagesShowTheirSentencesApart()
    {
        int passages = 0;
        for (const Part &part : sampleParts()) {
            for (const QVector<kivranevents> &events : eventLists(part.file)) {
                QRichText label;
                label.setTextWithEventsAndCurrentStep(events, -1);
                QTextDocument shown;
                shown.setHtml(label.text());
                const QString text = shown.toPlainText();
                if (text.trimmed().isEmpty())
                    continue;
                ++passages;
                QVERIFY2(!kRunTogether.match(text).hasMatch(), qPrintable(part.name + ": " + text));
            }
        }
        QVERIFY(passages >= 3);
    }

    // A sentence-by-sentence page shows nothing but its event's picture or video: an event with
    // neither leaves the pupil a blank page while it is heard and repeated.
    void sentencePagesHaveSomethingToShow()
    {
        int sentences = 0;
        for (const Part &part : sampleParts()) {
            for (const QVector<kivranevents> &events : eventLists(part.file)) {
                for (const kivranevents &e : events) {
                    if (e.type != QLatin1String("sentence_by_sentence"))
                        continue;
                    ++sentences;
                    const bool video = e.media_filename.startsWith(QLatin1String("video:"));
                    QVERIFY2(video || !e.picture.isEmpty(), qPrintable(part.name + ": " + e.text));
                }
            }
        }
        QVERIFY(sentences >= 4);
    }

    // The primary reading page shows all of its part's sentences as one grey passage.
    void primaryReadingShowsItsSentencesApart()
    {
        int passages = 0;
        for (const Part &part : sampleParts()) {
            for (const QVector<kivranevents> &events : eventLists(part.file)) {
                const bool reading = std::any_of(events.cbegin(), events.cend(), [](const kivranevents &e) {
                    return e.type == QLatin1String("primary_reading");
                });
                if (!reading)
                    continue;
                QRichText label;
                label.setGrayTextWithEventsAndCurrentStep(events, 0);
                QTextDocument shown;
                shown.setHtml(label.text());
                const QString text = shown.toPlainText();
                ++passages;
                QVERIFY2(!kRunTogether.match(text).hasMatch(), qPrintable(part.name + ": " + text));
            }
        }
        QVERIFY(passages >= 1);
    }

    // Every passage the pages join, whatever its kind, keeps its sentences apart.
    void joinedPassagesKeepTheirSentencesApart()
    {
        int joins = 0;
        for (const Part &part : sampleParts()) {
            for (const QVector<kivranevents> &events : eventLists(part.file)) {
                QString passage;
                QString type;
                for (const kivranevents &e : events) {
                    if (!kPassageTypes.contains(e.type) || e.is_title == 1) {
                        passage.clear();
                        continue;
                    }
                    if (e.type != type)
                        passage.clear();
                    type = e.type;
                    if (!passage.isEmpty())
                        ++joins;
                    passage += e.text;
                    QVERIFY2(!kRunTogether.match(passage).hasMatch(), qPrintable(part.name + ": " + passage));
                }
            }
        }
        QVERIFY(joins >= 5);
    }
};

QTEST_MAIN(tst_SamplePassages)
#include "tst_samplepassages.moc"
