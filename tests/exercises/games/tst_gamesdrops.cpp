// Where a dropped word or thing goes, on the games that take one, inside the real course page at
// the smallest and the largest window: centred on each field or bin with its neighbours filled
// and empty, on the edge between two, over an answered field, beside all of them and released
// where it lies; the rows say whether that was the place the lesson's words give it. A word goes
// to the field its centre lies on (an answered picture's field too: a wrong answer to the
// request); a thing goes to the bin it lies over most.

#include <QLabel>
#include <QtTest>

#include "courseservicefakes.h"
#include "exercisegallerykit.h"
#include "gamesfixtures.h"
#include "mylabel.h"
#include "primaryclassificationgame.h"
#include "primarylistenandmatch.h"

using exercisegallery::useSchoolAndSize;

namespace {

const QStringList kWords = {"apple", "pear", "plum", "fig"};

// Picture i is item i (id 900 + i), asked for in that order; its word is kWords[i].
QJsonObject matchEvent(int n)
{
    QJsonObject e = gamesfixture::game("primary_listen_and_match", n);
    QJsonArray items = e.value("items").toArray();
    for (int i = 0; i < n; ++i) {
        QJsonObject item = items.at(i).toObject();
        item.insert("text", kWords.at(i));
        items[i] = item;
    }
    e.insert("items", items);
    return e;
}

// Bins g_bin0 to g_bin3 in the part's menu; the event's picture names bin `target`, and only
// item 0 (id 900) belongs in it.
QJsonArray binMenu()
{
    QJsonArray out;
    for (int i = 0; i < 4; ++i)
        out << QJsonObject{{"picture", QString("g_bin%1.png").arg(i)}};
    return out;
}

QJsonObject sortEvent(const QString &type, int target)
{
    QJsonObject e = gamesfixture::game(type, 4, 0);
    e.insert("picture", QString("g_bin%1.png").arg(target));
    return e;
}

// Presses the label in its middle, carries it by the mouse so that its centre comes to `centre`
// (in its parent) and releases it there.
void dropCentredAt(QLabel *label, const QPoint &centre)
{
    QVERIFY(label);
    const QPoint grab(label->width() / 2, label->height() / 2);
    QTest::mousePress(label, Qt::LeftButton, Qt::NoModifier, grab);
    QMouseEvent move(QEvent::MouseMove, grab + (centre - grab - label->pos()), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(label, &move);
    QTest::mouseRelease(label, Qt::LeftButton, Qt::NoModifier, grab);
}

QStringList rows()
{
    return exercisetest::rows(ZoRouterManager::instance()->getGroupId());
}

QStringList cuesAsked()
{
    return exercisetest::cues(CourseServiceFakes::requests());
}

} // namespace

class TstGamesDrops : public QObject
{
    Q_OBJECT
    TempDataRoot m_root;
    QString m_dir;
    int m_part = 0;

    ZamtoCourseWidgetBase *open(const QJsonObject &event, QJsonObject part = {})
    {
        part.insert("part_type", "play");
        ZamtoCourseWidgetBase *w = exercisegallery::openPart(m_dir, ++m_part, QJsonArray{event}, part);
        LayoutCheck::settle(ZamtoMainWindow::instance());
        return w;
    }

    // The cue ends and the segment it led to (the next request) too: the game takes a drop again.
    static bool cueAndRequestEnd(QWidget *page, const QString &hint)
    {
        CourseServiceFakes::cueEnds(hint);
        CourseServiceFakes::mediaEnds(QString());
        return QTest::qWaitFor([page] { return page->isEnabled(); });
    }

    static void sizes(const std::function<void(const QString &, const QSize &)> &rowsFor)
    {
        for (const QSize &size : {QSize(960, 600), QSize(1920, 1200)})
            rowsFor(LayoutCheck::sizeTag(size), size);
    }

private slots:
    void initTestCase() { m_dir = exercisegallery::prepare(m_root); }
    void init() { CourseServiceFakes::clearRequests(); }

    // The requests before the drop are `before`: "right" (its word centred on its field) or "given
    // up" (two wrong words on its field, which stays empty). Then the word of item `word` (from
    // 0) is dropped centred `share` of the way from field `from` to field `to`; `from` -1:
    // released where it lies, -2: beside every field (over a picture).
    void listenAndMatch_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("items");
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<int>("word");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<double>("share");
        QTest::addColumn<QStringList>("newRows");
        QTest::addColumn<QString>("cue");
        sizes([](const QString &tag, const QSize &size) {
            const auto row = [&](const QString &name) { return &QTest::newRow(qPrintable(name + " " + tag)); };
            for (int items : {3, 4})
                for (int n = 0; n < items; ++n)
                    *row(QString("centred on field %1 of %2, the fields before filled").arg(n + 1).arg(items))
                        << size << items << QStringList(QVector<QString>(n, "right").toList()) << n << n << n << 0.0
                        << QStringList{QString("1 %1 5").arg(900 + n)} << "cue 27 yes";
            *row("centred on field 2, field 1 left empty")
                << size << 4 << QStringList{"given up"} << 1 << 1 << 1 << 0.0 << QStringList{"1 901 5"} << "cue 27 yes";
            *row("edge of fields 1 and 2, more over the answered 1")
                << size << 4 << QStringList{"right"} << 1 << 0 << 1 << 0.35 << QStringList{} << "cue 26 no";
            *row("edge of fields 1 and 2, more over 2, 1 answered")
                << size << 4 << QStringList{"right"} << 1 << 0 << 1 << 0.65 << QStringList{"1 901 5"} << "cue 27 yes";
            *row("edge of fields 2 and 3, more over 2")
                << size << 4 << QStringList{"right"} << 1 << 1 << 2 << 0.4 << QStringList{"1 901 5"} << "cue 27 yes";
            *row("edge of fields 2 and 3, more over 3")
                << size << 4 << QStringList{"right"} << 1 << 1 << 2 << 0.6 << QStringList{} << "cue 26 no";
            *row("centred on the answered field 1")
                << size << 4 << QStringList{"right"} << 1 << 0 << 0 << 0.0 << QStringList{} << "cue 26 no";
            *row("centre between fields 2 and 3")
                << size << 4 << QStringList{"right"} << 1 << 1 << 2 << 0.5 << QStringList{} << "";
            *row("beside every field") << size << 4 << QStringList{} << 0 << -2 << 0 << 0.0 << QStringList{} << "";
            *row("released where it lies") << size << 4 << QStringList{} << 0 << -1 << 0 << 0.0 << QStringList{} << "";
        });
    }
    void listenAndMatch()
    {
        QFETCH(QSize, size);
        QFETCH(int, items);
        QFETCH(QStringList, before);
        QFETCH(int, word);
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(double, share);
        QFETCH(QStringList, newRows);
        QFETCH(QString, cue);
        useSchoolAndSize(1, size);
        auto *game = qobject_cast<PrimaryListenAndMatch *>(open(matchEvent(items)));
        QVERIFY(game);
        CourseServiceFakes::mediaEnds(QString());
        QVERIFY(QTest::qWaitFor([game] { return game->isEnabled(); }));
        const auto wordOf = [game](int item) {
            for (MyLabel *l : game->wordLabels())
                if (l->text() == kWords.at(item))
                    return l;
            return static_cast<MyLabel *>(nullptr);
        };
        const auto field = [game](int i) { return game->answerLabels().at(i)->geometry(); };
        for (int i = 0; i < before.size(); ++i) {
            if (before.at(i) == "right") {
                dropCentredAt(wordOf(i), field(i).center());
                QVERIFY(cueAndRequestEnd(game, "yes"));
                QCOMPARE(game->answerLabels().at(i)->text(), kWords.at(i));
            } else {
                dropCentredAt(wordOf(i + 1), field(i).center());
                QVERIFY(cueAndRequestEnd(game, "no"));
                dropCentredAt(wordOf(i + 2), field(i).center());
                QVERIFY(cueAndRequestEnd(game, "yes"));
                QCOMPARE(game->answerLabels().at(i)->text(), QString());
            }
        }
        QCOMPARE(game->request(), before.size());
        const QStringList earlier = rows();
        CourseServiceFakes::clearRequests();
        MyLabel *card = wordOf(word);
        QVERIFY(card);
        const QPoint home = card->pos();
        if (from == -1)
            exercisetest::pressAndRelease(card);
        else if (from == -2)
            dropCentredAt(card, game->pictureLabels().at(0)->geometry().center());
        else
            dropCentredAt(card, exercisetest::between(field(from), field(to), share));
        QCOMPARE(rows().mid(earlier.size()), newRows);
        QCOMPARE(cuesAsked(), cue.isEmpty() ? QStringList{} : QStringList{cue});
        if (newRows.isEmpty())
            QCOMPARE(card->pos(), home);
        else
            QCOMPARE(game->answerLabels().at(word)->text(), kWords.at(word));
        game->stopPlayMedia(false);
    }

    // Four bins, the lesson naming bin `target` (from 0) for the one flagged thing. The thing is
    // dropped centred `share` of the way from bin `from` to bin `to`; `from` -1: released where it
    // lies, -2: beside every bin (between the rows of things), -3: its top left corner 5 pixels
    // right of the target (over the gap and the next bin), -4: its top left corner 5 pixels below
    // the target's bottom left corner, -5: its centre on the target's top left corner. A drop
    // beside every bin is wrong, as one into another bin.
    void sortingGames_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QString>("type");
        QTest::addColumn<int>("target");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<double>("share");
        QTest::addColumn<bool>("right");
        sizes([](const QString &tag, const QSize &size) {
            for (const QString type : {"primary_garbage_bin_classification", "primary_common_classification"}) {
                const QString board = type.contains("garbage") ? "garbage" : "common";
                const auto row = [&](const QString &name) {
                    return &QTest::newRow(qPrintable(board + ", " + name + " " + tag));
                };
                for (int k = 0; k < 4; ++k) {
                    *row(QString("centred on the named bin %1").arg(k + 1)) << size << type << k << k << k << 0.0 << true;
                    const int next = k < 3 ? k + 1 : k - 1;
                    *row(QString("centred on bin %1, beside the named %2").arg(next + 1).arg(k + 1))
                        << size << type << k << next << next << 0.0 << false;
                }
                *row("edge of bins 2 and 3, more over the named 2") << size << type << 1 << 1 << 2 << 0.4 << true;
                *row("edge of bins 2 and 3, more over 3, 2 named") << size << type << 1 << 1 << 2 << 0.6 << false;
                *row("edge of bins 3 and 4, more over the named 3") << size << type << 2 << 3 << 2 << 0.6 << true;
                for (int k : {0, 1, 2})
                    *row(QString("corner just right of the named bin %1").arg(k + 1))
                        << size << type << k << -3 << 0 << 0.0 << false;
                for (int k : {0, 1})
                    *row(QString("corner just below the named bin %1").arg(k + 1))
                        << size << type << k << -4 << 0 << 0.0 << false;
                for (int k : {0, 1, 3})
                    *row(QString("centre on the top left corner of the named bin %1").arg(k + 1))
                        << size << type << k << -5 << 0 << 0.0 << true;
                *row("beside every bin") << size << type << 0 << -2 << 0 << 0.0 << false;
                *row("released where it lies") << size << type << 0 << -1 << 0 << 0.0 << false;
            }
        });
    }
    void sortingGames()
    {
        QFETCH(QSize, size);
        QFETCH(QString, type);
        QFETCH(int, target);
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(double, share);
        QFETCH(bool, right);
        useSchoolAndSize(1, size);
        auto *game = qobject_cast<PrimaryClassificationGame *>(open(sortEvent(type, target), {{"dataMenu", binMenu()}}));
        QVERIFY(game);
        CourseServiceFakes::mediaEnds(QString());
        QVERIFY(QTest::qWaitFor([game] { return game->isEnabled(); }));
        MyLabel *thing = nullptr;
        for (MyLabel *l : game->itemLabels())
            if (l->isVisible() && l->getData().toBool())
                thing = l;
        QVERIFY(thing);
        const auto bin = [game](int i) { return game->binLabels().at(i)->geometry(); };
        const QPoint home = thing->pos();
        const QSize half(thing->width() / 2, thing->height() / 2);
        const int five = qMax(5, int(5 * size.width() / 960));
        switch (from) {
        case -1:
            exercisetest::pressAndRelease(thing);
            break;
        case -2: {
            // Below the bins, between the two rows of things, clear of all of them.
            int lowest = 0;
            for (QLabel *b : game->binLabels())
                lowest = qMax(lowest, b->geometry().bottom());
            const QRect stage = thing->parentWidget()->rect();
            dropCentredAt(thing, QPoint(stage.left() + half.width() + 1, lowest + 1 + half.height() + five));
            break;
        }
        case -3:
            dropCentredAt(thing,
                          QPoint(bin(target).right() + five, bin(target).top()) + QPoint(half.width(), half.height()));
            break;
        case -4:
            dropCentredAt(thing,
                          QPoint(bin(target).left(), bin(target).bottom() + five) + QPoint(half.width(), half.height()));
            break;
        case -5:
            dropCentredAt(thing, bin(target).topLeft());
            break;
        default:
            dropCentredAt(thing, exercisetest::between(bin(from), bin(to), share));
        }
        if (right) {
            QCOMPARE(cuesAsked(), QStringList{"cue 27 yes"});
            QCOMPARE(rows(), QStringList{"1 900 5"});
        } else {
            QCOMPARE(cuesAsked(), QStringList{"cue 26 no"});
            QCOMPARE(rows(), QStringList{});
            QCOMPARE(thing->pos(), home);
        }
        game->stopPlayMedia(false);
    }
};

QTEST_MAIN(TstGamesDrops)
#include "tst_gamesdrops.moc"
