// The three vocabulary grids inside the real course page, with 2, 5 and 12 words: each type
// builds its class, and each grid fits the main window at the three standard sizes for the two
// primary school types its panel colour follows. The pictures go to the gallery.

#include <QLabel>
#include <QPainter>
#include <QtTest>

#include "courseservicefakes.h"
#include "exercisegallerykit.h"
#include "gridfixtures.h"
#include "layoutcheck.h"
#include "vocabularygridpage.h"
#include "vocabularylookandrepeatitem.h"

namespace {

// A word picture as the lesson draws it for a card (10:7), with the word on a band.
void drawWord(const QString &path, const QColor &ground, const QString &word)
{
    QImage image(QSize(360, 252), QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(image.rect(), ground);
    p.setPen(Qt::NoPen);
    p.setBrush(ground.darker(130));
    p.drawEllipse(QPointF(180, 100), 60, 60);
    p.setBrush(QColor("#ffffff"));
    const QRectF band(40, 180, 280, 48);
    p.drawRoundedRect(band, 12, 12);
    p.setPen(QColor("#334455"));
    QFont font;
    font.setPixelSize(28);
    font.setBold(true);
    p.setFont(font);
    p.drawText(band, Qt::AlignCenter, word);
    p.end();
    image.save(path, "PNG");
}

} // namespace

class TstGalleryGrids : public QObject
{
    Q_OBJECT
    TempDataRoot m_root;
    QString m_dir;
    QWidget *m_video = nullptr;
    int m_part = 0;

    ZamtoCourseWidgetBase *open(const QString &type, int words, bool prompts = false, bool video = false)
    {
        QJsonObject part = gridfixture::part(words, {"sr"}, prompts, type);
        if (video) {
            // Each word as a clip (look and repeat shows it with the word under it).
            QJsonArray list = part.value("dataList").toArray();
            for (int i = 0; i < list.size(); ++i) {
                QJsonObject w = list.at(i).toObject();
                w.insert("clickEvents", QJsonObject{{"click_1", QJsonObject{{"media_type", "video"},
                                                                            {"media_filename", QString("w%1clip.mp4").arg(i)},
                                                                            {"timeRange", "0:00:000-0:02:000"}}}});
                // Word repetition plays the word's own media.
                if (type == "word_repetition_sr") {
                    w.insert("media_type", "video");
                    w.insert("media_filename", QString("w%1clip.mp4").arg(i));
                    w.insert("timeRange", "0:00:000-0:02:000");
                }
                list.replace(i, w);
            }
            part.insert("dataList", list);
        }
        return exercisegallery::openPart(m_dir, ++m_part, {part.value("dataList").toArray().first()}, part);
    }

private slots:
    void initTestCase()
    {
        m_dir = exercisegallery::prepare(m_root);
        m_video = exercisegallery::videoWidget(m_dir);
        const QList<QColor> grounds{"#f6d365", "#b8e994", "#9fd3f0", "#f3a683", "#d4f0d0", "#f8c8dc"};
        for (int i = 0; i < gridfixture::wordTexts().size(); ++i)
            drawWord(m_dir + QString("/w%1").arg(i), grounds.at(i % grounds.size()), gridfixture::wordTexts().at(i));
    }
    void init() { CourseServiceFakes::clearRequests(); }

    void eachTypeBuildsItsClass_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("cls");
        QTest::newRow("vocabulary_look_and_repeat") << "vocabulary_look_and_repeat" << "VocabularyLookAndRepeat";
        QTest::newRow("vocabulary_look_listen") << "vocabulary_look_listen" << "VocabularyLookListen";
        QTest::newRow("word_repetition_sr") << "word_repetition_sr" << "WordRepetitionSr";
    }
    void eachTypeBuildsItsClass()
    {
        QFETCH(QString, type);
        QFETCH(QString, cls);
        ZamtoCourseWidgetBase *w = open(type, 3);
        QVERIFY(w);
        QCOMPARE(QString::fromLatin1(w->metaObject()->className()), cls);
        w->stopPlayMedia(false);
    }

    void pages_data()
    {
        QStringList states;
        for (const char *page : {"look and repeat", "look and listen", "repetition"})
            for (const char *words : {"2 words", "5 words", "12 words"})
                states << QString("%1/%2").arg(page, words);
        // Look and repeat shows its words as clips, or heard only ("sounds", as the sample course).
        states << "look and repeat/sounds" << "look and listen/clicked" << "look and listen/video"
               << "repetition/judged" << "repetition/video";
        exercisegallery::addPageRows(states, {1, 2});
    }
    void pages()
    {
        QFETCH(QString, name);
        QFETCH(QString, state);
        QFETCH(int, school);
        QFETCH(QSize, size);
        exercisegallery::useSchoolAndSize(school, size);
        const int words = state.endsWith("words") ? state.section(' ', 0, 0).toInt() : 5;
        ZamtoCourseWidgetBase *w = nullptr;
        const bool video = state == "video";
        if (name == "look and repeat")
            w = open("vocabulary_look_and_repeat", words, false, state != "sounds");
        else if (name == "look and listen")
            w = open("vocabulary_look_listen", words, !video, video);
        else
            w = open("word_repetition_sr", words, false, video);
        QVERIFY(w);
        if (video && name == "look and listen") {
            // Look and listen plays a word when the pupil picks its card.
            auto *grid = qobject_cast<VocabularyGridPage *>(w);
            QVERIFY(grid);
            QTest::mouseClick(grid->items().at(1), Qt::LeftButton);
        }
        // Wherever a video shows, the whole frame shows (checked once the picture is saved).
        LayoutCheck::settle(ZamtoMainWindow::instance());
        const bool videoShows = m_video->isVisible() && w->isAncestorOf(m_video);
        const QStringList videoProblems = videoShows ? exercisegallery::videoPlaceProblems(m_video) : QStringList();
        auto *grid = qobject_cast<VocabularyGridPage *>(w);
        QVERIFY(grid);
        // The panel shows the card's picture at the panel's width, which the page's stretch
        // factors give, under a height that follows the window's: wider than the card at
        // 1920 x 1200. The word's one picture is drawn for the cards.
        LayoutCheck::exemptPicture(grid->findChild<QLabel *>("labelPic"),
                                   "the word's picture is drawn for the cards; the panel's shape follows the window");
        if (state == "clicked") {
            // The pupil's pick: the third word framed and in the panel.
            QTest::mouseClick(grid->items().at(2), Qt::LeftButton);
        } else if (state == "judged") {
            // Two words said: trophies on their cards, the second word picked last.
            for (int i : {0, 1}) {
                QTest::mouseClick(grid->items().at(i), Qt::LeftButton);
                CourseServiceFakes::mediaEnds("clickEvent");
                CourseServiceFakes::speechResult(exercisetest::speechText(i == 0 ? 85 : 64));
            }
        }
        exercisegallery::checkAndSave(QStringLiteral("primary"), w, name, state, school, size);
        QVERIFY(videoShows || !video);
        QVERIFY2(videoProblems.isEmpty(), qPrintable(videoProblems.join('\n')));
    }
};

QTEST_MAIN(TstGalleryGrids)
#include "tst_gallery_grids.moc"
