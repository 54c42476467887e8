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
#include "juniorgallerykit.h"
#include "exerciseplayerkit.h"
#include "exercisetestkit.h"
#include "layoutcheck.h"
#include "mreadandclickitemwidget.h"
#include "passagetestkit.h"
#include "playerpages.h"
#include "playerservices.h"
#include "studyrowsink.h"
#include "toolkitinit.h"
#include "zamtocoursemainwidget.h"
#include "zamtomainwindow.h"
#include "zodatamanager.h"

namespace {

// A flat drawing standing in for a lesson picture (lesson files carry no extension), drawn in
// the shape of the place that shows it: sky, grass, a sun and the caption on a white band.
void drawPicture(const QString &path, const QSize &size, const QColor &sky, const QString &caption)
{
    QImage image(size, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal w = size.width(), h = size.height(), unit = qMin(w, h);
    p.fillRect(image.rect(), sky);
    p.fillRect(QRectF(0, h * 0.69, w, h * 0.31), QColor("#7cc26b"));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor("#f6c445"));
    p.drawEllipse(QPointF(w - unit * 0.2, unit * 0.19), unit * 0.1, unit * 0.1);
    p.setBrush(QColor("#ffffff"));
    const QRectF band(w * 0.09, h * 0.75, w * 0.82, qMin(h * 0.17, unit * 0.2));
    p.drawRoundedRect(band, 12, 12);
    p.setPen(QColor("#334455"));
    QFont font;
    font.setPixelSize(int(band.height() * 0.45));
    while (font.pixelSize() > 8 && QFontMetrics(font).horizontalAdvance(caption) > band.width() * 0.92)
        font.setPixelSize(font.pixelSize() - 2);
    p.setFont(font);
    p.drawText(band, Qt::AlignCenter, caption);
    p.end();
    image.save(path, "PNG");
}

QJsonObject with(QJsonObject event, const QString &key, const QJsonValue &value)
{
    event.insert(key, value);
    return event;
}

QJsonObject fixtureFor(const QString &name)
{
    if (name == "comprehension")
        return juniorfixture::comprehension();
    if (name == "listening")
        return with(juniorfixture::listening(), "picture", "u3_park_wide.png");
    if (name == "review")
        return juniorfixture::review();
    if (name == "quiz")
        return juniorfixture::quizSentence();
    return juniorfixture::quizSentenceSr();
}

} // namespace

using juniorgallery::addPageRows;
using juniorgallery::checkAndSave;
using juniorgallery::useSchoolAndSize;

class TstGalleryJunior : public QObject
{
    Q_OBJECT
    TempDataRoot m_root;
    QString m_dir;
    int m_part = 0;

    // Opens a part of the given events on the course page; returns the page of its first event.
    ZamtoCourseWidgetBase *open(const QJsonArray &events, const QString &partType = "listening", int displayArticle = 1)
    {
        return juniorgallery::openPart(m_dir, ++m_part, events,
                                       {{"part_type", partType}, {"display_article", displayArticle}});
    }

private slots:
    void initTestCase()
    {
        m_dir = juniorgallery::prepare(m_root);
        // Each picture in the shape of the place that shows it: the comprehension's 4:3 and the
        // listening page's wide one, the review's square (and the primary review's wider one,
        // under its question line).
        drawPicture(m_dir + "/u3_park", QSize(640, 480), QColor("#9fd3f0"), "Tom's football park");
        drawPicture(m_dir + "/u3_park_wide", QSize(640, 360), QColor("#9fd3f0"), "Tom's football park");
        drawPicture(m_dir + "/u3_gift", QSize(480, 480), QColor("#f3c7d8"), "Lucy's birthday present");
        drawPicture(m_dir + "/u3_gift_wide", QSize(660, 400), QColor("#f3c7d8"), "Lucy's birthday present");
        drawPicture(m_dir + "/u3_library", QSize(640, 480), QColor("#d9e6a8"), "The town library");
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
        // The quizzes ask with options of their own, the sentence quiz by its sound.
        if (cls.startsWith("MVocabularyQuiz"))
            event.insert("items", juniorfixture::quizSentence().value("items"));
        if (cls == "MVocabularyQuizSentenceWidget")
            for (const char *key : {"media_type", "media_filename", "timeRange"})
                event.insert(key, juniorfixture::quizSentence().value(key));
        ZamtoCourseWidgetBase *w = open({event});
        QVERIFY(w);
        QCOMPARE(QString::fromLatin1(w->metaObject()->className()), cls);
        w->stopPlayMedia(false);
    }

    // The course page connects a new page after its first load: a page with nothing to ask
    // must still move the part on by itself, and is not put up on the way.
    void eventWithoutQuestionsMovesOn_data()
    {
        QTest::addColumn<QString>("type");
        QTest::newRow("comprehension") << "multipleChoices";
        QTest::newRow("review speaking") << "review_multipleChoices_speak";
    }
    void eventWithoutQuestionsMovesOn()
    {
        QFETCH(QString, type);
        open({QJsonObject{{"type", type}, {"multipleChoicesList", QJsonArray()}}, juniorfixture::listening()});
        auto *coursePage = static_cast<ZamtoCourseMainWidget *>(ZoRouterManager::instance()->coursePage()->widget());
        QVERIFY(!coursePage->currentWidget());
        QCOMPARE(coursePage->currentOperateNum(), 0);
        QTRY_COMPARE(coursePage->currentOperateNum(), 1);
        QCOMPARE(QString(coursePage->currentWidget()->metaObject()->className()), QString("ZoListeningWidget"));
        coursePage->currentWidget()->stopPlayMedia(false);
    }

    void pages_data()
    {
        addPageRows({"comprehension/asked", "comprehension/wrong once", "comprehension/summary", "listening/playing",
                     "review/asked", "review/primary type", "review/passage", "quiz/asked", "spoken quiz/heard"});
    }
    void pages()
    {
        QFETCH(QString, name);
        QFETCH(QString, state);
        QFETCH(int, school);
        QFETCH(QSize, size);
        useSchoolAndSize(school, size);
        QJsonArray events;
        if (state == "summary") {
            for (int i = 0; i < 7; ++i)
                events.append(QJsonObject{{"type", "sr_reading"}, {"answer", "Tom plays football in the park."}});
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
        if (state == "primary type") {
            event.insert("type", "primary_review_multipleChoices_speak"); // shows the question line
            event.insert("picture", "u3_gift_wide.png");
        }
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
            exercisetest::click(exercisetest::tileWithText(w, "At the sports centre in town."));
        } else if (state == "summary") {
            exercisetest::click(exercisetest::tileWithText(w, "In the park near his home."));
            CourseServiceFakes::cueEnds(QString());
            CourseServiceFakes::mediaEnds("select");
            // The badge shows the share the line below gives as a count.
            auto *badge = w->findChild<QLabel *>("label_5");
            QVERIFY(badge && badge->isVisibleTo(w) && badge->text().endsWith('%'));
            // The summary stands for a pause before the part ends, and the page with it.
            w->cancelPlayNext();
        } else if (state == "passage") {
            QTest::mouseClick(w->findChild<QPushButton *>("pushButtonText"), Qt::LeftButton);
        } else if (state == "heard") {
            CourseServiceFakes::speechResult(exercisetest::speechText(82));
        } else if (state == "playing") {
            // The event is still on: its audio has not ended.
            open({fixtureFor(name)});
            w = coursePage->currentWidget();
        }
        checkAndSave(w, name, state, school, size);
    }

    // Fill-in, sentence formation, cloze, reading aloud and recap: each type builds its class,
    // and each page, with an event of realistic length, fits at both sizes for both school types.
    void passageTypesBuildTheirClass_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("cls");
        const QList<QPair<const char *, const char *>> rows = {
            {"read_and_click_fill_in", "MreadAndClickFillInWidget"},
            {"read_and_speak_fill_in_sr", "MReadAndSpeakFillInSrWidget"},
            {"read_and_click_sentence_formation", "MReadAndClickSentenceFormationWidget"},
            {"middle_read_and_click_sentence_formation", "MReadAndClickSentenceFormationWidget"},
            {"read_and_speak_sentence_formation_sr", "MReadAndSpeakSentenceFormationSrWidget"},
            {"middle_read_and_speak_sentence_formation_sr", "MReadAndSpeakSentenceFormationSrWidget"},
            {"read_and_speak_sentence_formation", "MReadAndSpeakSentenceFormationWidget"},
            {"read_and_click_cloze", "MReadAndClickClozeWidget"},
            {"read_and_speak_cloze_sr", "MReadAndSpeakClozeSrWidget"},
            {"reading_sr", "MReadingSrWidget"},
            {"recap_passage_repetition_sr", "MRecapPassageRepetitionSrWidget"},
            {"recap_passage_reading_sr", "MRecapPassageReadingSrWidget"}};
        for (const auto &r : rows)
            QTest::newRow(r.first) << r.first << r.second;
    }
    void passageTypesBuildTheirClass()
    {
        QFETCH(QString, type);
        QFETCH(QString, cls);
        // A cloze asks about a passage of its own.
        QJsonObject event = type == "read_and_click_cloze" ? juniorfixture::clickCloze() : juniorfixture::fillIn();
        event.insert("type", type);
        ZamtoCourseWidgetBase *w = open({event}, "practice", 0);
        QVERIFY(w);
        QCOMPARE(QString::fromLatin1(w->metaObject()->className()), cls);
        w->stopPlayMedia(false);
    }

    void passagePages_data()
    {
        addPageRows({"fill-in/asked", "fill-in/wrong once", "spoken fill-in/read", "formation/placing",
                     "formation/wrong", "spoken formation/read", "formation to look at/shown", "cloze/choosing",
                     "cloze/handed in", "spoken cloze/reading", "spoken cloze/handed in", "reading/reading",
                     "reading/read", "reading/last", "recap repetition/heard", "recap reading/read"});
    }
    void passagePages()
    {
        QFETCH(QString, name);
        QFETCH(QString, state);
        QFETCH(int, school);
        QFETCH(QSize, size);
        static const bool drawn = [this] {
            // The formation page shows its picture beside two columns of tiles (292 x 178), or,
            // in school type 5, square beside one column: a lesson of each type has its own.
            drawPicture(m_dir + "/u5_library", QSize(584, 356), QColor("#cfe3f7"), "The town library");
            drawPicture(m_dir + "/u5_library_square", QSize(440, 440), QColor("#cfe3f7"), "The town library");
            drawPicture(m_dir + "/u5_sports", QSize(400, 400), QColor("#fde2b8"), "Sports day");
            drawPicture(m_dir + "/u5_family", QSize(400, 600), QColor("#e3d5f2"), "Mike's family");
            drawPicture(m_dir + "/u5_wall", QSize(684, 400), QColor("#f1dfc4"), "The Great Wall");
            drawPicture(m_dir + "/u5_sea", QSize(640, 360), QColor("#bfe6ee"), "Jenny's town by the sea");
            return true;
        }();
        Q_UNUSED(drawn)
        useSchoolAndSize(school, size);
        QJsonArray events;
        int index = 0;
        if (name == "fill-in")
            events = {juniorfixture::fillIn()};
        else if (name == "spoken fill-in")
            events = {juniorfixture::speakFillIn()};
        else if (name == "formation")
            events = {school == 5 ? with(juniorfixture::clickFormation(), "picture", "u5_library_square.png")
                                  : juniorfixture::clickFormation()};
        else if (name == "spoken formation")
            events = {juniorfixture::speakFormationSr()};
        else if (name == "formation to look at")
            events = {juniorfixture::speakFormation()};
        else if (name == "cloze")
            events = {juniorfixture::clickCloze()};
        else if (name == "spoken cloze")
            events = {juniorfixture::speakCloze()};
        else if (name == "recap repetition")
            events = {juniorfixture::recapRepetition()};
        else if (name == "recap reading")
            events = juniorfixture::recapReading();
        else
            events = juniorfixture::reading();
        if (name == "recap reading")
            index = 2;
        else if (name == "reading")
            index = state == "last" ? 4 : 1; // the 20-word sentence, or the last one
        ZamtoCourseWidgetBase *w = open(events, "practice", 0);
        auto *coursePage = static_cast<ZamtoCourseMainWidget *>(ZoRouterManager::instance()->coursePage()->widget());
        if (index > 0) {
            coursePage->selectUIWithDatasourceAndCurrentStep(index);
            w = coursePage->currentWidget();
        }
        QVERIFY(w);
        using namespace passagetest;
        QList<int> wordScores;
        for (int i = 0; i < 20; ++i)
            wordScores << (i % 7 == 3 ? 45 : 85);
        if (name == "fill-in") {
            QTest::mouseClick(chip(w, state == "asked" ? "went" : "go"), Qt::LeftButton);
            if (state == "wrong once")
                QTest::mouseClick(chip(w, "have"), Qt::LeftButton);
        } else if (name == "spoken fill-in") {
            CourseServiceFakes::speechResult(exercisetest::speechText(82));
        } else if (name == "formation") {
            CourseServiceFakes::mediaEnds("init");
            pressTiles(w, state == "placing" ? QStringList{"Could", "you", "tell", "me"}
                                             : QStringList{"Could", "me", "tell", "you", "the", "way", "to", "the", "library"});
        } else if (name == "spoken formation") {
            CourseServiceFakes::speechResult(speechWithWords(70, {90, 85, 40, 90, 75, 55, 90}));
        } else if (name == "cloze") {
            CourseServiceFakes::mediaEnds("event");
            pressTiles(w, state == "choosing" ? QStringList{"happy", "ran", "runs"}
                                              : QStringList{"happy", "ran", "came", "had", "sad", "back"});
            if (state == "handed in")
                QTest::mouseClick(w->findChild<QPushButton *>("pushButton"), Qt::LeftButton);
        } else if (name == "spoken cloze") {
            CourseServiceFakes::speechResult(exercisetest::speechText(80));
            if (state == "handed in") {
                CourseServiceFakes::speechResult(exercisetest::speechText(40));
                CourseServiceFakes::speechResult(exercisetest::speechText(60));
                QTest::mouseClick(w->findChild<QPushButton *>("pushButton"), Qt::LeftButton);
            }
        } else if (name == "reading") {
            CourseServiceFakes::mediaEnds("event");
            if (state != "reading")
                CourseServiceFakes::speechResult(speechWithWords(78, state == "read" ? wordScores : QList<int>{}));
        } else if (name == "recap reading") {
            CourseServiceFakes::speechResult(speechWithWords(66, {90, 90, 90, 40, 90, 90, 90, 30, 90, 90, 90, 90}));
        }
        if (state == "handed in") {
            // The page moves on a moment after the hand-in; the picture is of what it shows
            // meanwhile, however long settling it takes on a busy machine (under the sanitizers
            // it took longer than the moment, and the page was gone when it was looked at).
            if (QTimer *next = exercisetest::playNextTimer(w))
                next->stop();
            LayoutCheck::settle(w->window());
        }
        checkAndSave(w, name, state, school, size);
    }
};

QTEST_MAIN(TstGalleryJunior)
#include "tst_gallery_junior.moc"
