// Where the things of a game stand for one to four items, on the real course page at the three
// window sizes: each thing inside the place that holds it, and none over another, when the event
// is loaded and once the pupil has put the things away (the bag's and the case's placement layers
// each cover the whole bag or case, one over the other); and each lesson picture drawn whole in its
// place, in the shape it was drawn in, whatever shape the place has.

#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QtTest>

#include "courseservicefakes.h"
#include "exercisegallerykit.h"
#include "fittedpicture.h"
#include "gamesfixtures.h"
#include "layoutcheck.h"
#include "mvocabularyreadsritemwidget.h"
#include "mylabel.h"
#include "primaryclassificationgame.h"
#include "primarycolortotrash.h"
#include "primaryfeedananimal.h"
#include "primarypetshop.h"
#include "primarytaskschoolbag.h"
#include "primarytasksort.h"
#include "primarytaskwritingcase.h"
#include "tasksortitem.h"
#include "widgetlabel.h"

using exercisegallery::useSchoolAndSize;

namespace {

// A group of things and the place that must hold them all; stacked things each cover the whole
// place, one over the other.
struct Group
{
    QString what;
    QWidget *container = nullptr;
    QList<QWidget *> things;
    bool stacked = false;
};

QString text(const QRect &r)
{
    return QString("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

QRect rectIn(QWidget *w, QWidget *page)
{
    return QRect(w->mapTo(page, QPoint(0, 0)), w->size());
}

template <typename T> QList<QWidget *> shown(const QList<T *> &all)
{
    QList<QWidget *> out;
    for (T *w : all)
        if (w && w->isVisible())
            out << w;
    return out;
}

// The lesson pictures, each of one plain colour, in shapes that lessons draw for the games' places
// (long pencils, a tall ruler, a thin sliver, a whole bag's layer): none has the shape of the
// places the games give their things. The package's names lose their four-letter disguise.
const QColor kInk(255, 0, 255);
const QSize kItemShapes[] = {{437, 121}, {103, 151}, {33, 89}, {214, 131}};
const QSize kPlacedShapes[] = {{385, 508}, {684, 173}, {100, 100}, {60, 160}};

void drawPictures(const QString &dir)
{
    for (int i = 0; i < 4; ++i) {
        for (const auto &[name, shape] : {std::pair(QString("g_item%1"), kItemShapes[i]),
                                          std::pair(QString("g_in%1"), kPlacedShapes[i])}) {
            QImage image(shape * 2, QImage::Format_ARGB32);
            image.fill(kInk);
            QVERIFY(image.save(dir + "/" + name.arg(i), "PNG"));
        }
    }
}

QSize shapeOf(const QString &file)
{
    for (int i = 0; i < 4; ++i) {
        if (file.endsWith(QString("g_item%1").arg(i)))
            return kItemShapes[i];
        if (file.endsWith(QString("g_in%1").arg(i)))
            return kPlacedShapes[i];
    }
    return QSize();
}

// Where the picture's colour shows on the thing, as the window shows it (a blinking item with
// its effect, the scene behind it), or, for a thing that lies over others of its kind, as the
// thing alone shows it.
QRect inkedRect(QWidget *w, bool alone = false)
{
    QWidget *window = w->window();
    const QImage image = (alone ? w->grab() : window->grab(QRect(w->mapTo(window, QPoint(0, 0)), w->size())))
                             .toImage()
                             .convertToFormat(QImage::Format_ARGB32);
    QRect out;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb c = image.pixel(x, y);
            if (qRed(c) > 200 && qGreen(c) < 60 && qBlue(c) > 200)
                out |= QRect(x, y, 1, 1);
        }
    return out;
}

void press(QWidget *w)
{
    QTest::mousePress(w, Qt::LeftButton);
    QTest::mouseRelease(w, Qt::LeftButton);
}

// A lesson draws each thing's placed picture for the whole bag or case: clear, but for the thing
// where it lies in it. Here thing i is a block of its own colour at its own spot, in fractions of
// the bag (two by two) or of the case (four side by side).
const QColor kThingInks[] = {QColor(255, 0, 255), QColor(0, 255, 255), QColor(0, 0, 255), QColor(0, 255, 0)};

QRectF spotInPlace(int i, bool bag)
{
    return bag ? QRectF(0.08 + (i % 2) * 0.5, 0.3 + (i / 2) * 0.34, 0.3, 0.22) : QRectF(0.04 + i * 0.25, 0.2, 0.17, 0.6);
}

void drawPlacedPicture(const QString &path, const QSize &place, int i, bool bag)
{
    QImage image(place * 2, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    const QRectF f = spotInPlace(i, bag);
    QPainter p(&image);
    p.fillRect(
        QRectF(f.x() * image.width(), f.y() * image.height(), f.width() * image.width(), f.height() * image.height()),
        kThingInks[i]);
    p.end();
    QVERIFY(image.save(path, "PNG"));
}

// Where the colour shows in the window, within `area`, relative to it.
QRect inkIn(QWidget *area, const QColor &ink)
{
    QWidget *window = area->window();
    const QImage image =
        window->grab(QRect(area->mapTo(window, QPoint(0, 0)), area->size())).toImage().convertToFormat(QImage::Format_ARGB32);
    QRect out;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb c = image.pixel(x, y);
            if (qAbs(qRed(c) - ink.red()) < 50 && qAbs(qGreen(c) - ink.green()) < 50 && qAbs(qBlue(c) - ink.blue()) < 50)
                out |= QRect(x, y, 1, 1);
        }
    return out;
}

} // namespace

class TstGamesPlaces : public QObject
{
    Q_OBJECT
    TempDataRoot m_root;
    QString m_dir;
    int m_part = 0;

    // The things on the page as loaded; for the games that put things away, also where they went.
    QList<Group> groupsAtLoad(ZamtoCourseWidgetBase *w)
    {
        if (auto *bag = qobject_cast<PrimaryTaskSchoolBag *>(w))
            return {{"in the bag", bag->findChild<QWidget *>("widgetBag"), shown(bag->tiles())}};
        if (auto *writing = qobject_cast<PrimaryTaskWritingCase *>(w))
            return {{"on the desk", writing->findChild<QWidget *>("widgetBag"), shown(writing->tiles())}};
        if (auto *trash = qobject_cast<PrimaryColorToTrash *>(w))
            return {{"can and pictures", w->findChild<QWidget *>("gameStage"),
                     shown(trash->tiles()) << trash->trash()}};
        if (auto *sorting = qobject_cast<PrimaryClassificationGame *>(w))
            return {{"bins and items", w->findChild<QWidget *>("gameStage"),
                     shown(sorting->itemLabels()) + shown(sorting->binLabels())}};
        if (auto *feed = qobject_cast<PrimaryFeedAnAnimal *>(w))
            return {{"animals and food", w->findChild<QWidget *>("gameStage"),
                     shown(feed->animalLabels()) << feed->food()}};
        if (auto *shop = qobject_cast<PrimaryPetShop *>(w))
            return {{"pets", w->findChild<QWidget *>("gameStage"), shown(shop->petLabels())}};
        if (auto *sort = qobject_cast<PrimaryTaskSort *>(w))
            return {{"strip", sort->findChild<QListWidget *>("listWidget")->viewport(), shown(sort->stripTiles())}};
        return {};
    }

    // Puts every thing away as the pupil would, right first time.
    QList<Group> groupsPlaced(ZamtoCourseWidgetBase *w, int n)
    {
        if (auto *bag = qobject_cast<PrimaryTaskSchoolBag *>(w)) {
            for (int i = 0; i < n; ++i) {
                press(bag->tiles().at(i));
                CourseServiceFakes::cueEnds("yes");
            }
            return {{"in the open bag", bag->findChild<QWidget *>("widgetSelect"), shown(bag->layers()), true}};
        }
        if (auto *writing = qobject_cast<PrimaryTaskWritingCase *>(w)) {
            for (int i = 0; i < n; ++i) {
                press(writing->tiles().at(i));
                CourseServiceFakes::cueEnds("yes");
            }
            return {{"in the case", writing->findChild<QWidget *>("widgetSelect"), shown(writing->layers()), true}};
        }
        if (auto *sort = qobject_cast<PrimaryTaskSort *>(w)) {
            for (int i = 0; i < n; ++i) {
                QTest::mousePress(sort->stripTiles().at(i), Qt::LeftButton);
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            }
            LayoutCheck::settle(ZamtoMainWindow::instance());
            return {{"picked order", sort->findChild<QWidget *>("widget_2"), shown(sort->findChildren<TaskSortItem *>())}};
        }
        return {};
    }

    // Every thing that shows a lesson picture of its own shows it whole, undistorted, as large as
    // its place allows and centred in it; `pictured` counts them.
    static void verifyPicturesWhole(const Group &g, int *pictured)
    {
        // Scaled sizes are whole pixels, and a scaled picture's edge blends over one more.
        constexpr int kPx = 3;
        for (QWidget *thing : g.things) {
            const QString file = FittedPicture::fileOn(thing);
            if (file.isEmpty())
                continue;
            ++*pictured;
            const QSize shape = shapeOf(file);
            QVERIFY2(shape.isValid(), qPrintable(file));
            const QRect inked = inkedRect(thing, g.stacked);
            const QRect place = thing->contentsRect();
            const QString where = QString("%1: %2 in %3 shows %4 drawn for %5")
                                      .arg(g.what, thing->objectName(), text(place), text(inked))
                                      .arg(QString("%1x%2").arg(shape.width()).arg(shape.height()));
            QVERIFY2(!inked.isEmpty(), qPrintable(where));
            QVERIFY2(place.adjusted(-1, -1, 1, 1).contains(inked), qPrintable(where));
            // Its own shape: the width the picture has at the height shown, or the other way round.
            const bool shaped = qAbs(inked.width() - inked.height() * shape.width() / double(shape.height())) <= kPx
                                || qAbs(inked.height() - inked.width() * shape.height() / double(shape.width())) <= kPx;
            QVERIFY2(shaped, qPrintable(where + " out of shape"));
            QVERIFY2(inked.width() >= place.width() - kPx || inked.height() >= place.height() - kPx,
                     qPrintable(where + " smaller than its place allows"));
            QVERIFY2(qAbs(inked.center().x() - place.center().x()) <= kPx
                         && qAbs(inked.center().y() - place.center().y()) <= kPx,
                     qPrintable(where + " off centre"));
        }
    }

    // `expected` things (any number when negative), inside their container and apart, or each
    // covering the whole container when they are stacked.
    static void verifyApart(const Group &g, QWidget *page, int expected)
    {
        QVERIFY2(g.container, qPrintable(g.what));
        if (expected >= 0)
            QCOMPARE(g.things.size(), expected);
        const QRect holder = rectIn(g.container, page);
        for (int i = 0; i < g.things.size(); ++i) {
            const QRect r = rectIn(g.things.at(i), page);
            QVERIFY2(!r.isEmpty(), qPrintable(g.what + " " + g.things.at(i)->objectName()));
            if (g.stacked) {
                QVERIFY2(r == holder, qPrintable(QString("%1: %2 at %3, not the whole of %4")
                                                     .arg(g.what, g.things.at(i)->objectName(), text(r), text(holder))));
                continue;
            }
            QVERIFY2(holder.contains(r), qPrintable(QString("%1: %2 at %3 outside %4").arg(g.what, g.things.at(i)->objectName())
                                                        .arg(text(r), text(holder))));
            for (int j = i + 1; j < g.things.size(); ++j)
                QVERIFY2(!r.intersects(rectIn(g.things.at(j), page)),
                         qPrintable(QString("%1: %2 over %3").arg(g.what, g.things.at(i)->objectName(),
                                                                  g.things.at(j)->objectName())));
        }
    }

private slots:
    void initTestCase()
    {
        m_dir = exercisegallery::prepare(m_root);
        drawPictures(m_dir);
    }
    void init() { CourseServiceFakes::clearRequests(); }

    void thingsApart_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<int>("n");
        QTest::addColumn<QSize>("size");
        // Games whose things a fixed count of places holds, with the count of things each shows.
        const QStringList types = {"primary_task_school_bag", "primary_task_writing_case", "primary_color_to_trash",
                                   "primary_garbage_bin_classification", "primary_common_classification",
                                   "primary_feed_an_animal", "primary_pet_shop", "primary_task_sort"};
        for (const QSize &size : LayoutCheck::standardSizes())
            for (const QString &type : types)
                for (int n = 1; n <= 4; ++n)
                    QTest::newRow(qPrintable(QString("%1 %2 %3").arg(type).arg(n).arg(LayoutCheck::sizeTag(size))))
                        << type << n << size;
    }
    void thingsApart()
    {
        QFETCH(QString, type);
        QFETCH(int, n);
        QFETCH(QSize, size);
        useSchoolAndSize(1, size);
        QJsonArray bins;
        for (int i = 0; i < 4; ++i)
            bins << QJsonObject{{"picture", QString("bin_%1.png").arg(i)}};
        const auto event = [&type](int things) {
            QJsonObject e = gamesfixture::game(type, things, 0);
            e.insert("picture", "bin_1.png");
            return e;
        };
        // Events with fewer than three things are passed over, but by the task sort. Such an event
        // comes before one of three things, which is what the page must show: its things laid out
        // as in any event of three, and nothing of the event passed over.
        const bool passedOver = n < AnswerRules::kFewestGameThings && type != "primary_task_sort";
        QJsonArray events{event(n)};
        if (passedOver) {
            n = AnswerRules::kFewestGameThings;
            events << event(n);
        }
        exercisegallery::openPart(m_dir, ++m_part, events, {{"part_type", "play"}, {"dataMenu", bins}});
        // A refused part would leave the last row's page showing.
        QCOMPARE(ZoRouterManager::instance()->getClassInfo().part_id, m_part);
        ZamtoCourseMainWidget *course = exercisegallery::coursePage();
        QTRY_COMPARE(course->currentOperateNum(), events.size() - 1);
        QPointer<ZamtoCourseWidgetBase> w = course->currentWidget();
        LayoutCheck::settle(ZamtoMainWindow::instance());
        QVERIFY(w);
        const QList<Group> atLoad = groupsAtLoad(w);
        QVERIFY(!atLoad.isEmpty());
        const bool withFixedPlaces = type == "primary_garbage_bin_classification"
                                     || type == "primary_common_classification" || type == "primary_color_to_trash"
                                     || type == "primary_feed_an_animal";
        // Every game shows each of its things; the can, the bins and the food stand beside them.
        int expected = n;
        if (type == "primary_color_to_trash" || type == "primary_feed_an_animal")
            expected = n + 1;
        else if (withFixedPlaces)
            expected = n + 4;
        verifyApart(atLoad.first(), w, expected);
        // The games that lay their things out in places of one size fit every picture into them.
        const bool fitted = type == "primary_task_school_bag" || type == "primary_task_writing_case"
                            || type == "primary_garbage_bin_classification"
                            || type == "primary_common_classification" || type == "primary_pet_shop";
        int pictured = 0;
        verifyPicturesWhole(atLoad.first(), &pictured);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(pictured, fitted ? n : 0);
        for (const Group &g : groupsPlaced(w, n)) {
            verifyApart(g, w, n);
            pictured = 0;
            verifyPicturesWhole(g, &pictured);
            if (QTest::currentTestFailed())
                return;
            if (fitted)
                QCOMPARE(pictured, n);
        }
        w->stopPlayMedia(false);
    }

    // The task sort's two buttons are 120 x 30 with 13-point text at the design size, both
    // scaled with the window.
    void taskSortButtons_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QSize>("button");
        QTest::addColumn<int>("points");
        QTest::newRow("960x600") << QSize(960, 600) << QSize(120, 30) << 13;
        QTest::newRow("1280x800") << QSize(1280, 800) << QSize(160, 40) << 17;
        QTest::newRow("1920x1200") << QSize(1920, 1200) << QSize(240, 60) << 26;
    }
    void taskSortButtons()
    {
        QFETCH(QSize, size);
        QFETCH(QSize, button);
        QFETCH(int, points);
        useSchoolAndSize(1, size);
        QPointer<ZamtoCourseWidgetBase> w = exercisegallery::openPart(
            m_dir, ++m_part, QJsonArray{gamesfixture::game("primary_task_sort", 3, 0)}, {{"part_type", "play"}});
        LayoutCheck::settle(ZamtoMainWindow::instance());
        QVERIFY(qobject_cast<PrimaryTaskSort *>(w));
        for (const char *name : {"pushButtonAgin", "pushButtonUpdata"}) {
            auto *b = w->findChild<QPushButton *>(name);
            QVERIFY(b && b->isVisible());
            QCOMPARE(b->size(), button);
            QCOMPARE(b->font().pointSize(), points);
        }
        w->stopPlayMedia(false);
    }

    // The pet shop's two buttons are 140 x 35 with 13-point text at the design size, both scaled
    // with the window (not with the shop's scene, which the course page shows smaller), and stand
    // apart under the pets.
    void petShopButtons_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QSize>("button");
        QTest::addColumn<int>("points");
        QTest::newRow("960x600") << QSize(960, 600) << QSize(140, 35) << 13;
        QTest::newRow("1280x800") << QSize(1280, 800) << QSize(186, 46) << 17;
        QTest::newRow("1920x1200") << QSize(1920, 1200) << QSize(280, 70) << 26;
    }
    void petShopButtons()
    {
        QFETCH(QSize, size);
        QFETCH(QSize, button);
        QFETCH(int, points);
        useSchoolAndSize(1, size);
        QPointer<ZamtoCourseWidgetBase> w = exercisegallery::openPart(
            m_dir, ++m_part, QJsonArray{gamesfixture::game("primary_pet_shop", 4, 0)}, {{"part_type", "play"}});
        auto *shop = qobject_cast<PrimaryPetShop *>(w);
        QVERIFY(shop);
        // Two turns too unsure: the choice of the two buttons.
        CourseServiceFakes::mediaEnds("event");
        CourseServiceFakes::speechResult(R"({"result":{"rec":"x","conf":10}})");
        CourseServiceFakes::cueEnds("again");
        CourseServiceFakes::speechResult(R"({"result":{"rec":"x","conf":10}})");
        CourseServiceFakes::cueEnds("yes");
        LayoutCheck::settle(ZamtoMainWindow::instance());
        QRect last;
        for (QPushButton *b : {shop->againButton(), shop->noneButton()}) {
            QVERIFY(b->isVisible());
            QCOMPARE(b->size(), button);
            QCOMPARE(b->font().pointSize(), points);
            const QRect r = rectIn(b, w);
            QVERIFY2(w->rect().contains(r), qPrintable(b->objectName() + " at " + text(r)));
            QVERIFY2(!r.intersects(last), qPrintable(b->objectName() + " at " + text(r) + " over " + text(last)));
            for (QLabel *pet : shop->petLabels())
                QVERIFY2(!r.intersects(rectIn(pet, w)), qPrintable(b->objectName() + " over " + pet->objectName()));
            last = r;
        }
        w->stopPlayMedia(false);
    }

    // Each thing the pupil puts away shows where the lesson drew it in the bag or the case, at its
    // size there, and stays there while the next ones join it.
    void placedWhereTheLessonDrawsIt_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QSize>("place"); // the bag's or the case's design size
        QTest::addColumn<QSize>("size");
        for (const QSize &size : LayoutCheck::standardSizes()) {
            QTest::newRow(qPrintable("school bag " + LayoutCheck::sizeTag(size)))
                << "primary_task_school_bag" << QSize(385, 508) << size;
            QTest::newRow(qPrintable("writing case " + LayoutCheck::sizeTag(size)))
                << "primary_task_writing_case" << QSize(684, 173) << size;
        }
    }
    void placedWhereTheLessonDrawsIt()
    {
        QFETCH(QString, type);
        QFETCH(QSize, place);
        QFETCH(QSize, size);
        useSchoolAndSize(1, size);
        const bool bag = type == "primary_task_school_bag";
        QJsonObject e = gamesfixture::game(type, 4);
        QJsonArray items = e.value("items").toArray();
        for (int i = 0; i < items.size(); ++i) {
            const QString file = QString("%1_placed%2").arg(bag ? "bag" : "case").arg(i);
            drawPlacedPicture(m_dir + "/" + file, place, i, bag);
            QJsonObject item = items.at(i).toObject();
            item.insert("picture_origin", file + ".png");
            items[i] = item;
        }
        e.insert("items", items);
        QPointer<ZamtoCourseWidgetBase> w =
            exercisegallery::openPart(m_dir, ++m_part, QJsonArray{e}, {{"part_type", "play"}});
        QVERIFY(w);
        LayoutCheck::settle(ZamtoMainWindow::instance());
        const QPointer<QWidget> holder = w->findChild<QWidget *>("widgetSelect");
        QVERIFY(holder);
        QList<widgetLabel *> tiles;
        if (auto *b = qobject_cast<PrimaryTaskSchoolBag *>(w))
            tiles = b->tiles();
        else if (auto *c = qobject_cast<PrimaryTaskWritingCase *>(w))
            tiles = c->tiles();
        QCOMPARE(tiles.size(), 4);
        for (int i = 0; i < 4; ++i) {
            press(tiles.at(i));
            CourseServiceFakes::cueEnds("yes");
            // The last "yes" ends the writing case's game: it hands the part on after a pause,
            // which takes the page with it, and a busy machine can spend that pause settling the
            // layout. Held, the things are seen where the case is drawn for the rest of the pause,
            // smaller, with the course page's bottom bar back under it.
            if (i == tiles.size() - 1 && w)
                w->cancelPlayNext();
            LayoutCheck::settle(ZamtoMainWindow::instance());
            QVERIFY2(holder,
                     qPrintable(QString("the page ended after %1 picks, before its things were seen").arg(i + 1)));
            // Every thing put away so far, each at its spot in the bag as it is drawn now.
            for (int j = 0; j <= i; ++j) {
                const QRectF f = spotInPlace(j, bag);
                const QRect expected(qRound(f.x() * holder->width()), qRound(f.y() * holder->height()),
                                     qRound(f.width() * holder->width()), qRound(f.height() * holder->height()));
                const QRect shown = inkIn(holder, kThingInks[j]);
                const QString where = QString("thing %1 after %2 picks: drawn at %3, shows at %4 in %5x%6")
                                          .arg(j)
                                          .arg(i + 1)
                                          .arg(text(expected), text(shown))
                                          .arg(holder->width())
                                          .arg(holder->height());
                constexpr int kPx = 3;
                QVERIFY2(qAbs(shown.left() - expected.left()) <= kPx && qAbs(shown.top() - expected.top()) <= kPx
                             && qAbs(shown.right() - expected.right()) <= kPx
                             && qAbs(shown.bottom() - expected.bottom()) <= kPx,
                         qPrintable(where));
            }
        }
        w->stopPlayMedia(false);
    }
};

QTEST_MAIN(TstGamesPlaces)
#include "tst_gamesplaces.moc"
