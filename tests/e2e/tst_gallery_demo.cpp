// The pages that show the demo server's own content: every part of the sample course as the course
// page opens it, the package download dialog and the teacher's unit download fetching real
// packages, and the log window. Each at both window sizes, with the layout check, written to the
// gallery for a person to look at.

#include <QDirIterator>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QTextBrowser>
#include <QtTest>

#include "courseservicefakes.h"
#include "demoserverhost.h"
#include "desutil.h"
#include "downlodewidget.h"
#include "entitynetworkreplyholder.h"
#include "fittedpicture.h"
#include "layoutcheck.h"
#include "lessonpackage.h"
#include "logindetailsinfoentity.h"
#include "logmgr.h"
#include "mesgboxwidhget.h"
#include "mvocabularyreadsritemwidget.h"
#include "mylabel.h"
#include "networkimagereplyholder.h"
#include "playerpages.h"
#include "playerservices.h"
#include "primaryclassificationgame.h"
#include "primaryfeedananimal.h"
#include "primarygamefinish.h"
#include "primarypetshop.h"
#include "showlogwidget.h"
#include "stylesheetutil.h"
#include "tempdataroot.h"
#include "toolkitinit.h"
#include "underdevelopmentwidget.h"
#include "userinfomgr.h"
#include "zamtocoursemainwidget.h"
#include "zamtomainwidget.h"
#include "zamtomainwindow.h"
#include "zamtounitresourcedownloadwidget.h"
#include "zamtowebhttpapi.h"
#include "zoroutermanager.h"

namespace {

const int kPatienceMs = 30000;

struct DemoPart
{
    QString lesson;   // package file name without suffix
    QString file;     // part file in the unpacked folder
    QString name;
    int schoolType = 0;
};

// Confirms every message box from inside the box's own event loop; once armed with a name, the
// next box is pictured and checked first.
class BoxCatcher : public QObject
{
public:
    BoxCatcher()
    {
        connect(&m_timer, &QTimer::timeout, this, &BoxCatcher::poll);
        m_timer.start(20);
    }
    void arm(const QString &name)
    {
        m_name = name;
        seen = false;
        problems.clear();
    }
    bool seen = false;
    QStringList problems;

private:
    void poll()
    {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            auto *box = qobject_cast<MesgBoxWidhget *>(w);
            if (!box || !box->isVisible())
                continue;
            if (!m_name.isEmpty()) {
                LayoutCheck::settle(box);
                Gallery::saveOver(m_name, ZamtoMainWindow::instance(), box);
                problems = LayoutCheck::problems(box);
                seen = true;
                m_name.clear();
            }
            box->ok_clicked();
            return;
        }
    }

    QString m_name;
    QTimer m_timer;
};

QString fileTag(QString text)
{
    text.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]+")), QStringLiteral("_"));
    return text.toLower();
}

} // namespace

class tst_gallery_demo : public QObject
{
    Q_OBJECT
    TempDataRoot m_root;
    std::unique_ptr<DemoServerHost> m_server;
    QJsonObject m_catalogue;
    QMap<QString, QString> m_folders; // package -> unpacked folder
    BoxCatcher m_boxes;

    void addSizes()
    {
        QTest::addColumn<QSize>("size");
        for (const QSize &size : LayoutCheck::standardSizes())
            QTest::newRow(qPrintable(LayoutCheck::sizeTag(size))) << size;
    }

    // The course's school type by the package of one of its lessons.
    int schoolTypeOfPackage(const QString &lessonId) const
    {
        for (const QJsonValue &c : m_catalogue.value("courses").toArray())
            for (const QJsonValue &l : c.toObject().value("levels").toArray())
                for (const QJsonValue &u : l.toObject().value("units").toArray())
                    for (const QJsonValue &n : u.toObject().value("lessons").toArray())
                        if (QString::number(n.toObject().value("id").toInt()) == lessonId)
                            return ZamtoMainWidget::courseTypeToSchoolType(c.toObject().value("type").toString());
        return UNIT_HIGH_SCHOOL;
    }

    bool logIn(const QString &name)
    {
        QObject receiver;
        bool done = false;
        EntityNetworkReplyHolder *holder =
            ZamtoWebHttpApi::postKivranloginDes(&receiver, name, encryptPassword(name.toLatin1().constData()));
        connect(holder, &EntityNetworkReplyHolder::signal_onSuccess, this, [&](const QString &text) {
            HttpEntity<loginDetailsInfoEntity> entity;
            fromJson(text, entity);
            userInfoMgr::instance()->setUserInfo(entity.data);
            userInfoMgr::instance()->setToken(entity.data.access_token);
            done = true;
        });
        return QTest::qWaitFor([&] { return done; }, kPatienceMs);
    }

    // Every answer of the restarted server waits this long; files then arrive in pieces.
    bool restartServer(int slowMs)
    {
        m_server->stop();
        m_server->setSlowMs(slowMs);
        return m_server->start();
    }

    QString packageUrl(const QString &lessonId) const
    {
        return m_server->baseUrl() + QStringLiteral("files/packages/%1.zip").arg(lessonId);
    }

private slots:
    void initTestCase()
    {
        if (DemoServerHost::sampleCourseDir().isEmpty())
            QSKIP("no sample course");
        initToolkit();
        NetworkImageReplyHolder::setImageSetter(&ImageUtil::setBackgroundImage);
        CourseServiceFakes::install();
        PlayerServices &s = PlayerServices::instance();
        s.engineInit = [] {};
        s.startUpload = [](QObject *) {};
        s.mediaPlayOrPause = [] {};
        registerPlayerPages();
        m_catalogue = QJsonDocument::fromJson(
                          testsupport::readFile(DemoServerHost::sampleCourseDir() + QStringLiteral("/catalogue.json")))
                          .object();
        QVERIFY(!m_catalogue.isEmpty());
        m_server.reset(new DemoServerHost(m_root.filePath("server-state")));
        QString error;
        QVERIFY2(m_server->start(&error), qPrintable(error));
        ZamtoWebHttpApi::setBaseUrl(m_server->baseUrl());
        ZamtoMainWindow::instance()->setLoadingTimeout(600000);
    }

    void demoParts_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QString>("package");
        QTest::addColumn<QString>("file");
        for (const QString &id : unpackAll()) {
            QStringList files = QDir(m_folders.value(id)).entryList({"json*"}, QDir::Files, QDir::Name);
            for (const QString &file : files) {
                const QJsonObject part =
                    QJsonDocument::fromJson(testsupport::readFile(m_folders.value(id) + '/' + file)).object();
                // Mastery tests open on their own page, which has its own pictures.
                if (part.value("part_script_type").toString().startsWith(QLatin1String("mt")))
                    continue;
                for (const QSize &size : LayoutCheck::standardSizes())
                    QTest::newRow(qPrintable(QStringLiteral("%1 %2 %3").arg(id, file, LayoutCheck::sizeTag(size))))
                        << size << id << file;
            }
        }
    }

    // Every package of the sample course unpacked once; their names, in order.
    QStringList unpackAll()
    {
        QDirIterator zips(DemoServerHost::sampleCourseDir() + QStringLiteral("/packages"), {"*.zip"});
        QStringList packages;
        while (zips.hasNext())
            packages << zips.next();
        packages.sort();
        QStringList ids;
        for (const QString &zip : packages) {
            const QString id = QFileInfo(zip).completeBaseName();
            const QString package = m_root.filePath(QStringLiteral("packages/%1.ppub").arg(id));
            if (!m_folders.contains(id)) {
                QDir().mkpath(QFileInfo(package).absolutePath());
                if (!QFile::copy(zip, package) || !LessonPackage::unpack(package)) {
                    qWarning() << "cannot unpack" << zip;
                    continue;
                }
                m_folders.insert(id, package.left(package.size() - 5));
            }
            ids << id;
        }
        return ids;
    }

    // Opens the part file of the unpacked package on the course page as the router does, the
    // window at `size`; `name` is the part's gallery name. The page, or null.
    ZamtoCourseMainWidget *openDemoPart(const QString &package, const QString &file, const QSize &size, QString *name)
    {
        LayoutCheck::setMainWindowSize(size);
        const QString folder = m_folders.value(package);
        const QJsonObject part = QJsonDocument::fromJson(testsupport::readFile(folder + '/' + file)).object();
        ZoRouterManager *router = ZoRouterManager::instance();
        router->saveCurrentClassType(static_cast<UNIT_ZAMTOSCHOOL_TYPE>(schoolTypeOfPackage(package)));
        router->setCourseResourceFilePath(folder);
        router->setLessonType(QStringLiteral("lesson"));
        // The part strip shows the lesson's parts with this one marked.
        const QStringList parts = QDir(folder).entryList({"json*"}, QDir::Files, QDir::Name);
        router->setPartCount(parts.size());
        CourseServiceFakes::clearRequests();
        *name = QStringLiteral("demo_part_%1_%2_%3")
                    .arg(fileTag(file), fileTag(part.value("part_type").toString()), LayoutCheck::sizeTag(size));
        // A page without its exercise yet says so in a box.
        m_boxes.arm(*name + QStringLiteral("_box"));
        router->analysisPartJson(part.value("part_id").toInt(), parts.size(), parts.indexOf(file), QString());
        auto *page = qobject_cast<ZamtoCourseMainWidget *>(router->coursePage()->widget());
        LayoutCheck::settle(ZamtoMainWindow::instance());
        return page;
    }

    // The first page of every part of the sample course, as the course page opens it.
    void demoParts()
    {
        QFETCH(QSize, size);
        QFETCH(QString, package);
        QFETCH(QString, file);
        QString name;
        auto *page = openDemoPart(package, file, size, &name);
        QVERIFY(page);
        QVERIFY(page->currentWidget());
        QVERIFY(!Gallery::save(name, ZamtoMainWindow::instance()).isEmpty());
        // The word list beside a large word picture shows each word's one picture again in its
        // small squares; the picture is drawn for the large view.
        bool largeView = false;
        for (QLabel *cover : page->findChildren<QLabel *>(QStringLiteral("coverImageView")))
            largeView = largeView || cover->isVisible();
        if (largeView)
            for (MVocabularyReadSRItemWidget *item : page->findChildren<MVocabularyReadSRItemWidget *>())
                LayoutCheck::exemptPicture(item->findChild<QLabel *>(QStringLiteral("imageView")),
                                           QStringLiteral("the word list repeats the large view's picture in a square"));
        YELT_VERIFY_LAYOUT(page);
        if (qobject_cast<UnderDevelopmentWidget *>(page->currentWidget())) {
            QVERIFY(QTest::qWaitFor([&] { return m_boxes.seen; }, kPatienceMs));
            QVERIFY2(m_boxes.problems.isEmpty(), qPrintable(m_boxes.problems.join('\n')));
        }
    }

    // The words on the small pictures of the games (the things to sort, the pets, the animals to
    // feed and their food) are readable in the smallest window: where the course page shows them,
    // a word stands at least kWordPx high, as a word of 12 pixels or more does. A picture may show
    // its thing without a word.
    void gameWordsReadable_data()
    {
        QTest::addColumn<QString>("package");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("type");
        const QStringList types = {"primary_garbage_bin_classification", "primary_common_classification",
                                   "primary_pet_shop", "primary_feed_an_animal"};
        for (const QString &id : unpackAll())
            for (const QString &file : QDir(m_folders.value(id)).entryList({"json*"}, QDir::Files, QDir::Name)) {
                const QJsonObject part =
                    QJsonDocument::fromJson(testsupport::readFile(m_folders.value(id) + '/' + file)).object();
                const QString type = part.value("events").toArray().first().toObject().value("type").toString();
                if (types.contains(type))
                    QTest::newRow(qPrintable(QStringLiteral("%1 %2 %3").arg(id, file, type))) << id << file << type;
            }
    }
    void gameWordsReadable()
    {
        QFETCH(QString, package);
        QFETCH(QString, file);
        QFETCH(QString, type);
        constexpr int kWordPx = 9;
        QString name;
        auto *page = openDemoPart(package, file, LayoutCheck::standardSizes().first(), &name);
        QVERIFY(page);
        QWidget *game = page->currentWidget();
        QVERIFY(game);
        QList<QWidget *> chips;
        if (auto *sorting = qobject_cast<PrimaryClassificationGame *>(game)) {
            for (MyLabel *item : sorting->itemLabels())
                chips << item;
        } else if (auto *shop = qobject_cast<PrimaryPetShop *>(game)) {
            for (QLabel *pet : shop->petLabels())
                chips << pet;
        } else if (auto *feed = qobject_cast<PrimaryFeedAnAnimal *>(game)) {
            for (QLabel *animal : feed->animalLabels())
                chips << animal;
            chips << feed->food();
        }
        int words = 0;
        for (QWidget *chip : chips) {
            if (!chip->isVisible())
                continue;
            // The word is the navy ink in the lower half of the picture, as the window shows it.
            QWidget *window = chip->window();
            const QImage image = window->grab(QRect(chip->mapTo(window, QPoint(0, 0)), chip->size()))
                                     .toImage()
                                     .convertToFormat(QImage::Format_ARGB32);
            const QColor navy(0x11, 0x38, 0x86);
            int top = image.height();
            int bottom = -1;
            for (int y = image.height() / 2; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x) {
                    const QColor c = image.pixelColor(x, y);
                    if (qAbs(c.red() - navy.red()) < 40 && qAbs(c.green() - navy.green()) < 40
                        && qAbs(c.blue() - navy.blue()) < 40) {
                        top = qMin(top, y);
                        bottom = qMax(bottom, y);
                    }
                }
            if (bottom < 0)
                continue;
            ++words;
            QVERIFY2(bottom - top + 1 >= kWordPx, qPrintable(QStringLiteral("%1 %2 (%3x%4): its word stands %5 px high")
                                                                 .arg(type, chip->objectName())
                                                                 .arg(chip->width())
                                                                 .arg(chip->height())
                                                                 .arg(bottom - top + 1)));
        }
        QVERIFY2(words >= 3, qPrintable(QStringLiteral("%1 names %2 of its things").arg(type).arg(words)));
    }

    // The packing games show the lesson's bag or case where the game puts the things away: the
    // part's page draws it over the place that holds the placement layers, and every thing's
    // placed picture, drawn for that whole place, fills its layer; so each thing lands in the bag
    // where the lesson drew it, at every window size.
    void packingGamesDrawTheirBag_data()
    {
        QTest::addColumn<QString>("package");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QColor>("body"); // the colour the sample course paints the bag or case in
        QTest::addColumn<QSize>("size");
        const QMap<QString, QColor> bodies{{"primary_task_school_bag", QColor(0x5a, 0xc8, 0xfc)},
                                           {"primary_task_writing_case", QColor(0xc3, 0x5c, 0xac).lighter(120)}};
        for (const QString &id : unpackAll())
            for (const QString &file : QDir(m_folders.value(id)).entryList({"json*"}, QDir::Files, QDir::Name)) {
                const QJsonObject part =
                    QJsonDocument::fromJson(testsupport::readFile(m_folders.value(id) + '/' + file)).object();
                const QString type = part.value("events").toArray().first().toObject().value("type").toString();
                if (!bodies.contains(type))
                    continue;
                for (const QSize &size : LayoutCheck::standardSizes())
                    QTest::newRow(qPrintable(QStringLiteral("%1 %2 %3").arg(type, file, LayoutCheck::sizeTag(size))))
                        << id << file << bodies.value(type) << size;
            }
    }
    void packingGamesDrawTheirBag()
    {
        QFETCH(QString, package);
        QFETCH(QString, file);
        QFETCH(QColor, body);
        QFETCH(QSize, size);
        QString name;
        auto *page = openDemoPart(package, file, size, &name);
        QVERIFY(page);
        const QPointer<ZamtoCourseWidgetBase> game = page->currentWidget();
        QVERIFY(game);
        QWidget *bag = game->findChild<QWidget *>(QStringLiteral("widgetSelect"));
        QWidget *bg = game->findChild<QWidget *>(QStringLiteral("widgetBg"));
        QVERIFY(bag && bg);
        // Where the bag's colour shows on the page.
        const QImage image = bg->grab().toImage().convertToFormat(QImage::Format_ARGB32);
        QRect drawn;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                if (qAbs(c.red() - body.red()) < 12 && qAbs(c.green() - body.green()) < 12
                    && qAbs(c.blue() - body.blue()) < 12)
                    drawn |= QRect(x, y, 1, 1);
            }
        const QRect holder(bag->mapTo(bg, QPoint(0, 0)), bag->size());
        const QString where =
            QStringLiteral("the bag is drawn at %1,%2 %3x%4, the game holds its things at %5,%6 %7x%8")
                .arg(drawn.x())
                .arg(drawn.y())
                .arg(drawn.width())
                .arg(drawn.height())
                .arg(holder.x())
                .arg(holder.y())
                .arg(holder.width())
                .arg(holder.height());
        QVERIFY2(!drawn.isEmpty(), qPrintable(where));
        QVERIFY2(holder.adjusted(-3, -3, 3, 3).contains(drawn), qPrintable(where));
        QVERIFY2(drawn.width() >= holder.width() * 0.9 && drawn.height() >= holder.height() * 0.8, qPrintable(where));
        // Every thing put away, its picture drawn for the whole bag and filling its layer.
        QList<QWidget *> layers;
        for (int i = 1; i <= 4; ++i) {
            auto *tile = game->findChild<QWidget *>(QStringLiteral("widget_%1").arg(i));
            QVERIFY(tile);
            QTest::mousePress(tile, Qt::LeftButton);
            QTest::mouseRelease(tile, Qt::LeftButton);
            CourseServiceFakes::cueEnds(QStringLiteral("yes"));
            layers << game->findChild<QWidget *>(QStringLiteral("widget_s%1").arg(i));
            // Three things in the bag, the last one still to pick (once the last is in, the
            // writing case brings the bottom bar back for its last second).
            if (i == 3) {
                LayoutCheck::settle(ZamtoMainWindow::instance());
                QVERIFY(!Gallery::save(name + QStringLiteral("_packed"), ZamtoMainWindow::instance()).isEmpty());
            }
        }
        // The writing case's second ends the part, and the page with it, and a busy machine can
        // spend it settling the layout: held, the layers are seen as the case is drawn for it.
        game->cancelPlayNext();
        LayoutCheck::settle(ZamtoMainWindow::instance());
        QVERIFY2(game, "the game ended before its things were seen put away");
        for (QWidget *layer : layers) {
            QVERIFY(layer && layer->isVisible());
            QCOMPARE(layer->geometry(), bag->rect());
            const QRect picture = FittedPicture::drawnRectOn(layer);
            QVERIFY2(qAbs(picture.width() - layer->width()) <= 2 && qAbs(picture.height() - layer->height()) <= 2,
                     qPrintable(QStringLiteral("%1 shows its picture %2x%3 in %4x%5")
                                    .arg(layer->objectName())
                                    .arg(picture.width())
                                    .arg(picture.height())
                                    .arg(layer->width())
                                    .arg(layer->height())));
        }
        // The school bag's finish panel lies over the window until a pupil answers it.
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *panel = qobject_cast<PrimaryGameFinish *>(w))
                panel->close();
        game->stopPlayMedia(false);
    }

    // The pet shop puts each pet the pupil names into its scene: the placed picture, drawn for the
    // whole scene, shows the pet on its own spot, and the rest of the shop still shows around it.
    void petShopPlacesPetsInItsScene_data()
    {
        QTest::addColumn<QString>("package");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QSize>("size");
        for (const QString &id : unpackAll())
            for (const QString &file : QDir(m_folders.value(id)).entryList({"json*"}, QDir::Files, QDir::Name)) {
                const QJsonObject part =
                    QJsonDocument::fromJson(testsupport::readFile(m_folders.value(id) + '/' + file)).object();
                const QString type = part.value("events").toArray().first().toObject().value("type").toString();
                if (type != QLatin1String("primary_pet_shop"))
                    continue;
                for (const QSize &size : LayoutCheck::standardSizes())
                    QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(file, LayoutCheck::sizeTag(size))))
                        << id << file << size;
            }
    }
    void petShopPlacesPetsInItsScene()
    {
        QFETCH(QString, package);
        QFETCH(QString, file);
        QFETCH(QSize, size);
        const QJsonObject part =
            QJsonDocument::fromJson(testsupport::readFile(m_folders.value(package) + '/' + file)).object();
        QStringList rightPets;
        for (const QJsonValue &item : part.value("events").toArray().first().toObject().value("items").toArray())
            if (item.toObject().value("isCorrect").toBool())
                rightPets << item.toObject().value("text").toString().trimmed();
        QVERIFY(!rightPets.isEmpty());
        QString name;
        auto *page = openDemoPart(package, file, size, &name);
        QVERIFY(page);
        auto *shop = qobject_cast<PrimaryPetShop *>(page->currentWidget());
        QVERIFY(shop);
        QWidget *scene = shop->findChild<QWidget *>(QStringLiteral("widgetBack"));
        QVERIFY(scene && scene->isVisible());
        const QImage before = scene->grab().toImage().convertToFormat(QImage::Format_ARGB32);
        for (int i = 0; i < rightPets.size(); ++i) {
            if (i > 0)
                shop->againButton()->click();
            CourseServiceFakes::mediaEnds(QStringLiteral("event"));
            CourseServiceFakes::speechResult(QStringLiteral(R"({"result":{"rec":"%1","conf":80}})").arg(rightPets.at(i)));
            CourseServiceFakes::cueEnds(QStringLiteral("yes"));
        }
        LayoutCheck::settle(ZamtoMainWindow::instance());
        QVERIFY(!Gallery::save(name + QStringLiteral("_placed"), ZamtoMainWindow::instance()).isEmpty());
        YELT_VERIFY_LAYOUT(page);
        int shown = 0;
        for (QWidget *layer : shop->layers())
            if (!layer->styleSheet().isEmpty()) {
                ++shown;
                QCOMPARE(layer->geometry(), scene->rect());
            }
        QCOMPARE(shown, rightPets.size());
        // Each pet covers its spot, a sixteenth of the scene or less; the shop shows elsewhere.
        const QImage after = scene->grab().toImage().convertToFormat(QImage::Format_ARGB32);
        QCOMPARE(after.size(), before.size());
        int changed = 0;
        for (int y = 0; y < after.height(); ++y)
            for (int x = 0; x < after.width(); ++x) {
                const QColor a = before.pixelColor(x, y);
                const QColor b = after.pixelColor(x, y);
                changed += qAbs(a.red() - b.red()) + qAbs(a.green() - b.green()) + qAbs(a.blue() - b.blue()) > 30;
            }
        const double share = double(changed) / (after.width() * after.height());
        QVERIFY2(share <= rightPets.size() / 16.0, qPrintable(QStringLiteral("%1 placed pets changed %2% of the scene")
                                                                  .arg(rightPets.size())
                                                                  .arg(share * 100, 0, 'f', 1)));
        shop->stopPlayMedia(false);
    }

    // The package dialog while a lesson package arrives in pieces from the slow server.
    void packageDialog_data() { addSizes(); }
    void packageDialog()
    {
        QFETCH(QSize, size);
        LayoutCheck::setMainWindowSize(size);
        QVERIFY(restartServer(2000));
        router()->saveCurrentClassType(UNIT_MIDDLE_SCHOOL);
        downlodeWidget *dialog = downlodeWidget::instance();
        QSignalSpy done(dialog, &downlodeWidget::signal_downloadZipFileSuccess);
        dialog->downlodeFile(packageUrl("310101"), 310101, QStringLiteral("lesson"),
                             QStringLiteral("2026-01-02 %1").arg(LayoutCheck::sizeTag(size)), 0);
        auto *bar = dialog->findChild<QProgressBar *>();
        QVERIFY(bar);
        QVERIFY(QTest::qWaitFor([&] { return dialog->isVisible() && bar->value() >= 30 && bar->value() < 100; },
                                kPatienceMs));
        LayoutCheck::settle(dialog);
        QVERIFY(!Gallery::saveOver(QStringLiteral("package_dialog_%1").arg(LayoutCheck::sizeTag(size)),
                                   ZamtoMainWindow::instance(), dialog)
                     .isEmpty());
        YELT_VERIFY_LAYOUT(dialog);
        // The bar stands on the dialog's own panel: just above and beside it the dialog is opaque
        // white, not the veiled page in which its grey groove vanished.
        const QImage shot = dialog->grab().toImage();
        const QRect barRect(bar->mapTo(dialog, QPoint(0, 0)), bar->size());
        for (const QPoint &around : {QPoint(barRect.center().x(), barRect.top() - 6),
                                     QPoint(barRect.left() - 8, barRect.center().y()),
                                     QPoint(barRect.right() + 8, barRect.center().y())}) {
            const QColor c = shot.pixelColor(around * shot.devicePixelRatio());
            QVERIFY2(c.alpha() == 255 && c.lightness() > 240,
                     qPrintable(QStringLiteral("around the bar at %1,%2: %3 alpha %4")
                                    .arg(around.x()).arg(around.y()).arg(c.name()).arg(c.alpha())));
        }
        QVERIFY(barRect.width() < dialog->width() * 3 / 4);
        QVERIFY(done.wait(kPatienceMs));
        QVERIFY(restartServer(0));
    }

    // The teacher's download of a whole unit, one lesson package after another.
    void unitDownload_data() { addSizes(); }
    void unitDownload()
    {
        QFETCH(QSize, size);
        LayoutCheck::setMainWindowSize(size);
        QVERIFY(restartServer(1500));
        QVERIFY(logIn(QStringLiteral("teacher")));
        router()->saveCurrentClassType(UNIT_MIDDLE_SCHOOL);
        // As the unit page opens it: a window of its own over the main window. Owned here, so that a
        // failed check does not leave it downloading over the next pictures.
        std::unique_ptr<ZamtoUnitResourceDownLoadWidget> dialog(new ZamtoUnitResourceDownLoadWidget(nullptr));
        kivrangetUnitInfo unit;
        unit.id = 3101;
        unit.name = QStringLiteral("Unit 1");
        dialog->startDownload({unit});
        dialog->show();
        auto *bar = dialog->findChild<QProgressBar *>();
        QVERIFY(bar);
        QVERIFY(QTest::qWaitFor([&] { return dialog->isVisible() && bar->value() >= 20 && bar->value() < 100; },
                                kPatienceMs));
        LayoutCheck::settle(dialog.get());
        QVERIFY(!Gallery::saveOver(QStringLiteral("unit_download_%1").arg(LayoutCheck::sizeTag(size)),
                                   ZamtoMainWindow::instance(), dialog.get())
                     .isEmpty());
        const QStringList problems = LayoutCheck::problems(dialog.get());
        dialog.reset();
        QVERIFY(restartServer(0));
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
    }

    // The log window with the lines of this run.
    void logWindow_data() { addSizes(); }
    void logWindow()
    {
        QFETCH(QSize, size);
        LayoutCheck::setMainWindowSize(size);
        LogMgr::instance()->init();
        qInfo("gallery: the log window at %s", qPrintable(LayoutCheck::sizeTag(size)));
        ShowLogWidget *window = ShowLogWidget::install();
        LogMgr::instance()->showLogWidget();
        QVERIFY(QTest::qWaitFor([window] { return window->isVisible(); }, kPatienceMs));
        LayoutCheck::settle(window);
        QVERIFY(window->textBrowser()->toPlainText().contains(QStringLiteral("gallery: the log window")));
        QVERIFY(!Gallery::save(QStringLiteral("log_window_%1").arg(LayoutCheck::sizeTag(size)), window).isEmpty());
        YELT_VERIFY_LAYOUT(window);
        window->hide();
    }

private:
    static ZoRouterManager *router() { return ZoRouterManager::instance(); }
};

QTEST_MAIN(tst_gallery_demo)
#include "tst_gallery_demo.moc"
