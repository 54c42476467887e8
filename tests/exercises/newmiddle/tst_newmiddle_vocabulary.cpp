// The self-study vocabulary table: blanks per category pair, options judged against the focused
// blank with a retry per blank, settled blanks closed to further answers, the option panel that
// hides 200 ms after the focus leaves, and the end 2000 ms after the last blank.

#include <QLabel>
#include <QSignalSpy>
#include <QtTest>

#include "courseservicefakes.h"
#include "exercisetestkit.h"
#include "mylabel.h"
#include "mylineedit.h"
#include "newmiddlekit.h"
#include "newselfvocabularylearning.h"
#include "studyrowsink.h"

using namespace newmiddletest;

namespace {

QJsonObject word(const QString &text, const QString &first, const QString &second, int contentId)
{
    return QJsonObject{{"type", "middle_common_classification_new_2"}, {"text", text}, {"category_first_id", first},
                       {"category_second_id", second}, {"content_id", contentId}, {"scores", 2}};
}

// Two columns (11 nouns, 12 verbs) by two rows (21 school, 22 home).
QJsonArray fourWords()
{
    return {word("desk", "11", "21", 501), word("study", "12", "21", 502), word("sofa", "11", "22", 503),
            word("cook", "12", "22", 504)};
}

MyLineEdit *blank(QWidget *page, const QString &first, const QString &second)
{
    for (MyLineEdit *b : page->findChildren<MyLineEdit *>("blank"))
        if (b->getName() == first && b->getKey() == second)
            return b;
    return nullptr;
}

MyLabel *option(QWidget *page, const QString &text)
{
    for (MyLabel *o : page->findChildren<MyLabel *>("option"))
        if (o->text() == text)
            return o;
    return nullptr;
}

} // namespace

class TstNewMiddleVocabulary : public QObject
{
    Q_OBJECT
    TempDataRoot m_root;

    void openPart(int firsts = 2)
    {
        exercisetest::openPart(m_root, {{"CategoryFirsts", categories(QStringList{"nouns", "verbs", "adjectives"}.mid(0, firsts), 11)},
                                        {"CategorySeconds", categories({"school", "home"}, 21)}});
        CourseServiceFakes::clearRequests();
    }

    void start(NewSelfVocabularyLearning &page, const QJsonArray &events)
    {
        page.resize(900, 560);
        page.loadData(exercisetest::event(events.first().toObject()), 0);
        page.setKivranEvents(exercisetest::events(events));
        page.show();
        QApplication::setActiveWindow(&page);
        QVERIFY(QTest::qWaitForWindowActive(&page));
    }

    void focus(QWidget *w)
    {
        w->setFocus();
        QCoreApplication::processEvents();
    }

private slots:
    void initTestCase() { CourseServiceFakes::install(); }

    void optionColumns_data()
    {
        QTest::addColumn<int>("words");
        QTest::addColumn<int>("columns");
        QTest::newRow("one word") << 1 << 1;
        QTest::newRow("two") << 2 << 1;
        QTest::newRow("five") << 5 << 2;
        QTest::newRow("eight") << 8 << 4;
    }
    void optionColumns()
    {
        QFETCH(int, words);
        QFETCH(int, columns);
        QCOMPARE(NewSelfVocabularyLearning::optionColumns(words), columns);
    }

    // A part of a single word: one blank, one option, one row.
    void singleWord()
    {
        exercisetest::openPart(m_root, {{"CategoryFirsts", categories({"nouns"}, 11)},
                                        {"CategorySeconds", categories({"school"}, 21)}});
        StudyRowSink sink;
        NewSelfVocabularyLearning page;
        start(page, {word("desk", "11", "21", 501)});
        QVERIFY(!page.findChild<QWidget *>("widgetRight")->isVisible());
        focus(blank(&page, "11", "21"));
        QTest::mouseClick(option(&page, "desk"), Qt::LeftButton);
        QCOMPARE(exercisetest::rows(sink.groupId()), QStringList{"1 501 2"});
    }

    // Right, then the panel's options; a wrong option twice settles the blank with the right
    // word, a row "0", and the blank takes no further answers. The retry counts per blank.
    void answersPerBlank()
    {
        openPart();
        StudyRowSink sink;
        NewSelfVocabularyLearning page;
        start(page, fourWords());
        QVERIFY(page.findChild<QWidget *>("widgetRight")->isVisible());
        // No blank chosen yet: an option does nothing.
        QTest::mouseClick(option(&page, "desk"), Qt::LeftButton);
        QCOMPARE(exercisetest::cues(CourseServiceFakes::requests()), QStringList{});

        MyLineEdit *deskBlank = blank(&page, "11", "21");
        focus(deskBlank);
        QVERIFY(page.findChild<QWidget *>("widget_options")->isVisible());
        QTest::mouseClick(option(&page, "sofa"), Qt::LeftButton);
        CourseServiceFakes::cueEnds("again");
        // A failure at another blank is that blank's first.
        MyLineEdit *cookBlank = blank(&page, "12", "22");
        focus(cookBlank);
        QTest::mouseClick(option(&page, "study"), Qt::LeftButton);
        CourseServiceFakes::cueEnds("again");
        focus(deskBlank);
        QTest::mouseClick(option(&page, "cook"), Qt::LeftButton);
        QCOMPARE(exercisetest::cues(CourseServiceFakes::requests()),
                 QStringList({"cue 26 again", "cue 26 again", "cue 26 yes"}));
        QCOMPARE(deskBlank->text(), QString("desk"));
        QVERIFY(!option(&page, "desk")->isEnabled());
        QCOMPARE(exercisetest::rows(sink.groupId()), QStringList{"0 501 0"});
        // The settled blank is still the current one: further options are not judged.
        QTest::mouseClick(option(&page, "sofa"), Qt::LeftButton);
        QTest::mouseClick(option(&page, "cook"), Qt::LeftButton);
        QCOMPARE(exercisetest::rows(sink.groupId()), QStringList{"0 501 0"});
        QCOMPARE(exercisetest::cues(CourseServiceFakes::requests()).size(), 3);
        focus(cookBlank);
        QTest::mouseClick(option(&page, "cook"), Qt::LeftButton);
        QCOMPARE(exercisetest::rows(sink.groupId()), QStringList({"0 501 0", "1 504 2"}));
    }

    // Every settled blank's "yes" cue counts; the last one ends the part 2000 ms later.
    void yesCuesCountToTheEnd()
    {
        openPart();
        StudyRowSink sink;
        NewSelfVocabularyLearning page;
        QSignalSpy end(&page, &ZamtoCourseWidgetBase::signal_currentCourseFinish);
        start(page, fourWords());
        const QList<QPair<QPair<QString, QString>, QString>> answers{
            {{"11", "21"}, "desk"}, {{"12", "21"}, "study"}, {{"11", "22"}, "sofa"}, {{"12", "22"}, "cook"}};
        for (const auto &a : answers) {
            QVERIFY(!exercisetest::playNextTimer(&page)->isActive());
            focus(blank(&page, a.first.first, a.first.second));
            QTest::mouseClick(option(&page, a.second), Qt::LeftButton);
            CourseServiceFakes::cueEnds("yes");
        }
        QTimer *t = exercisetest::playNextTimer(&page);
        QVERIFY(t->isActive());
        QCOMPARE(t->interval(), 2000);
        exercisetest::fireNow(t);
        QCOMPARE(end.count(), 1);
        QCOMPARE(exercisetest::rows(sink.groupId()).size(), 4);
    }

    // A cue started while another plays cuts it off and only the last one ends: two blanks
    // settled within one cue still bring the end.
    void oneCueEndForTwoSettledBlanks()
    {
        openPart();
        StudyRowSink sink;
        NewSelfVocabularyLearning page;
        start(page, fourWords());
        const QList<QPair<QPair<QString, QString>, QString>> answers{
            {{"11", "21"}, "desk"}, {{"12", "21"}, "study"}, {{"11", "22"}, "sofa"}, {{"12", "22"}, "cook"}};
        for (int i = 0; i < answers.size(); ++i) {
            focus(blank(&page, answers.at(i).first.first, answers.at(i).first.second));
            QTest::mouseClick(option(&page, answers.at(i).second), Qt::LeftButton);
            if (i != 2)
                CourseServiceFakes::cueEnds("yes");
        }
        QCOMPARE(exercisetest::rows(sink.groupId()).size(), 4);
        QTimer *t = exercisetest::playNextTimer(&page);
        QVERIFY(t->isActive());
        QCOMPARE(t->interval(), 2000);
    }

    // A cell no word belongs to cannot be chosen: it would write a row in the first word's name
    // and count towards the end, which then came before the last word was answered.
    void cellWithoutWord()
    {
        openPart();
        StudyRowSink sink;
        NewSelfVocabularyLearning page;
        QSignalSpy end(&page, &ZamtoCourseWidgetBase::signal_currentCourseFinish);
        const QJsonArray three{word("desk", "11", "21", 501), word("study", "12", "21", 502),
                               word("sofa", "11", "22", 503)};
        start(page, three);
        MyLineEdit *empty = blank(&page, "12", "22");
        QVERIFY(empty);
        QTest::mouseClick(empty, Qt::LeftButton);
        QCoreApplication::processEvents();
        QVERIFY(!empty->hasFocus());
        QVERIFY(!page.findChild<QWidget *>("widget_options")->isVisible());
        // Even when it is handed the focus, no option is judged against it.
        focus(blank(&page, "11", "21"));
        QTest::mouseClick(option(&page, "desk"), Qt::LeftButton);
        CourseServiceFakes::cueEnds("yes");
        empty->setFocus();
        QCoreApplication::processEvents();
        QTest::mouseClick(option(&page, "sofa"), Qt::LeftButton);
        QTest::mouseClick(option(&page, "study"), Qt::LeftButton);
        CourseServiceFakes::cueEnds("yes");
        QCOMPARE(exercisetest::rows(sink.groupId()), QStringList{"1 501 2"});
        QVERIFY(!exercisetest::playNextTimer(&page)->isActive());
        focus(blank(&page, "12", "21"));
        QTest::mouseClick(option(&page, "study"), Qt::LeftButton);
        CourseServiceFakes::cueEnds("yes");
        focus(blank(&page, "11", "22"));
        QTest::mouseClick(option(&page, "sofa"), Qt::LeftButton);
        CourseServiceFakes::cueEnds("yes");
        QCOMPARE(exercisetest::rows(sink.groupId()), QStringList({"1 501 2", "1 502 2", "1 503 2"}));
        QVERIFY(exercisetest::playNextTimer(&page)->isActive());
    }

    // The panel hides 200 ms after the focus leaves a blank, and stays when another blank takes
    // the focus first.
    void optionPanel()
    {
        openPart();
        NewSelfVocabularyLearning page;
        start(page, fourWords());
        auto *panel = page.findChild<QWidget *>("widget_options");
        auto *hide = page.findChild<QTimer *>("hideTimer");
        QVERIFY(!panel->isVisible());
        focus(blank(&page, "11", "21"));
        QVERIFY(panel->isVisible());
        focus(blank(&page, "12", "21"));
        QVERIFY(!hide->isActive());
        QVERIFY(panel->isVisible());
        page.setFocus();
        QCoreApplication::processEvents();
        QVERIFY(hide->isActive());
        QCOMPARE(hide->interval(), 200);
        exercisetest::fireNow(hide);
        QVERIFY(!panel->isVisible());
    }
};

QTEST_MAIN(TstNewMiddleVocabulary)
#include "tst_newmiddle_vocabulary.moc"
