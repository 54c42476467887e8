// Junior pages on the real course page, at the window sizes: the sizes the lessons give the
// correct-photo tiles and the vocabulary reading strip, the two cloze pages' share in the middle of
// their veil, the spoken quiz's microphone; a sentence to form without its words is not shown, one
// formed in its right order is right whatever marks its answer is written with, and an option that
// shows nothing is passed over.

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QtTest>

#include "clicktocorrectphotoitem.h"
#include "courseservicefakes.h"
#include "coursetestkit.h"
#include "juniorfixtures.h"
#include "juniorgallerykit.h"
#include "juniorphotopage.h"
#include "mreadandclickitemwidget.h"
#include "mvocabularyreadsritemwidget.h"
#include "passagetestkit.h"
#include "selectitemwidget.h"
#include "vocabularyphotofixtures.h"

namespace {

// The window's scale as the lessons define it: the smaller of width / 960 and height / 600.
float scaleOf(const QSize &window)
{
    return qMin(window.width() / 960.0f, window.height() / 600.0f);
}

QRect rectIn(QWidget *w, QWidget *page)
{
    return QRect(w->mapTo(page, QPoint(0, 0)), w->size());
}

// The two sizes whose scale is a whole number, so that every scaled size is exact.
void addWholeScaleSizes()
{
    QTest::addColumn<QSize>("size");
    QTest::newRow("960x600") << QSize(960, 600);
    QTest::newRow("1920x1200") << QSize(1920, 1200);
}

// The handed-in share of a cloze: its card in the middle of the page's width with its top at
// `topShare` of the page's height, the ring 20 in from the card's left edge.
void verifyShareInTheMiddle(QWidget *page, const QSize &window, double topShare)
{
    QLabel *ring = page->findChild<QLabel *>("label_3");
    QVERIFY(ring && ring->isVisible());
    const QRect r = rectIn(page->findChild<QWidget *>("widget_5"), page);
    QVERIFY2(qAbs(r.center().x() - page->width() / 2) <= 2,
             qPrintable(QString("the card's middle at x %1 on a page %2 wide").arg(r.center().x()).arg(page->width())));
    QVERIFY2(qAbs(r.top() - int(page->height() * topShare)) <= 2,
             qPrintable(QString("the card's top at y %1 on a page %2 high").arg(r.top()).arg(page->height())));
    QCOMPARE(ring->geometry().topLeft(), QPoint(int(20 * scaleOf(window)), 0));
}

} // namespace

class TstJuniorCoursePage : public QObject
{
    Q_OBJECT
    TempDataRoot m_root;
    QString m_dir;
    int m_part = 0;

    ZamtoCourseWidgetBase *open(const QJsonArray &events, QJsonObject part = {})
    {
        if (!part.contains("background_file_url"))
            part.insert("background_file_url", "u4_classroom.png");
        return juniorgallery::openPart(m_dir, ++m_part, events, part);
    }

private slots:
    void initTestCase() { m_dir = juniorgallery::prepare(m_root); }
    void init()
    {
        CourseServiceFakes::clearRequests();
        ZoRouterManager::instance()->setStopMediaFlag(false);
    }

    // Five tiles of 138 x 173 at the window's scale side by side, without a gap, fill the grid's
    // 693; the next row lies right under the first. Both correct-photo pages.
    void correctPhotoTiles_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("isNew");
        for (const QSize &size : {QSize(960, 600), QSize(1920, 1200)})
            for (int isNew : {0, 1})
                QTest::newRow(qPrintable(QString("%1 is_new %2").arg(LayoutCheck::sizeTag(size)).arg(isNew)))
                    << size << isNew;
    }
    void correctPhotoTiles()
    {
        QFETCH(QSize, size);
        QFETCH(int, isNew);
        juniorgallery::useSchoolAndSize(4, size);
        ZamtoCourseWidgetBase *w = open({vocabularyfixture::with(vocabularyfixture::correctPhoto(), "is_new", isNew)});
        auto *page = qobject_cast<CorrectPhotoPage *>(w);
        QVERIFY(page);
        LayoutCheck::settle(ZamtoMainWindow::instance());
        const float f = scaleOf(size);
        const QSize tile(int(138 * f), int(173 * f));
        QWidget *items = page->findChild<QWidget *>("widgetItems");
        QCOMPARE(items->maximumSize(), QSize(int(693 * f), int(520 * f)));
        const QList<ClickToCorrectPhotoItem *> tiles = page->tiles();
        QCOMPARE(tiles.size(), 7);
        for (int i = 0; i < tiles.size(); ++i) {
            const QRect r = rectIn(tiles.at(i), page);
            QCOMPARE(r.size(), tile);
            QVERIFY2(page->rect().contains(r), qPrintable(QString("tile %1 leaves the page").arg(i)));
            if (i % 5 != 0)
                QCOMPARE(r.topLeft(), rectIn(tiles.at(i - 1), page).topRight() + QPoint(1, 0));
            if (i >= 5)
                QCOMPARE(r.topLeft(), rectIn(tiles.at(i - 5), page).bottomLeft() + QPoint(0, 1));
        }
        w->stopPlayMedia(false);
    }

    // The share stands in the middle of the grey veil (spaces of 148 and 147 to the sides of its
    // card, the column's thirds above and below), whether or not the passage has a picture.
    void clozeShareInTheMiddle_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("picture");
        for (const QSize &size : {QSize(960, 600), QSize(1920, 1200)})
            for (bool picture : {true, false})
                QTest::newRow(qPrintable(QString("%1 %2").arg(LayoutCheck::sizeTag(size), picture ? "picture" : "none")))
                    << size << picture;
    }
    void clozeShareInTheMiddle()
    {
        QFETCH(QSize, size);
        QFETCH(bool, picture);
        juniorgallery::useSchoolAndSize(4, size);
        QJsonObject event = juniorfixture::clickCloze();
        if (!picture)
            event.remove("picture");
        ZamtoCourseWidgetBase *w = open({event});
        QVERIFY(w);
        CourseServiceFakes::mediaEnds("event");
        passagetest::pressTiles(w, {"happy", "ran", "came", "had", "visit", "back"});
        QCOMPARE(w->findChild<QLabel *>("label")->text().count("#FEAD00"), 6);
        QTest::mouseClick(w->findChild<QPushButton *>("pushButton"), Qt::LeftButton);
        if (QTimer *next = exercisetest::playNextTimer(w))
            next->stop();
        LayoutCheck::settle(ZamtoMainWindow::instance());
        QCOMPARE(w->findChild<QLabel *>("label_result")->text(), QString::fromUtf8("正确率为 100%"));
        // At the top of the column's middle third.
        verifyShareInTheMiddle(w, size, 1.0 / 3);
        if (QTest::currentTestFailed())
            return;
        w->stopPlayMedia(false);
    }

    // The spoken cloze's share stands in the middle of its veil too (the card a third of the veil's
    // width, between spaces of five thirteenths; five sixteenths of its height above), and the
    // options under the veil keep their places: they are not parted around the ring.
    void spokenClozeShareInTheMiddle_data() { addWholeScaleSizes(); }
    void spokenClozeShareInTheMiddle()
    {
        QFETCH(QSize, size);
        juniorgallery::useSchoolAndSize(4, size);
        ZamtoCourseWidgetBase *w = open({juniorfixture::speakCloze()});
        QVERIFY(w);
        LayoutCheck::settle(ZamtoMainWindow::instance());
        const QList<MReadAndClickItemWidget *> tiles = w->findChildren<MReadAndClickItemWidget *>();
        QCOMPARE(tiles.size(), 3);
        QList<QRect> before;
        for (MReadAndClickItemWidget *tile : tiles)
            before << rectIn(tile, w);
        for (int overall : {80, 40, 60})
            CourseServiceFakes::speechResult(exercisetest::speechText(overall));
        QTest::mouseClick(w->findChild<QPushButton *>("pushButton"), Qt::LeftButton);
        if (QTimer *next = exercisetest::playNextTimer(w))
            next->stop();
        LayoutCheck::settle(ZamtoMainWindow::instance());
        QCOMPARE(w->findChild<QLabel *>("label_result")->text(), QString::fromUtf8("正确率为 67%"));
        verifyShareInTheMiddle(w, size, 5.0 / 16);
        if (QTest::currentTestFailed())
            return;
        for (int i = 0; i < tiles.size(); ++i)
            QCOMPARE(rectIn(tiles.at(i), w), before.at(i));
        w->stopPlayMedia(false);
    }

    // The spoken quiz's options show the microphone in their 20 x 20 letter box, scaled with the
    // window, as square as the picture is drawn.
    void spokenQuizMicrophone_data() { addWholeScaleSizes(); }
    void spokenQuizMicrophone()
    {
        QFETCH(QSize, size);
        juniorgallery::useSchoolAndSize(4, size);
        ZamtoCourseWidgetBase *w = open({juniorfixture::quizSentenceSr()});
        QVERIFY(w);
        LayoutCheck::settle(ZamtoMainWindow::instance());
        const QList<SelectItemWidget *> tiles = w->findChildren<SelectItemWidget *>();
        QVERIFY(!tiles.isEmpty());
        const int side = int(20 * scaleOf(size));
        for (SelectItemWidget *tile : tiles) {
            auto *box = tile->findChild<QLabel *>("labelTitle");
            QVERIFY(box->styleSheet().contains("microphoneOn.png"));
            QCOMPARE(box->size(), QSize(side, side));
        }
        w->stopPlayMedia(false);
    }

    // The reading strip's cells are 110 x 100 and its tiles 106 x 106 whatever the window size;
    // the page has no margins, so the strip starts at the page's left edge.
    void vocabularyStripCells_data() { addWholeScaleSizes(); }
    void vocabularyStripCells()
    {
        QFETCH(QSize, size);
        juniorgallery::useSchoolAndSize(4, size);
        QJsonArray words;
        for (const char *word : {"dictionary", "ruler", "eraser", "pencil", "notebook", "schoolbag"}) {
            QJsonObject e = vocabularyfixture::reading();
            e.insert("text", word);
            words.append(e);
        }
        ZamtoCourseWidgetBase *w = open(words);
        QVERIFY(w);
        LayoutCheck::settle(ZamtoMainWindow::instance());
        auto *strip = w->findChild<QListWidget *>("listWidget");
        QVERIFY(strip);
        QCOMPARE(strip->count(), 6);
        QCOMPARE(rectIn(strip, w).left(), 0);
        for (int i = 0; i < strip->count(); ++i) {
            // A strip in one line gives every cell its full height; the width is the cell's own.
            QCOMPARE(strip->item(i)->sizeHint(), QSize(110, 100));
            QCOMPARE(strip->visualItemRect(strip->item(i)).width(), 110);
            QWidget *tile = strip->itemWidget(strip->item(i));
            QCOMPARE(tile->size(), QSize(106, 106));
            QVERIFY2(strip->viewport()->rect().contains(tile->geometry()),
                     qPrintable(QString("tile %1 is cut by the strip").arg(i)));
        }
        w->stopPlayMedia(false);
    }

    // A sentence to form without its words, or with a word that is no record of a word, cannot be
    // formed: the part is not shown, the learner is told so, and no row says it was answered. It
    // was judged as the empty sentence, wrong twice, with a row "0".
    void formationWithoutItsWords_data()
    {
        QTest::addColumn<QJsonValue>("items");
        QTest::addColumn<QString>("reason");
        QTest::newRow("no words") << QJsonValue(QJsonArray()) << "items hold 0 that can be shown";
        QJsonArray notRecords = juniorfixture::clickFormation().value("items").toArray();
        notRecords.replace(1, QJsonValue::Null);
        QTest::newRow("a word null") << QJsonValue(notRecords) << "items\\[1\\] shows nothing, and the answer needs it";
        notRecords.replace(1, QJsonObject{{"text", QJsonArray{"to"}}, {"id", 2}});
        QTest::newRow("a word of the wrong kind")
            << QJsonValue(notRecords) << "items\\[1\\] shows nothing, and the answer needs it";
    }
    void formationWithoutItsWords()
    {
        QFETCH(QJsonValue, items);
        QFETCH(QString, reason);
        juniorgallery::useSchoolAndSize(4, QSize(960, 600));
        auto *course = juniorgallery::coursePage();
        course->leavePart();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        const int groupBefore = ZoRouterManager::instance()->getGroupId();
        QJsonObject broken = juniorfixture::clickFormation();
        broken.insert("items", items);
        ToastRecorder toasts;
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(reason));
        open({broken, juniorfixture::clickFormation()});
        QVERIFY(toasts.texts().contains(QString::fromUtf8("课程内容正在准备中，请稍后再试!~")));
        QVERIFY(!course->currentWidget());
        QVERIFY(CourseServiceFakes::requests().isEmpty());
        QCOMPARE(ZoRouterManager::instance()->getGroupId(), groupBefore);
        QVERIFY(exercisetest::rows(groupBefore).isEmpty());
    }

    // A sentence whose words are put in their right order is right whatever marks its answer is
    // written with (a full-width question or exclamation mark, quotes, a colon, brackets, a dash,
    // a mark against the next word, a word given in two at its apostrophe), as it was with the
    // commas and full stops; an apostrophe in a word still counts, and a wrong order stays wrong.
    void formationJudgedWithoutMarks_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QStringList>("words");   // the lesson's words in its own order; none: the fixture's
        QTest::addColumn<QStringList>("presses"); // none: the words in their order
        QTest::addColumn<bool>("right");
        const QString plain = "Could you tell me the way to the library";
        const QStringList swapped{"Could", "me", "tell", "you", "the", "way", "to", "the", "library"};
        QTest::newRow("question mark") << plain + "?" << QStringList{} << QStringList{} << true;
        QTest::newRow("comma and full stop")
            << "Could you tell me, the way to the library." << QStringList{} << QStringList{} << true;
        QTest::newRow("full-width comma and full stop")
            << "Could you tell me， the way to the library。" << QStringList{} << QStringList{} << true;
        QTest::newRow("full-width question mark") << plain + "？" << QStringList{} << QStringList{} << true;
        QTest::newRow("full-width exclamation mark") << plain + "！" << QStringList{} << QStringList{} << true;
        QTest::newRow("curly quotes") << "“" + plain + "?”" << QStringList{} << QStringList{} << true;
        QTest::newRow("straight quotes") << "\"" + plain + "?\"" << QStringList{} << QStringList{} << true;
        QTest::newRow("single quotes") << "'" + plain + "?'" << QStringList{} << QStringList{} << true;
        QTest::newRow("colon") << "Could you tell me: the way to the library?" << QStringList{} << QStringList{} << true;
        QTest::newRow("full-width colon against the next word")
            << "Could you tell me：the way to the library？" << QStringList{} << QStringList{} << true;
        QTest::newRow("brackets") << "Could you tell me the way (to the library)?" << QStringList{} << QStringList{}
                                  << true;
        QTest::newRow("dash between blanks")
            << "Could you tell me - the way to the library?" << QStringList{} << QStringList{} << true;
        QTest::newRow("dash against its words")
            << "Could you tell me—the way to the library?" << QStringList{} << QStringList{} << true;
        QTest::newRow("comma against the next word")
            << "Yes,I can." << QStringList{"Yes", "I", "can"} << QStringList{} << true;
        QTest::newRow("a word split at its apostrophe")
            << "I'm fine, thank you." << QStringList{"I", "'m", "fine", "thank", "you"} << QStringList{} << true;
        QTest::newRow("apostrophe in a word counts")
            << "It's time for lunch!" << QStringList{"Its", "time", "for", "lunch"} << QStringList{} << false;
        QTest::newRow("wrong order") << plain + "?" << QStringList{} << swapped << false;
        QTest::newRow("wrong order, full-width marks and quotes")
            << "“" + plain + "？”" << QStringList{} << swapped << false;
    }
    void formationJudgedWithoutMarks()
    {
        QFETCH(QString, answer);
        QFETCH(QStringList, words);
        QFETCH(QStringList, presses);
        QFETCH(bool, right);
        juniorgallery::useSchoolAndSize(4, QSize(960, 600));
        QJsonObject event = juniorfixture::clickFormation();
        QJsonArray items = event.value("items").toArray();
        if (words.isEmpty()) {
            for (const QJsonValue &item : items)
                words << item.toObject().value("text").toString();
        } else {
            items = QJsonArray();
            for (int i = 0; i < words.size(); ++i)
                items.append(QJsonObject{{"id", i + 1}, {"text", words.at(i)}});
            event.insert("items", items);
            event.insert("text", answer);
        }
        event.insert("answer", answer);
        ZamtoCourseWidgetBase *w = open({event});
        QVERIFY(w);
        CourseServiceFakes::mediaEnds("init");
        passagetest::pressTiles(w, presses.isEmpty() ? words : presses);
        const QStringList rows = exercisetest::rows(ZoRouterManager::instance()->getGroupId());
        if (right) {
            QCOMPARE(exercisetest::cues(CourseServiceFakes::requests()), QStringList{"cue 27 playNext"});
            QCOMPARE(rows.size(), 1);
            QVERIFY2(rows.first().startsWith("1 "), qPrintable(rows.first()));
        } else {
            QCOMPARE(exercisetest::cues(CourseServiceFakes::requests()), QStringList{"cue 26 playAgain"});
            QVERIFY(rows.isEmpty());
        }
        QCOMPARE(passagetest::labelText(w).contains("color=red"), !right);
        w->stopPlayMedia(false);
    }

    // An option that shows nothing is passed over; the question is asked with the others and
    // answered as before.
    void optionThatShowsNothingIsPassedOver()
    {
        juniorgallery::useSchoolAndSize(4, QSize(960, 600));
        QJsonObject event = juniorfixture::fillIn();
        QJsonArray items = event.value("items").toArray();
        items.insert(2, QStringLiteral("gone"));
        items.append(QJsonValue(3));
        event.insert("items", items);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("events\\[0\\]\\.items\\[2\\].*passed over"));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("events\\[0\\]\\.items\\[5\\].*passed over"));
        ZamtoCourseWidgetBase *w = open({event});
        QVERIFY(w);
        QStringList shown;
        for (ClickItemWidget *chip : passagetest::chips(w))
            shown << chip->textLabel()->text();
        shown.sort();
        QCOMPARE(shown, (QStringList{"go", "had", "have", "went"}));
        CourseServiceFakes::mediaEnds("");
        passagetest::press(passagetest::chip(w, "went"));
        passagetest::press(passagetest::chip(w, "had"));
        QCOMPARE(exercisetest::rows(ZoRouterManager::instance()->getGroupId()), QStringList{"1 81012 10"});
        w->stopPlayMedia(false);
    }
};

QTEST_MAIN(TstJuniorCoursePage)
#include "tst_juniorcoursepage.moc"
