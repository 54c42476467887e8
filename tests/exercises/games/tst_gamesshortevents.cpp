// A game's event of fewer than three things (none, for the task sort, which puts one or two in
// order all the same), on the real course page: it is passed over as it opens, nothing of it asked
// of the media and speech services and no row written, and the part's prompts are kept for the
// next event, which shows.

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
        QTest::addColumn<int>("things");
        const QVector<QPair<const char *, const char *>> games = {
            {"primary_select_school_bag", "PrimarySelectSchoolBag"},
            {"primary_task_school_bag", "PrimaryTaskSchoolBag"},
            {"primary_task_writing_case", "PrimaryTaskWritingCase"},
            {"primary_color_to_trash", "PrimaryColorToTrash"},
            {"primary_garbage_bin_classification", "PrimaryGarbageBinClassification"},
            {"primary_common_classification", "primaryCommonClassification"},
            {"primary_listen_and_match", "PrimaryListenAndMatch"},
            {"primary_feed_an_animal", "PrimaryFeedAnAnimal"},
            {"primary_pet_shop", "PrimaryPetShop"}};
        for (const auto &game : games)
            for (int things : {0, 2})
                QTest::newRow(qPrintable(QString("%1 of %2").arg(game.first).arg(things)))
                    << game.first << game.second << things;
        QTest::newRow("primary_task_sort of 0") << "primary_task_sort" << "PrimaryTaskSort" << 0;
    }
    void passedOverAsTheyOpen()
    {
        QFETCH(QString, type);
        QFETCH(QString, page);
        QFETCH(int, things);
        exercisegallery::useSchoolAndSize(1, QSize(960, 600));
        QJsonArray bins;
        for (int i = 0; i < 4; ++i)
            bins << QJsonObject{{"picture", QString("g_bin%1.png").arg(i)}};
        CourseServiceFakes::clearRequests();
        exercisegallery::openPart(
            m_dir, ++m_part, QJsonArray{gameEvent(type, things, "short_"), gameEvent(type, 3, "full_")},
            {{"part_type", "play"}, {"dataMenu", bins}, {"systems", QJsonArray{gamesfixture::prompt(1)}}});
        // A refused part would leave the last row's page showing.
        QCOMPARE(ZoRouterManager::instance()->getClassInfo().part_id, m_part);
        ZamtoCourseMainWidget *course = exercisegallery::coursePage();
        QTRY_COMPARE(course->currentOperateNum(), 1);
        QPointer<ZamtoCourseWidgetBase> w = course->currentWidget();
        QVERIFY(w);
        QCOMPARE(QString(w->metaObject()->className()), page);
        // The part's prompt opens the full event, and its end leads to the full event's own sound.
        const QStringList prompt = CourseServiceFakes::requests();
        QCOMPARE(prompt.size(), 1);
        QVERIFY2(prompt.first().startsWith("audio g_intro 1000 1900"), qPrintable(prompt.first()));
        CourseServiceFakes::mediaEnds(prompt.first().section(' ', 4));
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
