// Where the primary speaking pages put what the pupil must see or press, on the real course page
// at the three window sizes: a video shows its whole 16:9 frame, the speech homework's start
// button and its whole picture show before and during the recording, the bubble of the sentence
// being said shows whole (the last one included), the look-and-repeat word is readable in its
// panel, and the role play's portraits keep their pixels.

#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QtTest>

#include "courseservicefakes.h"
#include "exercisegallerykit.h"
#include "gridfixtures.h"
#include "primarydialoguereadingsritem.h"
#include "primaryfixtures.h"

namespace {

// Faults of a control the pupil must see whole: hidden, or not inside each ancestor up to the
// window (a scroll area's view included).
QStringList notWhole(QWidget *w)
{
    if (!w || !w->isVisible())
        return {QStringLiteral("%1 does not show").arg(w ? w->objectName() : QStringLiteral("a control"))};
    QStringList problems;
    for (QWidget *place = w->parentWidget(); place; place = place->parentWidget()) {
        const QRect inPlace(w->mapTo(place, QPoint(0, 0)), w->size());
        if (!place->rect().contains(inPlace))
            problems << QStringLiteral("%1 (%2x%3 at %4,%5) reaches outside %6 (%7x%8)")
                            .arg(w->objectName())
                            .arg(w->width())
                            .arg(w->height())
                            .arg(inPlace.x())
                            .arg(inPlace.y())
                            .arg(place->objectName().isEmpty() ? QLatin1String(place->metaObject()->className())
                                                               : place->objectName())
                            .arg(place->width())
                            .arg(place->height());
        if (place->isWindow())
            break;
    }
    return problems;
}

void drawPicture(const QString &path, const QSize &size, const QColor &ground)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(ground);
    image.save(path, "PNG");
}

} // namespace

class TstPrimaryPlaces : public QObject
{
    Q_OBJECT
    TempDataRoot m_root;
    QString m_dir;
    QWidget *m_video = nullptr;
    int m_part = 0;

    ZamtoCourseWidgetBase *open(const QJsonArray &events, const QJsonObject &part = {})
    {
        return exercisegallery::openPart(m_dir, ++m_part, events, part);
    }

    static void addSizes()
    {
        QTest::addColumn<QSize>("size");
        for (const QSize &size : LayoutCheck::standardSizes())
            QTest::newRow(qPrintable(LayoutCheck::sizeTag(size))) << size;
    }

private slots:
    void initTestCase()
    {
        m_dir = exercisegallery::prepare(m_root);
        m_video = exercisegallery::videoWidget(m_dir);
        drawPicture(m_dir + "/p_story", QSize(1200, 800), QColor("#cfe6f5"));
        drawPicture(m_dir + "/p_tall", QSize(600, 900), QColor("#f6d365"));
        drawPicture(m_dir + "/p_left", QSize(120, 120), QColor("#9fd3f0"));
        drawPicture(m_dir + "/p_right", QSize(120, 120), QColor("#f3a683"));
    }
    void init() { CourseServiceFakes::clearRequests(); }

    // A video event on each page that shows video: the frame keeps its shape and shows whole.
    void videoShowsWhole_data()
    {
        QTest::addColumn<QJsonObject>("event");
        QTest::addColumn<QSize>("size");
        QJsonObject role = primaryfixture::roleLine();
        role.insert("media_type", "video");
        role.insert("media_filename", "p_role.mp4");
        role.remove("picture");
        QJsonObject reading{{"type", "primary_sr_reading"},
                            {"text", "I like apples. They are red and sweet."},
                            {"answer", "I like apples. They are red and sweet."},
                            {"media_type", "video"},
                            {"media_filename", "p_read.mp4"},
                            {"timeRange", "0:00:000-0:02:000"},
                            {"childEvents", primaryfixture::steps({"sr"})}};
        const QList<QPair<const char *, QJsonObject>> pages{{"role", role},
                                                            {"reading aloud", reading},
                                                            {"sentence", primaryfixture::videoSentence()},
                                                            {"look listen record", primaryfixture::lookListen()}};
        for (const QSize &size : LayoutCheck::standardSizes())
            for (const auto &page : pages)
                QTest::newRow(qPrintable(QString("%1 %2").arg(page.first, LayoutCheck::sizeTag(size))))
                    << page.second << size;
    }
    void videoShowsWhole()
    {
        QFETCH(QJsonObject, event);
        QFETCH(QSize, size);
        exercisegallery::useSchoolAndSize(1, size);
        ZamtoCourseWidgetBase *w = open({event});
        QVERIFY(w);
        LayoutCheck::settle(ZamtoMainWindow::instance());
        QVERIFY(w->isAncestorOf(m_video));
        const QStringList problems = exercisegallery::videoPlaceProblems(m_video);
        w->stopPlayMedia(false);
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
    }

    // The single picture of a speech task: the pupil who is ready starts at once with the start
    // button (the countdown is only the latest start), and the whole picture, its caption at the
    // bottom included, shows before the recording and while the recording's bar takes the foot
    // of the page, whatever the picture's shape.
    void speechPictureAndStart_data()
    {
        QTest::addColumn<QString>("picture");
        QTest::addColumn<QSize>("size");
        for (const QSize &size : LayoutCheck::standardSizes())
            for (const char *picture : {"p_story.png", "p_tall.png"})
                QTest::newRow(qPrintable(QString("%1 %2").arg(picture, LayoutCheck::sizeTag(size)))) << picture << size;
    }
    void speechPictureAndStart()
    {
        QFETCH(QString, picture);
        QFETCH(QSize, size);
        exercisegallery::useSchoolAndSize(1, size);
        ZamtoCourseWidgetBase *w = open({QJsonObject{{"type", "speech"}, {"picture", picture}}});
        QVERIFY(w);
        LayoutCheck::settle(ZamtoMainWindow::instance());
        auto *start = w->findChild<QPushButton *>("startButton_pics");
        auto *pic = w->findChild<QWidget *>("widgetPic");
        QStringList problems = notWhole(start) + notWhole(pic);
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
        QVERIFY(!CourseServiceFakes::requests().contains("record"));
        QTest::mouseClick(start, Qt::LeftButton);
        QVERIFY(CourseServiceFakes::requests().contains("record"));
        QVERIFY(start->isHidden() || !start->isVisible());
        LayoutCheck::settle(ZamtoMainWindow::instance());
        auto *bar = exercisegallery::coursePage()->findChild<QWidget *>("widgetBottom");
        QVERIFY(bar && bar->isVisible());
        problems = notWhole(pic);
        const QRect picInPage(pic->mapTo(exercisegallery::coursePage(), QPoint(0, 0)), pic->size());
        const QRect barInPage(bar->mapTo(exercisegallery::coursePage(), QPoint(0, 0)), bar->size());
        if (picInPage.intersects(barInPage))
            problems << QStringLiteral("the recording's bar covers the picture");
        CourseServiceFakes::recordingStops();
        w->stopPlayMedia(false);
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
    }

    // The course page moves through a dialogue sentence by sentence; the bubble of the sentence
    // being said shows whole in the view, the last one too.
    void currentBubbleShowsWhole_data() { addSizes(); }
    void currentBubbleShowsWhole()
    {
        QFETCH(QSize, size);
        exercisegallery::useSchoolAndSize(1, size);
        const QStringList lines{"Good morning, Amy!", "I'm fine, thank you. And you?",
                                "I'm very well. Let's go to the park after school.", "See you at the gate at four.",
                                "Good idea!"};
        QJsonArray events;
        for (int i = 0; i < lines.size(); ++i)
            events.append(QJsonObject{{"type", "primary_dialogue_reading_sr"},
                                      {"name", i % 2 ? "Amy" : "Tom"},
                                      {"avatar", i % 2 ? "p_right.png" : "p_left.png"},
                                      {"answer", lines.at(i)},
                                      {"media_type", "audio"},
                                      {"media_filename", "p_dialogue.mp3"},
                                      {"childEvents", primaryfixture::steps({"sr"})}});
        ZamtoCourseWidgetBase *w = open(events);
        QVERIFY(w);
        QStringList problems;
        for (int i = 0; i < lines.size(); ++i) {
            if (i > 0)
                exercisegallery::coursePage()->nextOperate(i);
            QCOMPARE(exercisegallery::coursePage()->currentWidget(), w);
            LayoutCheck::settle(ZamtoMainWindow::instance());
            const QList<PrimaryDialogueReadingSrItem *> bubbles = w->findChildren<PrimaryDialogueReadingSrItem *>();
            QCOMPARE(bubbles.size(), lines.size());
            QLabel *text = bubbles.at(i)->textLabel();
            problems += notWhole(text);
        }
        w->stopPlayMedia(false);
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
    }

    // The word of look and repeat, heard as a sound or under its clip, is whole in the panel and
    // written large enough to be read from the pupil's seat: a tenth of the panel's width at least.
    void lookAndRepeatWordReadable_data()
    {
        QTest::addColumn<bool>("clips");
        QTest::addColumn<QSize>("size");
        for (const QSize &size : LayoutCheck::standardSizes())
            for (bool clips : {false, true})
                QTest::newRow(qPrintable(QString("%1 %2").arg(clips ? "clips" : "sounds", LayoutCheck::sizeTag(size))))
                    << clips << size;
    }
    void lookAndRepeatWordReadable()
    {
        QFETCH(bool, clips);
        QFETCH(QSize, size);
        exercisegallery::useSchoolAndSize(1, size);
        QJsonObject part = gridfixture::part(3, {"sr"}, false, "vocabulary_look_and_repeat");
        if (clips) {
            QJsonArray list = part.value("dataList").toArray();
            for (int i = 0; i < list.size(); ++i) {
                QJsonObject word = list.at(i).toObject();
                word.insert("clickEvents",
                            QJsonObject{{"click_1", QJsonObject{{"media_type", "video"},
                                                                {"media_filename", QString("w%1clip.mp4").arg(i)},
                                                                {"timeRange", "0:00:000-0:02:000"}}}});
                list.replace(i, word);
            }
            part.insert("dataList", list);
        }
        ZamtoCourseWidgetBase *w = open({part.value("dataList").toArray().first()}, part);
        QVERIFY(w);
        LayoutCheck::settle(ZamtoMainWindow::instance());
        auto *word = w->findChild<QLabel *>("labelText");
        auto *panel = w->findChild<QWidget *>("widgetVideoBg");
        QVERIFY(word && panel);
        QStringList problems = notWhole(word);
        if (word->text() != gridfixture::wordTexts().first())
            problems << QStringLiteral("the panel shows \"%1\", not the word heard").arg(word->text());
        const int letters = QFontInfo(word->font()).pixelSize();
        if (letters * 10 < panel->width())
            problems << QStringLiteral("the word is %1 px high in a panel %2 px wide").arg(letters).arg(panel->width());
        if (QFontMetrics(word->font()).boundingRect(word->text()).width() > word->width())
            problems << QStringLiteral("the word is wider than its box");
        const bool videoShows = m_video->isVisible() && w->isAncestorOf(m_video);
        if (clips != videoShows)
            problems << QString::fromLatin1(clips ? "the clip does not show" : "a clip shows for a sound");
        w->stopPlayMedia(false);
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
    }

    // The speakers' portraits show their pictures as they are, not scaled, in places of 60 x 60
    // at every window size; the pupil's own head picture is scaled to fill its place.
    void rolePortraitsUnscaled_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("960x600") << QSize(960, 600);
        QTest::newRow("1920x1200") << QSize(1920, 1200);
    }
    void rolePortraitsUnscaled()
    {
        QFETCH(QSize, size);
        exercisegallery::useSchoolAndSize(1, size);
        ZamtoCourseWidgetBase *w = open({primaryfixture::roleLine()});
        QVERIFY(w);
        LayoutCheck::settle(ZamtoMainWindow::instance());
        for (const char *name : {"labelPic_1", "labelPic_2", "labelPic_3"}) {
            auto *portrait = w->findChild<QLabel *>(name);
            QVERIFY(portrait && portrait->isVisible());
            QCOMPARE(portrait->size(), QSize(60, 60));
        }
        for (const char *name : {"labelPic_1", "labelPic_2"}) {
            auto *portrait = w->findChild<QLabel *>(name);
            QVERIFY2(!portrait->hasScaledContents(), name);
            QCOMPARE(portrait->pixmap().size(), QSize(120, 120));
        }
        QVERIFY(w->findChild<QLabel *>("labelPic_3")->hasScaledContents());
        w->stopPlayMedia(false);
    }
};

QTEST_MAIN(TstPrimaryPlaces)
#include "tst_primaryplaces.moc"
