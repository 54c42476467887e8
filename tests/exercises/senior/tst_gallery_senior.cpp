// The senior-high pages inside the real course page: each event type builds its class, and each
// page, in the states a pupil sees, fits the main window at the three standard sizes (school type
// 0). The pictures go to the gallery for a person to look at.

#include <QAbstractButton>
#include <QJsonArray>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QtTest>

#include "answerrules.h"
#include "courseservicefakes.h"
#include "exercisegallerykit.h"
#include "fillinitemwidget.h"
#include "heighschoolsrreaing.h"
#include "masterytesthomepage.h"
#include "masterytestmainwidget.h"
#include "mreadandclickitemwidget.h"
#include "zamtomainwindow.h"
#include "exercisefactory.h"
#include "kivransrreadingswidget.h"
#include "reviewreprtitionweight.h"
#include "selectitemwidget.h"
#include "seniorfixtures.h"
#include "studyrowsink.h"

using exercisegallery::addPageRows;
using exercisegallery::checkAndSave;
using exercisegallery::useSchoolAndSize;

namespace {

// Builds a speech-engine result as indented JSON text: {"result": {"overall": N, "details":
// [...]}}, with one detail per score in the given order and every word named "w". For example,
// wordScores(72, {80, 40}) gives overall 72 and two details scored 80 and 40.
QString wordScores(int overall, const QList<int> &scores)
{
    QJsonArray details;
    for (int s : scores)
        details.append(QJsonObject{{"word", "w"}, {"score", s}});
    return QString::fromUtf8(
        QJsonDocument(QJsonObject{{"result", QJsonObject{{"overall", overall}, {"details", details}}}}).toJson());
}

// A flat drawing standing in for a lesson picture (lesson files carry no extension).
void drawPicture(const QString &path, const QSize &size, const QColor &sky, const QString &caption)
{
    // Paints a sky-coloured background, then a ground band over the lower third, then the caption
    // centred in the whole image with a font one eighth of the image height. For 682x384 the band
    // starts at y 256 and is 128 px high, and the font is 48 px.
    QImage image(size, QImage::Format_RGB32);
    QPainter p(&image);
    p.fillRect(image.rect(), sky);
    p.fillRect(QRect(0, size.height() * 2 / 3, size.width(), size.height() / 3), QColor("#c9a46b"));
    p.setPen(QColor("#334455"));
    QFont font;
    font.setPixelSize(size.height() / 8);
    p.setFont(font);
    p.drawText(image.rect(), Qt::AlignCenter, caption);
    p.end();
    // The format is named explicitly because the path has no suffix from which Qt could infer one.
    image.save(path, "PNG");
}

// One sentence in five pieces, each item with equal text and answer and ids 4100 to 4104, plus
// three extra clauses in items_other. The whole sentence is the pieces joined by single spaces.
// Both the sentence and clauses pages and the mastery "ordering" kind use it, with different
// types.
QJsonObject sentencePieces(const QString &type)
{
    QJsonArray items;
    const QStringList pieces{"Last summer", "my cousin and I", "went camping", "by the lake", "for three days"};
    for (int i = 0; i < pieces.size(); ++i)
        items.append(QJsonObject{{"text", pieces.at(i)}, {"answer", pieces.at(i)}, {"id", 4100 + i}});
    return QJsonObject{{"type", type},
                       {"content_id", 4100},
                       {"scores", 8},
                       {"items", items},
                       {"items_other", QJsonArray{"because it was hot", "so we swam every day",
                                                  "although it rained twice"}},
                       {"text", pieces.join(' ')},
                       {"answer", pieces.join(' ')}};
}

// One turn of a spoken dialog. The content id is 4200 + i and the line is chosen by i % 3, so i =
// 4 gives id 4204 and "Turn left at the second crossing.". Only media "video" picks talk.mp4; any
// other value picks talk.mp3.
QJsonObject passageTurn(int i, const QString &media)
{
    const QStringList said{"Could you tell me the way to the station?", "Turn left at the second crossing.",
                           "Thank you very much for your help."};
    return QJsonObject{{"type", "sr_reading"},
                       {"content_id", 4200 + i},
                       {"scores", 7},
                       {"picture", "sh_street.png"},
                       {"media_type", media},
                       {"media_filename", media == "video" ? "talk.mp4" : "talk.mp3"},
                       {"timeRange", "00:02:000-00:06:000"},
                       {"text", said.at(i % 3)},
                       {"answer", said.at(i % 3)}};
}

// A listening part of the senior course: a passage heard beside its picture, then a question on
// it with three options.
QJsonArray listeningPart()
{
    const QJsonObject heard{{"type", "passage_listening"},
                            {"content_id", 4300},
                            {"picture", "sh_street.png"},
                            {"media_type", "audio"},
                            {"media_filename", "talk.mp3"},
                            {"timeRange", "00:02:000-00:06:000"},
                            {"text", "The library is open from eight in the morning until six in the evening."}};
    // The ids are pre-incremented, so the options get 4311, 4312 and 4313. Each brace list is
    // evaluated left to right, so isCorrect compares the id just assigned: only the second option,
    // "On Friday afternoons.", is marked correct.
    QJsonArray items;
    int id = 4310;
    for (const char *o : {"On Monday mornings.", "On Friday afternoons.", "Every evening."})
        items.append(QJsonObject{{"id", ++id}, {"text", o}, {"isCorrect", id == 4312}});
    // The question nests inside the event's multipleChoicesList, with its own audio range of 7 to
    // 9 s and its text wrapped in an object under "text".
    const QJsonObject question{{"content_id", "4310"},
                               {"scores", 10},
                               {"media_type", "audio"},
                               {"media_filename", "talk.mp3"},
                               {"timeRange", "00:07:000-00:09:000"},
                               {"text", QJsonObject{{"text", "When does the football club meet?"}}},
                               {"items", items}};
    const QJsonObject asked{{"type", "multipleChoices"},
                            {"content_id", 4310},
                            {"scores", 10},
                            {"picture", "sh_club.png"},
                            {"text", "When does the football club meet?"},
                            {"multipleChoicesList", QJsonArray{question}}};
    // The heard passage is step 0 and the question is step 1; the "question" state of openState
    // selects step 1.
    return {heard, asked};
}


// What a pupil reads and presses on a page: every visible text and button under `root`, keyed by
// its place among the widgets (class, object name and rank among its namesakes), with the pixel
// size of its font and its own size.
struct Seen
{
    int fontPx = 0; // 0 for a button without text
    // Compared only when the entry is a button.
    QSize size;
    bool button = false;
};

// The key is built by walking from w up to, but not including, root and prepending
// "/Class#objectName" for each widget. A rank counted per identical path is then appended, so two
// unnamed labels in one frame become ".../QLabel#[0]" and ".../QLabel#[1]" in findChildren order.
// The same page opened at two sizes therefore yields matching keys.
QMap<QString, Seen> textsAndButtons(QWidget *root)
{
    QMap<QString, Seen> out;
    // Maps a path without its rank suffix to how many widgets have had that path so far.
    QHash<QString, int> ranks;
    // A widget whose sizes the lessons fix in pixels stays as it is, and so does what it holds.
    const auto fixedByDesign = [root](QWidget *w) {
        // The property only has to exist; any value, even false, exempts the widget and everything
        // below it.
        for (QWidget *p = w; p && p != root; p = p->parentWidget())
            if (p->property("layoutCheckFixedSize").isValid())
                return true;
        return false;
    };
    for (QWidget *w : root->findChildren<QWidget *>()) {
        // isVisible, not isVisibleTo, so a widget counts only when it and all its ancestors are
        // shown.
        if (!w->isVisible() || fixedByDesign(w))
            continue;
        auto *button = qobject_cast<QAbstractButton *>(w);
        auto *label = qobject_cast<QLabel *>(w);
        const QString text = button ? button->text() : label ? label->text() : QString();
        // Only labels and buttons can have text here. Blank labels and any other widget are
        // dropped, while buttons are kept even without text so that icon buttons are still
        // compared by size.
        if (!button && text.trimmed().isEmpty())
            continue;
        QString key;
        for (QWidget *p = w; p && p != root; p = p->parentWidget())
            key.prepend(QStringLiteral("/%1#%2").arg(QString::fromLatin1(p->metaObject()->className()), p->objectName()));
        key += QStringLiteral("[%1]").arg(ranks[key]++);
        // QFontInfo resolves the pixel size actually used, even when the font is set in points.
        out.insert(key, {text.trimmed().isEmpty() ? 0 : QFontInfo(w->font()).pixelSize(), w->size(), button != nullptr});
    }
    return out;
}

// The texts and buttons of `small` that stay small in `large`, a window twice the size: a font
// or a button that has not grown by half at least.
QStringList staySmall(const QMap<QString, Seen> &small, const QMap<QString, Seen> &large)
{
    // Keys present only in one of the maps are ignored. Growth means at least 1.5 times, checked
    // in integers as b * 2 >= a * 3.
    QStringList faults;
    for (auto it = small.begin(); it != small.end(); ++it) {
        if (!large.contains(it.key()))
            continue;
        const Seen &a = it.value();
        const Seen &b = large.value(it.key());
        // A 14 px font must reach 21 px: at 20 px, 40 < 42 reports a fault, while at 21 px, 42 <
        // 42 passes. A textless button has 0 on both sides and never fails here.
        if (b.fontPx * 2 < a.fontPx * 3)
            faults << QStringLiteral("%1: font %2 px, %3 px in the large window").arg(it.key()).arg(a.fontPx).arg(b.fontPx);
        // A button fails if either its width or its height grows by less than half.
        if (a.button && (b.size.width() * 2 < a.size.width() * 3 || b.size.height() * 2 < a.size.height() * 3))
            faults << QStringLiteral("%1: button %2x%3, %4x%5 in the large window")
                          .arg(it.key())
                          .arg(a.size.width())
                          .arg(a.size.height())
                          .arg(b.size.width())
                          .arg(b.size.height());
    }
    return faults;
}
// Every page state the gallery shows, as "page/state".
const char *const kStates[] = {"questions/asked",  "questions/judged", "questions/summary", "repetition/prompt",
                               "repetition/judged", "readings/reading", "readings/judged",  "fill/asked",
                               "fill/judged",      "ordering/asked",   "ordering/judged",  "sentence/asked",
                               "sentence/judged",  "clauses/asked",    "passage/audio",    "passage/judged",
                               "passage/video",    "passage/summary",  "listening/heard",  "listening/question"};

// Mastery event kinds turned into fixtures by openMastery; "spoken", and any name not matched
// there, gets the spoken-choice fixture.
const char *const kMasteryKinds[] = {"choices", "choice", "repetition", "spoken", "ordering"};

} // namespace

// Opens each senior page into the real course page and brings it to the state a pupil sees, by
// feeding fake media ends, speech results and cue ends through CourseServiceFakes. The resulting
// pages are then saved to the gallery or measured at two sizes.
class TstGallerySenior : public QObject
{
    Q_OBJECT
    TempDataRoot m_root;
    // Directory returned by exercisegallery::prepare; initTestCase draws the two lesson pictures
    // into it.
    QString m_dir;
    // Pre-incremented on every open, so each part in the run gets a new number starting at 1; it
    // is never reset between rows.
    int m_part = 0;

    ZamtoCourseWidgetBase *open(const QJsonArray &events, const QString &partType)
    {
        return exercisegallery::openPart(m_dir, ++m_part, events, {{"part_type", partType}});
    }

    // The page of `name` in `state` on the course page, as a pupil reaches it, into `w`.
    void openState(const QString &name, const QString &state, ZamtoCourseWidgetBase *&w)
    {
        // Cleared first so the caller's QVERIFY(w) never sees a pointer left from an earlier call.
        w = nullptr;
        if (name == "questions") {
            // The summary state needs only three questions, because it answers all of them.
            w = open(seniorfixture::questions(state == "summary" ? 3 : 6), "questions");
            if (state == "judged") {
                // The first question is judged word by word, its cue ends, then step 1 is selected
                // and answered with plain text, so the page shows the second question after a
                // judged first.
                CourseServiceFakes::speechResult(wordScores(72, {80, 90, 40, 85, 70, 30, 90}));
                CourseServiceFakes::cueEnds("");
                exercisegallery::coursePage()->selectUIWithDatasourceAndCurrentStep(1);
                CourseServiceFakes::speechResult(exercisetest::speechText(20));
            } else if (state == "summary") {
                // Three answers in turn, with each cue ended by an empty hint. Step 1 scores 40,
                // gets a "chooseAgain" cue and is answered again; steps 0 and 2 score 80.
                for (int step = 0; step < 3; ++step) {
                    if (step > 0)
                        exercisegallery::coursePage()->selectUIWithDatasourceAndCurrentStep(step);
                    CourseServiceFakes::speechResult(wordScores(step == 1 ? 40 : 80, {80, 80, 80, 80, 80, 80, 80}));
                    if (step == 1) {
                        CourseServiceFakes::cueEnds("chooseAgain");
                        CourseServiceFakes::speechResult(exercisetest::speechText(30));
                    }
                    CourseServiceFakes::cueEnds("");
                }
                QVERIFY(w->findChild<QWidget *>("widget_result")->isVisibleTo(w));
                // The panel stands for a pause before the part ends, and the page with it.
                w->cancelPlayNext();
            }
        } else if (name == "repetition") {
            w = open(seniorfixture::repetitions(5), "review");
            if (state == "judged") {
                // Sentence one plays, is scored and its cue ends; sentence two then plays and gets
                // a plain-text result.
                CourseServiceFakes::mediaEnds("item");
                CourseServiceFakes::speechResult(wordScores(68, {90, 50, 80}));
                CourseServiceFakes::cueEnds("");
                CourseServiceFakes::mediaEnds("item");
                CourseServiceFakes::speechResult(exercisetest::speechText(30));
            }
        } else if (name == "fill" || name == "ordering") {
            w = open({name == "fill" ? seniorfixture::fillIn() : seniorfixture::clickOrdering()}, "reading");
            if (state == "judged") {
                // The outer loop runs over the picks, so the blanks fill in the order listed here,
                // not in widget order. Each row whose item text equals a pick is clicked.
                const QStringList picks = name == "fill" ? QStringList{"joined", "although"}
                                                         : QStringList{"The library", "is open", "until nine"};
                for (const QString &p : picks)
                    for (FillInItemWidget *row : w->findChildren<FillInItemWidget *>())
                        if (row->item().text == p)
                            QTest::mouseClick(row, Qt::LeftButton);
            }
        } else if (name == "sentence" || name == "clauses") {
            // One fixture serves both pages; only the type decides which page the course page
            // builds.
            w = open({sentencePieces(name == "sentence" ? "sr_ordering" : "sr_conjunction_clause")}, "reading");
            if (state == "judged") {
                for (FillInItemWidget *row : w->findChildren<FillInItemWidget *>())
                    if (row->item().text == "went camping")
                        QTest::mouseClick(row, Qt::LeftButton);
                // One piece is placed, then the spoken result arrives with nine word scores.
                CourseServiceFakes::speechResult(wordScores(52, {80, 90, 40, 85, 70, 30, 90, 75, 20}));
            }
        } else if (name == "listening") {
            // Opened through openPart directly, because this part needs a script type and keywords
            // besides its part type.
            w = exercisegallery::openPart(m_dir, ++m_part, listeningPart(),
                                          {{"part_type", "listening"},
                                           {"part_script_type", "listening"},
                                           {"keywords", QJsonArray{"library", "club", "evening"}}});
            if (state == "question") {
                exercisegallery::coursePage()->selectUIWithDatasourceAndCurrentStep(1);
                // The course page now shows the question event's page, so w is taken from it again
                // before counting the three options built in listeningPart.
                w = exercisegallery::coursePage()->currentWidget();
                QCOMPARE(w->findChildren<SelectItemWidget *>().size(), 3);
                CourseServiceFakes::mediaEnds("item");
            }
        } else if (name == "passage") {
            // Only the video state plays video; judged and summary use audio like the audio state.
            const QString media = state == "video" ? "video" : "audio";
            w = open({passageTurn(0, media), passageTurn(1, media), passageTurn(2, media)}, "dialog");
            if (state == "judged") {
                CourseServiceFakes::mediaEnds("item");
                CourseServiceFakes::speechResult(wordScores(66, {80, 90, 40, 85, 70, 30, 90, 75}));
            } else if (state == "summary") {
                // Jumps to the third and last turn and takes its widget. The turn is played,
                // scored 90 and closed with the "chooseFinsh" cue, after which the result panel
                // must show.
                exercisegallery::coursePage()->selectUIWithDatasourceAndCurrentStep(2);
                w = exercisegallery::coursePage()->currentWidget();
                CourseServiceFakes::mediaEnds("item");
                CourseServiceFakes::speechResult(wordScores(90, {90, 90, 90, 90, 90, 90}));
                CourseServiceFakes::cueEnds("chooseFinsh");
                QVERIFY(w->findChild<QWidget *>("widget_result")->isVisibleTo(w));
                w->cancelPlayNext();
            }
        } else {
            // Covers "readings" and also any name not matched above.
            w = open({seniorfixture::readings(4)}, "reading");
            if (state == "judged") {
                // The first sentence is answered with plain text scoring 88; after its cue ends,
                // the next answer gets 30.
                CourseServiceFakes::speechResult(exercisetest::speechText(88));
                CourseServiceFakes::cueEnds("");
                CourseServiceFakes::speechResult(exercisetest::speechText(30));
            }
        }
    }


private slots:
    void initTestCase()
    {
        m_dir = exercisegallery::prepare(m_root);
        // Drawn once for the whole run, in two different aspect ratios.
        drawPicture(m_dir + "/sh_street", QSize(682, 384), QColor("#a9d6f5"), "Asking the way");
        drawPicture(m_dir + "/sh_club", QSize(640, 480), QColor("#c8e6c0"), "Football club");
    }
    // Each row starts with an empty request list, so requests() and since() in a test only see
    // that test's own calls.
    void init() { CourseServiceFakes::clearRequests(); }

    // The same event type maps to a different class depending on the part type: sr_reading gives
    // one class in questions and another in a dialog. The two ordering types share one class.
    void eachTypeBuildsItsClass_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("partType");
        QTest::addColumn<QString>("cls");
        QTest::newRow("sr_reading in questions") << "sr_reading" << "questions" << "HeighSchoolSrReaing";
        QTest::newRow("sr_repetition") << "sr_repetition" << "review" << "ReviewReprtitionWeight";
        QTest::newRow("sr_readings") << "sr_readings" << "reading" << "KivranSRReadingsWidget";
        QTest::newRow("fill_in") << "fill_in" << "reading" << "heighSchoolFill_in";
        QTest::newRow("click_ordering") << "click_ordering" << "reading" << "heightSchoolFillOrderWidget";
        QTest::newRow("sr_ordering") << "sr_ordering" << "reading" << "HeightSchoolSenteceSRWeight";
        QTest::newRow("sr_conjunction_clause") << "sr_conjunction_clause" << "reading" << "HeightSchoolSenteceSRWeight";
        QTest::newRow("sr_reading in a passage") << "sr_reading" << "dialog" << "PassageInsInteractionReadingWeight";
    }
    void eachTypeBuildsItsClass()
    {
        QFETCH(QString, type);
        QFETCH(QString, partType);
        QFETCH(QString, cls);
        // Each with what its page asks about: the sentences of the readings, the blanks and options
        // of a fill-in, the pieces of an order.
        QJsonObject event = type == "sr_readings"      ? seniorfixture::readings(2)
                            : type == "fill_in"        ? seniorfixture::fillIn()
                            : type == "click_ordering" ? seniorfixture::clickOrdering()
                                                       : seniorfixture::questions(1).at(0).toObject();
        // For these two types the event falls through to a question fixture and borrows the pieces
        // of clickOrdering.
        if (type == "sr_ordering" || type == "sr_conjunction_clause")
            event.insert("items", seniorfixture::clickOrdering().value("items"));
        if (type == "sr_conjunction_clause")
            event.insert("items_other", QJsonArray{"because it was raining", "although it was sunny"});
        // Inserted last, so it replaces whatever type the chosen fixture carried.
        event.insert("type", type);
        ZamtoCourseWidgetBase *w = open({event, event}, partType);
        QVERIFY(w);
        // The exact class name is compared, spelled as the classes declare it.
        QCOMPARE(QString::fromLatin1(w->metaObject()->className()), cls);
        // Stops the page's media so nothing keeps playing into the next row.
        w->stopPlayMedia(false);
    }

    // The repetition page goes through its sentences by itself: the course page is not asked for
    // them again, and the part ends after the last one.
    void repetitionPartEndsOnce()
    {
        ZamtoCourseWidgetBase *w = open(seniorfixture::repetitions(4), "review");
        // The course page opened the part's own study group.
        const int group = ZoRouterManager::instance()->getGroupId();
        auto *page = qobject_cast<ReviewReprtitionWeight *>(w);
        QVERIFY(page);
        for (int i = 0; i < 4; ++i) {
            // Before each answer, the last request must be the page's own play of sentence i,
            // starting at 1000 and ending at 4000.
            QCOMPARE(CourseServiceFakes::requests().last(), QString("audio s%1 1000 4000 item").arg(i));
            CourseServiceFakes::mediaEnds("item");
            CourseServiceFakes::speechResult(exercisetest::speechText(85));
            CourseServiceFakes::cueEnds("");
        }
        // Counts the group's study rows containing " 32"; there must be exactly one per sentence,
        // so four.
        const auto answerRows = [group] { return exercisetest::rows(group).filter(" 32").size(); };
        QCOMPARE(answerRows(), 4);
        const int before = CourseServiceFakes::requests().size();
        // The play-next timer fires at once. No request made after `before` may replay a sentence,
        // and the row count must not change.
        exercisetest::fireNow(exercisetest::playNextTimer(page));
        for (const QString &r : exercisetest::since(before))
            QVERIFY2(!r.startsWith("audio s"), qPrintable(r));
        QCOMPARE(answerRows(), 4);
    }

    void pages_data()
    {
        QStringList states;
        for (const char *s : kStates)
            states << QString::fromLatin1(s);
        // Every state at school type 0 only.
        addPageRows(states, {0});
    }
    void pages()
    {
        QFETCH(QString, name);
        QFETCH(QString, state);
        QFETCH(int, school);
        QFETCH(QSize, size);
        // Set before opening, so the page is built at this school type and size.
        useSchoolAndSize(school, size);
        StudyRowSink sink;
        ZamtoCourseWidgetBase *w = nullptr;
        openState(name, state, w);
        QVERIFY(w);
        checkAndSave("senior", w, name, state, school, size);
    }

    // What the pupil reads and presses grows with the window: at twice the design size every
    // text and button of the page (and of the course page around it) is larger than at 960x600,
    // but for the rows the lessons fix in pixels.
    void pagesGrow_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("state");
        // "passage/audio" splits into name "passage" and state "audio"; the row keeps the full
        // string as its name.
        for (const char *s : kStates)
            QTest::newRow(s) << QString::fromLatin1(s).section('/', 0, 0) << QString::fromLatin1(s).section('/', 1);
    }
    void pagesGrow()
    {
        QFETCH(QString, name);
        QFETCH(QString, state);
        QMap<QString, Seen> seen[2];
        const QSize sizes[2] = {QSize(960, 600), QSize(1920, 1200)};
        // The page is opened from scratch at each size and the window's layout settles. Texts are
        // then taken from the whole course page around the page, and the media is stopped before
        // the next open.
        for (int i = 0; i < 2; ++i) {
            useSchoolAndSize(0, sizes[i]);
            StudyRowSink sink;
            ZamtoCourseWidgetBase *w = nullptr;
            openState(name, state, w);
            QVERIFY(w);
            LayoutCheck::settle(ZamtoMainWindow::instance());
            seen[i] = textsAndButtons(exercisegallery::coursePage());
            w->stopPlayMedia(false);
        }
        // Without this check, an empty small map would report no faults and the row would pass
        // without measuring anything.
        QVERIFY(!seen[0].isEmpty());
        const QStringList faults = staySmall(seen[0], seen[1]);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
    }

    // The mastery test's multiple choices on the test's own page.
    void masteryPages_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QSize>("size");
        // One row per standard size and kind, named "kind sizeTag".
        for (const QSize &size : LayoutCheck::standardSizes())
            for (const char *kind : kMasteryKinds)
                QTest::newRow(qPrintable(QString("%1 %2").arg(kind, LayoutCheck::sizeTag(size)))) << kind << size;
    }
    void masteryPages()
    {
        QFETCH(QString, kind);
        QFETCH(QSize, size);
        useSchoolAndSize(0, size);
        MasteryTestMainWidget *test = nullptr;
        openMastery(kind, test);
        QVERIFY(test);
        YELT_VERIFY_LAYOUT(test);
        // Gallery::save must return a non-empty string for the main window picture.
        QVERIFY(!Gallery::save(QString("senior_mastery_%1_type0_%2").arg(kind, LayoutCheck::sizeTag(size)),
                               ZamtoMainWindow::instance())
                     .isEmpty());
        leaveMastery(test);
    }

    // The mastery test's pages grow with the window as the course page's do.
    void masteryPagesGrow_data()
    {
        QTest::addColumn<QString>("kind");
        for (const char *kind : kMasteryKinds)
            QTest::newRow(kind) << kind;
    }
    void masteryPagesGrow()
    {
        QFETCH(QString, kind);
        QMap<QString, Seen> seen[2];
        const QSize sizes[2] = {QSize(960, 600), QSize(1920, 1200)};
        // openMastery already settles the layout, so the texts are read straight from the test
        // widget.
        for (int i = 0; i < 2; ++i) {
            useSchoolAndSize(0, sizes[i]);
            MasteryTestMainWidget *test = nullptr;
            openMastery(kind, test);
            QVERIFY(test);
            seen[i] = textsAndButtons(test);
            leaveMastery(test);
        }
        QVERIFY(!seen[0].isEmpty());
        const QStringList faults = staySmall(seen[0], seen[1]);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
    }

private:
    // The mastery test showing one event of `kind`, started from its home page, into `test`.
    void openMastery(const QString &kind, MasteryTestMainWidget *&test)
    {
        // The mastery test is reached through its home page, as a pupil reaches it.
        exercisetest::prepareMasteryTest();
        ZoRouterManager *router = ZoRouterManager::instance();
        router->joinMThomePage();
        test = qobject_cast<MasteryTestMainWidget *>(router->masteryTestPage()->widget());
        QVERIFY(test);
        // The test page is shown in the main window before its data goes in; textsAndButtons only
        // counts visible widgets.
        ZamtoMainWindow::instance()->showWidgetPage(PAGE_MASTERY_TEST);
        // A one-event part with script type "mt_1" and a single select item "1".
        kivrangetClassInfo part;
        part.part_script_type = "mt_1";
        part.selectItems << QVector<QString>{"1"};
        const QJsonObject event = kind == "choices"      ? seniorfixture::mtChoices(3, 10)
                                  : kind == "choice"     ? seniorfixture::mtChoice(15)
                                  : kind == "repetition" ? seniorfixture::mtRepetition(5)
                                  : kind == "ordering"   ? sentencePieces("sr_ordering")
                                                         : seniorfixture::mtSpokenChoice(8);
        part.events << exercisetest::event(event);
        test->initMTCourseData(part);
        // Start is pressed on the home page; after that a current widget must exist.
        QTest::mouseClick(test->homePage()->findChild<QPushButton *>("pushButtonStart"), Qt::LeftButton);
        QVERIFY(test->currentWidget());
        // The playing media ends with an empty tag, and processEvents lets queued work run before
        // the page is inspected.
        CourseServiceFakes::mediaEnds("");
        QCoreApplication::processEvents();
        // The first option row of the choices page is clicked, so that kind is shown with a pick
        // made.
        if (kind == "choices") {
            const QList<MReadAndClickItemWidget *> rows = test->currentWidget()->findChildren<MReadAndClickItemWidget *>();
            QVERIFY(!rows.isEmpty());
            QTest::mouseClick(rows.first(), Qt::LeftButton);
        }
        LayoutCheck::settle(ZamtoMainWindow::instance());
    }

    // Stops any media and leaves the test. It then clears the exercise class registry and fills it
    // again with registerExerciseClasses, so the next row starts from that registry.
    static void leaveMastery(MasteryTestMainWidget *test)
    {
        if (test->currentWidget())
            test->currentWidget()->stopPlayMedia(false);
        test->leaveTest();
        ExerciseClassRegistry::instance().clear();
        registerExerciseClasses();
    }
};

// Generates the test runner's main function for this class.
QTEST_MAIN(TstGallerySenior)
#include "tst_gallery_senior.moc"
