// Every type of event, as a lesson gives it with words that agree, played on its real page by a
// pupil who answers it as those words say: the part ends, with a right row for every event that
// asks something and no wrong row. A wrong row or a part that stands is then the page's fault, not
// the lesson's nor the pupil's: she takes every answer from the lesson's words, never from what the
// page computes.

#include <QImage>
#include <QSignalSpy>
#include <QtTest>
#include <tuple>

#include "bottomcontrolwidget.h"
#include "courseservicefakes.h"
#include "coursetestkit.h"
#include "exercisegallerykit.h"
#include "lessonpupil.h"
#include "masterytestmainwidget.h"
#include "masterytestselection.h"
#include "partfilecheck.h"
#include "partsteps.h"
#include "playerfixture.h"
#include "playerservices.h"
#include "selectitemwidget.h"
#include "vocabularyquizpictureitem.h"
#include "zamtocoursefinish.h"
#include "zamtotaskcoursemainwidget.h"
#include "zamtotaskmessagebox.h"

using lessonpupil::LessonPupil;
using lessonpupil::PartEnding;

namespace {

const QString kNotShown = QStringLiteral("课程内容正在准备中，请稍后再试!~");

// How a part of a type is played.
struct Played
{
    bool ended = false;
    bool refused = false;
    QStringList rows;
    QStringList requests;
    QStringList moves;
    QString standsOn; // the page up when the part stood
    QStringList placed; // each event as its player placed it: "<content id> on <the page up>"
    QList<int> placedBlind; // the cards she placed that showed and said nothing, by the lesson's word
};

// The types whose page takes its whole list or the run of its type: a part of two of them shows the
// page going from one to the next by itself.
const QStringList kTakenTogether{"recap_passage_reading_sr",
                                 "vocabulary_listening",
                                 "middle_new_cloze",
                                 "middle_common_classification_new_1",
                                 "middle_common_classification_new_2",
                                 "match_and_listen",
                                 "middle_vocabulary_reading_sr",
                                 "vocabulary_reading_sr",
                                 "middle_new_sort",
                                 "reading_sr"};

// The grid of words said one after the other has no way on of its own: the pupil leaves it by the
// top bar once she has said every word, as its lessons are left.
const QStringList kLeftByTheTopBar{"word_repetition_sr"};

} // namespace

class TstLessonPupil : public QObject
{
    Q_OBJECT
    TempDataRoot m_root;
    QString m_dir;
    int m_opened = 0;

    ZamtoCourseMainWidget *course() { return exercisegallery::coursePage(); }

    ZamtoCoursePageCore *homeworkPage()
    {
        ZoCoursePageHandle *page = ZoRouterManager::instance()->taskCoursePage();
        return page ? static_cast<ZamtoCoursePageCore *>(page->widget()) : nullptr;
    }

    // Every picture the part names, drawn in the lesson's folder.
    void drawPictures(const QJsonValue &v)
    {
        if (v.isString() && v.toString().endsWith(QLatin1String(".png"))) {
            const QString file = m_dir + QLatin1Char('/') + v.toString();
            if (!QFile::exists(file)) {
                QImage image(24, 24, QImage::Format_RGB32);
                image.fill(QColor(QStringLiteral("#5a8f3c")));
                image.save(file, "PNG");
            }
        } else if (v.isArray()) {
            for (const QJsonValue &x : v.toArray())
                drawPictures(x);
        } else if (v.isObject()) {
            const QJsonObject o = v.toObject();
            for (auto it = o.begin(); it != o.end(); ++it)
                drawPictures(it.value());
        }
    }

    // Opens the part as its player gets it; returns the test page for a unit test.
    MasteryTestMainWidget *open(const QString &player, const QJsonObject &part)
    {
        ZoRouterManager *router = ZoRouterManager::instance();
        drawPictures(part);
        const int n = ++m_opened;
        if (player == QLatin1String("homework")) {
            QJsonObject file = part;
            file.insert("part_id", n);
            file.insert("lesson_id", 7);
            file.insert("part_script_type", "normal");
            file.insert("systems", QJsonArray());
            QFile f(m_dir + QStringLiteral("/json%1").arg(n));
            f.open(QIODevice::WriteOnly | QIODevice::Truncate);
            f.write(QJsonDocument(file).toJson());
            f.close();
            zamtoTaskPartInfo activity;
            activity.id = n;
            router->setTaskPartList({activity});
            return nullptr;
        }
        const QJsonArray events = part.value("events").toArray();
        if (player == QLatin1String("test")) {
            router->setLessonType(QStringLiteral("test"));
            router->joinMThomePage();
            exercisegallery::openPart(m_dir, n, events, part);
            router->setLessonType(QString());
            return qobject_cast<MasteryTestMainWidget *>(router->masteryTestPage()->widget());
        }
        exercisegallery::openPart(m_dir, n, events, part);
        return nullptr;
    }

    // The part played by the pupil on its player to its end, or until it stands. She answers by the
    // `lesson` where it is given (the part as the lesson gives it, whatever the part file left out),
    // and, `wrongFirst`, picks first, of each question, an option the lesson holds wrong.
    Played play(const QString &player, const QJsonObject &part, const QJsonObject &lesson = QJsonObject(),
                bool wrongFirst = false)
    {
        Played out;
        const bool homework = player == QLatin1String("homework");
        ZamtoCoursePageCore *page = homework ? homeworkPage() : course();
        MasteryTestMainWidget *test = nullptr;
        LessonPupil pupil;
        const QJsonObject known = lesson.isEmpty() ? part : lesson;
        pupil.setPart(known);
        const auto shownNow = [&]() -> QWidget * {
            return test ? static_cast<QWidget *>(test->currentWidget()) : page->currentWidget();
        };
        // She knows the event she is on from the player that placed it.
        PlayerServices::instance().eventPlaced = [&](int step) {
            const int id =
                test ? test->selection().value(step).content_id : page->currentOperateData().value(step).content_id;
            pupil.setEvent(id);
            QWidget *up = shownNow();
            out.placed << QStringLiteral("%1 on %2")
                              .arg(id)
                              .arg(QLatin1String(up && up->isVisible() ? up->metaObject()->className() : "no page"));
        };
        CourseServiceFakes::clearRequests();
        MessageBoxAnswerer answerer;
        PartEnding ending(page, homework);
        ToastRecorder toasts;
        test = open(player, part);
        if (toasts.texts().contains(kNotShown)) {
            out.refused = true;
            PlayerServices::instance().eventPlaced = nullptr;
            return out;
        }
        ending.opened(test);
        const auto finished = [&] { return ending.finished(); };
        const auto wasLeft = [&] { return ending.wasLeft(); };
        QWidget *bar = test ? static_cast<QWidget *>(test) : page;
        int seen = 0;
        const QString type = part.value("events").toArray().first().toObject().value("type").toString();
        bool leftByBar = false;
        QSet<int> timedOut;
        // A bound on the pupil's moves and on the turns she finds nothing to do, not a time.
        int idle = 0;
        for (int moves = 0; moves < 600 && idle < 20 && !finished() && !wasLeft() && !leftByBar; ++moves) {
            const QStringList requests = CourseServiceFakes::requests();
            if (seen < requests.size()) {
                const QString request = requests.at(seen++);
                const QStringList words = request.split(QLatin1Char(' '));
                const QString kind = words.value(0);
                if (kind == QLatin1String("audio") || kind == QLatin1String("video")) {
                    pupil.hear(request);
                    // A video shown as a still at its start reports no end.
                    if (words.value(4) != QLatin1String("pause"))
                        CourseServiceFakes::mediaEnds(words.value(4));
                } else if (kind == QLatin1String("cue")) {
                    CourseServiceFakes::cueEnds(words.value(2));
                } else if (kind == QLatin1String("speech")) {
                    const QString asked = request.mid(7).section(QLatin1Char(' '), 0, -2);
                    CourseServiceFakes::speechResult(exercisetest::rightSpeechResult(pupil.says(asked)));
                } else if (kind == QLatin1String("record")) {
                    CourseServiceFakes::recordingStops();
                } else if (kind == QLatin1String("replay")) {
                    CourseServiceFakes::playbackStops();
                }
                QCoreApplication::processEvents();
                idle = 0;
                continue;
            }
            QWidget *shown = shownNow();
            if (exercisetest::firePendingStep(shown) || (!test && exercisetest::firePendingStep(page))) {
                idle = 0;
                continue;
            }
            lessonpupil::draggedNothing() = false;
            if ((wrongFirst && pupil.pickWrongOnce(shown, bar, pupil.event()))
                || pupil.answerOnce(shown, bar, pupil.event(), known) || pupil.goOn(shown, bar)
                || (!test && kLeftByTheTopBar.contains(type) && !leftByBar
                    && (leftByBar = lessonpupil::pickOne(shown, bar, QStringLiteral("leave"))))) {
                if (lessonpupil::draggedNothing())
                    out.placedBlind << lessonpupil::cardPlaced();
                QCoreApplication::processEvents();
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                idle = 0;
                continue;
            }
            // In a unit test a question that waits for nothing more of her waits out its time.
            if (test && !timedOut.contains(pupil.event().value("content_id").toInt())) {
                timedOut.insert(pupil.event().value("content_id").toInt());
                out.moves << QStringLiteral("the question's time ran out");
                test->slot_playNext();
                idle = 0;
                continue;
            }
            // Nothing to do: wait for the page's next report, a while.
            ++idle;
            if (!QTest::qWaitFor([&] { return CourseServiceFakes::requests().size() > seen || finished(); }, 50))
                continue;
        }
        // A page that ends the part in a unit test ends the test, the answers given recorded.
        out.ended = finished() || (leftByBar && !page->currentWidget()) || (test && wasLeft());
        QWidget *standing = shownNow();
        out.standsOn = standing ? QString::fromLatin1(standing->metaObject()->className()) : QStringLiteral("no page");
        out.rows = exercisetest::rows(ZoRouterManager::instance()->getGroupId());
        out.requests = CourseServiceFakes::requests();
        out.moves = pupil.moves() + out.moves;
        PlayerServices::instance().eventPlaced = nullptr;
        if (test)
            test->leaveTest();
        if (ZamtoTaskCourseMainWidget *task = ending.task())
            task->leavePart();
        return out;
    }

    // What is wrong with the rows of a part played: an event that asks with no right row of its
    // own, a wrong row, a row that names nothing of the lesson.
    static QStringList faults(const QJsonArray &events, const QStringList &rows)
    {
        QStringList found;
        QSet<int> all;
        for (const QJsonValue &v : events)
            all += lessonpupil::idsOf(v.toObject());
        for (const QJsonValue &v : events) {
            const QJsonObject e = v.toObject();
            if (!lessonpupil::wholeEventAsks(e))
                continue;
            const QSet<int> ids = lessonpupil::idsOf(e);
            const bool right = std::any_of(rows.begin(), rows.end(), [&](const QString &r) {
                return r.section(QLatin1Char(' '), 0, 0) == QLatin1String("1")
                       && ids.contains(r.section(QLatin1Char(' '), 1, 1).toInt());
            });
            if (!right)
                found << QStringLiteral("no right row for event %1").arg(e.value("content_id").toInt());
        }
        for (const QString &r : rows) {
            const int id = r.section(QLatin1Char(' '), 1, 1).toInt();
            if (r == QLatin1String("0 0 0"))
                continue; // the part's own record
            if (r.startsWith(QLatin1String("0 ")) && id != 0)
                found << QStringLiteral("a wrong row: ") + r;
            else if (!all.contains(id))
                found << QStringLiteral("a row that names nothing of the lesson: ") + r;
        }
        return found;
    }

private slots:
    void initTestCase()
    {
        m_dir = exercisegallery::prepare(m_root);
        lessonpupil::lessonFolder() = m_dir;
        exercisetest::prepareMasteryTest();
        registerPlayerPages();
        // A pick is marked at once: a pupil who goes on right after her pick must not outrun its verdict.
        SelectItemWidget::setFinishDelay(0);
        VocabularyQuizPictureItem::setMarkDelay(0);
        exercisegallery::useSchoolAndSize(4, QSize(960, 600));
        ZamtoMainWindow::instance()->show();
        ZamtoMainWindow::instance()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(ZamtoMainWindow::instance()));
        BottomControlWidget::setPrevNextGuardInterval(50);
        // The homework page is built with the first homework: one now, so that every row finds it.
        open(QStringLiteral("homework"),
             QJsonObject{{"part_type", "normal"}, {"display_article", 0}, {"events", QJsonArray{eventJson("text")}}});
        QVERIFY(homeworkPage());
        cleanup();
    }
    void cleanup()
    {
        PlayerServices::instance().eventPlaced = nullptr;
        PartFileCheck::setPlayerRules(PartSteps::playerRules());
        for (ZamtoCoursePageCore *page : {static_cast<ZamtoCoursePageCore *>(course()), homeworkPage()}) {
            if (!page)
                continue;
            if (page->currentWidget())
                page->currentWidget()->stopPlayMedia(true);
            page->leavePart();
        }
        if (ZamtoCoursePageCore *page = homeworkPage())
            static_cast<ZamtoTaskCourseMainWidget *>(page)->taskMessageBox()->hide();
        ZoRouterManager::instance()->setLessonType(QString());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Each type in a part of whole events, answered as the lesson says on its real page: the part
    // ends with a right row for each event that asks and no wrong one.
    void answeredAsTheLessonSaysEndsRight_data()
    {
        QTest::addColumn<QString>("player");
        QTest::addColumn<QJsonObject>("part");
        QStringList courseTypes;
        for (const ExerciseRow &r : courseExerciseRows())
            courseTypes += r.types;
        courseTypes.removeDuplicates();
        // Left out: the pupil's talk and her writing are sent to the server (the talk recorded and
        // uploaded, the writing photographed and chosen through a file dialog), where no page here
        // judges them and no row of hers is written.
        courseTypes.removeAll(QStringLiteral("speech"));
        courseTypes.removeAll(QStringLiteral("middle_school_new_writing"));
        QStringList testTypes = masteryTestTypes();
        testTypes.removeDuplicates();
        const QStringList grids{"vocabulary_look_and_repeat", "vocabulary_look_listen", "word_repetition_sr"};
        // A type without a page of its own is given to the page of the event before it.
        const QHash<QString, QString> keptBy{{"speech_repetition_sr", "role_listen_and_repeat_sr"},
                                             {"review_look_and_click", "multiple_choice_questions"}};
        int base = 100;
        for (const QString &player : {QStringLiteral("course"), QStringLiteral("homework"), QStringLiteral("test")}) {
            const bool test = player == QLatin1String("test");
            for (const QString &type : test ? testTypes : courseTypes) {
                // Chosen by the event's is_new, or by the part's type: each page.
                const bool byNew = !test
                                   && (type == QLatin1String("primary_listen_and_match")
                                       || type == QLatin1String("click_to_correct_photo"));
                const QStringList partTypes = type == QLatin1String("sr_reading") && !test
                                                  ? QStringList{"normal", "questions"}
                                                  : QStringList{QString()};
                for (int isNew : byNew ? QList<int>{0, 1} : QList<int>{0}) {
                    for (const QString &partType : partTypes) {
                        QJsonObject part = lessonpupil::wholePartKeys(type);
                        if (!partType.isEmpty())
                            part.insert("part_type", partType);
                        QJsonArray events;
                        if (grids.contains(type)) {
                            // A grid's words are the part's dataList; its event, the grid.
                            events << QJsonObject{{"type", type}, {"content_id", ++base}, {"scores", 5}};
                            part.insert("dataList", QJsonArray{lessonpupil::wholeEvent(type, ++base),
                                                               lessonpupil::wholeEvent(type, ++base)});
                        } else {
                            if (keptBy.contains(type))
                                events << lessonpupil::wholeEvent(keptBy.value(type), ++base);
                            const int count = kTakenTogether.contains(type) ? 2 : 1;
                            for (int k = 0; k < count; ++k) {
                                QJsonObject e = lessonpupil::wholeEvent(type, ++base);
                                if (byNew)
                                    e.insert("is_new", isNew);
                                events << e;
                            }
                        }
                        part.insert("events", events);
                        if (test) {
                            // Each of its questions asked once, in turn.
                            QJsonArray numbers;
                            for (int i = 1; i <= events.size(); ++i)
                                numbers << QString::number(i);
                            part.insert("part_script_type", "mt_1");
                            part.insert("selectItems", QJsonArray{QJsonValue(numbers)});
                        }
                        QString name = byNew ? QStringLiteral("%1 is_new %2").arg(type).arg(isNew) : type;
                        if (!partType.isEmpty())
                            name += QStringLiteral(" in a part of ") + partType;
                        QTest::newRow(qPrintable(player + QLatin1Char(' ') + name)) << player << part;
                    }
                }
            }
        }
    }

    void answeredAsTheLessonSaysEndsRight()
    {
        QFETCH(QString, player);
        QFETCH(QJsonObject, part);
        const Played played = play(player, part);
        QVERIFY2(!played.refused, "the part is refused");
        QJsonArray asked = part.value("events").toArray();
        for (const QJsonValue &word : part.value("dataList").toArray())
            asked << word;
        const QStringList found = faults(asked, played.rows);
        const QString account = QStringLiteral("\nrows: %1\nmoves: %2\nasked: %3")
                                    .arg(played.rows.join(", "), played.moves.join(", "), played.requests.join(", "));
        QVERIFY2(played.ended, qPrintable(QStringLiteral("the part stands on %1%2").arg(played.standsOn, account)));
        QVERIFY2(found.isEmpty(), qPrintable(found.join("; ") + account));
    }

    // A page that takes its whole list holds the part only where it shows the event it is given:
    // one it passes over, or plays and goes on from, hands the next event to a page of its own, on
    // the course page and in homework alike. A new cloze with its sentence lays the part out as its
    // passage and ends it, so an event of another page after it is never shown, and is refused.
    void aWholeListPageHoldsThePartOnlyWhereItShowsItsEvent_data()
    {
        QTest::addColumn<QString>("player");
        QTest::addColumn<QJsonObject>("part");
        QTest::addColumn<bool>("refused");
        const QJsonObject sentence = lessonpupil::wholeEvent(QStringLiteral("sentence_by_sentence"), 9001);
        const QJsonObject clozeWithoutSentence{{"type", "middle_new_cloze"},
                                               {"content_id", 9002},
                                               {"items", QJsonArray{QJsonObject{{"id", 90021}, {"text", "gone"}}}}};
        const QJsonObject silentWord{{"type", "vocabulary_listening"},
                                     {"content_id", 9003},
                                     {"picture", "cat.png"},
                                     {"items", QJsonArray{QJsonObject{{"id", 90031}, {"text", "cat"}}}}};
        const QJsonObject wordWithoutItems{
            {"type", "vocabulary_listening"}, {"content_id", 9004}, {"items", QJsonArray()}};
        const QJsonObject introduction{{"systems", QJsonArray{QJsonObject{{"media_type", "audio"},
                                                                          {"media_filename", "intro.mp3"},
                                                                          {"timeRange", "00:00:000-00:00:800"}}}}};
        struct Case
        {
            const char *name;
            QJsonObject first;
            QJsonObject keys;
            bool refused;
        };
        const QList<Case> cases{
            {"a new cloze event without a sentence", clozeWithoutSentence, {}, false},
            {"a word whose only item has no sound", silentWord, {}, false},
            {"a word without items", wordWithoutItems, {}, false},
            {"a word whose only item has no sound, with the introduction", silentWord, introduction, false},
            {"a new cloze event with its sentence",
             lessonpupil::wholeEvent(QStringLiteral("middle_new_cloze"), 9005),
             {},
             true},
        };
        for (const QString &player : {QStringLiteral("course"), QStringLiteral("homework")}) {
            for (const Case &c : cases) {
                QJsonObject part = lessonpupil::wholePartKeys(QStringLiteral("sentence_by_sentence"));
                for (auto it = c.keys.begin(); it != c.keys.end(); ++it)
                    part.insert(it.key(), it.value());
                part.insert("events", QJsonArray{c.first, sentence});
                QTest::newRow(qPrintable(QStringLiteral("%1: %2 before a sentence").arg(player, c.name)))
                    << player << part << c.refused;
            }
        }
    }

    void aWholeListPageHoldsThePartOnlyWhereItShowsItsEvent()
    {
        QFETCH(QString, player);
        QFETCH(QJsonObject, part);
        QFETCH(bool, refused);
        const Played played = play(player, part);
        QCOMPARE(played.refused, refused);
        if (refused)
            return;
        // The sentence, the lesson's own, is shown, asked and scored right; nothing else is written.
        const QJsonArray sentence{part.value("events").toArray().last()};
        const QStringList found = faults(sentence, played.rows);
        const QString account = QStringLiteral("\nrows: %1\nmoves: %2\nasked: %3")
                                    .arg(played.rows.join(", "), played.moves.join(", "), played.requests.join(", "));
        QVERIFY2(played.ended, qPrintable(QStringLiteral("the part stands on %1%2").arg(played.standsOn, account)));
        QVERIFY2(found.isEmpty(), qPrintable(found.join("; ") + account));
    }

    // A page with nothing to judge her answer by is refused in homework as on the course page: played
    // all the same there, a pick the lesson holds wrong is written right, or she is asked to say an
    // empty sentence, twice, and it is written wrong. With its key the part plays right to its end.
    void aPageWithoutItsAnswerKeyIsRefusedInHomework_data()
    {
        QTest::addColumn<QJsonObject>("part");  // as the lesson gives it; its last event lacks the key
        QTest::addColumn<QJsonObject>("patch"); // keys of the last event set, or removed where null
        QTest::addColumn<QString>("written");   // the row of the fault
        QTest::addColumn<bool>("emptySentence");
        const auto partOf = [](const QJsonArray &events) {
            QJsonObject part = lessonpupil::wholePartKeys(QStringLiteral("fill_in"));
            part.insert("events", events);
            return part;
        };
        const auto withoutAnswers = [](const QJsonObject &event) {
            QJsonArray items;
            for (const QJsonValue &v : event.value("items").toArray()) {
                QJsonObject item = v.toObject();
                item.remove("answer");
                items << item;
            }
            return items;
        };
        // The wrong picks, by the lesson's words: "eat" (not the marked "like"), "although" (none of
        // "joined,because"), "Under the bed" (not the marked "On the sofa").
        const QJsonObject fillIn = lessonpupil::wholeEvent(QStringLiteral("read_and_click_fill_in"), 9101);
        QTest::newRow("a fill-in of neither sentence nor answer")
            << partOf({fillIn}) << QJsonObject{{"text", QJsonValue::Null}, {"answer", QJsonValue::Null}} << "1 91011 5"
            << false;
        QTest::newRow("a fill-in whose sentence, of no blank, is its answer")
            << partOf({fillIn}) << QJsonObject{{"text", "I like apples."}} << "1 91011 5" << false;
        const QJsonObject line = lessonpupil::wholeEvent(QStringLiteral("fill_in"), 9102);
        QTest::newRow("a senior fill-in of neither the words of its blanks nor options' answers")
            << partOf({line}) << QJsonObject{{"cloze_answer", QJsonValue::Null}, {"items", withoutAnswers(line)}}
            << "1 91021 5" << false;
        QJsonObject question = lessonpupil::wholeEvent(QStringLiteral("review_look_and_click"), 9103);
        QJsonArray keyed;
        for (const QJsonValue &v : question.value("items").toArray()) {
            QJsonObject item = v.toObject();
            item.insert("answer", item.value("text"));
            keyed << item;
        }
        question.insert("items", keyed);
        question.insert("cloze_answer", "On the sofa");
        QTest::newRow("a question kept on a senior fill-in page, of options of no answer of their own")
            << partOf({line, question})
            << QJsonObject{{"cloze_answer", QJsonValue::Null}, {"items", withoutAnswers(question)}} << "1 91031 5"
            << false;
        const QJsonObject talk = lessonpupil::wholeEvent(QStringLiteral("middle_new_interaction"), 9104);
        QTest::newRow("a spoken interaction line of no options, with a step to say")
            << partOf({talk}) << QJsonObject{{"items", QJsonArray()}} << "0 9104 0" << true;
        QJsonArray noneRight;
        for (const QJsonValue &v : talk.value("items").toArray()) {
            QJsonObject option = v.toObject();
            option.insert("isCorrect", false);
            noneRight << option;
        }
        QTest::newRow("a spoken interaction of no right option, with a step to say")
            << partOf({talk}) << QJsonObject{{"items", noneRight}} << "0 9104 0" << true;
    }

    void aPageWithoutItsAnswerKeyIsRefusedInHomework()
    {
        QFETCH(QJsonObject, part);
        QFETCH(QJsonObject, patch);
        QFETCH(QString, written);
        QFETCH(bool, emptySentence);
        const QString homework = QStringLiteral("homework");
        // With its key: played to its end, a right row for each event that asks.
        const Played keyed = play(homework, part);
        QVERIFY2(!keyed.refused, "the part with its key is refused");
        const QString keyedAccount = QStringLiteral("\nrows: %1\nmoves: %2\nasked: %3")
                                         .arg(keyed.rows.join(", "), keyed.moves.join(", "), keyed.requests.join(", "));
        QVERIFY2(keyed.ended, qPrintable(QStringLiteral("the part stands on %1%2").arg(keyed.standsOn, keyedAccount)));
        const QStringList found = faults(part.value("events").toArray(), keyed.rows);
        QVERIFY2(found.isEmpty(), qPrintable(found.join("; ") + keyedAccount));
        cleanup();

        QJsonArray events = part.value("events").toArray();
        QJsonObject last = events.last().toObject();
        for (auto it = patch.begin(); it != patch.end(); ++it) {
            if (it.value().isNull())
                last.remove(it.key());
            else
                last.insert(it.key(), it.value());
        }
        events.replace(events.size() - 1, last);
        QJsonObject broken = part;
        broken.insert("events", events);
        // With the check: not shown.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("part file cannot be shown"));
        QVERIFY(play(homework, broken).refused);
        cleanup();

        // With the check set aside, played by a pupil who knows the lesson and picks a wrong option first.
        PartFileCheck::setPlayerRules({});
        const Played played = play(homework, broken, part, true);
        const QString account = QStringLiteral("\nrows: %1\nmoves: %2\nasked: %3")
                                    .arg(played.rows.join(", "), played.moves.join(", "), played.requests.join(", "));
        QVERIFY2(played.rows.contains(written), qPrintable(written + " not written" + account));
        if (emptySentence)
            QVERIFY2(played.requests.filter(QRegularExpression("^speech +\\S*$")).size() == 2,
                     qPrintable("not asked twice to say an empty sentence" + account));
    }

    // A passage as the lessons give it: its title with no sound and no step, as most titles come,
    // then lines each with its sound and a step to say it. The title goes on as a line does after
    // its last step, once the page is up with it: every line is placed on the page, heard, said and
    // written once under its own id, on the course page, in homework and in a unit test alike, and
    // the part ends with its own record. A passage none of whose lines has a sound or a step waits
    // on its finish bar, whose "完成" ends it with nothing asked.
    void aPassageGoesOnPastALineWithNothingToRun_data()
    {
        QTest::addColumn<QString>("player");
        QTest::addColumn<QJsonObject>("part");
        QTest::addColumn<QStringList>("placed");
        QTest::addColumn<QStringList>("asked"); // the sounds played and the sentences asked for, in turn
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<bool>("finishBar"); // the pupil goes on by the finish bar's "完成"
        const QJsonObject title{
            {"type", "reading_sr"}, {"content_id", 9100}, {"is_title", 1}, {"text", "Alan's School Day"}};
        const QStringList sentences{"Alan gets up at seven o'clock and has breakfast with his family.",
                                    "He takes the bus to school, and his first class starts at eight.",
                                    "After school he plays football with his friends."};
        const QString onPage = QStringLiteral("%1 on MReadingSrWidget");
        QJsonArray read{title};
        QJsonArray shown{title};
        QStringList placed{onPage.arg(9100)};
        QStringList asked;
        QStringList rows;
        for (int i = 0; i < sentences.size(); ++i) {
            const int id = 9101 + i;
            const QJsonObject line{{"type", "reading_sr"},
                                   {"content_id", id},
                                   {"scores", 10},
                                   {"text", sentences.at(i) + QLatin1Char(' ')},
                                   {"answer", sentences.at(i)}};
            shown << line;
            QJsonObject withSound = line;
            withSound.insert("media_type", "audio");
            withSound.insert("media_filename", QStringLiteral("line%1.mp3").arg(id));
            withSound.insert("timeRange", "00:00:000-00:00:800");
            withSound.insert("childEvents", QJsonArray{QJsonObject{{"type", "sr"}}});
            read << withSound;
            placed << onPage.arg(id);
            asked << QStringLiteral("audio line%1 0 800 event").arg(id)
                  << QStringLiteral("speech %1 0").arg(sentences.at(i));
            rows << QStringLiteral("1 %1 10").arg(id);
        }
        const QString record = QStringLiteral("0 0 0");
        const QJsonObject keys{{"part_type", "normal"}, {"display_article", 0}};
        for (const QString &player : {QStringLiteral("course"), QStringLiteral("homework")}) {
            QJsonObject part = keys;
            part.insert("events", read);
            QTest::newRow(qPrintable(player + QStringLiteral(": a title without its sound before lines to read")))
                << player << part << placed << asked << rows + QStringList{record} << false;
            part.insert("events", shown);
            QTest::newRow(qPrintable(player + QStringLiteral(": a passage of no sound and no step")))
                << player << part << QStringList{onPage.arg(9100)} << QStringList() << QStringList{record} << true;
        }
        // Each question asked once, in turn, a reading right for the test's score of it.
        QJsonObject test = keys;
        test.insert("events", read);
        test.insert("part_script_type", "mt_1");
        test.insert("selectItems", QJsonArray{QJsonValue(QJsonArray{"1", "2", "3", "4"})});
        test.insert("key_rand", QJsonObject{{"reading_sr", QJsonObject{{"num_questions", 4}, {"score", 20}}}});
        QTest::newRow("test: a title without its sound before lines to read")
            << QStringLiteral("test") << test << placed << asked
            << QStringList(rows).replaceInStrings(QRegularExpression(" 10$"), " 20") << false;
    }

    void aPassageGoesOnPastALineWithNothingToRun()
    {
        QFETCH(QString, player);
        QFETCH(QJsonObject, part);
        QFETCH(QStringList, placed);
        QFETCH(QStringList, asked);
        QFETCH(QStringList, rows);
        QFETCH(bool, finishBar);
        const Played played = play(player, part);
        QVERIFY2(!played.refused, "the part is refused");
        const QString account = QStringLiteral("\nrows: %1\nmoves: %2\nasked: %3")
                                    .arg(played.rows.join(", "), played.moves.join(", "), played.requests.join(", "));
        QVERIFY2(played.ended, qPrintable(QStringLiteral("the part stands on %1%2").arg(played.standsOn, account)));
        QCOMPARE(played.placed, placed);
        QCOMPARE(played.requests.filter(QRegularExpression(QStringLiteral("^(audio|speech) "))), asked);
        QCOMPARE(played.rows, rows);
        QCOMPARE(played.moves.contains(QString::fromUtf8("on: 完成")), finishBar);
    }

    // A sorting card is dragged to the column the lesson names for it: by the word it shows, or the
    // word it says; one that shows and says nothing, by the lesson's word for the event she is on,
    // and she tells it as placed blind (a right row for it is then written for nothing). The sound
    // of a card she placed before names no later card.
    void aSortingCardIsPlacedByWhatItShowsOrElseBlind_data()
    {
        QTest::addColumn<QJsonObject>("part");
        QTest::addColumn<QJsonObject>("lesson");
        QTest::addColumn<int>("blind"); // the cards she placed blind
        const QString type = QStringLiteral("middle_common_classification_new_1");
        const auto whole = [&](int id) { return lessonpupil::wholeEvent(type, id); };
        const auto without = [&](int id, const QStringList &fields) {
            QJsonObject e = whole(id);
            for (const QString &f : fields)
                e.remove(f);
            return e;
        };
        const auto parts = [&](const QJsonArray &given, const QJsonArray &whole) {
            QJsonObject part = lessonpupil::wholePartKeys(type);
            QJsonObject lesson = part;
            part.insert("events", given);
            lesson.insert("events", whole);
            return qMakePair(part, lesson);
        };
        const QStringList word{"text"};
        const QStringList wordAndSound{"text", "media_type", "media_filename", "timeRange"};
        // 9201 and 9203 are both fruit: whichever card the page sets out first, a blank one goes to
        // their column, taken for either.
        const QList<std::tuple<const char *, QJsonArray, QJsonArray, int>> rows{
            {"a card that shows its word", {whole(9201)}, {whole(9201)}, 0},
            {"a card that only says its word", {without(9201, word)}, {whole(9201)}, 0},
            {"a card that shows and says nothing", {without(9201, wordAndSound)}, {whole(9201)}, 1},
            {"a blank card beside one she placed by its word",
             {whole(9201), without(9203, wordAndSound)},
             {whole(9201), whole(9203)},
             1},
        };
        for (const auto &r : rows) {
            const auto p = parts(std::get<1>(r), std::get<2>(r));
            QTest::newRow(std::get<0>(r)) << p.first << p.second << std::get<3>(r);
        }
    }

    void aSortingCardIsPlacedByWhatItShowsOrElseBlind()
    {
        QFETCH(QJsonObject, part);
        QFETCH(QJsonObject, lesson);
        QFETCH(int, blind);
        // A blank card is refused: played all the same, as the comparison plays a refused part.
        PartFileCheck::setPlayerRules({});
        const Played played = play(QStringLiteral("course"), part, lesson);
        const QString account = QStringLiteral("\nrows: %1\nmoves: %2\nasked: %3")
                                    .arg(played.rows.join(", "), played.moves.join(", "), played.requests.join(", "));
        QVERIFY2(played.ended, qPrintable(QStringLiteral("the part stands on %1%2").arg(played.standsOn, account)));
        QStringList rows;
        for (const QJsonValue &v : part.value("events").toArray())
            rows << QStringLiteral("1 %1 5").arg(v.toObject().value("content_id").toInt());
        QStringList written = played.rows.mid(0, played.rows.size() - 1);
        written.sort();
        QCOMPARE(written, rows);
        QCOMPARE(played.placedBlind.size(), blind);
    }

    // She starts a unit test from its home page, which then goes: left beside the questions it took
    // their room, down to none at all for a cloze, whose own button could then not be pressed.
    void aUnitTestStartedFromItsHomePageLeavesItsQuestionsTheRoom()
    {
        QJsonObject part = lessonpupil::wholePartKeys(QStringLiteral("read_and_click_cloze"));
        part.insert("events", QJsonArray{lessonpupil::wholeEvent(QStringLiteral("read_and_click_cloze"), 9301)});
        part.insert("part_script_type", "mt_1");
        part.insert("selectItems", QJsonArray{QJsonValue(QJsonArray{"1"})});
        MessageBoxAnswerer answerer;
        PartEnding ending(course(), false);
        MasteryTestMainWidget *test = open(QStringLiteral("test"), part);
        QVERIFY(test);
        ending.opened(test);
        QTRY_VERIFY(test->currentWidget() && test->currentWidget()->isVisible());
        QCoreApplication::sendPostedEvents();
        QWidget *question = test->currentWidget();
        for (QWidget *w : test->findChildren<QWidget *>(QStringLiteral("MasteryTestHomePage")))
            QVERIFY(!w->isVisible());
        QCOMPARE(question->width(), question->parentWidget()->contentsRect().width()
                                        - question->parentWidget()->layout()->contentsMargins().left()
                                        - question->parentWidget()->layout()->contentsMargins().right());
        test->leaveTest();
    }

    // The word page given a word that is not the first of its list (other pages' events before it)
    // starts at that word and goes on to the words after it: each word is asked once and written
    // once under its own id, and the part's record is written once, on the course page and in
    // homework alike.
    void aWordPageAsksEachWordOnceFromTheWordItIsGiven_data()
    {
        QTest::addColumn<QString>("player");
        QTest::addColumn<QJsonObject>("part");
        const auto word = [](int id, const QString &answer, const QString &translation) {
            QJsonObject w = lessonpupil::wholeEvent(QStringLiteral("middle_vocabulary_reading_sr"), id);
            w.insert("answer", answer);
            w.insert("text", translation);
            w.insert("content_zh", translation);
            w.insert("picture", answer + QStringLiteral(".png"));
            return w;
        };
        const QJsonArray words{word(9201, "classmate", QString::fromUtf8("同班同学")),
                               word(9202, "teacher", QString::fromUtf8("老师")),
                               word(9203, "school", QString::fromUtf8("学校"))};
        const QJsonObject sentence = lessonpupil::wholeEvent(QStringLiteral("sentence_by_sentence"), 9211);
        const QJsonObject another = lessonpupil::wholeEvent(QStringLiteral("sentence_by_sentence"), 9212);
        const QList<QPair<const char *, QJsonArray>> befores{
            {"first in its list", {}},
            {"after a sentence", {sentence}},
            {"after two sentences", {sentence, another}},
        };
        for (const QString &player : {QStringLiteral("course"), QStringLiteral("homework")}) {
            for (const auto &before : befores) {
                QJsonArray events = before.second;
                for (const QJsonValue &w : words)
                    events << w;
                QJsonObject part = lessonpupil::wholePartKeys(QStringLiteral("middle_vocabulary_reading_sr"));
                part.insert("events", events);
                QTest::newRow(qPrintable(QStringLiteral("%1: the words %2").arg(player, before.first))) << player << part;
            }
        }
    }

    void aWordPageAsksEachWordOnceFromTheWordItIsGiven()
    {
        QFETCH(QString, player);
        QFETCH(QJsonObject, part);
        const Played played = play(player, part);
        QVERIFY2(!played.refused, "the part is refused");
        const QJsonArray events = part.value("events").toArray();
        const QString account = QStringLiteral("\nrows: %1\nmoves: %2\nasked: %3")
                                    .arg(played.rows.join(", "), played.moves.join(", "), played.requests.join(", "));
        QVERIFY2(played.ended, qPrintable(QStringLiteral("the part stands on %1%2").arg(played.standsOn, account)));
        const QStringList found = faults(events, played.rows);
        QVERIFY2(found.isEmpty(), qPrintable(found.join("; ") + account));
        QStringList said;
        for (const QString &r : played.requests)
            if (r.startsWith(QLatin1String("speech ")))
                said << r.mid(7).section(QLatin1Char(' '), 0, -2);
        for (const QJsonValue &v : events) {
            const QJsonObject e = v.toObject();
            if (e.value("type").toString() != QLatin1String("middle_vocabulary_reading_sr"))
                continue;
            const QString id = QString::number(e.value("content_id").toInt());
            const QString answer = e.value("answer").toString();
            QVERIFY2(said.count(answer) == 1,
                     qPrintable(QStringLiteral("%1 asked %2 times%3").arg(answer).arg(said.count(answer)).arg(account)));
            const QStringList own = played.rows.filter(QRegularExpression(QStringLiteral("^\\d+ %1 ").arg(id)));
            QVERIFY2(own == QStringList{QStringLiteral("1 %1 5").arg(id)},
                     qPrintable(QStringLiteral("the rows of %1: %2%3").arg(id, own.join(", "), account)));
        }
        QCOMPARE(played.rows.count(QStringLiteral("0 0 0")), 1);
    }
};

QTEST_MAIN(TstLessonPupil)
#include "tst_lessonpupil.moc"
