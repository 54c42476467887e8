// The senior-high list pages as the course page drives them: the repetition page goes on through
// its sentences by itself and the bottom bar's next and previous go on from the one it shows; a
// sentence met again in the part keeps its first row; a "listen" request while the learner speaks
// ends the recording, and what was said is judged like any other attempt, however late its score.
// The rows keep the pixel sizes and fonts of their forms at every window size. A blank of the
// fill-in written against punctuation takes its word like any other.

#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QtTest>

#include "answerrules.h"
#include "bottomcontrolwidget.h"
#include "courseservicefakes.h"
#include "exercisegallerykit.h"
#include "fillinitemwidget.h"
#include "filllinepage.h"
#include "heighschoolsrreaing.h"
#include "reviewcellwidgrt.h"
#include "reviewrepetitionitem.h"
#include "reviewreprtitionweight.h"
#include "seniorfixtures.h"

using exercisegallery::coursePage;

namespace {

QString sentenceAudio(int i)
{
    return QString("audio s%1 1000 4000 item").arg(i);
}

QString questionAudio(int i)
{
    return QString("audio q%1 1000 4000 item").arg(i);
}

QString lastRequest()
{
    return CourseServiceFakes::requests().isEmpty() ? QString() : CourseServiceFakes::requests().last();
}

int speechRequests()
{
    return CourseServiceFakes::requests().filter(QRegularExpression("^speech ")).size();
}

// The answer rows of the part's group (the part's own record names no content).
QStringList answerRows()
{
    QStringList out;
    for (const QString &r : exercisetest::rows(ZoRouterManager::instance()->getGroupId()))
        if (r.section(' ', 1, 1) != "0")
            out << r;
    return out;
}

// Hears the sentence, answers with the scores given (a first failure is answered again) and lets
// the last cue end.
void repeatSentence(const QList<int> &overall)
{
    CourseServiceFakes::mediaEnds("item");
    for (int i = 0; i < overall.size(); ++i) {
        if (i > 0)
            CourseServiceFakes::cueEnds("chooseAgain");
        CourseServiceFakes::speechResult(exercisetest::speechText(overall.at(i)));
    }
    CourseServiceFakes::cueEnds("");
}

void pressBar(const char *button)
{
    auto *b = coursePage()->bottomControlWidget()->findChild<QPushButton *>(button);
    QVERIFY(b);
    QVERIFY(b->isEnabled());
    b->click();
    // The course page makes a requested move one turn of the event loop later.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}

} // namespace

class TstSeniorCoursePage : public QObject
{
    Q_OBJECT
    TempDataRoot m_root;
    QString m_dir;
    int m_part = 0;

    template <typename Page>
    Page *open(const QJsonArray &events, const QString &partType)
    {
        auto *page = qobject_cast<Page *>(exercisegallery::openPart(m_dir, ++m_part, events, {{"part_type", partType}}));
        return page;
    }

private slots:
    void initTestCase()
    {
        m_dir = exercisegallery::prepare(m_root);
        BottomControlWidget::setPrevNextGuardInterval(0);
    }
    void init() { CourseServiceFakes::clearRequests(); }
    void cleanup()
    {
        if (ZamtoCourseWidgetBase *w = coursePage()->currentWidget())
            w->stopPlayMedia(false);
    }

    // The list rows and the option rows are not scaled: the icon keeps its size with the band's
    // margins of 10, the sentence at 12 points; the lettered option at 16 points, its letter at
    // most 44 x 80; the same in the large window as in the small one.
    void rowsKeepTheirPixels_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QSize>("size");
        for (const QSize &size : {QSize(960, 600), QSize(1920, 1200)})
            for (const char *page : {"questions", "repetition", "fill in"})
                QTest::newRow(qPrintable(QString("%1 %2").arg(page, LayoutCheck::sizeTag(size)))) << page << size;
    }
    void rowsKeepTheirPixels()
    {
        QFETCH(QString, page);
        QFETCH(QSize, size);
        exercisegallery::useSchoolAndSize(0, size);
        ZamtoCourseWidgetBase *w = nullptr;
        if (page == "questions")
            w = exercisegallery::openPart(m_dir, ++m_part, seniorfixture::questions(3), {{"part_type", "questions"}});
        else if (page == "repetition")
            w = exercisegallery::openPart(m_dir, ++m_part, seniorfixture::repetitions(3), {{"part_type", "review"}});
        else
            w = exercisegallery::openPart(m_dir, ++m_part, {seniorfixture::fillIn()}, {{"part_type", "reading"}});
        QVERIFY(w);
        LayoutCheck::settle(ZamtoMainWindow::instance());
        int rows = 0;
        for (QWidget *row : w->findChildren<QWidget *>()) {
            const QString kind = QLatin1String(row->metaObject()->className());
            if (!row->isVisible()
                || (kind != "ReviewCellWidgrt" && kind != "ReViewRepetitionItem" && kind != "FillInItemWidget"))
                continue;
            ++rows;
            auto *title = row->findChild<QLabel *>("labelTitle");
            auto *text = row->findChild<QLabel *>("labelText");
            QVERIFY(title && text);
            if (kind == "FillInItemWidget") {
                QCOMPARE(title->maximumSize(), QSize(44, 80));
                QCOMPARE(text->maximumHeight(), 80);
                QCOMPARE(title->font().pointSize(), 16);
                QVERIFY(title->font().bold());
                QCOMPARE(text->font().pointSize(), 16);
            } else {
                // The play icon and the microphone both have their 20 x 20 place.
                QCOMPARE(title->size(), QSize(20, 20));
                QCOMPARE(title->parentWidget()->layout()->contentsMargins(), QMargins(10, 0, 10, 0));
                QCOMPARE(text->maximumHeight(), 90);
                QCOMPARE(text->font().pointSize(), 12);
            }
        }
        QVERIFY(rows >= 2);
    }

    // The page goes on by itself and the course page follows it: next brings the sentence after
    // the one shown, never one already answered.
    void repetitionNextGoesOnFromThePage()
    {
        auto *page = open<ReviewReprtitionWeight>(seniorfixture::repetitions(5), "review");
        QVERIFY(page);
        repeatSentence({80});
        repeatSentence({30, 30});
        QCOMPARE(lastRequest(), sentenceAudio(2));
        QCOMPARE(coursePage()->currentOperateNum(), 2);
        pressBar("pushButtonNext");
        QCOMPARE(coursePage()->currentWidget(), page);
        QCOMPARE(lastRequest(), sentenceAudio(3));
        QCOMPARE(coursePage()->currentOperateNum(), 3);
        repeatSentence({90});
        QCOMPARE(answerRows(), (QStringList{"1 3200 5", "0 3201 0", "1 3203 5"}));
        QCOMPARE(lastRequest(), sentenceAudio(4));
    }

    // Back to a sentence already answered: it may be said again, but its first row stands and
    // the right count that the accuracy panel shows does not grow; the page then goes on from
    // there.
    void repetitionAnsweredAgain_data()
    {
        QTest::addColumn<QList<int>>("again");
        QTest::newRow("right again") << QList<int>{95};
        QTest::newRow("wrong this time") << QList<int>{20, 20};
    }
    void repetitionAnsweredAgain()
    {
        QFETCH(QList<int>, again);
        auto *page = open<ReviewReprtitionWeight>(seniorfixture::repetitions(3), "review");
        QVERIFY(page);
        repeatSentence({80});
        QCOMPARE(lastRequest(), sentenceAudio(1));
        pressBar("pushButtonPrev");
        QCOMPARE(lastRequest(), sentenceAudio(0));
        QCOMPARE(coursePage()->currentOperateNum(), 0);
        repeatSentence(again);
        QCOMPARE(answerRows(), QStringList{"1 3200 5"});
        QCOMPARE(AnswerRules::groupRightCount(), 1);
        QCOMPARE(lastRequest(), sentenceAudio(1));
        QCOMPARE(coursePage()->currentOperateNum(), 1);
    }

    // Sentences with replies: the course page moves on after each reply, and the last one's panel
    // counts every sentence once, however often the learner went back.
    void repetitionPanelCountsEachSentenceOnce()
    {
        auto *page = open<ReviewReprtitionWeight>(seniorfixture::repetitions(3, true), "review");
        QVERIFY(page);
        const auto answerRight = [page] {
            repeatSentence({90});
            CourseServiceFakes::mediaEnds("select");
            exercisetest::fireNow(exercisetest::playNextTimer(page));
            QCoreApplication::processEvents();
        };
        answerRight();
        QCOMPARE(lastRequest(), sentenceAudio(1));
        pressBar("pushButtonPrev");
        answerRight();
        answerRight();
        repeatSentence({90});
        CourseServiceFakes::mediaEnds("select");
        QVERIFY(page->findChild<QWidget *>("widget_result")->isVisibleTo(page));
        QCOMPARE(page->findChild<QLabel *>("label_result")->text(), QString::fromUtf8("正确率为 3/3"));
        QCOMPARE(answerRows(), (QStringList{"1 3200 5", "1 3201 5", "1 3202 5"}));
    }

    // A request to listen while the learner speaks stops the recording: what was said is judged
    // when its score comes, even after the sentence has begun to play, and the score decides
    // what follows (a right or settled answer stops the sentence and moves on; a first failure
    // records again once the sentence and the cue are over).
    void listenWhileSpeaking_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<int>("overall");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QString>("cue");
        QTest::newRow("questions, right so far") << "questions" << 85 << QStringList{"1 3100 10"} << "cue 18";
        QTest::newRow("questions, not yet right") << "questions" << 30 << QStringList() << "cue 19 chooseAgain";
        QTest::newRow("repetition, right so far") << "repetition" << 85 << QStringList{"1 3200 5"} << "cue 18";
        QTest::newRow("repetition, not yet right") << "repetition" << 30 << QStringList() << "cue 19 chooseAgain";
    }
    void listenWhileSpeaking()
    {
        QFETCH(QString, page);
        QFETCH(int, overall);
        QFETCH(QStringList, rows);
        QFETCH(QString, cue);
        const bool questions = page == "questions";
        SeniorRowBand *row = nullptr;
        ZamtoCourseWidgetBase *w = nullptr;
        if (questions) {
            auto *p = open<HeighSchoolSrReaing>(seniorfixture::questions(3), "questions");
            QVERIFY(p);
            w = p;
            row = p->rows().at(0);
        } else {
            auto *p = open<ReviewReprtitionWeight>(seniorfixture::repetitions(3), "review");
            QVERIFY(p);
            w = p;
            row = p->rows().at(0);
            CourseServiceFakes::mediaEnds("item");
        }
        const int session = CourseServiceFakes::speechSession();
        QVERIFY(session > 0);
        const int spoken = speechRequests();
        if (questions)
            QTest::mouseClick(row, Qt::LeftButton);
        else
            emit static_cast<ReViewRepetitionItem *>(row)->signal_selectFinish(1);
        const QString audio = questions ? questionAudio(0) : sentenceAudio(0);
        QCOMPARE(lastRequest(), audio);
        // The score of what was said comes only while the sentence plays.
        CourseServiceFakes::speechResultFor(session, exercisetest::speechText(overall));
        QCOMPARE(answerRows(), rows);
        QCOMPARE(lastRequest(), cue);
        // The sentence's end starts no recording while the cue still plays.
        CourseServiceFakes::mediaEnds("item");
        QCOMPARE(speechRequests(), spoken);
        CourseServiceFakes::cueEnds(cue.section(' ', 2));
        if (cue == "cue 18") {
            // Settled: the next question (from the course page) or the next sentence (the page
            // itself), and nothing more is recorded for this one.
            if (questions) {
                QCOMPARE(speechRequests(), spoken);
                QVERIFY(exercisetest::playNextTimer(w)->isActive());
            } else {
                QCOMPARE(lastRequest(), sentenceAudio(1));
            }
        } else {
            // The same attempt again, at once: sentence and cue are both over.
            QCOMPARE(speechRequests(), spoken + 1);
            QVERIFY(lastRequest().startsWith("speech "));
        }
    }

    // Listening, speaking, listening again: each stop of a recording is an attempt, the first
    // one asks to try again and the second settles the question; the score that comes after the
    // sentence has ended still counts.
    void everyStopIsAnAttempt()
    {
        auto *page = open<HeighSchoolSrReaing>(seniorfixture::questions(3), "questions");
        QVERIFY(page);
        ReviewCellWidgrt *row = page->rows().at(0);
        const int first = CourseServiceFakes::speechSession();
        QTest::mouseClick(row, Qt::LeftButton);
        QCOMPARE(lastRequest(), questionAudio(0));
        CourseServiceFakes::mediaEnds("item");
        // The score is still to come: the recording waits for it.
        QCOMPARE(speechRequests(), 1);
        QCOMPARE(lastRequest(), questionAudio(0));
        CourseServiceFakes::speechResultFor(first, exercisetest::speechText(20));
        QCOMPARE(lastRequest(), QString("cue 19 chooseAgain"));
        CourseServiceFakes::cueEnds("chooseAgain");
        QCOMPARE(speechRequests(), 2);
        const int second = CourseServiceFakes::speechSession();
        QVERIFY(second != first);
        QTest::mouseClick(row, Qt::LeftButton);
        QTest::mouseClick(row, Qt::LeftButton);
        QTest::mouseClick(row, Qt::LeftButton);
        QCOMPARE(lastRequest(), questionAudio(0));
        CourseServiceFakes::speechResultFor(second, exercisetest::speechText(20));
        QCOMPARE(answerRows(), QStringList{"0 3100 0"});
        QCOMPARE(lastRequest(), QString("cue 20"));
        QCOMPARE(speechRequests(), 2);
    }

    // A blank written against punctuation ("_.", "(_)", quotes) used to stay empty: the pick went
    // into the next lone blank, or nowhere, and the line showed the answer's words out of place.
    // The fixture's words: joined 3401, because 3402, although 3403, refused 3405, so that 3406.
    void blanksNextToPunctuation_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("answers");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("row");
        QTest::newRow("a full stop") << "Last term I _." << "joined" << "Last term I joined." << "1 3401 6";
        QTest::newRow("a comma, then a plain blank") << "I _, _ I wanted to speak." << "joined,because"
                                                     << "I joined, because I wanted to speak." << "1 3402 6";
        QTest::newRow("a plain blank, then a question mark") << "Who _ and who _?" << "joined,refused"
                                                             << "Who joined and who refused?" << "1 3405 6";
        QTest::newRow("brackets") << "I spoke up (_) I was shy." << "although" << "I spoke up (although) I was shy."
                                  << "1 3403 6";
        QTest::newRow("quotes") << "He said \"_\" twice." << "because" << "He said \"because\" twice." << "1 3402 6";
        QTest::newRow("curly quotes") << QString::fromUtf8("She said “_”.") << "so that"
                                      << QString::fromUtf8("She said “so that”.") << "1 3406 6";
        QTest::newRow("the start and the end") << "_, I _" << "although,refused" << "although, I refused"
                                               << "1 3405 6";
    }
    void blanksNextToPunctuation()
    {
        QFETCH(QString, text);
        QFETCH(QString, answers);
        QFETCH(QString, shown);
        QFETCH(QString, row);
        QJsonObject event = seniorfixture::fillIn();
        event.insert("text", text);
        event.insert("cloze_answer", answers);
        auto *page = open<heighSchoolFill_in>({event}, "reading");
        QVERIFY(page);
        for (const QString &word : answers.split(',')) {
            FillInItemWidget *option = nullptr;
            for (FillInItemWidget *o : page->options())
                if (o->item().text == word)
                    option = o;
            QVERIFY2(option, qPrintable(word));
            QTest::mouseClick(option, Qt::LeftButton);
        }
        const QString line = page->displayText();
        QCOMPARE(QString(line).remove(QRegularExpression("<[^>]*>")).trimmed(), shown);
        for (const QString &word : answers.split(','))
            QVERIFY2(line.contains("<span style='color:#17b6fe'>" + word + "</span>"), qPrintable(line));
        QCOMPARE(answerRows(), QStringList{row});
        QCOMPARE(exercisetest::cues(CourseServiceFakes::requests()), QStringList{"cue 18"});
    }
};

QTEST_MAIN(TstSeniorCoursePage)
#include "tst_seniorcoursepage.moc"
