// The primary speaking pages inside the real course page: each event type builds its class, and
// each page, with a real event, fits the main window at the three standard sizes for the three
// school types the pages branch on. The pictures go to the gallery for a person to look at.

#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QtTest>

#include "layoutcheck.h"
#include "courseservicefakes.h"
#include "exercisegallerykit.h"
#include "primaryfixtures.h"
#include "primaryvocabularyquizsentenceitem.h"
#include "recordmanager.h"

namespace {

// A flat drawing standing in for a lesson picture (lesson files carry a disguising suffix).
void drawPicture(const QString &path, const QSize &size, const QColor &ground, const QString &caption)
{
    // RGB32 carries no alpha; fillRect paints every pixel first, so nothing is left uninitialised.
    QImage image(size, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(image.rect(), ground);
    p.setPen(Qt::NoPen);
    p.setBrush(ground.lighter(125));
    // A lighter disc at 80% of the width and 25% of the height, radius 20% of the height: for 1216
    // x 640 that is centre (972.8, 160), radius 128.
    p.drawEllipse(QPointF(size.width() * 0.8, size.height() * 0.25), size.height() * 0.2, size.height() * 0.2);
    // The bottom quarter is a darker strip across the full width.
    p.fillRect(QRectF(0, size.height() * 0.75, size.width(), size.height() * 0.25), ground.darker(115));
    // An empty caption skips the band altogether, as for the park picture and the two small
    // portraits.
    if (!caption.isEmpty()) {
        p.setBrush(QColor("#ffffff"));
        // The band spans 10% to 90% of the width and 62% to 82% of the height.
        const QRectF band(size.width() * 0.1, size.height() * 0.62, size.width() * 0.8, size.height() * 0.2);
        p.drawRoundedRect(band, 12, 12);
        p.setPen(QColor("#334455"));
        QFont font;
        // The font starts at half the band's height, at least 8 px: a 640-high picture gives a 128
        // px band and a 64 px font.
        font.setPixelSize(qMax(8, int(band.height() * 0.5)));
        font.setBold(true);
        // Shrinks 2 px at a time until the caption fits within 90% of the band's width, or the
        // size has dropped to 8 or below, whichever comes first.
        while (font.pixelSize() > 8 && QFontMetrics(font).horizontalAdvance(caption) > band.width() * 0.9)
            font.setPixelSize(font.pixelSize() - 2);
        p.setFont(font);
        p.drawText(band, Qt::AlignCenter, caption);
    }
    // The painter is ended so that all drawing is finished before the image is written.
    p.end();
    // The format is named explicitly because the path carries no suffix from which QImage could
    // infer it; the save result is not checked.
    image.save(path, "PNG");
}

} // namespace

// Runs every primary page type inside the course page: one test checks the class each event type
// builds, the other lays out and saves each page state per school type and size.
class TstGalleryPrimary : public QObject
{
    Q_OBJECT
    TempDataRoot m_root;
    // Directory that prepare sets up under m_root; every picture and part of the run lives there.
    QString m_dir;
    // The video widget whose visibility and placement pages() checks.
    QWidget *m_video = nullptr;
    // Counter for part numbers, shared by both test functions.
    int m_part = 0;

    // The counter is pre-incremented, so the first part is number 1 and every call, in either
    // test, gets a new number; an empty part object adds no part-level keys.
    ZamtoCourseWidgetBase *open(const QJsonArray &events, const QJsonObject &part = {})
    {
        return exercisegallery::openPart(m_dir, ++m_part, events, part);
    }

private slots:
    // Runs once before all tests, so the pictures are drawn once and shared by every row.
    void initTestCase()
    {
        // m_root is a member, so it lasts for the whole run of the test object.
        m_dir = exercisegallery::prepare(m_root);
        m_video = exercisegallery::videoWidget(m_dir);
        // The read-aloud picture fills the page's width above the caption: about 2:1 at 960 x 600
        // and 1920 x 1200, 1.8:1 at 1280 x 800. Drawn between the two, it keeps its shape at each.
        drawPicture(m_dir + "/p_apple", QSize(1216, 640), QColor("#f6d365"), "I like apples.");
        // The park scene has no caption; only roleLine uses it.
        drawPicture(m_dir + "/p_park", QSize(1200, 600), QColor("#b8e994"), QString());
        // Square 120 x 120 portraits, which roleLine names as left and right head portraits.
        drawPicture(m_dir + "/p_left", QSize(120, 120), QColor("#9fd3f0"), QString());
        drawPicture(m_dir + "/p_right", QSize(120, 120), QColor("#f3a683"), QString());
        // Portraits as lessons draw them: a head and shoulders upright, two speakers side by side.
        drawPicture(m_dir + "/p_upright", QSize(150, 210), QColor("#9fd3f0"), "Tom");
        // Wide portrait for "role/wide portraits".
        drawPicture(m_dir + "/p_wide", QSize(240, 150), QColor("#f3a683"), "Amy and Sam");
        // Tall picture for "role/tall picture".
        drawPicture(m_dir + "/p_tall", QSize(600, 900), QColor("#cfe6f5"), "Hello!");
        // 16:9, the picture of the question fixture.
        drawPicture(m_dir + "/p_pets", QSize(1280, 720), QColor("#fdf1d6"), "a cat and a dog");
        // The speech page's picture in every speech state.
        drawPicture(m_dir + "/p_story", QSize(1200, 800), QColor("#cfe6f5"), "My pet");
        // p_a and p_b share one size; they are the two pictures of "speech/two pictures".
        drawPicture(m_dir + "/p_a", QSize(834, 656), QColor("#f8c8dc"), "the zoo");
        drawPicture(m_dir + "/p_b", QSize(834, 656), QColor("#d4f0d0"), "the farm");
        // The quiz's option cards, drawn for the card's inside.
        drawPicture(m_dir + "/p_qapple", QSize(596, 416), QColor("#fbe3a1"), "apple");
        // With p_qapple, matches the "p_q" + word + ".png" names that the quiz options build.
        drawPicture(m_dir + "/p_qpear", QSize(596, 416), QColor("#d8efc4"), "pear");
    }
    // Runs before each test function and row, so each row starts from a fresh
    // CourseServiceFakes::clearRequests().
    void init() { CourseServiceFakes::clearRequests(); }

    // Each row pairs an event with the class name its widget must report.
    void eachTypeBuildsItsClass_data()
    {
        QTest::addColumn<QJsonObject>("event");
        QTest::addColumn<QString>("cls");
        // A reading event needs only its type, text and translation here.
        QJsonObject reading{{"type", "primary_reading"}, {"text", "Tom has a cat."}, {"content_zh", "汤姆有一只猫。"}};
        QTest::newRow("sentence_by_sentence") << primaryfixture::sentence() << "SentenceBySentenceWidget";
        QTest::newRow("role_listen_and_repeat_sr") << primaryfixture::roleLine() << "RoleListenAndRepeatSr";
        // Both role types build the same class.
        QTest::newRow("sentence_repetition") << primaryfixture::roleLine("sentence_repetition") << "RoleListenAndRepeatSr";
        QTest::newRow("look_listen_record") << primaryfixture::lookListen() << "LookListenRecord";
        QTest::newRow("question_and_answer_sr") << primaryfixture::question() << "QuestionAndAnswerSr";
        QTest::newRow("primary_reading") << reading << "PrimaryReading";
        QTest::newRow("speech") << QJsonObject{{"type", "speech"}, {"picture", "p_story.png"}} << "PrimarySpeechWidget";
        // Three reading types, one class; each gets a single "sr" step.
        for (const char *type : {"primary_sr_reading", "middle_sr_reading", "middle_look_and_listen"})
            QTest::newRow(type) << QJsonObject{{"type", type},
                                               {"text", "I like apples."},
                                               {"answer", "I like apples."},
                                               {"childEvents", QJsonArray{QJsonObject{{"type", "sr"}}}}}
                                << "PrimaryReadingSRWidget";
        // Both dialogue types share one class and need only a name and an answer.
        for (const char *type : {"dialogue_reading_sr", "primary_dialogue_reading_sr"})
            QTest::newRow(type) << QJsonObject{{"type", type}, {"name", "Tom"}, {"answer", "Hello!"}}
                                << "PrimaryDialogueReadingSr";
        // Only the first item is marked correct; the second has no "isCorrect" key.
        QTest::newRow("primary_vocabulary_quiz_sentence")
            << QJsonObject{{"type", "primary_vocabulary_quiz_sentence"},
                           {"items", QJsonArray{QJsonObject{{"text", "I have an apple."}, {"isCorrect", true}},
                                                QJsonObject{{"text", "I have a pear."}}}}}
            << "PrimaryVocabularyQuizSentence";
    }
    // Opens a one-event part and compares the runtime class name; stopPlayMedia(false) then halts
    // the page's media before the next row.
    void eachTypeBuildsItsClass()
    {
        QFETCH(QJsonObject, event);
        QFETCH(QString, cls);
        ZamtoCourseWidgetBase *w = open({event});
        QVERIFY(w);
        QCOMPARE(QString::fromLatin1(w->metaObject()->className()), cls);
        w->stopPlayMedia(false);
    }

    // The rows fetched by pages() as name, state, school and size come from these "page/state"
    // pairs and school types 1 to 3.
    void pages_data()
    {
        exercisegallery::addPageRows({"sentence/picture", "sentence/judged", "sentence/video", "role/portraits",
                                      "role/upright portraits", "role/wide portraits", "role/tall picture",
                                      "role/repetition", "role/video", "look/black screen", "look/video",
                                      "question/asked", "question/long question", "reading/passage",
                                      "speech/picture", "speech/recording", "speech/two pictures", "speech/finish",
                                      "read aloud/asked", "read aloud/judged", "read aloud/look and listen",
                                      "read aloud/video",
                                      "dialogue/first", "dialogue/judged", "dialogue/last", "quiz/pictures",
                                      "quiz/words", "quiz/picked"},
                                     {1, 2, 3});
    }
    // Builds the event or events for the row's page, drives the page into the named state, then
    // settles the window, checks the video and saves the picture.
    void pages()
    {
        QFETCH(QString, name);
        QFETCH(QString, state);
        QFETCH(int, school);
        QFETCH(QSize, size);
        // Set before the page is opened, so it is built under this school type and size.
        exercisegallery::useSchoolAndSize(school, size);
        ZamtoCourseWidgetBase *w = nullptr;
        // Only a state named exactly "video" expects a video to show.
        const bool video = state == "video";
        if (name == "sentence" && video) {
            w = open({primaryfixture::videoSentence()});
        } else if (name == "sentence") {
            // Only the "sr" step.
            w = open({primaryfixture::sentence({"sr"})});
            // The event's media ends first, then a speech result with score 76 comes in.
            if (state == "judged") {
                CourseServiceFakes::mediaEnds("event");
                CourseServiceFakes::speechResult(exercisetest::speechText(76));
            }
        } else if (name == "role") {
            // The "repetition" state switches the type; every other role state keeps the role
            // type.
            QJsonObject e = primaryfixture::roleLine(state == "repetition" ? "sentence_repetition" : "role_listen_and_repeat_sr");
            // One portrait on both sides, so each shape fills both places.
            if (state == "upright portraits" || state == "wide portraits") {
                const QString portrait = state == "upright portraits" ? "p_upright.png" : "p_wide.png";
                e.insert("role_pictures",
                         QJsonObject{{"left_head_portrait", portrait}, {"right_head_portrait", portrait}});
            }
            if (state == "tall picture")
                e.insert("picture", "p_tall.png");
            // The clip replaces the audio and the picture is dropped.
            if (video) {
                e.insert("media_type", "video");
                e.insert("media_filename", "p_role.mp4");
                e.remove("picture");
            }
            w = open({e});
            // The exemption applies only where the page has a "widgetPic" child.
            if (QWidget *frame = w->findChild<QWidget *>("widgetPic"))
                LayoutCheck::exemptPicture(frame, "the dialogue frame is drawn for the message panel it also fills; "
                                                  "here it shows smaller, in the same shape");
        } else if (name == "look") {
            QJsonObject e = primaryfixture::lookListen();
            // Every state but "video" (here "black screen") switches the event to audio.
            if (!video) {
                e.insert("media_type", "audio");
                e.insert("media_filename", "p_look.mp3");
            }
            w = open({e});
        } else if (name == "question") {
            QJsonObject e = primaryfixture::question();
            // A much longer question text for the "long question" state.
            if (state == "long question")
                e.insert("text", "Look at the picture. What animals can you see in the garden behind the little "
                                 "red house, and what are they doing?");
            w = open({e});
        } else if (name == "reading") {
            QJsonArray events;
            const QStringList lines{"Tom has a cat.", "It is black and white.", "It likes to sleep in the sun.",
                                    "Tom plays with it after school.", "They are good friends."};
            // Five reading events, one per line, all sharing the same placeholder translation.
            for (const QString &line : lines)
                events.append(QJsonObject{{"type", "primary_reading"}, {"text", line}, {"content_zh", "译文"}});
            w = open(events);
        } else if (name == "quiz") {
            const bool words = state == "words";
            auto option = [words](const QString &word, bool right, int id) {
                return QJsonObject{{"isCorrect", right},
                                   {"text", words ? QString("I like %1s.").arg(word) : word},
                                   {"picture", "p_q" + word + ".png"},
                                   {"media_type", words ? "text" : "image"},
                                   {"id", id}};
            };
            w = open({QJsonObject{{"type", "primary_vocabulary_quiz_sentence"},
                                  {"media_type", "audio"},
                                  {"media_filename", "p_quiz.mp3"},
                                  {"items", QJsonArray{option("apple", true, 1), option("pear", false, 2)}}}});
            // After the media ends, the first visible card that is not correct is clicked; break
            // keeps it to one click. With one wrong option this is "pear"; if no such card is
            // visible, nothing is clicked or exempted.
            if (state == "picked") {
                CourseServiceFakes::mediaEnds("event");
                for (auto *card : w->findChildren<PrimaryVocabularyQuizSentenceItem *>())
                    if (card->isVisible() && !card->isCorrect()) {
                        QTest::mouseClick(card, Qt::LeftButton);
                        LayoutCheck::exemptPicture(card->findChild<QWidget *>("m_labelFlag"),
                                                   "the games' cross, drawn for their wider marks, shown on the "
                                                   "square mark the quiz card prescribes");
                        break;
                    }
            }
        } else if (name == "dialogue") {
            QJsonArray events;
            const QList<QPair<QString, QString>> lines{{"Tom", "Good morning, Amy!"},
                                                       {"Tom", "How are you today?"},
                                                       {"Amy", "I'm fine, thank you. And you?"},
                                                       {"Tom", "I'm very well. Let's go to the park after school."},
                                                       {"Amy", "Good idea!"}};
            // Tom's lines take the left avatar and Amy's the right.
            for (const auto &l : lines)
                events.append(QJsonObject{{"type", "primary_dialogue_reading_sr"},
                                          {"name", l.first},
                                          {"avatar", l.first == "Tom" ? "p_left.png" : "p_right.png"},
                                          {"answer", l.second},
                                          {"media_type", "audio"},
                                          {"media_filename", "p_dialogue.mp3"},
                                          {"childEvents", primaryfixture::steps({"sr"})}});
            w = open(events);
            // Index 4 of 5, the last event; w then becomes the course page's current widget, so
            // the checks below target the page shown.
            if (state == "last") {
                // The course page moves to the last sentence, as after the pupil said the others.
                exercisegallery::coursePage()->nextOperate(events.size() - 1);
                w = exercisegallery::coursePage()->currentWidget();
            }
            // Overall 72 with three word scores, 90, 85 and 40.
            if (state == "judged") {
                CourseServiceFakes::mediaEnds("event");
                QJsonArray details;
                for (int score : {90, 85, 40})
                    details.append(QJsonObject{{"word", "w"}, {"score", score}});
                CourseServiceFakes::speechResult(QString::fromUtf8(
                    QJsonDocument(QJsonObject{{"result", QJsonObject{{"overall", 72}, {"details", details}}}})
                        .toJson(QJsonDocument::Compact)));
            }
        } else if (name == "read aloud") {
            // "look and listen" switches the type; the media type and file then follow the video
            // flag.
            const bool look = state == "look and listen";
            QJsonObject e{{"type", look ? "middle_look_and_listen" : "primary_sr_reading"},
                          {"text", "I like apples. They are red and sweet."},
                          {"answer", "I like apples. They are red and sweet."},
                          {"picture", "p_apple.png"},
                          {"media_type", video ? "video" : "audio"},
                          {"media_filename", video ? "p_read.mp4" : "p_read.mp3"},
                          {"timeRange", "0:00:000-0:02:000"},
                          {"childEvents", primaryfixture::steps({"sr"})}};
            w = open({e});
            if (state == "judged") {
                CourseServiceFakes::mediaEnds("event");
                QJsonArray details;
                // Pre-decremented by 9 per word: the 8 space-separated words get 86, 77, 68, 59,
                // 50, 41, 32, 23.
                int score = 95;
                for (const QString &word : QString("I like apples. They are red and sweet.").split(' '))
                    details.append(QJsonObject{{"word", word}, {"score", (score -= 9)}});
                CourseServiceFakes::speechResult(QString::fromUtf8(
                    QJsonDocument(QJsonObject{{"result", QJsonObject{{"overall", 66}, {"details", details}}}})
                        .toJson(QJsonDocument::Compact)));
            }
        } else {
            // The remaining page is speech; its part is empty except that "two pictures" adds two
            // CategoryFirsts images.
            QJsonObject part;
            if (state == "two pictures")
                part.insert("CategoryFirsts", QJsonArray{QJsonObject{{"media_filename", "p_a.png"}},
                                                         QJsonObject{{"media_filename", "p_b.png"}}});
            w = open({QJsonObject{{"type", "speech"}, {"picture", "p_story.png"}, {"content_en", "Talk about your pet."}}},
                     part);
            // Calls the slot by name; the boolean result of invokeMethod is not checked.
            if (state == "recording" || state == "finish")
                QMetaObject::invokeMethod(w, "startButtonClick");
            // In "finish" the recording also stops.
            if (state == "finish")
                CourseServiceFakes::recordingStops();
        }
        // Every branch must have produced a page; a null one fails the row here.
        QVERIFY(w);
        // Wherever a video shows, the whole frame shows (checked once the picture is saved).
        LayoutCheck::settle(ZamtoMainWindow::instance());
        // A video counts only when it is visible and inside this page.
        const bool videoShows = m_video->isVisible() && w->isAncestorOf(m_video);
        // Empty when no video shows.
        const QStringList videoProblems = videoShows ? exercisegallery::videoPlaceProblems(m_video) : QStringList();
        exercisegallery::checkAndSave(QStringLiteral("primary"), w, name, state, school, size);
        // Fails a "video" row whose video does not show; other rows pass whether or not one does.
        QVERIFY(videoShows || !video);
        // The problems joined line by line make up the failure message.
        QVERIFY2(videoProblems.isEmpty(), qPrintable(videoProblems.join('\n')));
    }
};

// QTEST_MAIN supplies main; the moc include is needed because the Q_OBJECT class is declared in
// this .cpp.
QTEST_MAIN(TstGalleryPrimary)
#include "tst_gallery_primary.moc"
