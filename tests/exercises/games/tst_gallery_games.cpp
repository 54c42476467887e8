// The games inside the real course page, with three and with four items, fitting the main window
// at the three standard sizes for both primary school types; the finish panel over them. The
// pictures go to the gallery for a person to look at.

#include <QPainter>
#include <QPushButton>
#include <QtTest>

#include "courseservicefakes.h"
#include "exercisegallerykit.h"
#include "gamesfixtures.h"
#include "layoutcheck.h"
#include "primarygamefinish.h"
#include "primarytaskschoolbag.h"
#include "primarytasksort.h"
#include "primarytaskwritingcase.h"
#include "primarycolortotrash.h"
#include "primarypetshop.h"
#include "primarylistenandmatch.h"
#include "primaryfeedananimal.h"
#include <QPropertyAnimation>
#include "mylabel.h"
#include "primaryclassificationgame.h"
#include "mvocabularyreadsritemwidget.h"
#include "widgetlabel.h"
#include "zamtomainwindow.h"

namespace {

const QColor kColours[] = {QColor("#f4a261"), QColor("#2a9d8f"), QColor("#e76f51"), QColor("#8ab17d")};

// A lesson picture drawn for its place: a thing on a clear ground, or (placed) the thing in
// the bag or case; lesson files carry a four-letter disguise that the router drops.
void drawThing(const QString &path, const QSize &size, const QColor &colour, const QString &caption, bool ground)
{
    QImage image(size * 2, QImage::Format_ARGB32_Premultiplied);
    image.fill(ground ? QColor("#fff7e6") : QColor(Qt::transparent));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r(image.rect());
    p.setPen(QPen(colour.darker(130), 4));
    p.setBrush(colour);
    p.drawRoundedRect(r.adjusted(r.width() * 0.08, r.height() * 0.08, -r.width() * 0.08, -r.height() * 0.08),
                      qMin(r.width(), r.height()) * 0.15, qMin(r.width(), r.height()) * 0.15);
    QFont font;
    // The caption keeps inside the rounded card (84 % of the width) whatever its length; the
    // things' words share one size, as a lesson's pictures of one set do.
    font.setPixelSize(int(qMin(r.height() * 0.3, r.width() * 0.84 / qMax(6, caption.size()) * 1.45)));
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(r, Qt::AlignCenter, caption);
    p.end();
    image.save(path, "PNG");
}

const QStringList kThings = {"pencil", "book", "ruler", "eraser"};

// A thing's placed picture as a lesson draws it for the whole bag or case: clear, but for the
// thing at its own spot (the bag holds two by two, the case four side by side).
void drawPlaced(const QString &path, const QSize &layer, int i, const QColor &colour, const QString &caption)
{
    QImage image(layer * 2, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    const bool bag = layer.height() > layer.width();
    const QRectF r(image.rect());
    const QRectF spot =
        bag ? QRectF(r.width() * (0.06 + (i % 2) * 0.47), r.height() * (0.28 + (i / 2) * 0.34), r.width() * 0.41,
                     r.height() * 0.28)
            : QRectF(r.width() * (0.02 + i * 0.245), r.height() * 0.15, r.width() * 0.225, r.height() * 0.7);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(colour.darker(130), 4));
    p.setBrush(colour);
    p.drawRoundedRect(spot, spot.height() * 0.15, spot.height() * 0.15);
    QFont font;
    font.setPixelSize(int(qMin(spot.height() * 0.3, spot.width() * 0.84 / qMax(6, caption.size()) * 1.45)));
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(spot, Qt::AlignCenter, caption);
    p.end();
    image.save(path, "PNG");
}

} // namespace

using exercisegallery::addPageRows;
using exercisegallery::useSchoolAndSize;

class TstGalleryGames : public QObject
{
    Q_OBJECT
    TempDataRoot m_root;
    QString m_dir;
    int m_part = 0;
    QJsonArray m_bins;

    // Items named "<game>_i<n>" and "<game>_p<n>" (placed), drawn for the game's places.
    QJsonObject event(const QString &type, const QString &game, int n, const QList<QSize> &tiles, const QSize &placed,
                      int right = 1)
    {
        QJsonObject e = gamesfixture::game(type, n, right);
        QJsonArray items = e.value("items").toArray();
        for (int i = 0; i < n; ++i) {
            QJsonObject item = items.at(i).toObject();
            const QString tile = QString("%1_i%2").arg(game).arg(i);
            const QString in = QString("%1_p%2").arg(game).arg(i);
            drawThing(m_dir + "/" + tile, tiles.at(i % tiles.size()), kColours[i], kThings.at(i), false);
            if (type == "primary_task_school_bag" || type == "primary_task_writing_case")
                drawPlaced(m_dir + "/" + in, placed, i, kColours[i], kThings.at(i));
            else
                drawThing(m_dir + "/" + in, placed, kColours[i], kThings.at(i), type == "primary_task_sort");
            item.insert("picture", tile + ".png");
            item.insert("picture_origin", in + ".png");
            items[i] = item;
        }
        e.insert("items", items);
        return e;
    }

    ZamtoCourseWidgetBase *open(const QJsonObject &e)
    {
        return exercisegallery::openPart(m_dir, ++m_part, QJsonArray{e}, {{"part_type", "play"}, {"dataMenu", m_bins}});
    }

    // The four bins of the sorting games, drawn for the wider bins of the common board.
    QJsonArray drawBins()
    {
        QJsonArray bins;
        const QStringList names = {"paper", "glass", "food", "other"};
        for (int i = 0; i < 4; ++i) {
            drawThing(m_dir + QString("/bin_%1").arg(i), QSize(175, 200), kColours[i].darker(120), names.at(i), true);
            bins << QJsonObject{{"picture", QString("bin_%1.png").arg(i)}};
        }
        return bins;
    }

    QJsonObject eventFor(const QString &name, int n)
    {
        if (name == "select_bag")
            return event("primary_select_school_bag", name, n, {QSize(192, 250)}, QSize(192, 250));
        if (name == "task_bag")
            // Drawn for the places the lesson's pictures are made for; the game fits each into its
            // cell. The placed pictures are drawn for the whole bag (or case, below).
            return event("primary_task_school_bag", name, n,
                         {QSize(421, 323), QSize(362, 276), QSize(249, 206), QSize(214, 131)}, QSize(385, 508));
        if (name == "writing_case")
            return event("primary_task_writing_case", name, n,
                         {QSize(437, 121), QSize(103, 151), QSize(187, 49), QSize(364, 77)}, QSize(684, 173));
        if (name == "colour_to_trash")
            return event("primary_color_to_trash", name, n, {QSize(161, 86)}, QSize(160, 200));
        if (name == "garbage_bin" || name == "common") {
            const bool garbage = name == "garbage_bin";
            QJsonObject e = event(garbage ? "primary_garbage_bin_classification" : "primary_common_classification", name,
                                  n,
                                  garbage ? QList<QSize>{{115, 83}, {88, 88}, {59, 83}, {33, 89}}
                                          : QList<QSize>{{126, 100}},
                                  QSize(100, 100), -1);
            QJsonArray items = e.value("items").toArray();
            for (int i = 0; i < items.size(); ++i) {
                QJsonObject item = items.at(i).toObject();
                item.insert("isCorrect", i % 2 == 0);
                items[i] = item;
            }
            e.insert("items", items);
            e.insert("picture", "bin_1.png");
            return e;
        }
        if (name == "pet_shop") {
            QJsonObject e = event("primary_pet_shop", name, n, {{131, 102}, {40, 79}, {82, 109}, {87, 93}},
                                  QSize(960, 259), 0);
            drawThing(m_dir + "/shop_scene", QSize(960, 259), QColor("#fbe3c8"), "Pet shop", true);
            e.insert("picture", "shop_scene.png");
            QJsonArray items = e.value("items").toArray();
            for (int i = 0; i < items.size(); ++i) {
                QJsonObject item = items.at(i).toObject();
                item.insert("text", kThings.at(i));
                items[i] = item;
            }
            e.insert("items", items);
            return e;
        }
        if (name == "feed_animal") {
            QJsonObject e = event("primary_feed_an_animal", name, n, {QSize(152, 150)}, QSize(152, 150), 1);
            drawThing(m_dir + "/feed_food", QSize(168, 100), QColor("#e9c46a"), "food", false);
            e.insert("picture", "feed_food.png");
            QJsonArray items = e.value("items").toArray();
            for (int i = 0; i < items.size(); ++i) {
                QJsonObject item = items.at(i).toObject();
                item.insert("text", kThings.at(i));
                items[i] = item;
            }
            e.insert("items", items);
            return e;
        }
        if (name == "listen_match") {
            // Square pictures, as the game shows them; words as the part files have them.
            QJsonObject e = event("primary_listen_and_match", name, n, {QSize(160, 160)}, QSize(160, 160));
            QJsonArray items = e.value("items").toArray();
            for (int i = 0; i < items.size(); ++i) {
                QJsonObject item = items.at(i).toObject();
                item.insert("text", kThings.at(i));
                items[i] = item;
            }
            e.insert("items", items);
            return e;
        }
        return event("primary_task_sort", name, n, {QSize(100, 100)}, QSize(100, 100));
    }

    static void press(QWidget *w)
    {
        QTest::mousePress(w, Qt::LeftButton);
        QTest::mouseRelease(w, Qt::LeftButton);
    }

    // Plays the page to the state named: "3 items" and "4 items" as loaded, "placed" with the
    // first things in place, "finish" with the finish panel over the game.
    void playTo(ZamtoCourseWidgetBase *w, const QString &state)
    {
        if (auto *feed = qobject_cast<PrimaryFeedAnAnimal *>(w); feed && state == "fed") {
            // Said right: the food has flown to the animal.
            CourseServiceFakes::mediaEnds("event");
            CourseServiceFakes::speechResult(R"({"result":{"overall":85}})");
            if (QPropertyAnimation *a = feed->feedAnimation())
                a->setCurrentTime(a->duration());
            return;
        }
        if (auto *match = qobject_cast<PrimaryListenAndMatch *>(w); match && state == "placed") {
            // The first word dragged onto the field under its picture by the mouse.
            for (MyLabel *word : match->wordLabels()) {
                if (word->text() != kThings.first())
                    continue;
                const QPoint grab(word->width() / 2, word->height() / 2);
                const QPoint to = match->answerLabels().first()->geometry().center() - grab;
                QTest::mousePress(word, Qt::LeftButton, Qt::NoModifier, grab);
                QMouseEvent move(QEvent::MouseMove, grab + (to - word->pos()), Qt::NoButton, Qt::LeftButton,
                                 Qt::NoModifier);
                QApplication::sendEvent(word, &move);
                QTest::mouseRelease(word, Qt::LeftButton, Qt::NoModifier, grab);
            }
            return;
        }
        if (state == "placed" || state == "finish") {
            const int n = state == "finish" ? 4 : 2;
            for (int i = 0; i < n; ++i) {
                if (auto *bag = qobject_cast<PrimaryTaskSchoolBag *>(w))
                    press(bag->tiles().at(i));
                else if (auto *writing = qobject_cast<PrimaryTaskWritingCase *>(w))
                    press(writing->tiles().at(i));
                else if (auto *trash = qobject_cast<PrimaryColorToTrash *>(w))
                    press(trash->tiles().at(1));
                else if (auto *shop = qobject_cast<PrimaryPetShop *>(w); shop && i == 0) {
                    CourseServiceFakes::mediaEnds("event");
                    CourseServiceFakes::speechResult(R"({"result":{"rec":"pencil","conf":80}})");
                } else if (auto *sort = qobject_cast<PrimaryTaskSort *>(w))
                    QTest::mousePress(sort->stripTiles().at(i), Qt::LeftButton);
                CourseServiceFakes::cueEnds("yes");
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            }
            if (auto *sort = qobject_cast<PrimaryTaskSort *>(w); sort && state == "finish")
                sort->findChild<QPushButton *>("pushButtonUpdata")->click();
            // The colour game's one pick ends it: the part goes on after a pause, and the page
            // with it.
            if (qobject_cast<PrimaryColorToTrash *>(w))
                w->cancelPlayNext();
        }
    }

private slots:
    void initTestCase()
    {
        m_dir = exercisegallery::prepare(m_root);
        m_bins = drawBins();
    }
    void init() { CourseServiceFakes::clearRequests(); }

    void eachTypeBuildsItsClass_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("cls");
        QTest::newRow("select bag") << "primary_select_school_bag" << "PrimarySelectSchoolBag";
        QTest::newRow("task bag") << "primary_task_school_bag" << "PrimaryTaskSchoolBag";
        QTest::newRow("writing case") << "primary_task_writing_case" << "PrimaryTaskWritingCase";
        QTest::newRow("colour to trash") << "primary_color_to_trash" << "PrimaryColorToTrash";
        QTest::newRow("task sort") << "primary_task_sort" << "PrimaryTaskSort";
        QTest::newRow("garbage bin") << "primary_garbage_bin_classification" << "PrimaryGarbageBinClassification";
        QTest::newRow("common") << "primary_common_classification" << "primaryCommonClassification";
        QTest::newRow("pet shop") << "primary_pet_shop" << "PrimaryPetShop";
        QTest::newRow("listen and match") << "primary_listen_and_match" << "PrimaryListenAndMatch";
        QTest::newRow("feed an animal") << "primary_feed_an_animal" << "PrimaryFeedAnAnimal";
    }
    void eachTypeBuildsItsClass()
    {
        QFETCH(QString, type);
        QFETCH(QString, cls);
        QJsonObject game = gamesfixture::game(type, 4, 1);
        if (type == "primary_listen_and_match") {
            // Each picture is matched with its word.
            QJsonArray items = game.value("items").toArray();
            for (int i = 0; i < items.size(); ++i) {
                QJsonObject item = items.at(i).toObject();
                item.insert("text", QString("word %1").arg(i + 1));
                items[i] = item;
            }
            game.insert("items", items);
        }
        ZamtoCourseWidgetBase *w = open(game);
        QVERIFY(w);
        QCOMPARE(QString::fromLatin1(w->metaObject()->className()), cls);
        // The games hide the bottom strip, but for the speaking games.
        QCOMPARE(exercisegallery::coursePage()->findChild<QWidget *>("widgetBottom")->isHidden(),
                 type != "primary_pet_shop" && type != "primary_feed_an_animal");
        w->stopPlayMedia(false);
    }

    void pages_data()
    {
        // Every game whose count of things varies is seen with three and with four of them.
        addPageRows({"select_bag/3 items", "task_bag/4 items", "task_bag/3 items", "task_bag/placed",
                     "task_bag/3 placed", "writing_case/4 items", "writing_case/3 items", "writing_case/placed",
                     "writing_case/3 placed", "colour_to_trash/4 items", "colour_to_trash/3 items",
                     "colour_to_trash/placed", "task_sort/4 items", "task_sort/3 items", "task_sort/placed",
                     "task_sort/3 placed", "garbage_bin/4 items", "garbage_bin/3 items", "common/4 items",
                     "common/3 items", "pet_shop/4 items", "pet_shop/3 items", "pet_shop/placed",
                     "listen_match/4 items", "listen_match/3 items", "listen_match/placed", "feed_animal/3 items",
                     "feed_animal/4 items", "feed_animal/fed"},
                    {1});
        // The second primary school type differs only in the bottom bar, the task sort's numbers
        // and the colours of listen and match: the pages that show them are seen with it too.
        for (const QSize &size : LayoutCheck::standardSizes())
            for (const QString s : {"task_sort/placed", "pet_shop/placed", "listen_match/placed"})
                QTest::newRow(qPrintable(QString("%1 %2 type2 %3").arg(s.section('/', 0, 0), s.section('/', 1),
                                                                    LayoutCheck::sizeTag(size))))
                    << s.section('/', 0, 0) << s.section('/', 1) << 2 << size;
    }
    void pages()
    {
        QFETCH(QString, name);
        QFETCH(QString, state);
        QFETCH(int, school);
        QFETCH(QSize, size);
        useSchoolAndSize(school, size);
        const int n = state.startsWith('3') ? 3 : 4;
        ZamtoCourseWidgetBase *w = open(eventFor(name, n));
        QVERIFY(w);
        playTo(w, state.endsWith("placed") ? QStringLiteral("placed") : state);
        exercisegallery::checkAndSave("games", w, name, state, school, size);
    }

    // The finish panel over the main window, with each result.
    void finishPanel_data()
    {
        addPageRows({"task_bag/finish", "task_sort/finish"}, {1, 2});
    }
    void finishPanel()
    {
        QFETCH(QString, name);
        QFETCH(QString, state);
        QFETCH(int, school);
        QFETCH(QSize, size);
        useSchoolAndSize(school, size);
        ZamtoCourseWidgetBase *w = open(eventFor(name, 4));
        QVERIFY(w);
        playTo(w, state);
        PrimaryGameFinish *panel = nullptr;
        if (auto *bag = qobject_cast<PrimaryTaskSchoolBag *>(w))
            panel = bag->finishPanel();
        else if (auto *sort = qobject_cast<PrimaryTaskSort *>(w))
            panel = sort->finishPanel();
        QVERIFY(panel);
        QCOMPARE(panel->geometry(), ZamtoMainWindow::instance()->geometry());
        LayoutCheck::settle(panel);
        YELT_VERIFY_LAYOUT(panel);
        const QString file = Gallery::saveOver(QString("games_%1_finish_type%2_%3").arg(name).arg(school)
                                                   .arg(LayoutCheck::sizeTag(size)),
                                               ZamtoMainWindow::instance(), panel);
        QVERIFY(!file.isEmpty());
        panel->close();
        w->stopPlayMedia(false);
    }
};

QTEST_MAIN(TstGalleryGames)
#include "tst_gallery_games.moc"
