/*
 * Checks the exercise factory behind the course and homework pages: for each event type, which
 * class a page builds, whether a following event of the same kind keeps the widget, which setters
 * it calls and how the bars look afterwards. Each test writes part file 9 with its events, hands a
 * fresh page to the router through usePages and lets the router analyse the part, which shows
 * event 0; selectUIWithDatasourceAndCurrentStep then moves to event 1. expectedRows is the table
 * of expectations: everyRowHasItsExpectedEntry keeps it in step with the factory's own rows, and
 * rows replays it. The remaining tests cover classes chosen by event or part fields, family
 * registration, quiz flags, setter arguments and the homework page's differences.
 */
#include <QHBoxLayout>
#include <QPushButton>
#include <QtTest>

#include "bottomcontrolwidget.h"
#include "coursetestkit.h"
#include "masterytestmainwidget.h"
#include "playerfixture.h"
#include "topcontrolwidget.h"
#include "zamtocoursemainwidget.h"
#include "zamtotaskcoursemainwidget.h"

namespace {

// One row of the factory as the course page must behave: class, whether an equal successor
// keeps it, the calls on a new and on a kept widget, and the bars after the event.
struct Expect {
    // Every event type the entry covers; rows_data uses only the first for the repeat case.
    QStringList types;
    // Expected class name; empty where the page shows no widget at all, which classOf reports for
    // null.
    QString cls;
    // Whether a second event of the same type keeps the widget already shown instead of building a
    // new one.
    bool reuse;
    QStringList newCalls;
    // Calls expected on the kept widget after stepping, in order; where loadData comes before a
    // setter, the kept widget loads first and is given its events afterwards.
    QStringList keptCalls;
    // barState's flags joined by spaces; empty means nothing hidden or disabled.
    QString bars;
};

// The calls of a widget that only loads its event.
const QStringList L = {"loadData"};

QVector<Expect> expectedRows()
{
    const QStringList topL = {"setTopControlWidget", "loadData"};
    // rows_data numbers entries in this order, so inserting one renames every case after it; an
    // empty class with no calls means the type builds no widget.
    return {
        {{"read_and_click_fill_in"}, "MreadAndClickFillInWidget", true, L, L, ""},
        {{"read_and_speak_fill_in_sr"}, "MReadAndSpeakFillInSrWidget", true, L, L, ""},
        {{"read_and_speak_sentence_formation_sr", "middle_read_and_speak_sentence_formation_sr"},
         "MReadAndSpeakSentenceFormationSrWidget", true, L, L, ""},
        {{"read_and_click_sentence_formation", "middle_read_and_click_sentence_formation"},
         "MReadAndClickSentenceFormationWidget", true, L, L, "rec-"},
        {{"read_and_click_cloze"}, "MReadAndClickClozeWidget", true, L, L, "strip-"},
        {{"read_and_speak_cloze_sr"}, "MReadAndSpeakClozeSrWidget", true, L, L, ""},
        {{"read_and_speak_sentence_formation"}, "MReadAndSpeakSentenceFormationWidget", true, L, L, ""},
        {{"passage_listening", "look_and_listen"}, "ZoListeningWidget", true, L, L, ""},
        {{"middle_multipleChoices", "review_multipleChoices_click", "multipleChoices"}, "ZamtoComprehensionWidget",
         false, {"setAllEventList", "loadData"}, {}, ""},
        {{"review_multipleChoices_speak", "primary_review_multipleChoices_speak"}, "MReviewMultipleChoicesSpeakWidget",
         false, {"setEventType", "setKivranEvents+article", "loadData"}, {}, "rec-"},
        {{"reading_sr"}, "MReadingSrWidget", true, {"setTopControlWidget", "setKivranEvents+step", "loadData"}, topL,
         "pn- mid-"},
        {{"recap_passage_repetition_sr"}, "MRecapPassageRepetitionSrWidget", true, L, L, ""},
        {{"speech_repetition_sr"}, "", false, {}, {}, ""},
        {{"recap_passage_reading_sr"}, "MRecapPassageReadingSrWidget", true, {"setAllEventList", "loadData"}, L, ""},
        {{"dialogue_reading_sr", "primary_dialogue_reading_sr"}, "PrimaryDialogueReadingSr", true,
         {"setChildEvents", "loadData"}, L, ""},
        {{"vocabulary_listening"}, "MVocabularyListeningWidget", true, {"setAllEventList", "loadData"}, L, "bar-"},
        {{"vocabulary_reading_sr"}, "MVocabularyReadingSrWidget", true, {"setAllEventList", "loadData"}, L, ""},
        {{"vocabulary_quiz_sentence"}, "MVocabularyQuizSentenceWidget", true, L, L, ""},
        {{"vocabulary_quiz_picture"}, "MVocabularyQuizPictureWidget", true, L, L, ""},
        {{"vocabulary_quiz_sentence_sr", "dialogue_interaction_sr"}, "MVocabularyQuizSentenceSrWidget", true, L, L, ""},
        {{"review_look_and_click"}, "", false, {}, {}, ""},
        {{"text"}, "ZoListeningWidget", true, {"setAllEventList", "loadData"}, L, ""},
        {{"sr_reading"}, "PassageInsInteractionReadingWeight", false, {"setKivranEvents", "loadData"}, {}, ""},
        {{"primary_select_school_bag"}, "PrimarySelectSchoolBag", true, L, L, "strip-"},
        {{"primary_task_school_bag"}, "PrimaryTaskSchoolBag", true, L, L, "strip-"},
        {{"primary_task_writing_case"}, "PrimaryTaskWritingCase", true, L, L, "strip-"},
        {{"primary_listen_and_match"}, "PrimaryListenAndMatch", false, L, {}, "strip-"},
        {{"primary_color_to_trash"}, "PrimaryColorToTrash", true, L, L, "strip-"},
        {{"primary_garbage_bin_classification"}, "PrimaryGarbageBinClassification", true, L, L, "strip-"},
        {{"primary_common_classification"}, "primaryCommonClassification", true, L, L, "strip-"},
        {{"primary_feed_an_animal"}, "PrimaryFeedAnAnimal", true, L, L, ""},
        {{"look_listen_record"}, "LookListenRecord", true, L, L, ""},
        {{"primary_sr_reading", "middle_sr_reading"}, "PrimaryReadingSRWidget", true, L, L, ""},
        {{"middle_look_and_listen"}, "PrimaryReadingSRWidget", true, L, L, "eng-"},
        {{"sentence_by_sentence"}, "SentenceBySentenceWidget", true, topL, topL, ""},
        {{"role_listen_and_repeat_sr", "sentence_repetition"}, "RoleListenAndRepeatSr", true, topL, topL, ""},
        {{"vocabulary_look_and_repeat"}, "VocabularyLookAndRepeat", true, L, L, ""},
        {{"vocabulary_look_listen"}, "VocabularyLookListen", true, L, L, "pn-"},
        {{"word_repetition_sr"}, "WordRepetitionSr", true, L, L, "pn-"},
        {{"primary_vocabulary_quiz_sentence"}, "PrimaryVocabularyQuizSentence", true, L, L, "bar-"},
        {{"question_and_answer_sr"}, "QuestionAndAnswerSr", true, topL, topL, ""},
        {{"primary_pet_shop"}, "PrimaryPetShop", true, L, L, ""},
        {{"primary_task_sort"}, "PrimaryTaskSort", false, L, {}, "strip-"},
        {{"fill_in"}, "heighSchoolFill_in", false, {"setKivranEvents", "loadData"}, {}, ""},
        {{"click_ordering"}, "heightSchoolFillOrderWidget", false, {"setKivranEvents", "loadData"}, {}, ""},
        {{"sr_ordering"}, "HeightSchoolSenteceSRWeight", false, {"setKivranEvents", "loadData"}, {}, ""},
        {{"sr_readings"}, "KivranSRReadingsWidget", false, L, {}, ""},
        {{"sr_conjunction_clause"}, "HeightSchoolSenteceSRWeight", false, L, {}, ""},
        {{"sr_repetition"}, "ReviewReprtitionWeight", true, {"setKivranEvents", "loadData"}, L, ""},
        {{"click_to_change_photo"}, "MclickToChangePhoto", true, {"setKivranEvents+article", "loadData"}, L, "strip-"},
        {{"click_to_correct_photo"}, "MClickToCorrectPhoto", true, L, L, "strip-"},
        {{"multiple_choice_questions"}, "MmultipleChoiceQuestions", true, {"setKivranEvents+article", "loadData"},
         {"loadData", "setKivranEvents+article"}, "strip-"},
        {{"primary_reading"}, "PrimaryReading", true, {"setData", "loadData"}, {"setData", "loadData"}, ""},
        {{"speech"}, "PrimarySpeechWidget", true, L, L, "strip-"},
        {{"middle_new_sort"}, "NewRecap", true, {"setKivranEvents+article", "loadData"},
         {"loadData", "setKivranEvents+article"}, "strip-"},
        {{"middle_common_classification_new_1"}, "NewMiddleCommonClassification", false,
         {"setKivranEvents", "loadData"}, {}, "strip-"},
        {{"match_and_listen"}, "NewMachAndListen", true, {"setKivranEvents", "loadData"},
         {"setKivranEvents", "loadData"}, "strip-"},
        {{"middle_school_new_writing"}, "NewMiddleSchoolWriting", true, {"setKivranEvents+article", "loadData"},
         {"loadData", "setKivranEvents+article"}, "strip-"},
        {{"middle_common_classification_new_2"}, "NewSelfVocabularyLearning", true, {"setKivranEvents", "loadData"},
         {"loadData", "setKivranEvents"}, "strip-"},
        {{"middle_new_cloze"}, "NewMiddleCoze", true, {"setKivranEvents", "loadData"}, {"loadData", "setKivranEvents"},
         "strip-"},
        {{"middle_new_interaction"}, "NewMiddleInteraction", true, {"loadData", "showGeometry"}, L, ""},
        {{"middle_vocabulary_reading_sr"}, "NewMiddleVocabularyReadingSr", true, {"setKivranEvents", "loadData"},
         {"loadData", "setKivranEvents"}, "bar-"},
        {{"no_such_exercise"}, "UnderDevelopmentWidget", false, {}, {}, ""},
    };
}

QStringList withoutSteps(const QStringList &calls)
{
    // Drops the step from "loadData(n)" so expectations need not list step numbers, e.g.
    // {"setData", "loadData(1)"} becomes {"setData", "loadData"}; other entries pass unchanged.
    QStringList out;
    for (const QString &c : calls)
        out << (c.startsWith("loadData") ? QString("loadData") : c);
    return out;
}

QString classOf(QObject *w)
{
    // A null widget, as for the types that build nothing, gives the empty class the table expects.
    if (!w)
        return QString();
    if (RecordingExercise *r = recording(w))
        return r->classKey;
    // Any widget not built by the recording registry, such as the placeholder page, reports its
    // meta-object class name.
    return QString::fromLatin1(w->metaObject()->className());
}

QString barState(ZamtoCoursePageCore *page)
{
    // Flags are added in a fixed order, strip-, bar-, pn-, mid-, rec-, eng-, fin+, so expected
    // strings must follow it, e.g. "pn- mid-" never "mid- pn-".
    QStringList s;
    BottomControlWidget *bar = page->bottomControlWidget();
    if (page->bottomStrip()->isHidden())
        s << "strip-";
    if (bar->isHidden())
        s << "bar-";
    // A child that is not found counts as not hidden, so it adds no flag.
    auto hidden = [bar](const char *name) {
        QWidget *w = bar->findChild<QWidget *>(name);
        return w && w->isHidden();
    };
    // pn- and mid- count only while the bar itself shows, so a hidden bar gives "bar-" alone; the
    // other flags do not look at the bar.
    if (hidden("pushButtonPrev") && hidden("pushButtonNext") && !bar->isHidden())
        s << "pn-";
    if (hidden("widgetMid") && !bar->isHidden())
        s << "mid-";
    QWidget *speak = bar->findChild<QWidget *>("pushButtonSpeak");
    if (speak && !speak->isEnabled())
        s << "rec-";
    QWidget *eng = page->topControlWidget()->findChild<QWidget *>("pushButtonText");
    if (eng && !eng->isEnabled())
        s << "eng-";
    QWidget *fin = page->topControlWidget()->findChild<QWidget *>("pushButton_finish");
    if (fin && !fin->isHidden())
        s << "fin+";
    return s.join(' ');
}

} // namespace

// A class registered the way a family registers its own: by class name, found by inherits().
class ProbeExercise : public ZamtoCourseWidgetBase
{
    Q_OBJECT
public:
    // Logs the list size, so familyRegistration sees that the setter bound through bindSetter was
    // reached with the part's events.
    void setAllEventList(const QVector<kivranevents> &events) { log << QString("list %1").arg(events.size()); }
    // Logs each load's step; with setIsA cleared the registry finds this class through inherits(),
    // which needs its Q_OBJECT.
    void loadData(const kivranevents, const int step) override { log << QString("load %1").arg(step); }
    QStringList log;
};

// Owns the temporary data root and lesson folder for the whole run; each test gets fresh quiet
// services and a page that the next start or cleanup deletes.
class TstExerciseFactory : public QObject
{
    Q_OBJECT
    TempDataRoot m_root;
    std::unique_ptr<PartFiles> m_files;
    std::unique_ptr<QuietServices> m_services;
    // Becomes null if the page is destroyed elsewhere, so the deletes in start and cleanup never
    // free it twice.
    QPointer<ZamtoCoursePageCore> m_page;
    // The placeholder page asks its question in a modal box.
    MessageBoxAnswerer m_boxes;

    // Starts a part of the given events on a fresh page; event 0 is shown.
    ZamtoCoursePageCore *start(const QJsonArray &events, QJsonObject part = {}, bool task = false)
    {
        // The previous page goes first; the factories usePages installs return this one page for
        // every build.
        delete m_page;
        if (task) {
            auto *p = new ZamtoTaskCourseMainWidget;
            m_page = p;
            // The homework page is given only as the task factory, with no course page factory.
            usePages(nullptr, p);
        } else {
            auto *p = new ZamtoCourseMainWidget;
            m_page = p;
            usePages(p);
        }
        // Each default is written out, because a key left out of the part file keeps the previous
        // part's value and would carry one test's part into the next.
        if (!part.contains("eng"))
            part.insert("eng", 1);
        // Keys a part file leaves out keep the previous part's values.
        for (const char *key : {"part_type", "part_script_type"})
            if (!part.contains(key))
                part.insert(key, "plain");
        if (!part.contains("display_article"))
            part.insert("display_article", 0);
        // The word grids show the words of the part's dataList: a part of grid words is given so.
        static const QStringList grids{"vocabulary_look_and_repeat", "vocabulary_look_listen", "word_repetition_sr"};
        // True only for a non-empty list whose every event is a grid type:
        // {"vocabulary_look_listen", "word_repetition_sr"} goes to dataList with events emptied,
        // while {"text", "word_repetition_sr"} stays in events.
        const bool words = !events.isEmpty() && std::all_of(events.begin(), events.end(), [](const QJsonValue &e) {
            return grids.contains(e.toObject().value("type").toString());
        });
        part.insert(words ? "dataList" : "events", events);
        if (words)
            part.insert("events", QJsonArray());
        // The sorting, matching and table pages place the words by the part's categories.
        m_files->write(9, withCategories(part));
        // The part is number 9 of three parts, analysed from step 0; the router then shows event 0
        // on m_page.
        ZoRouterManager *router = ZoRouterManager::instance();
        router->setPartCount(3);
        if (task) {
            // The homework path calls setTaskMode(false) before the task analyser.
            router->setTaskMode(false);
            router->analysisTaskPartJson(9, 3, 0, QString());
        } else {
            router->analysisPartJson(9, 3, 0, QString());
        }
        return m_page;
    }

private slots:
    void initTestCase()
    {
        // The lesson folder lives under m_root for the whole run; the registry is filled once
        // here, and tests that replace entries call registerStandIns again.
        m_files.reset(new PartFiles(m_root));
        registerStandIns();
    }
    // Fresh services per test, so counts and answers never leak; resetting them in cleanup
    // restores the defaults of PlayerServices.
    void init() { m_services.reset(new QuietServices); }
    void cleanup()
    {
        delete m_page;
        m_services.reset();
    }
    // Leaves the shared registry empty for whatever runs after this test object.
    void cleanupTestCase() { ExerciseClassRegistry::instance().clear(); }

    // Every row of the course page's and the homework page's tables has its entry below, with all
    // of its types and none of another row's: a row or a type added without its expected
    // behaviour shows here.
    void everyRowHasItsExpectedEntry_data()
    {
        // One case per factory row of both tables; the catch-all row has no types and gets its own
        // name.
        QTest::addColumn<QStringList>("types");
        const QVector<QPair<const char *, QVector<ExerciseRow>>> tables = {{"course page", courseExerciseRows()},
                                                                           {"homework", taskExerciseRows()}};
        for (const auto &table : tables) {
            for (const ExerciseRow &r : table.second) {
                const QString name = r.types.isEmpty() ? QStringLiteral("catch-all") : r.types.join('/');
                QTest::addRow("%s %s", table.first, qPrintable(name)) << r.types;
            }
        }
    }
    void everyRowHasItsExpectedEntry()
    {
        QFETCH(QStringList, types);
        // Homework rows are checked here too, but the catch-all lookup below uses the course
        // page's table only.
        const QVector<ExerciseRow> rows = courseExerciseRows();
        if (types.isEmpty()) {
            // The catch-all's entry is a type that no row names.
            bool found = false;
            // The placeholder's entry passes only when findExerciseRow matches its first type to a
            // typeless row, i.e. the catch-all.
            for (const Expect &e : expectedRows())
                found = found
                        || (e.cls == "UnderDevelopmentWidget" && findExerciseRow(rows, e.types.first()).types.isEmpty());
            QVERIFY2(found, "no entry for the placeholder page");
            return;
        }
        QStringList covered;
        // An entry sharing any type with this row must list only this row's types, and each of the
        // row's types must be covered by some entry, so no type can be split over two rows or left
        // out.
        for (const Expect &e : expectedRows()) {
            bool ofThisRow = false;
            for (const QString &type : e.types)
                ofThisRow = ofThisRow || types.contains(type);
            if (!ofThisRow)
                continue;
            for (const QString &type : e.types)
                QVERIFY2(types.contains(type),
                         qPrintable(type + " is expected with this row but is not one of its types"));
            covered += e.types;
        }
        for (const QString &type : types)
            QVERIFY2(covered.contains(type), qPrintable(type + " has no expected entry"));
    }

    void rows_data()
    {
        // One "new" case per type, then one "again" case for the entry's first type, skipped where
        // the entry has no class.
        QTest::addColumn<QString>("type");
        QTest::addColumn<bool>("again");
        QTest::addColumn<QString>("cls");
        QTest::addColumn<bool>("kept");
        QTest::addColumn<QStringList>("calls");
        QTest::addColumn<QString>("bars");
        int n = 0;
        for (const Expect &e : expectedRows()) {
            ++n;
            for (const QString &type : e.types) {
                QTest::addRow("%d %s new", n, qPrintable(type)) << type << false << e.cls << false << e.newCalls << e.bars;
            }
            if (e.cls.isEmpty())
                continue;
            const QString type = e.types.first();
            // A kept widget gets only its kept calls; "new" rows rebuild and start over.
            QString keptBars = e.bars;
            // When kept, these five leave the bars as the second event finds them, so the kept
            // case expects no flags though a new one hides the strip.
            if (type == "speech" || type == "middle_new_sort" || type == "match_and_listen"
                || type == "middle_common_classification_new_2" || type == "middle_new_cloze")
                keptBars = "";
            // A kept widget expects only its kept calls; an entry that does not keep expects the
            // second event to rebuild with the full new calls and bars.
            if (e.reuse)
                QTest::addRow("%d %s again", n, qPrintable(type)) << type << true << e.cls << true << e.keptCalls << keptBars;
            else
                QTest::addRow("%d %s again", n, qPrintable(type)) << type << true << e.cls << false << e.newCalls << e.bars;
        }
    }

    void rows()
    {
        QFETCH(QString, type);
        QFETCH(bool, again);
        QFETCH(QString, cls);
        QFETCH(bool, kept);
        QFETCH(QStringList, calls);
        QFETCH(QString, bars);

        // Two events of the same type for the repeat case, one otherwise.
        ZamtoCoursePageCore *page = start(again ? eventsJson({type, type}) : eventsJson({type}));
        QPointer<ZamtoCourseWidgetBase> first = page->currentWidget();
        // Calls counted before stepping, so a kept widget is checked only on what the second event
        // did; zero when no recording page is up.
        const int before = recording(first) ? recording(first)->calls.size() : 0;
        if (again)
            page->selectUIWithDatasourceAndCurrentStep(1);
        ZamtoCourseWidgetBase *w = page->currentWidget();

        QCOMPARE(classOf(w), cls);
        if (again)
            QCOMPARE(w == first.data(), kept);
        if (RecordingExercise *r = recording(w)) {
            // A rebuilt widget is checked on all its calls, since it starts with an empty log.
            const QStringList got = kept ? r->calls.mid(before) : r->calls;
            QCOMPARE(withoutSteps(got), calls);
            // These four reading widgets are the ones whose enabled flag stays unset; every other
            // recording widget must have it set.
            const bool readingWidget = cls == "MRecapPassageReadingSrWidget" || cls == "PrimaryDialogueReadingSr"
                                       || cls == "MReadingSrWidget" || cls == "MVocabularyReadingSrWidget";
            QCOMPARE(r->isSetEnabledFlag(), !readingWidget);
        }
        QCOMPARE(barState(page), bars);
        // The step shown is 1 after stepping and 0 otherwise.
        QCOMPARE(page->currentOperateNum(), again ? 1 : 0);
    }

    // Rows whose class or reuse depends on the event or the part.
    void chosenClasses_data()
    {
        QTest::addColumn<QJsonArray>("events");
        QTest::addColumn<QJsonObject>("part");
        QTest::addColumn<QString>("cls");
        QTest::addColumn<bool>("kept");
        QTest::addColumn<QStringList>("keptCalls");
        const QStringList L1{"loadData(1)"};
        const QJsonObject isNew{{"is_new", 1}};
        // is_new on the second event alone keeps the old widget; only with is_new on both events
        // does the factory pick the new class and rebuild.
        QTest::newRow("correct photo new after old keeps the old")
            << QJsonArray{eventJson("click_to_correct_photo"), eventJson("click_to_correct_photo", isNew)}
            << QJsonObject{} << "MClickToCorrectPhoto" << true << L1;
        QTest::newRow("correct photo new twice builds twice")
            << QJsonArray{eventJson("click_to_correct_photo", isNew), eventJson("click_to_correct_photo", isNew)}
            << QJsonObject{} << "MNewClickToCorrectPhoto" << false << L1;
        QTest::newRow("listen and match new")
            << QJsonArray{eventJson("primary_listen_and_match", isNew), eventJson("primary_listen_and_match", isNew)}
            << QJsonObject{} << "NewListenAndMatch" << false << L1;
        // The part type picks the class for sr_reading, and only in a "questions" part is it kept.
        QTest::newRow("sr_reading in questions keeps")
            << QJsonArray{eventJson("sr_reading"), eventJson("sr_reading")} << QJsonObject{{"part_type", "questions"}}
            << "HeighSchoolSrReaing" << true << L1;
        QTest::newRow("sr_reading elsewhere builds new")
            << QJsonArray{eventJson("sr_reading"), eventJson("sr_reading")} << QJsonObject{{"part_type", "listening"}}
            << "PassageInsInteractionReadingWeight" << false << L1;
        // A type with no class of its own leaves the previous widget up and loads the new event
        // into it, hence "loadData(1)".
        QTest::newRow("speech_repetition_sr keeps the widget before it")
            << QJsonArray{eventJson("text"), eventJson("speech_repetition_sr")} << QJsonObject{} << "ZoListeningWidget"
            << true << L1;
        QTest::newRow("review_look_and_click keeps the widget before it")
            << QJsonArray{eventJson("fill_in"), eventJson("review_look_and_click")} << QJsonObject{}
            << "heighSchoolFill_in" << true << L1;
        // A kept interaction is placed again after the load, so showGeometry follows
        // "loadData(1)".
        QTest::newRow("speech_repetition_sr keeps an interaction and places it again")
            << QJsonArray{eventJson("middle_new_interaction"), eventJson("speech_repetition_sr")} << QJsonObject{}
            << "NewMiddleInteraction" << true << QStringList{"loadData(1)", "showGeometry"};
    }

    void chosenClasses()
    {
        QFETCH(QJsonArray, events);
        QFETCH(QJsonObject, part);
        QFETCH(QString, cls);
        QFETCH(bool, kept);
        QFETCH(QStringList, keptCalls);
        ZamtoCoursePageCore *page = start(events, part);
        QPointer<ZamtoCourseWidgetBase> first = page->currentWidget();
        const int before = recording(first) ? recording(first)->calls.size() : 0;
        page->selectUIWithDatasourceAndCurrentStep(1);
        QCOMPARE(classOf(page->currentWidget()), cls);
        // Kept calls are compared with their steps, e.g. "loadData(1)".
        QCOMPARE(page->currentWidget() == first.data(), kept);
        if (kept) {
            QVERIFY2(recording(first), "no page is up: the check refused the part (the log above names why)");
            QCOMPARE(recording(first)->calls.mid(before), keptCalls);
        }
    }

    void familyRegistration()
    {
        // With setIsA cleared, class checks fall back to inherits(), as for a family's own
        // classes.
        ExerciseClassRegistry &reg = ExerciseClassRegistry::instance();
        reg.setIsA(nullptr);
        reg.add("ProbeExercise", [] { return new ProbeExercise; },
                {{int(ExerciseOp::SetAllEventList),
                  bindSetter<ProbeExercise>([](ProbeExercise *w, const ExerciseArgs &a) { w->setAllEventList(*a.events); })}});
        // A type no family knows: the placeholder, which ends the part (an event that asks after
        // it would never be shown, and the part be refused).
        ZamtoCoursePageCore *page = start(eventsJson({"probe", "probe"}));
        // No row names "probe", so the placeholder is shown and ends the part.
        QCOMPARE(classOf(page->currentWidget()), QString("UnderDevelopmentWidget"));

        ExerciseRow row;
        row.types = QStringList{"probe"};
        row.className = row.reuseClass = "ProbeExercise";
        row.onNew = {{ExerciseOp::SetAllEventList, QString()}};
        // The row is prepended into the page's own table, so it matches before every other row,
        // the catch-all included.
        page->exerciseRows().prepend(row);
        // Showing step 0 again builds ProbeExercise, whose bound setter receives the two-event
        // list; step 1 then keeps it because reuseClass names it, giving "list 2", "load 0", "load
        // 1".
        page->selectUIWithDatasourceAndCurrentStep(0);
        auto *probe = qobject_cast<ProbeExercise *>(page->currentWidget());
        QVERIFY(probe);
        page->selectUIWithDatasourceAndCurrentStep(1);
        QCOMPARE(page->currentWidget(), probe);
        QCOMPARE(probe->log, (QStringList{"list 2", "load 0", "load 1"}));
        // Clears the registry, removing ProbeExercise and restoring the recording class check for
        // later tests.
        registerStandIns();
    }

    // A row naming a setter its class does not bind: the step is logged and skipped, and the page
    // still loads its event.
    void anUnboundSetterIsLoggedAndSkipped()
    {
        ExerciseClassRegistry &reg = ExerciseClassRegistry::instance();
        reg.setIsA(nullptr);
        // Registered with no setters, so the row's SetAllEventList has nothing to call.
        reg.add("ProbeExercise", [] { return new ProbeExercise; });
        ZamtoCoursePageCore *page = start(eventsJson({"probe"}));
        ExerciseRow row;
        row.types = QStringList{"probe"};
        row.className = "ProbeExercise";
        row.onNew = {{ExerciseOp::SetAllEventList, QString()}};
        page->exerciseRows().prepend(row);
        // The expected warning is registered before the step that issues it, and the test fails if
        // it never arrives.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("ProbeExercise binds no setter for SetAllEventList"));
        page->selectUIWithDatasourceAndCurrentStep(0);
        auto *probe = qobject_cast<ProbeExercise *>(page->currentWidget());
        QVERIFY(probe);
        // Only the load reached the widget, proving the unbound step was skipped and not fatal.
        QCOMPARE(probe->log, QStringList{"load 0"});
        registerStandIns();
    }

    void quizFlagInQuizParts_data()
    {
        // Only the two cloze types get the quiz flag, and only in a part whose script type is
        // "Quiz".
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("script");
        QTest::addColumn<int>("quiz");
        QTest::newRow("click cloze quiz") << "read_and_click_cloze" << "Quiz" << 1;
        QTest::newRow("speak cloze quiz") << "read_and_speak_cloze_sr" << "Quiz" << 1;
        QTest::newRow("click cloze plain") << "read_and_click_cloze" << "normal" << 0;
        QTest::newRow("other type in quiz") << "read_and_click_fill_in" << "Quiz" << 0;
    }

    void quizFlagInQuizParts()
    {
        QFETCH(QString, type);
        QFETCH(QString, script);
        QFETCH(int, quiz);
        // Both events are checked, so the flag must hold for a freshly built widget and again on
        // the following event.
        ZamtoCoursePageCore *page = start(eventsJson({type, type}), {{"part_script_type", script}});
        for (int step : {0, 1}) {
            if (step > 0)
                page->selectUIWithDatasourceAndCurrentStep(step);
            const RecordingExercise *shown = recording(page->currentWidget());
            QVERIFY2(shown, qPrintable(QStringLiteral("no page of %1 is up for events[%2] of a \"%3\" part: the check "
                                                      "refused the part (the log above names why)")
                                           .arg(type)
                                           .arg(step)
                                           .arg(script)));
            // Compared with the flag as it stood at load time.
            QCOMPARE(shown->quizAtLoad, quiz);
        }
    }

    void readingSkipWithArticle()
    {
        // With display_article set, the page starting at 0 ends up on the multiple-choice at index
        // 3, past the reading and text events.
        ZamtoCoursePageCore *page =
            start(eventsJson({"reading_sr", "text", "reading_sr", "multipleChoices"}), {{"display_article", 1}});
        QCOMPARE(classOf(page->currentWidget()), QString("ZamtoComprehensionWidget"));
        QCOMPARE(page->currentOperateNum(), 3);
        // A widget was built along the way; the journal is process-wide, so this is all it proves.
        QVERIFY(!RecordingExercise::journal().isEmpty());
    }

    void setterArguments()
    {
        // display_article 2 is passed through to the setter, which receives the whole three-event
        // list and step 1.
        ZamtoCoursePageCore *page = start(eventsJson({"text", "reading_sr", "reading_sr"}), {{"display_article", 2}});
        page->selectUIWithDatasourceAndCurrentStep(1);
        RecordingExercise *r = recording(page->currentWidget());
        QVERIFY2(r, "no page is up: the check refused the part (the log above names why)");
        QCOMPARE(r->lastStep, 1);
        QCOMPARE(r->lastList.size(), 3);
        QCOMPARE(r->lastArticle, 2);
        QCOMPARE(r->lastEvent.type, QString("reading_sr"));
        QWidget *label = page->topControlWidget()->findChild<QWidget *>("label_text");
        // Trimmed by the factory; the bar adds its own two blanks each side.
        QCOMPARE(label->property("text").toString(), QString("  reading_sr text  "));
    }

    void stepPastTheEndEndsThePart()
    {
        // A one-event part, so step 1 lies past its end.
        ZamtoCoursePageCore *page = start(eventsJson({"text"}));
        QPointer<ZamtoCourseWidgetBase> w = page->currentWidget();
        QSignalSpy finished(page, SIGNAL(signal_currentCourseFinish()));
        page->selectUIWithDatasourceAndCurrentStep(1);
        // The finish signal is emitted once, while the widget and step shown stay as they were.
        QCOMPARE(finished.count(), 1);
        QCOMPARE(page->currentWidget(), w.data());
        QCOMPARE(page->currentOperateNum(), 0);
    }

    // Homework rows that differ from the course page.
    void taskRows_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<bool>("kept");
        QTest::addColumn<QStringList>("keptCalls");
        QTest::addColumn<QString>("bars");
        // On the homework page the word grids show the finish button; the text page hides it.
        QTest::newRow("look listen shows finish") << "vocabulary_look_listen" << true << QStringList{"loadData"} << "pn- fin+";
        QTest::newRow("word repetition shows finish") << "word_repetition_sr" << true << QStringList{"loadData"} << "pn- fin+";
        QTest::newRow("text hides finish") << "text" << true << QStringList{"loadData"} << "";
        // Unlike the course page, homework keeps this classification and match_and_listen, loading
        // before giving the events.
        QTest::newRow("classification new_1 kept")
            << "middle_common_classification_new_1" << true << QStringList{"loadData", "setKivranEvents"} << "";
        QTest::newRow("match and listen order")
            << "match_and_listen" << true << QStringList{"loadData", "setKivranEvents"} << "";
    }

    void taskRows()
    {
        QFETCH(QString, type);
        QFETCH(bool, kept);
        QFETCH(QStringList, keptCalls);
        QFETCH(QString, bars);
        ZamtoCoursePageCore *page = start(eventsJson({type, type}), {}, true);
        // The first activity waits for the start box.
        static_cast<ZamtoTaskCourseMainWidget *>(page)->slot_taskStart();
        QPointer<ZamtoCourseWidgetBase> first = page->currentWidget();
        QVERIFY2(recording(first), "no page is up: the check refused the part (the log above names why)");
        // The homework page sets the enabled flag on the first widget.
        QVERIFY(recording(first)->isSetEnabledFlag());
        const int before = recording(first)->calls.size();
        page->selectUIWithDatasourceAndCurrentStep(1);
        QCOMPARE(page->currentWidget() == first.data(), kept);
        QVERIFY2(recording(page->currentWidget()), "no page is up for the second event");
        QCOMPARE(withoutSteps(recording(page->currentWidget())->calls.mid(before)), keptCalls);
        QCOMPARE(barState(page), bars);
    }

    // Only the course page tells the review speaking page its event type.
    void reviewEventTypeOnTheCoursePageOnly_data()
    {
        QTest::addColumn<bool>("task");
        QTest::addColumn<QStringList>("calls");
        // The course page calls setEventType first; the homework page leaves it out and starts
        // with the article setter.
        QTest::newRow("course page") << false << QStringList{"setEventType", "setKivranEvents+article", "loadData"};
        QTest::newRow("homework page") << true << QStringList{"setKivranEvents+article", "loadData"};
    }
    void reviewEventTypeOnTheCoursePageOnly()
    {
        QFETCH(bool, task);
        QFETCH(QStringList, calls);
        ZamtoCoursePageCore *page = start(eventsJson({"review_multipleChoices_speak"}), {}, task);
        if (task)
            static_cast<ZamtoTaskCourseMainWidget *>(page)->slot_taskStart();
        QVERIFY2(recording(page->currentWidget()),
                 "no page is up: the check refused the part (the log above names why)");
        QCOMPARE(withoutSteps(recording(page->currentWidget())->calls), calls);
    }

    void taskClassificationAfterOtherIsNew()
    {
        ZamtoCoursePageCore *page =
            start(eventsJson({"text", "middle_common_classification_new_1"}), {}, true);
        // The homework page shows its first activity only after the start.
        static_cast<ZamtoTaskCourseMainWidget *>(page)->slot_taskStart();
        QPointer<ZamtoCourseWidgetBase> first = page->currentWidget();
        page->selectUIWithDatasourceAndCurrentStep(1);
        // A classification after a widget of another class is built new rather than loaded into
        // the previous one.
        QVERIFY(page->currentWidget() != first.data());
        QCOMPARE(classOf(page->currentWidget()), QString("NewMiddleCommonClassification"));
    }
};

// QTEST_MAIN runs every private slot in order, with initTestCase first, init and cleanup around
// each test, and cleanupTestCase last.
QTEST_MAIN(TstExerciseFactory)
#include "tst_exercisefactory.moc"
