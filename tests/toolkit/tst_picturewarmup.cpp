// Pictures loaded ahead for the pages: they stay in the pixmap cache together, where a page that
// names the same file finds them, and nothing is reported for a context that is gone.
#include "picturewarmup.h"
#include "toolkitinit.h"

#include <QPixmap>
#include <QPixmapCache>
#include <QtTest>

namespace {
// Backgrounds of whole pages, each several megabytes once decoded.
const QStringList kBackgrounds{QStringLiteral(":/images/middle_bg.png"),
                               QStringLiteral(":/images/communicationBack.png"),
                               QStringLiteral(":/images/usersetting.png"),
                               QStringLiteral(":/images/course_item_bg.png")};
}

class TestPictureWarmUp : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { initToolkit(); }
    void init() { QPixmapCache::clear(); }
    void warmedPicturesAreFoundByLaterLoads();
    void nothingReportedOnceTheContextIsGone();
};

void TestPictureWarmUp::warmedPicturesAreFoundByLaterLoads()
{
    QObject context;
    int reports = 0;
    PictureWarmUp::warm(kBackgrounds, &context, [&] { ++reports; });
    QCOMPARE(reports, 0);
    QTRY_COMPARE(reports, 1);

    // Each load after the warm-up shares the warmed data; a picture pushed out of the cache by
    // the next one would be decoded again, under a new key.
    QList<qint64> first;
    for (const QString &path : kBackgrounds) {
        const QPixmap picture(path);
        QVERIFY2(!picture.isNull(), qPrintable(path));
        first << picture.cacheKey();
    }
    for (int i = 0; i < kBackgrounds.size(); ++i)
        QCOMPARE(QPixmap(kBackgrounds.at(i)).cacheKey(), first.at(i));
    QTest::qWait(50);
    QCOMPARE(reports, 1);
}

void TestPictureWarmUp::nothingReportedOnceTheContextIsGone()
{
    bool reported = false;
    auto *context = new QObject;
    PictureWarmUp::warm(kBackgrounds, context, [&] { reported = true; });
    delete context;
    QTest::qWait(200);
    QVERIFY(!reported);
}

QTEST_MAIN(TestPictureWarmUp)
#include "tst_picturewarmup.moc"
