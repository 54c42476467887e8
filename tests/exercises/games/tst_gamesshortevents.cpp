// A game's event of fewer than three things, on the real course page: every game but the task sort
// passes it over as it opens, asking nothing of the media and speech services for it and writing
// no row, keeps the part's prompts for the next event and shows that one.

#include <QtTest>

#include "courseservicefakes.h"
#include "exercisegallerykit.h"
#include "gamesfixtures.h"
#include "zoroutermanager.h"

namespace {

// An event of n things, each with a word and a picture (the part check refuses a listen and match
// without them); the short event's sounds and words are its own, so that any request for it shows.
QJsonObject gameEvent(const QString &type, int n, const QString &prefix)
{
    QJsonObject e = gamesfixture::game(type, n, 0);
    QJsonArray items = e.value("items").toArray();
    for (int i = 0; i < n; ++i) {
        QJsonObject item = items.at(i).toObject();
        item.insert("text", QString("%1word%2").arg(prefix).arg(i));
        item.insert("picture", QString("%1item%2.png").arg(prefix).arg(i));
        item.insert("media_filename", prefix + "req.mp3");
        items[i] = item;
    }
    e.insert("items", items);
    e.insert("media_filename", prefix + "ask.mp3");
    e.insert("picture", "g_bin1.png");
    return e;
}

} // namespace

class TstGamesShortEvents : public QObject
{
    Q_OBJECT
    TempDataRoot m_root;
    QString m_dir;
    int m_part = 0;

private slots:
    void initTestCase() { m_dir = exercisegallery::prepare(m_root); }

    void passedOverAsTheyOpen_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("page");
        QTest::newRow("select school bag") << "primary_select_school_bag" << "PrimarySelectSchoolBag";
        QTest::newRow("task school bag") << "primary_task_school_bag" << "PrimaryTaskSchoolBag";
        QTest::newRow("writing case") << "primary_task_writing_case" << "PrimaryTaskWritingCase";
        QTest::newRow("colour to trash") << "primary_color_to_trash" << "PrimaryColorToTrash";
        QTest::newRow("garbage bins") << "primary_garbage_bin_classification" << "PrimaryGarbageBinClassification";
        QTest::newRow("common sorting") << "primary_common_classification" << "primaryCommonClassification";
        QTest::newRow("listen and match") << "primary_listen_and_match" << "PrimaryListenAndMatch";
        QTest::newRow("feed an animal") << "primary_feed_an_animal" << "PrimaryFeedAnAnimal";
        QTest::newRow("pet shop") << "primary_pet_shop" << "PrimaryPetShop";
    }
    void passedOverAsTheyOpen()
    {
        QFETCH(QString, type);
        QFETCH(QString, page);
        exercisegallery::useSchoolAndSize(1, QSize(960, 600));
        QJsonArray bins;
        for (int i = 0; i < 4; ++i)
            bins << QJsonObject{{"picture", QString("g_bin%1.png").arg(i)}};
        CourseServiceFakes::clearRequests();
        exercisegallery::openPart(
            m_dir, ++m_part, QJsonArray{gameEvent(type, 2, "short_"), gameEvent(type, 3, "full_")},
            {{"part_type", "play"}, {"dataMenu", bins}, {"systems", QJsonArray{gamesfixture::prompt(1)}}});
        // A refused part would leave the last row's page showing.
        QCOMPARE(ZoRouterManager::instance()->getClassInfo().part_id, m_part);
        ZamtoCourseMainWidget *course = exercisegallery::coursePage();
        QTRY_COMPARE(course->currentOperateNum(), 1);
        QPointer<ZamtoCourseWidgetBase> w = course->currentWidget();
        QVERIFY(w);
        QCOMPARE(QString(w->metaObject()->className()), page);
        // The part's prompt opens the full event, and its end leads to the full event's own sound.
        QCOMPARE(CourseServiceFakes::requests(), QStringList{"audio g_intro 1000 1900 system"});
        CourseServiceFakes::mediaEnds("system");
        const QStringList requests = CourseServiceFakes::requests();
        QVERIFY2(requests.size() > 1 && requests.at(1).contains("full_"), qPrintable(requests.join('\n')));
        for (const QString &r : requests)
            QVERIFY2(!r.contains("short_"), qPrintable(r));
        QCOMPARE(exercisetest::rows(ZoRouterManager::instance()->getGroupId()), QStringList());
        w->stopPlayMedia(false);
    }
};

QTEST_MAIN(TstGamesShortEvents)
#include "tst_gamesshortevents.moc"
