// Where the junior pages that answer with a retry write an answer's row against its cue, played
// on the real course page: before the cue, once the cue has been asked for, or once it has ended;
// and that a row waiting for its cue's end is not written for an event the learner has left.

#include <QLabel>
#include <QRegularExpression>
#include <QtTest>

#include "courseservicefakes.h"
#include "exercisetestkit.h"
#include "juniorfixtures.h"
#include "juniorgallerykit.h"
#include "selectitemwidget.h"
#include "vocabularyphotofixtures.h"
#include "vocabularyquizpictureitem.h"

using vocabularyfixture::with;

namespace {

// Presses the tile that shows the picture (its file's name) or the text.
void press(QWidget *page, const QString &what)
{
    // Widgets the course page let go are deleted first, so no tile of an event already left is
    // found.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (SelectItemWidget *tile = exercisetest::tileWithText(page, what)) {
        exercisetest::click(tile);
        QCoreApplication::processEvents();
        return;
    }
    // Matches "/name" before an optional quote and ")" in a style sheet. "v_ruler" matches
    // url(…/v_ruler) or url('…/v_ruler') but not url(…/v_ruler2).
    const QRegularExpression picture(QStringLiteral("/%1[\"']?\\)").arg(QRegularExpression::escape(what)));
    for (QWidget *tile : page->findChildren<QWidget *>()) {
        if (!tile->inherits("ClickToCorrectPhotoItem") && !tile->inherits("ClickToChangePhotoItem")
            && !tile->inherits("VocabularyQuizPictureItem") && !tile->inherits("MultipleChoiceQuestionsItem"))
            continue;
        // The tile itself is searched too, and a label whose text equals the argument also counts.
        QList<QWidget *> parts = tile->findChildren<QWidget *>();
        parts << tile;
        for (QWidget *part : parts) {
            const auto *label = qobject_cast<QLabel *>(part);
            if (part->styleSheet().contains(picture) || (label && label->text() == what)) {
                QTest::mouseClick(tile, Qt::LeftButton);
                // A picture of the quiz reports its press a turn of the event loop later.
                QCoreApplication::processEvents();
                return;
            }
        }
    }
    // QFAIL returns only from this function; the caller checks currentTestFailed to stop its
    // script.
    QFAIL(qPrintable("nothing shows " + what));
}

// Works on a copy, so the fixture passed in is unchanged. Only the first question's "childEvents"
// are replaced.
QJsonObject withSteps(QJsonObject question, const QJsonArray &steps)
{
    QJsonArray questions = question.value("multipleChoicesList").toArray();
    QJsonObject first = questions.at(0).toObject();
    first.insert("childEvents", steps);
    questions.replace(0, first);
    question.insert("multipleChoicesList", questions);
    return question;
}

} // namespace

class TstJuniorAnswerOrder : public QObject
{
    Q_OBJECT
    TempDataRoot m_root;
    // Gallery directory prepared once for all rows.
    QString m_dir;
    // Raised for each row, so every row opens a part number of its own.
    int m_part = 0;

private slots:
    void initTestCase()
    {
        m_dir = juniorgallery::prepare(m_root);
        juniorgallery::useSchoolAndSize(4, QSize(960, 600));
        VocabularyQuizPictureItem::setMarkDelay(0);
        SelectItemWidget::setFinishDelay(0);
    }
    // Requests and the stop-media flag are reset per row so one row's log shows nothing from the
    // row before.
    void init()
    {
        CourseServiceFakes::clearRequests();
        ZoRouterManager::instance()->setStopMediaFlag(false);
    }

    // The script: "media <invoker>" ends a segment, "press <picture or text>", "say <overall>"
    // gives the engine's score, "end" ends the cue asked for last, "show <n>" shows event n of
    // the part, "next" takes the course page to the next event; "no article", first, opens a part
    // that does not show its passage as an article.
    void rowAmongCues_data()
    {
        // events make up the part, script drives it, and lines are the expected log of cues, their
        // ends and answer rows, in order.
        QTest::addColumn<QJsonArray>("events");
        QTest::addColumn<QStringList>("script");
        QTest::addColumn<QStringList>("lines");

        const QJsonObject choice = vocabularyfixture::multipleChoice();
        const QStringList choose{"media", "press Her English dictionary", "press Her yellow pencil box"};
        QTest::newRow("choices: the row once the cue has ended")
            << QJsonArray{choice}
            << QStringList{"media", "press Her English dictionary", "press Her baseball", "end",
                           "press Her school ID card", "press Her yellow pencil box", "end"}
            << QStringList{"cue 26 again", "end again", "cue 26 end", "end end", "row 0 84013 10"};
        // The second, identical event is left to with "next", and its cue is ended afterwards; the
        // expected lines hold no row.
        QTest::newRow("choices: left before the cue ended")
            << QJsonArray{choice, choice} << choose + QStringList{"next", "end"}
            << QStringList{"cue 27 end", "end end"};

        QTest::newRow("picture quiz: a right press's row before its cue")
            << QJsonArray{vocabularyfixture::quizPicture()} << QStringList{"media item", "press v_ruler"}
            << QStringList{"row 1 83012 5", "cue 18"};
        QTest::newRow("picture quiz: a question given up writes once the cue is asked for")
            << QJsonArray{vocabularyfixture::quizPicture()}
            << QStringList{"media item", "press v_pencil", "end", "press v_pencil", "end"}
            << QStringList{"cue 19", "end", "cue 20", "row 0 83013 0", "end"};

        const QJsonObject change = vocabularyfixture::changePhoto();
        QTest::newRow("change photo: each row once its cue has ended")
            << QJsonArray{change}
            << QStringList{"media media", "press p_clock", "end", "press p_cup", "end", "press p_eraser", "end"}
            << QStringList{"cue 26 again", "end again", "cue 26", "end", "row 0 85014 10", "cue 27", "end",
                           "row 1 85013 10"};
        QTest::newRow("change photo: left before the last cue ended")
            << QJsonArray{change, change}
            << QStringList{"media media", "press p_ruler", "end", "press p_eraser", "next", "end"}
            << QStringList{"cue 27", "end", "cue 27", "end"};

        const QJsonObject correct = vocabularyfixture::correctPhoto();
        const QStringList findAll{"media media", "press c_apple", "end", "press c_bus",
                                  "end", "press c_clock", "end", "press c_computer"};
        QTest::newRow("correct photo: the event's row once its last cue has ended")
            << QJsonArray{correct} << findAll + QStringList{"end"}
            << QStringList{"cue 26 again", "end again", "cue 26", "end", "cue 27", "end", "cue 27", "end",
                           "row 0 86015 10"};
        QTest::newRow("correct photo: left before the last cue ended")
            << QJsonArray{correct, correct} << findAll + QStringList{"next", "end"}
            << QStringList{"cue 26 again", "end again", "cue 26", "end", "cue 27", "end", "cue 27", "end"};

        // The rows named new correct photo use this fixture with is_new set to 1.
        const QJsonObject newCorrect = with(correct, "is_new", 1);
        const QStringList pickAll{"media media", "press c_fish", "end", "press c_fish",
                                  "end", "press c_book", "end", "press c_clock"};
        QTest::newRow("new correct photo: the event's row once its last cue has ended")
            << QJsonArray{newCorrect} << pickAll + QStringList{"end"}
            << QStringList{"cue 19 again", "end again", "cue 20", "end", "cue 18", "end", "cue 18", "end",
                           "row 0 86015 10"};
        QTest::newRow("new correct photo: left before the last cue ended")
            << QJsonArray{newCorrect, newCorrect} << pickAll + QStringList{"next", "end"}
            << QStringList{"cue 19 again", "end again", "cue 20", "end", "cue 18", "end", "cue 18", "end"};

        // The fixture is already an array of events; "show 1" moves the course page to its second
        // event after it opens without an article.
        QTest::newRow("reading: a failed sentence's row before its cue")
            << juniorfixture::reading() << QStringList{"no article", "show 1", "media event", "say 55", "end", "say 40"}
            << QStringList{"cue 26 repeat", "end repeat", "row 0 8801 0", "cue 26 playNext"};

        QTest::newRow("spoken sentence formation: a failed sentence's row before its cue")
            << QJsonArray{juniorfixture::speakFormationSr()} << QStringList{"say 20", "end", "say 20"}
            << QStringList{"cue 19 playAgain", "end playAgain", "row 0 8401 0", "cue 20 playNext"};

        const QJsonObject comprehension = juniorfixture::comprehension();
        QTest::newRow("comprehension: a click's row before its cue")
            << QJsonArray{comprehension} << QStringList{"media item", "press In the park near his home."}
            << QStringList{"row 1 51011 10", "cue 18"};
        // The first question's only child step is of type "sr", so it is answered by speech; the
        // expected lines hold no row.
        QTest::newRow("comprehension: a spoken answer writes none")
            << QJsonArray{withSteps(comprehension, {QJsonObject{{"type", "sr"}}})}
            << QStringList{"media item", "say 30", "end", "say 90", "end"}
            << QStringList{"cue 19 srAgain", "end srAgain", "cue 18", "end"};
    }
    void rowAmongCues()
    {
        QFETCH(QJsonArray, events);
        QFETCH(QStringList, script);
        QFETCH(QStringList, lines);
        exercisetest::RowsAmongCues log;
        // When the first step is "no article", the part opens with display_article 0 and that step
        // is skipped below.
        const bool article = script.value(0) != "no article";
        QVERIFY(juniorgallery::openPart(m_dir, ++m_part, events, {{"display_article", article ? 1 : 0}}));
        ZamtoCourseMainWidget *course = juniorgallery::coursePage();
        for (const QString &step : script.mid(article ? 0 : 1)) {
            // The argument is everything after the first space: "press Her English dictionary"
            // gives "Her English dictionary", and a bare "media" gives an empty invoker.
            const QString arg = step.section(' ', 1);
            if (step.startsWith("media")) {
                CourseServiceFakes::mediaEnds(arg);
            } else if (step.startsWith("press ")) {
                press(course->currentWidget(), arg);
            } else if (step.startsWith("say ")) {
                CourseServiceFakes::speechResult(exercisetest::speechText(arg.toInt()));
            } else if (step == "end") {
                log.cueEnds();
            } else if (step.startsWith("show ")) {
                course->selectUIWithDatasourceAndCurrentStep(arg.toInt());
            } else if (step == "next") {
                const int shown = course->currentOperateNum();
                course->slot_playNext();
                // Waits until the course page shows the next event before the script goes on.
                QTRY_COMPARE(course->currentOperateNum(), shown + 1);
            }
            if (QTest::currentTestFailed())
                return;
        }
        QCOMPARE(log.lines(), lines);
        // Stops the shown page's media before the next row opens its part.
        course->currentWidget()->stopPlayMedia(false);
    }
};

// Creates the application and runs the private slots, with rowAmongCues once per data row.
QTEST_MAIN(TstJuniorAnswerOrder)
#include "tst_junioranswerorder.moc"
