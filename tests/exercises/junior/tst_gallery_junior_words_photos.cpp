// The vocabulary, picture quiz, multiple-choice and photo pages inside the real course page:
// each event type builds its own class, and each page, with events of realistic length, fits the
// main window at both standard sizes for both junior-middle school types. The pictures go to the
// gallery for a person to look at.

#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QtTest>

#include "layoutcheck.h"
#include "clicktochangephotoitem.h"
#include "clicktocorrectphotoitem.h"
#include "courseservicefakes.h"
#include "juniorgallerykit.h"
#include "exerciseplayerkit.h"
#include "exercisetestkit.h"
#include "mclicktochangephoto.h"
#include "mclicktocorrectphoto.h"
#include "mmultiplechoicequestions.h"
#include "multiplechoicequestionsitem.h"
#include "vocabularyphotofixtures.h"
#include "vocabularyquizpictureitem.h"

using vocabularyfixture::with;

namespace {

// A flat drawing standing in for a lesson picture (lesson files carry no extension).
void drawPicture(const QString &path, const QSize &size, const QColor &ground, const QString &caption, bool tick = false)
{
    // Format_RGB32 has no alpha, so every fill is opaque and the saved PNG has no transparent
    // areas.
    QImage image(size, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(image.rect(), ground);
    p.setPen(Qt::NoPen);
    p.setBrush(ground.lighter(125));
    // A lighter disc near the top right has a radius of 22% of the height. On a 400 x 400 picture
    // its centre is at (320, 100) and its radius is 88.
    p.drawEllipse(QPointF(size.width() * 0.8, size.height() * 0.25), size.height() * 0.22, size.height() * 0.22);
    // An empty caption draws a room with no text. This is the classroom background drawn at the
    // end of initTestCase.
    if (caption.isEmpty()) {
        // A room: a floor and a window.
        p.fillRect(QRectF(0, size.height() * 0.72, size.width(), size.height() * 0.28), ground.darker(115));
        p.setBrush(QColor("#ffffff"));
        p.drawRoundedRect(QRectF(size.width() * 0.06, size.height() * 0.1, size.width() * 0.2, size.height() * 0.3), 8, 8);
        p.end();
        image.save(path, "PNG");
        return;
    }
    p.setBrush(QColor("#ffffff"));
    // The white caption band sits in the lower third. On 400 x 400 it spans x 32 to 368 and y 264
    // to 352, so the font starts at 44 px.
    const QRectF band(size.width() * 0.08, size.height() * 0.66, size.width() * 0.84, size.height() * 0.22);
    p.drawRoundedRect(band, 12, 12);
    p.setPen(QColor("#334455"));
    QFont font;
    font.setPixelSize(int(band.height() * 0.5));
    font.setBold(true);
    // The font shrinks 2 px at a time until the caption fits in 92% of the band's width, or the
    // size reaches 8 px. On the 336 px band above, the text may be up to about 309 px wide.
    while (font.pixelSize() > 8 && QFontMetrics(font).horizontalAdvance(caption) > band.width() * 0.92)
        font.setPixelSize(font.pixelSize() - 2);
    p.setFont(font);
    p.drawText(band, Qt::AlignCenter, caption);
    if (tick) {
        // The pen width uses integer division: 480 / 14 gives 34 px on the desk pictures.
        p.setPen(QPen(QColor("#2e9d4a"), size.height() / 14, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        const QPointF tickPoints[] = {QPointF(size.width() * 0.3, size.height() * 0.35),
                                      QPointF(size.width() * 0.45, size.height() * 0.5),
                                      QPointF(size.width() * 0.7, size.height() * 0.18)};
        p.drawPolyline(tickPoints, 3);
    }
    p.end();
    image.save(path, "PNG");
}

// What is wrong with the tiles of a correct-photo page: a tile outside the page, or tiles lying on
// each other (side by side without a gap is their design).
QStringList tileProblems(QWidget *page)
{
    QStringList out;
    QList<QRect> rects;
    // Only visible tiles are measured, and each is mapped into page coordinates. The numbers in
    // the messages therefore count visible tiles only, and the page must be a CorrectPhotoPage.
    for (ClickToCorrectPhotoItem *tile : static_cast<CorrectPhotoPage *>(page)->tiles())
        if (tile->isVisible())
            rects << QRect(tile->mapTo(page, QPoint(0, 0)), tile->size());
    for (int i = 0; i < rects.size(); ++i) {
        if (!page->rect().contains(rects.at(i)))
            out << QStringLiteral("tile %1 leaves the page").arg(i);
        // Each pair is checked once (j < i). QRect edges are inclusive, so a tile whose left edge
        // is the pixel after another's right edge does not intersect it. Tiles side by side pass.
        for (int j = 0; j < i; ++j)
            if (rects.at(i).intersects(rects.at(j)))
                out << QStringLiteral("tiles %1 and %2 lie on each other").arg(j).arg(i);
    }
    return out;
}

} // namespace

class TstGalleryJuniorWordsPhotos : public QObject
{
    Q_OBJECT
    TempDataRoot m_root;
    QString m_dir;
    // Each open() takes the next part number, so no two parts in a run share one.
    int m_part = 0;

    // Opens a part of the given events on the course page; returns the page of event `index`.
    ZamtoCourseWidgetBase *open(const QJsonArray &events, int index = 0)
    {
        // Every part is a vocabulary part, with the classroom drawn in initTestCase as its
        // background.
        ZamtoCourseWidgetBase *w = juniorgallery::openPart(
            m_dir, ++m_part, events, {{"part_type", "vocabulary"}, {"background_file_url", "u4_classroom.png"}});
        if (index == 0)
            return w;
        // openPart returns the first event's page, so a later event is reached by selecting its
        // step and taking the page that is then current.
        juniorgallery::coursePage()->selectUIWithDatasourceAndCurrentStep(index);
        return juniorgallery::coursePage()->currentWidget();
    }

    // The picture quiz as a lesson gives it: its options' pictures drawn for the quiz's tiles.
    static QJsonObject quizPicture()
    {
        QJsonObject event = vocabularyfixture::quizPicture();
        QJsonArray items = event.value("items").toArray();
        for (int i = 0; i < items.size(); ++i) {
            QJsonObject item = items.at(i).toObject();
            // Every "v_" in an option's picture becomes "q_", so "v_pencil.png" would become
            // "q_pencil.png", the 618 x 484 drawing. The item is a copy and is written back on the
            // next line.
            item.insert("picture", item.value("picture").toString().replace(QLatin1String("v_"), QLatin1String("q_")));
            items.replace(i, item);
        }
        event.insert("items", items);
        return event;
    }

    // The part's passage, then the event.
    static QJsonArray afterPassage(const QJsonObject &event)
    {
        // The event follows the passage, so callers open it at index part.size() - 1.
        QJsonArray events = vocabularyfixture::passage();
        events.append(event);
        return events;
    }

private slots:
    void initTestCase()
    {
        m_dir = juniorgallery::prepare(m_root);
        // A zero delay makes a picked quiz tile report at once. Only the "marked" row raises it,
        // and only for one click.
        VocabularyQuizPictureItem::setMarkDelay(0);
        // Word pictures fill the square tiles of the strip and the square cover above it.
        const QSize word(400, 400);
        const QList<QPair<QString, QColor>> words = {{"pencil", "#f6d365"}, {"ruler", "#9fd3f0"},
                                                     {"schoolbag", "#f3a683"}, {"dictionary", "#b8e994"},
                                                     {"eraser", "#f8c8dc"}};
        // Each word is drawn twice: a square v_ picture for the strip and the cover, and a wider
        // q_ one for the picture quiz.
        for (const auto &w : words) {
            drawPicture(m_dir + "/v_" + w.first, word, QColor(w.second), w.first);
            // The picture quiz's tiles are wider than tall (309 x 242): the quiz has its own.
            drawPicture(m_dir + "/q_" + w.first, QSize(618, 484), QColor(w.second), w.first);
        }
        drawPicture(m_dir + "/u4_desk", QSize(480, 480), QColor("#d9c3a5"), "Tom's desk");
        drawPicture(m_dir + "/u4_desk_ruler", QSize(480, 480), QColor("#9fd3f0"), "a ruler on the desk", true);
        drawPicture(m_dir + "/u4_desk_eraser", QSize(480, 480), QColor("#f8c8dc"), "an eraser", true);
        for (const char *thing : {"ruler", "clock", "eraser", "cup"})
            drawPicture(m_dir + "/p_" + thing, QSize(300, 300), QColor("#e8eef6"), thing);
        // The c_ pictures come in pairs, a plain one and an _on one with the tick, at the same 276
        // x 346 size.
        for (const char *thing : {"book", "apple", "clock", "bus", "computer", "fish", "tree"}) {
            drawPicture(m_dir + "/c_" + thing, QSize(276, 346), QColor("#fdf1d6"), thing);
            drawPicture(m_dir + "/c_" + thing + "_on", QSize(276, 346), QColor("#d4f0d0"), thing, true);
        }
        drawPicture(m_dir + "/u4_classroom", QSize(960, 540), QColor("#cfe6f5"), QString());
    }
    void init() { CourseServiceFakes::clearRequests(); }

    void eachTypeBuildsItsClass_data()
    {
        QTest::addColumn<QJsonObject>("event");
        QTest::addColumn<QString>("cls");
        QTest::newRow("vocabulary_listening") << vocabularyfixture::words().at(0).toObject()
                                              << "MVocabularyListeningWidget";
        QTest::newRow("vocabulary_reading_sr") << vocabularyfixture::reading() << "MVocabularyReadingSrWidget";
        QTest::newRow("vocabulary_quiz_picture") << vocabularyfixture::quizPicture() << "MVocabularyQuizPictureWidget";
        QTest::newRow("multiple_choice_questions") << vocabularyfixture::multipleChoice() << "MmultipleChoiceQuestions";
        QTest::newRow("click_to_change_photo") << vocabularyfixture::changePhoto() << "MclickToChangePhoto";
        QTest::newRow("click_to_correct_photo") << vocabularyfixture::correctPhoto() << "MClickToCorrectPhoto";
        // The same event with is_new set to 1 must build a different class.
        QTest::newRow("click_to_correct_photo, new")
            << with(vocabularyfixture::correctPhoto(), "is_new", 1) << "MNewClickToCorrectPhoto";
    }
    void eachTypeBuildsItsClass()
    {
        QFETCH(QJsonObject, event);
        QFETCH(QString, cls);
        ZamtoCourseWidgetBase *w = open({event});
        QVERIFY(w);
        QCOMPARE(QString::fromLatin1(w->metaObject()->className()), cls);
        // The page's media is stopped so that it does not run into the next row.
        w->stopPlayMedia(false);
    }

    void pages_data()
    {
        // Each state is added for both junior school types (4 and 5) and at the standard sizes.
        juniorgallery::addPageRows({"words/first",        "words/third",           "reading/scored",
                                    "reading/long strip", "picture quiz/asked",    "picture quiz/marked",
                                    "choice/asked",       "choice/checked",        "choice/seven options",
                                    "choice/passage",     "change photo/asked",    "change photo/changed",
                                    "change photo/passage", "correct photo/asked", "correct photo/marked",
                                    "new correct photo/asked"});
    }
    void pages()
    {
        QFETCH(QString, name);
        QFETCH(QString, state);
        QFETCH(int, school);
        QFETCH(QSize, size);
        // The school type and window size are set before the part opens, so the page is laid out
        // for them.
        juniorgallery::useSchoolAndSize(school, size);
        ZamtoCourseWidgetBase *w = nullptr;
        if (name == "words") {
            w = open(vocabularyfixture::words());
            if (state == "third") {
                // The first word's two media end, and then two clicks on next go from the first
                // word to the third.
                CourseServiceFakes::mediaEnds("");
                CourseServiceFakes::mediaEnds("");
                QTest::mouseClick(w->findChild<QPushButton *>("pushButton_next"), Qt::LeftButton);
                QTest::mouseClick(w->findChild<QPushButton *>("pushButton_next"), Qt::LeftButton);
            }
        } else if (name == "reading") {
            QJsonArray part;
            QJsonArray words = vocabularyfixture::words();
            if (state == "long strip") {
                // More words than the strip can show: its scroll bar with its arrows.
                for (const QJsonValue &v : vocabularyfixture::words())
                    words.append(v);
            }
            // Every word becomes a reading event on the same audio file and time range.
            for (const QJsonValue &v : words) {
                QJsonObject e = v.toObject();
                e.insert("type", "vocabulary_reading_sr");
                e.insert("media_type", "audio");
                e.insert("media_filename", "u4_words.mp3");
                e.insert("timeRange", "0:00:000-0:01:500");
                part.append(e);
            }
            // Index 2 opens the third word's reading page.
            w = open(part, 2);
            // The word's picture is drawn square for the strip's tiles; this page's cover takes a
            // share of the page (about 10:7), so one picture cannot have the shape of both.
            LayoutCheck::exemptPicture(w->findChild<QLabel *>("coverImageView"),
                                       "one word picture fills the strip's square tiles and this cover, whose shape the page's stretch factors give");
            CourseServiceFakes::mediaEnds("");
            // A spoken result of 72 gives the page its scored state.
            CourseServiceFakes::speechResult(exercisetest::speechText(72));
        } else if (name == "picture quiz") {
            w = open({quizPicture()});
            CourseServiceFakes::mediaEnds("item");
            if (state == "marked") {
                // The mark shows while the tile waits to report.
                VocabularyQuizPictureItem::setMarkDelay(100000);
                QTest::mouseClick(w->findChildren<VocabularyQuizPictureItem *>().at(1), Qt::LeftButton);
                VocabularyQuizPictureItem::setMarkDelay(0);
                for (QLabel *mark : w->findChildren<QLabel *>("labelType"))
                    LayoutCheck::exemptPicture(mark, "the marks are drawn for the 109 x 95 mark over a chosen "
                                                     "option; this 40 x 40 corner shows them smaller");
            }
        } else if (name == "choice") {
            QJsonObject event = vocabularyfixture::multipleChoice();
            if (state == "seven options") {
                QJsonArray items = event.value("items").toArray();
                for (const char *more : {"Her blue jacket", "Two old comic books", "A photo of her family"})
                    items.append(QJsonObject{{"id", 84020 + items.size()}, {"text", more}, {"isCorrect", false}});
                event.insert("items", items);
            }
            const QJsonArray part = afterPassage(event);
            w = open(part, part.size() - 1);
            CourseServiceFakes::mediaEnds("");
            if (state == "passage") {
                QTest::mouseClick(w->findChild<QPushButton *>("pushButtonText"), Qt::LeftButton);
            } else if (state == "checked") {
                auto *page = static_cast<MmultipleChoiceQuestions *>(w);
                for (MultipleChoiceQuestionsItem *tile : page->items()) {
                    const QString text = tile->findChild<QLabel *>("labelContent")->text();
                    // Exactly the two options with these texts are clicked, for the checked state.
                    if (text == "Her English dictionary" || text == "Her baseball")
                        QTest::mouseClick(tile, Qt::LeftButton);
                }
            }
        } else if (name == "change photo") {
            const QJsonArray part = afterPassage(vocabularyfixture::changePhoto());
            w = open(part, part.size() - 1);
            CourseServiceFakes::mediaEnds("media");
            if (state == "changed") {
                // The tile whose picture style sheet names p_ruler is clicked, so the changed
                // state shows the ruler.
                for (ClickToChangePhotoItem *tile : static_cast<MclickToChangePhoto *>(w)->tiles())
                    if (tile->findChild<QLabel *>("labelPic")->styleSheet().contains("p_ruler"))
                        QTest::mouseClick(tile, Qt::LeftButton);
            } else if (state == "passage") {
                QTest::mouseClick(w->findChild<QPushButton *>("pushButtonText"), Qt::LeftButton);
            }
        } else {
            QJsonObject event = vocabularyfixture::correctPhoto();
            if (name == "new correct photo")
                event.insert("is_new", 1);
            w = open({event});
            CourseServiceFakes::mediaEnds("media");
            if (state == "marked") {
                const QList<ClickToCorrectPhotoItem *> tiles = static_cast<CorrectPhotoPage *>(w)->tiles();
                // Only the first tile is clicked, which gives the marked state.
                QTest::mouseClick(tiles.at(0), Qt::LeftButton);
            }
            // The layout is settled first so that the tiles have their final places. Every
            // correct-photo row, old and new, is checked for overlaps before its picture is saved.
            LayoutCheck::settle(w->window());
            const QStringList problems = tileProblems(w);
            QVERIFY2(problems.isEmpty(), qPrintable(problems.join("; ")));
        }
        QVERIFY(w);
        // The page is checked and saved under the "junior" prefix.
        juniorgallery::checkAndSave(w, name, state, school, size);
    }
};

// QTEST_MAIN creates the application and runs the private slots in order.
QTEST_MAIN(TstGalleryJuniorWordsPhotos)
#include "tst_gallery_junior_words_photos.moc"
