/*
 * Checks the program's compiled-in resources after initToolkit runs in initTestCase. Every picture
 * named in a list kept under resources/tools must load through the resource system. The loading
 * animation must be a movie of several 128x128 frames. No resource path may be declared by more
 * than one .qrc file under resources or src; this check parses each .qrc as XML and rebuilds the
 * paths it exposes.
 */
#include "tempdataroot.h"
#include "toolkitinit.h"

#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QXmlStreamReader>
#include <QMovie>
#include <QtTest>

class TestResources : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void everyNamedPictureLoads();
    void loadingAnimationHasFrames();
    void noResourcePathIsRegisteredTwice();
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
        // Blank lines and lines starting with # are skipped and are not counted.
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        // Entries under new/icon/ sit at the resource root; every other entry is relative to
        // :/images/.
        const QString path = line.startsWith(QLatin1String("new/icon/"))
                                 ? QStringLiteral(":/") + line
                                 : QStringLiteral(":/images/") + line;
        ++count;
        // QImage is null both for a missing path and for data it cannot decode, so both are
        // reported as broken.
        if (QImage(path).isNull())
            broken << path;
    }
    // The lower bound stops a truncated or misread list from passing with little checked.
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

// Two files under one resource path: which one the program reads depends on the order the
// resource files are registered in, so a page may show the wrong picture.
void TestResources::noResourcePathIsRegisteredTwice()
{
    QHash<QString, QStringList> owners; // resource path -> the .qrc files that register it
    int files = 0;
    for (const char *folder : {"/resources", "/src"}) {
        QDirIterator it(testsupport::sourceDir() + QLatin1String(folder), {QStringLiteral("*.qrc")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile qrc(it.next());
            QVERIFY2(qrc.open(QIODevice::ReadOnly), qPrintable(qrc.fileName()));
            ++files;
            QXmlStreamReader xml(&qrc);
            QString prefix;
            while (!xml.atEnd()) {
                if (xml.readNext() != QXmlStreamReader::StartElement)
                    continue;
                if (xml.name() == QLatin1String("qresource")) {
                    // The prefix applies to each following file element until the next qresource
                    // element replaces it.
                    prefix = xml.attributes().value(QLatin1String("prefix")).toString();
                } else if (xml.name() == QLatin1String("file")) {
                    // An alias replaces the file's own name in the exposed path; readElementText
                    // reads the name given inside the file element.
                    const QString alias = xml.attributes().value(QLatin1String("alias")).toString();
                    const QString name = xml.readElementText();
                    // cleanPath collapses doubled slashes, so an empty prefix or "/" both give
                    // ":/name", and the prefix "/images" gives ":/images/name".
                    const QString path = QDir::cleanPath(QStringLiteral(":/") + prefix + QLatin1Char('/')
                                                         + (alias.isEmpty() ? name : alias));
                    // Owners are recorded relative to the source folder so the message names
                    // readable paths; a path listed twice in one .qrc also counts as twice.
                    owners[path] << QDir(testsupport::sourceDir()).relativeFilePath(qrc.fileName());
                }
            }
            QVERIFY2(!xml.hasError(), qPrintable(qrc.fileName() + ": " + xml.errorString()));
        }
    }
    // Fewer than two .qrc files means the scan did not reach the folders it is meant to cover.
    QVERIFY(files >= 2);
    QStringList twice;
    for (auto it = owners.cbegin(); it != owners.cend(); ++it) {
        if (it.value().size() > 1)
            twice << it.key() + " (" + it.value().join(", ") + ")";
    }
    QVERIFY2(twice.isEmpty(), qPrintable(twice.join("; ")));
}

QTEST_MAIN(TestResources)
#include "tst_resources.moc"
