// The primary road, driven like a pupil in one process against the demo server: log in, open the
// primary course, a lesson, read sentences aloud through the fake microphone (one right, one
// wrong twice), answer spoken questions, read aloud under a picture and read a dialogue; then the
// lesson of school things through its tabbed part menu: three card grids (one goes through its
// words by itself, one goes on by the pupil's own recordings, in the third the pupil clicks the
// cards and leaves through the top bar) and a picture quiz answered by picks and by voice. The rows that reach the server are checked: each exactly
// once, with the right verdict.

#include <QJsonArray>
#include <QJsonObject>
#include <QtTest>

#include "demoroad.h"
#include "zoroutermanager.h"

namespace {

const QString kCourse = QStringLiteral("小学英语 三年级");
const QString kLevel = QStringLiteral("三年级上册");
const QString kUnit = QStringLiteral("Unit 1");
const QString kLesson = QStringLiteral("Let's talk");
const QString kSentencePart = QStringLiteral("Listen and say");
const QString kQuestionPart = QStringLiteral("Ask and answer");
const QString kReadAloudPart = QStringLiteral("Read aloud");
const QString kDialoguePart = QStringLiteral("Read the dialogue");
const QString kWordsLesson = QStringLiteral("Let's learn");
const QString kWordsTab = QStringLiteral("Let's learn");
const QString kLookAndRepeatPart = QStringLiteral("Look and repeat");
const QString kLookAndListenPart = QStringLiteral("Look and listen");
const QString kSayTheWordsPart = QStringLiteral("Say the words");
const QString kQuizPart = QStringLiteral("Look and choose");
const int kUploadPatienceMs = 30000;

using Verdicts = QMap<int, int>;

Verdicts verdictsOf(const QJsonArray &rows)
{
    Verdicts out;
    for (const QJsonValue &row : rows) {
        const int content = row.toObject().value("content_id").toVariant().toInt();
        if (content != 0) {
            if (out.contains(content))
                out.insert(content, -1); // a second row for one answer
            else
                out.insert(content, row.toObject().value("iscorrect").toVariant().toInt());
        }
    }
    return out;
}

// A little slower than the default voice, as a pupil answering a question speaks.
const int kPupilWordsPerMinute = 130;

} // namespace

class tst_e2e_primary : public QObject
{
    Q_OBJECT
    DemoRoad m_road;
    DemoServerHost *m_server = nullptr; // the road's
    Pupil *m_pupil = nullptr;           // the road's
    QList<int> m_groups;

    Pupil::Answer answer(const QString &text) { return m_road.say(text, kPupilWordsPerMinute); }

    // Plays the part (to its end, or until every answer is given and then out through the top
    // bar) and checks its rows on the server.
    void takePart(const QString &part, const QList<Pupil::Answer> &answers, const Verdicts &expected,
                  bool leaveAfter = false)
    {
        QVERIFY2(m_pupil->openPart(part), qPrintable(m_pupil->error()));
        const int group = ZoRouterManager::instance()->getGroupId();
        QVERIFY2(leaveAfter ? m_pupil->answerThenLeave(answers) : m_pupil->playPart(answers), qPrintable(m_pupil->error()));
        m_groups << group;
        QVERIFY(m_pupil->partMenuShown() || m_pupil->tabbedMenuShown() || m_pupil->finishPageShown());
        QVERIFY2(QTest::qWaitFor([&] { return m_server->timesReceived(group) > 0; }, kUploadPatienceMs),
                 "the part's rows were not uploaded");
        QJsonArray rows;
        for (const auto &g : m_server->groups())
            if (g.first == group)
                rows = g.second;
        QCOMPARE(verdictsOf(rows), expected);
    }

private slots:
    void initTestCase()
    {
        if (!DemoRoad::hasSampleCourse())
            QSKIP("no sample course");
        for (const QString &text : {"I have an apple.", "See you tomorrow.", "The sun is hot."})
            QVERIFY2(!answer(text).wav.isEmpty(), qPrintable(m_road.error()));
        DemoRoad::setMicrophone(answer("I have an apple."));
        QVERIFY2(m_road.start(), qPrintable(m_road.error()));
        m_server = m_road.server();
        m_pupil = m_road.pupil();
    }

    void pupilOpensTheLesson()
    {
        QVERIFY2(m_road.openLesson({kCourse, kLevel, kUnit, kLesson}), qPrintable(m_road.error()));
    }

    // One sentence read right, one read wrong twice: a right row and one wrong row.
    void sentences()
    {
        takePart(kSentencePart, {answer("I have an apple."), answer("See you tomorrow."), answer("See you tomorrow.")},
                 Verdicts{{3151, 1}, {3152, 0}});
    }

    // Answers that are none of the accepted ones, twice for each question: one wrong row each.
    // (The stand-in engine's recognition is not confident enough of synthetic speech for a right
    // answer here; the right path is covered by the page's own tests.)
    void questions()
    {
        const Pupil::Answer wrong = answer("See you tomorrow.");
        takePart(kQuestionPart, {wrong, wrong, wrong, wrong}, Verdicts{{3171, 0}, {3172, 0}});
    }

    // Reading aloud under a picture: one text read right, one read wrong twice (its last step
    // hears the text again before the part goes on).
    void readAloud()
    {
        takePart(kReadAloudPart,
                 {answer("The sun is hot."), answer("See you tomorrow."), answer("See you tomorrow.")},
                 Verdicts{{3196, 1}, {3197, 0}});
    }

    // A dialogue of two turns: Tom's sentence read right, Amy's read wrong twice.
    void dialogue()
    {
        takePart(kDialoguePart, {answer("I have an apple."), answer("See you tomorrow."), answer("See you tomorrow.")},
                 Verdicts{{3198, 1}, {3199, 0}});
    }

    // The lesson of school things opens its tabbed part menu. "Look and repeat" goes through its
    // words by itself: "pencil" said right, "book" said wrong twice; a row for each word with the
    // word's own ids, and the part ends by itself after the last word.
    void lookAndRepeat()
    {
        QVERIFY2(m_pupil->leavePartMenu(), qPrintable(m_pupil->error()));
        QVERIFY2(m_pupil->openLesson(kWordsLesson), qPrintable(m_pupil->error()));
        QVERIFY2(m_pupil->tabbedMenuShown(), "the lesson of school things opens its tabbed part menu");
        QVERIFY2(m_pupil->openTab(kWordsTab), qPrintable(m_pupil->error()));
        const Pupil::Answer wrong = answer("See you tomorrow.");
        takePart(kLookAndRepeatPart, {answer("pencil"), wrong, wrong}, Verdicts{{3231, 1}, {3232, 0}});
    }

    // "Look and listen" goes on by the pupil's own recordings (the bottom bar's speak button),
    // each played back, a word after another: the first word stands in before any is current,
    // then the four words. It writes no rows and ends by itself after the last word.
    void lookAndListen()
    {
        QVERIFY2(m_pupil->openPart(kLookAndListenPart), qPrintable(m_pupil->error()));
        QList<Pupil::Answer> recordings;
        for (const char *word : {"pencil", "pencil", "book", "bag", "apple"}) {
            const Pupil::Answer said = answer(QString::fromLatin1(word));
            recordings << Pupil::Answer::speakButton(said.wav, said.wavMs);
        }
        QVERIFY2(m_pupil->playPart(recordings), qPrintable(m_pupil->error()));
        QVERIFY(m_pupil->partMenuShown());
    }

    // "Say the words": the pupil clicks the cards. "pencil" said right, "book" said wrong twice;
    // the part does not end by itself, so the pupil leaves it through the top bar. A row for
    // each word with the word's own ids.
    void sayTheWords()
    {
        const Pupil::Answer wrong = answer("See you tomorrow.");
        takePart(kSayTheWordsPart, {Pupil::Answer::card(0), answer("pencil"), Pupil::Answer::card(1), wrong, wrong},
                 Verdicts{{3211, 1}, {3212, 0}}, true);
    }

    // The picture quiz: the pictures take picks only while nothing plays. The first sentence is
    // answered by picks, a wrong picture twice; the second, whose step asks for the sentence
    // aloud, is read right. Each row is filed under its question's right picture. The quiz is the
    // tab's last part: the finish page follows.
    void pictureQuiz()
    {
        takePart(kQuizPart, {Pupil::Answer::pick(false), Pupil::Answer::pick(false), answer("The sun is hot.")},
                 Verdicts{{3311, 0}, {3322, 1}});
        if (m_pupil->finishPageShown())
            QVERIFY2(m_pupil->leaveFinishPage(), qPrintable(m_pupil->error()));
    }

    void eachGroupArrivedOnce()
    {
        QCOMPARE(m_groups.size(), 7);
        for (int group : qAsConst(m_groups))
            QCOMPARE(m_server->timesReceived(group), 1);
        QVERIFY2(m_pupil->logOut(), qPrintable(m_pupil->error()));
    }
};

int main(int argc, char **argv)
{
    QApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    tst_e2e_primary test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_e2e_primary.moc"
