// The junior pages inside the real course page: each event type builds its own class, a page
// with nothing to ask moves on by itself, and each page, with an event of realistic length, fits
// the main window at both standard sizes for both junior-middle school types. The pictures go to
// the gallery for a person to look at.

#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QtTest>

#include "answerrules.h"
#include "courseservicefakes.h"
#include "juniorfixtures.h"
#include "juniortestkit.h"
#include "layoutcheck.h"
#include "playerpages.h"
#include "playerservices.h"
#include "studyrowsink.h"
#include "toolkitinit.h"
#include "zamtocoursemainwidget.h"
#include "zamtomainwindow.h"
#include "zodatamanager.h"

namespace {

// A flat drawing standing in for a lesson picture (lesson files carry no extension).
void drawPicture(const QString &path, const QColor &sky, const QString &caption)
{
    QImage image(640, 480, QImage::Format_RGB32);
    QPainter p(&image);
    p.fillRect(image.rect(), sky);
    p.fillRect(QRect(0, 330, 640, 150), QColor("#7cc26b"));
    p.setBrush(QColor("#f6c445"));
    p.setPen(Qt::NoPen);
    p.drawEllipse(QPoint(540, 90), 50, 50);
    p.setBrush(QColor("#ffffff"));
    p.drawRoundedRect(QRect(60, 360, 520, 80), 12, 12);
    p.setPen(QColor("#334455"));
    QFont font;
    font.setPixelSize(34);
    p.setFont(font);
    p.drawText(QRect(60, 360, 520, 80), Qt::AlignCenter, caption);
    p.end();
    image.save(path, "PNG");
}

QJsonObject fixtureFor(const QString &name)
{
    if (name == "comprehension")
        return juniorfixture::comprehension();
    if (name == "listening")
        return juniorfixture::listening();
    if (name == "review")
        return juniorfixture::review();
    if (name == "quiz")
        return juniorfixture::quizSentence();
    return juniorfixture::quizSentenceSr();
}

} // namespace

class TstGalleryJunior : public QObject
{
    Q_OBJECT
    TempDataRoot m_root;
    QString m_dir;
    int m_part = 0;

    // Opens a part of the given events on the course page; returns the page of its first event.
    ZamtoCourseWidgetBase *open(const QJsonArray &events, const QString &partType = "listening")
    {
        QJsonObject part{{"part_id", 40 + m_part},
                         {"lesson_id", 7},
                         {"part_type", partType},
                         {"part_script_type", "normal"},
                         {"display_article", 1},
                         {"systems", QJsonArray()},
                         {"events", events}};
        ++m_part;
        QFile f(m_dir + QString("/json%1").arg(m_part));
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(QJsonDocument(part).toJson());
        f.close();
        ZoRouterManager *router = ZoRouterManager::instance();
        router->setPartCount(1);
        router->analysisPartJson(m_part, 1, 0, QString());
        auto *page = static_cast<ZamtoCourseMainWidget *>(router->coursePage()->widget());
        return page->currentWidget();
    }

private slots:
    void initTestCase()
    {
        initToolkit();
        CourseServiceFakes::install();
        PlayerServices &s = PlayerServices::instance();
        s.engineInit = [] {};
        s.startUpload = [](QObject *) {};
        s.toast = [](const QString &, int) {};
        s.mediaPlayOrPause = [] {};
        registerPlayerPages();
        m_dir = juniortest::lessonDir(m_root);
        QDir().mkpath(m_dir);
        ZoRouterManager::instance()->setCourseResourceFilePath(m_dir);
        drawPicture(m_dir + "/u3_park", QColor("#9fd3f0"), "Tom's football park");
        drawPicture(m_dir + "/u3_gift", QColor("#f3c7d8"), "Lucy's birthday present");
        drawPicture(m_dir + "/u3_library", QColor("#d9e6a8"), "The town library");
    }
    void init() { CourseServiceFakes::clearRequests(); }

    void eachTypeBuildsItsClass_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("cls");
        for (const char *t : {"middle_multipleChoices", "review_multipleChoices_click", "multipleChoices"})
            QTest::newRow(t) << t << "ZamtoComprehensionWidget";
        for (const char *t : {"passage_listening", "look_and_listen", "text"})
            QTest::newRow(t) << t << "ZoListeningWidget";
        for (const char *t : {"review_multipleChoices_speak", "primary_review_multipleChoices_speak"})
            QTest::newRow(t) << t << "MReviewMultipleChoicesSpeakWidget";
        QTest::newRow("vocabulary_quiz_sentence") << "vocabulary_quiz_sentence" << "MVocabularyQuizSentenceWidget";
        for (const char *t : {"vocabulary_quiz_sentence_sr", "dialogue_interaction_sr"})
            QTest::newRow(t) << t << "MVocabularyQuizSentenceSrWidget";
    }
    void eachTypeBuildsItsClass()
    {
        QFETCH(QString, type);
        QFETCH(QString, cls);
        QJsonObject event = juniorfixture::comprehension();
        event.insert("type", type);
        ZamtoCourseWidgetBase *w = open({event});
        QVERIFY(w);
        QCOMPARE(QString::fromLatin1(w->metaObject()->className()), cls);
        w->stopPlayMedia(false);
    }

    // The course page connects a new page after its first load: a page with nothing to ask
    // must still move the part on by itself.
    void eventWithoutQuestionsMovesOn_data()
    {
        QTest::addColumn<QString>("type");
        QTest::newRow("comprehension") << "multipleChoices";
        QTest::newRow("review speaking") << "review_multipleChoices_speak";
    }
    void eventWithoutQuestionsMovesOn()
    {
        QFETCH(QString, type);
        ZamtoCourseWidgetBase *w = open({QJsonObject{{"type", type}, {"multipleChoicesList", QJsonArray()}},
                                         juniorfixture::listening()});
        QVERIFY(w);
        auto *coursePage = static_cast<ZamtoCourseMainWidget *>(ZoRouterManager::instance()->coursePage()->widget());
        QCOMPARE(coursePage->currentOperateNum(), 0);
        QTRY_COMPARE(coursePage->currentOperateNum(), 1);
        QCOMPARE(QString(coursePage->currentWidget()->metaObject()->className()), QString("ZoListeningWidget"));
        coursePage->currentWidget()->stopPlayMedia(false);
    }

    void pages_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("state");
        QTest::addColumn<int>("school");
        QTest::addColumn<QSize>("size");
        const QStringList states = {"comprehension/asked", "comprehension/wrong once", "comprehension/summary",
                                    "listening/playing", "review/asked", "review/primary type", "review/passage",
                                    "quiz/asked",        "spoken quiz/heard"};
        for (const QSize &size : LayoutCheck::standardSizes())
            for (int school : {4, 5})
                for (const QString &s : states) {
                    const QString tag = QString("%1 %2 type%3 %4").arg(s.section('/', 0, 0), s.section('/', 1))
                                            .arg(school)
                                            .arg(LayoutCheck::sizeTag(size));
                    QTest::newRow(qPrintable(tag)) << s.section('/', 0, 0) << s.section('/', 1) << school << size;
                }
    }
    void pages()
    {
        QFETCH(QString, name);
        QFETCH(QString, state);
        QFETCH(int, school);
        QFETCH(QSize, size);
        ZoDataManager::instance()->setSchoolType(UNIT_ZAMTOSCHOOL_TYPE(school));
        ZoRouterManager::instance()->saveCurrentClassType(UNIT_ZAMTOSCHOOL_TYPE(school));
        LayoutCheck::setMainWindowSize(size);
        QJsonArray events;
        if (state == "summary") {
            for (int i = 0; i < 7; ++i)
                events.append(QJsonObject{{"type", "sr_reading"}});
        }
        if (name == "review") {
            // The part opens with the passage the questions are about.
            events.append(QJsonObject{{"type", "reading_sr"}, {"is_title", 1}, {"text", "Lucy's Birthday Present"}});
            for (const char *line :
                 {"Last Saturday was Lucy's mother's birthday.", "Lucy went to the market with her dad in the morning.",
                  "They looked at flowers, cakes and scarves.",
                  "In the end Lucy chose a blue scarf, because blue is her mother's favourite colour.",
                  "Her mother was very happy and wore it to dinner that evening."})
                events.append(QJsonObject{{"type", "reading_sr"}, {"text", QString::fromLatin1(line) + ' '}});
        }
        const int index = events.size();
        QJsonObject event = fixtureFor(name);
        if (state == "primary type")
            event.insert("type", "primary_review_multipleChoices_speak"); // shows the question line
        events.append(event);
        ZamtoCourseWidgetBase *w = open(events);
        auto *coursePage = static_cast<ZamtoCourseMainWidget *>(ZoRouterManager::instance()->coursePage()->widget());
        if (index > 0) {
            coursePage->selectUIWithDatasourceAndCurrentStep(index);
            w = coursePage->currentWidget();
        }
        QVERIFY(w);
        if (state == "summary") {
            // Four earlier answers of the part were right.
            for (int i = 0; i < 4; ++i)
                AnswerRules::writeStudyRow(true, QString::number(i), 10);
        }
        CourseServiceFakes::mediaEnds(name == "listening" ? "" : "item");
        CourseServiceFakes::mediaEnds("");
        if (state == "wrong once") {
            juniortest::click(juniortest::tileWithText(w, "At the sports centre in town."));
        } else if (state == "summary") {
            juniortest::click(juniortest::tileWithText(w, "In the park near his home."));
            CourseServiceFakes::cueEnds(QString());
            CourseServiceFakes::mediaEnds("select");
        } else if (state == "passage") {
            QTest::mouseClick(w->findChild<QPushButton *>("pushButtonText"), Qt::LeftButton);
        } else if (state == "heard") {
            CourseServiceFakes::speechResult(juniortest::speechText(82));
        } else if (state == "playing") {
            // The event is still on: its audio has not ended.
            open({fixtureFor(name)});
            w = coursePage->currentWidget();
        }
        LayoutCheck::settle(ZamtoMainWindow::instance());
        YELT_VERIFY_LAYOUT(w);
        const QString file = Gallery::save(QString("junior_%1_%2_type%3_%4")
                                               .arg(QString(name).replace(' ', '_'), QString(state).replace(' ', '_'))
                                               .arg(school)
                                               .arg(LayoutCheck::sizeTag(size)),
                                           ZamtoMainWindow::instance());
        QVERIFY(!file.isEmpty());
        w->stopPlayMedia(false);
    }
};

QTEST_MAIN(TstGalleryJunior)
#include "tst_gallery_junior.moc"
