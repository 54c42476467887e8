#include "tempdataroot.h"
#include "toolkitinit.h"

#include <QFile>
#include <QImage>
#include <QMovie>
#include <QtTest>

class TestResources : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void everyNamedPictureLoads();
    void loadingAnimationHasFrames();
};

void TestResources::initTestCase()
{
    initToolkit();
}

void TestResources::everyNamedPictureLoads()
{
    QFile list(testsupport::sourceDir() + QStringLiteral("/resources/tools/image-paths.txt"));
    QVERIFY2(list.open(QIODevice::ReadOnly | QIODevice::Text), qPrintable(list.fileName()));
    QStringList broken;
    int count = 0;
    while (!list.atEnd()) {
        const QString line = QString::fromUtf8(list.readLine()).trimmed();
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        const QString path = line.startsWith(QLatin1String("new/icon/"))
                                 ? QStringLiteral(":/") + line
                                 : QStringLiteral(":/images/") + line;
        ++count;
        if (QImage(path).isNull())
            broken << path;
    }
    QVERIFY(count > 150);
    QVERIFY2(broken.isEmpty(), qPrintable(broken.join(", ")));
}

void TestResources::loadingAnimationHasFrames()
{
    QMovie movie(QStringLiteral(":/images/loading.gif"));
    QVERIFY(movie.isValid());
    QVERIFY(movie.frameCount() > 1);
    QVERIFY(movie.jumpToFrame(0));
    QCOMPARE(movie.currentImage().size(), QSize(128, 128));
}

QTEST_MAIN(TestResources)
#include "tst_resources.moc"
