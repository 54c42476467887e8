// Where a dropped card goes, on every page of the family that takes one, inside the real course
// page at the smallest and the largest window: centred on each place with its neighbours filled
// and empty, on the edge between two places, over a filled place only, beside all of them and
// released where it lies. The card goes to the open place it lies over most; the rows say whether
// that was the place the lesson's words give it.
// Listen and match also numbers its pairs as the part file places them, a pair passed over or not.

#include <QLabel>
#include <QPushButton>
#include <QtTest>

#include "exercisegallerykit.h"
#include "mylabel.h"
#include "newmiddlekit.h"

using exercisegallery::useSchoolAndSize;

namespace {

const QStringList kPlaces{"classroom", "library", "dining hall", "playground"};

// Picture n stands for item n: the word of kPlaces[n - 1] belongs under it.
QJsonObject listenAndMatchEvent(int n)
{
    QJsonArray items;
    for (int i = 0; i < n; ++i)
        items.append(QJsonObject{{"id", 80 + i}, {"text", kPlaces.at(i)}, {"picture", "nm_square.png"}});
    return QJsonObject{{"type", "primary_listen_and_match"}, {"is_new", 1}, {"scores", 4}, {"items", items}};
}

// One word per column: "classmate" is a noun (21, the left column), "make friends" a verb phrase
// (22, the middle one), "friendly" a describing word (23, the right one).
const QList<QPair<QString, int>> kSortWords{{"classmate", 21}, {"make friends", 22}, {"friendly", 23}};

QJsonObject sortWord(int k)
{
    return QJsonObject{{"type", "middle_common_classification_new_1"},
                       {"text", kSortWords.at(k).first},
                       {"category_first_id", QString::number(kSortWords.at(k).second)},
                       {"content_id", 701 + k},
                       {"scores", 5}};
}

// Four rows, the word of row r (counted from 0) is kRowWords[r]; row r's category is 91 + r.
const QStringList kRowWords{"the school library", "a history lesson", "a football match", "an art club"};

QJsonObject rowWord(int r)
{
    return QJsonObject{{"type", "match_and_listen"},
                       {"text", kRowWords.at(r)},
                       {"category_second_id", QString::number(91 + r)},
                       {"content_id", 601 + r},
                       {"scores", 3}};
}

// The story in its own order; the recap shows it shuffled.
const QStringList kStory{"Tony got up late on Monday morning.", "He ran to the bus stop without breakfast.",
                         "The bus had already left, so he walked to school.",
                         "In the end he was ten minutes late for his first class."};

QJsonObject recapEvent()
{
    QJsonArray items;
    for (const QString &line : kStory)
        items.append(QJsonObject{{"text", line}});
    return QJsonObject{{"type", "middle_new_sort"}, {"content_id", 99}, {"scores", 6}, {"items", items}};
}

QRect rectIn(const QWidget *w, const QWidget *root)
{
    return QRect(w->mapTo(root, QPoint(0, 0)), w->size());
}

// Presses the label, carries it by the mouse so that its centre comes to `centre` (in its
// parent) and releases it there.
void dropLabelCentredAt(QLabel *label, const QPoint &centre)
{
    newmiddletest::dragLabelTo(label, centre - QPoint(label->width() / 2, label->height() / 2));
}

// Carries a copy of the card (the matching and sorting pages drag a copy) so that its centre comes
// to `centre` in page coordinates, and releases it there.
void dropCopyCentredAt(QWidget *page, QWidget *card, const QPoint &centre)
{
    newmiddletest::dragCopyTo(page, card, centre - QPoint(card->width() / 2, card->height() / 2));
}

} // namespace

Q_DECLARE_METATYPE(QList<int>)

class TstNewMiddleDrops : public QObject
{
    Q_OBJECT
    TempDataRoot m_root;
    QString m_dir;
    int m_part = 0;

    ZamtoCourseWidgetBase *open(const QJsonArray &events, QJsonObject part = {})
    {
        if (!part.contains("part_type"))
            part.insert("part_type", "normal");
        ZamtoCourseWidgetBase *w = exercisegallery::openPart(m_dir, ++m_part, events, part);
        LayoutCheck::settle(ZamtoMainWindow::instance());
        return w;
    }

    // The rows of the part's own group, as "iscorrect content_id scores".
    static QStringList rows() { return exercisetest::rows(ZoRouterManager::instance()->getGroupId()); }

    // The sentences as the recap shows them, top to bottom.
    static QList<MyLabel *> sentences(QWidget *page)
    {
        QList<MyLabel *> labels = page->findChildren<MyLabel *>("sentence");
        std::sort(labels.begin(), labels.end(), [page](MyLabel *a, MyLabel *b) {
            return a->mapTo(page, QPoint()).y() < b->mapTo(page, QPoint()).y();
        });
        return labels;
    }
    static QStringList texts(const QList<MyLabel *> &labels)
    {
        QStringList out;
        for (MyLabel *l : labels)
            out << l->text().trimmed();
        return out;
    }

    static void sizes(const std::function<void(const QString &, const QSize &)> &rowsFor)
    {
        for (const QSize &size : {QSize(960, 600), QSize(1920, 1200)})
            rowsFor(LayoutCheck::sizeTag(size), size);
    }

private slots:
    void initTestCase()
    {
        m_dir = exercisegallery::prepare(m_root);
        QImage square(400, 400, QImage::Format_RGB32);
        square.fill(QColor("#d9e6a8"));
        square.save(m_dir + "/nm_square", "PNG");
    }
    void init() { CourseServiceFakes::clearRequests(); }

    // Three or four pictures, the slot under each; `filled` slots get their own words first.
    void listenAndMatch_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("items");
        QTest::addColumn<QList<int>>("filled");
        QTest::addColumn<int>("word"); // the item whose word is dropped, counted from 1
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<double>("share");
        QTest::addColumn<QStringList>("newRows");
        QTest::addColumn<QString>("cue");
        sizes([](const QString &tag, const QSize &size) {
            const auto row = [&](const QString &name) { return &QTest::newRow(qPrintable(name + " " + tag)); };
            for (int items : {3, 4}) {
                for (int n = 1; n <= items; ++n) {
                    const QString right = QString("1 %1 4").arg(n);
                    const QString of = QString(" of %1").arg(items);
                    *row(QString("centred under %1%2, neighbours empty").arg(n).arg(of))
                        << size << items << QList<int>{} << n << n << n << 0.0 << QStringList{right} << "cue 27 yes";
                    QList<int> neighbours;
                    for (int m : {n - 1, n + 1})
                        if (m >= 1 && m <= items)
                            neighbours << m;
                    *row(QString("centred under %1%2, neighbours filled").arg(n).arg(of))
                        << size << items << neighbours << n << n << n << 0.0 << QStringList{right} << "cue 27 yes";
                }
            }
            *row("edge of 2 and 3, more over 3")
                << size << 4 << QList<int>{} << 3 << 2 << 3 << 0.6 << QStringList{"1 3 4"} << "cue 27 yes";
            *row("edge of 3 and 4, more over 3")
                << size << 4 << QList<int>{} << 4 << 3 << 4 << 0.4 << QStringList{} << "cue 26 no";
            *row("edge of 2 and 3, more over the filled 2")
                << size << 4 << QList<int>{2} << 3 << 2 << 3 << 0.35 << QStringList{"1 3 4"} << "cue 27 yes";
            *row("over the filled 2 only") << size << 4 << QList<int>{2} << 3 << 2 << 2 << 0.0 << QStringList{} << "";
            *row("beside every slot") << size << 4 << QList<int>{} << 1 << 0 << 0 << 0.0 << QStringList{} << "";
            *row("released where it lies") << size << 4 << QList<int>{} << 1 << -1 << 0 << 0.0 << QStringList{} << "";
        });
    }
    void listenAndMatch()
    {
        QFETCH(QSize, size);
        QFETCH(int, items);
        QFETCH(QList<int>, filled);
        QFETCH(int, word);
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(double, share);
        QFETCH(QStringList, newRows);
        QFETCH(QString, cue);
        useSchoolAndSize(5, size);
        ZamtoCourseWidgetBase *page = open({listenAndMatchEvent(items)});
        QVERIFY(page && page->inherits("NewListenAndMatch"));
        const auto wordOf = [page](int item) {
            for (MyLabel *l : page->findChildren<MyLabel *>())
                if (l->objectName().startsWith("labelSelect_") && l->isVisible() && l->text() == kPlaces.at(item - 1))
                    return l;
            return static_cast<MyLabel *>(nullptr);
        };
        const auto slot = [page](int n) { return page->findChild<QLabel *>(QString("labelAnswer_%1").arg(n)); };
        for (int n : filled) {
            dropLabelCentredAt(wordOf(n), slot(n)->geometry().center());
            CourseServiceFakes::cueEnds("yes");
            QTRY_VERIFY(page->isEnabled());
            QCOMPARE(slot(n)->text(), kPlaces.at(n - 1));
        }
        const QStringList before = rows();
        CourseServiceFakes::clearRequests();
        MyLabel *card = wordOf(word);
        QVERIFY(card);
        const QPoint home = card->pos();
        if (from < 0)
            exercisetest::pressAndRelease(card);
        else if (from == 0)
            dropLabelCentredAt(card, page->findChild<QLabel *>("labelPic_1")->geometry().center());
        else
            dropLabelCentredAt(card, exercisetest::between(slot(from)->geometry(), slot(to)->geometry(), share));
        QCOMPARE(rows().mid(before.size()), newRows);
        QCOMPARE(exercisetest::cues(CourseServiceFakes::requests()), cue.isEmpty() ? QStringList{} : QStringList{cue});
        if (newRows.isEmpty() || !newRows.first().startsWith("1 "))
            QCOMPARE(card->pos(), home);
        page->stopPlayMedia(false);
    }

    // A pair of the file that is no pair (a word, null, an empty record) is passed over and shows
    // no picture; each pair shown keeps its number, its rows' content id, from its place in the
    // file. "-" in `file` stands for a good pair, the next word of kPlaces.
    void listenAndMatchNumbersPairsByTheirPlaceInTheFile_data()
    {
        QTest::addColumn<QJsonArray>("file");
        QTest::addColumn<QStringList>("expectedRows");
        const QJsonValue pair("-");
        const QJsonValue empty = QJsonObject{{"id", 5}};
        QTest::newRow("every pair good") << QJsonArray{pair, pair, pair} << QStringList{"1 1 4", "1 2 4", "1 3 4"};
        QTest::newRow("null first") << QJsonArray{QJsonValue(), pair, pair, pair}
                                    << QStringList{"1 2 4", "1 3 4", "1 4 4"};
        QTest::newRow("a word first") << QJsonArray{"x", pair, pair, pair} << QStringList{"1 2 4", "1 3 4", "1 4 4"};
        QTest::newRow("null and a record that shows nothing between")
            << QJsonArray{pair, QJsonValue(), empty, pair, pair} << QStringList{"1 1 4", "1 4 4", "1 5 4"};
    }
    void listenAndMatchNumbersPairsByTheirPlaceInTheFile()
    {
        QFETCH(QJsonArray, file);
        QFETCH(QStringList, expectedRows);
        useSchoolAndSize(5, QSize(960, 600));
        QJsonArray items;
        int pairs = 0;
        for (const QJsonValue &v : file) {
            if (v.toString() == "-") {
                items << QJsonObject{{"id", 80 + pairs}, {"text", kPlaces.at(pairs)}, {"picture", "nm_square.png"}};
                ++pairs;
            } else {
                items << v;
            }
        }
        QJsonObject event = listenAndMatchEvent(0);
        event.insert("items", items);
        ZamtoCourseWidgetBase *page = open({event});
        QVERIFY(page && page->inherits("NewListenAndMatch"));
        QCOMPARE(page->findChild<QLabel *>(QString("labelPic_%1").arg(pairs + 1))->isVisible(), false);
        // Each good pair's word onto the slot under its picture, in the order of the file.
        for (int n = 1; n <= pairs; ++n) {
            MyLabel *word = nullptr;
            for (MyLabel *l : page->findChildren<MyLabel *>())
                if (l->objectName().startsWith("labelSelect_") && l->isVisible() && l->text() == kPlaces.at(n - 1))
                    word = l;
            QVERIFY(word);
            dropLabelCentredAt(word, page->findChild<QLabel *>(QString("labelAnswer_%1").arg(n))->geometry().center());
            CourseServiceFakes::cueEnds("yes");
            QTRY_VERIFY(page->isEnabled());
        }
        QCOMPARE(rows(), expectedRows);
        page->stopPlayMedia(false);
    }

    // Three category columns; the part's one word belongs to the column `word` (counted from 0).
    // `from` -1: released where it lies; -2: beside every column, at the card's height; -3: half
    // over the top of column `to`.
    void classification_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("word");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<double>("share");
        QTest::addColumn<QStringList>("newRows");
        QTest::addColumn<QString>("cue");
        sizes([](const QString &tag, const QSize &size) {
            const auto row = [&](const QString &name) { return &QTest::newRow(qPrintable(name + " " + tag)); };
            for (int k = 0; k < 3; ++k)
                *row(QString("centred on column %1, its own").arg(k + 1))
                    << size << k << k << k << 0.0 << QStringList{QString("1 %1 5").arg(701 + k)} << "cue 27 yes";
            *row("centred on another column") << size << 0 << 2 << 2 << 0.0 << QStringList{} << "cue 26 again";
            *row("edge of 1 and 2, more over its own 2")
                << size << 1 << 0 << 1 << 0.6 << QStringList{"1 702 5"} << "cue 27 yes";
            *row("edge of 2 and 3, more over 2, its own 3")
                << size << 2 << 1 << 2 << 0.4 << QStringList{} << "cue 26 again";
            *row("half over the top of its own column")
                << size << 1 << -3 << 1 << 0.0 << QStringList{"1 702 5"} << "cue 27 yes";
            *row("beside every column") << size << 0 << -2 << 0 << 0.0 << QStringList{} << "";
            *row("released where it lies") << size << 0 << -1 << 0 << 0.0 << QStringList{} << "";
        });
    }
    void classification()
    {
        QFETCH(QSize, size);
        QFETCH(int, word);
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(double, share);
        QFETCH(QStringList, newRows);
        QFETCH(QString, cue);
        useSchoolAndSize(5, size);
        ZamtoCourseWidgetBase *page =
            open({sortWord(word)},
                 {{"CategoryFirsts", newmiddletest::categories({"Nouns", "Verb phrases", "Describing words"}, 21)}});
        QVERIFY(page && page->inherits("NewMiddleCommonClassification"));
        auto *card = page->findChild<QLabel *>("labelText");
        QCOMPARE(card->text(), kSortWords.at(word).first);
        const QList<QWidget *> columns{page->findChild<QWidget *>("widgetLeft"),
                                       page->findChild<QWidget *>("widgetMidle"),
                                       page->findChild<QWidget *>("widgetRight")};
        const QRect home = rectIn(card, page);
        if (from == -1) {
            exercisetest::pressAndRelease(card);
        } else if (from == -2) {
            dropCopyCentredAt(page, card, QPoint(card->width() / 2 + 2, home.center().y()));
        } else if (from == -3) {
            const QRect c = rectIn(columns.at(to), page);
            dropCopyCentredAt(page, card, QPoint(c.center().x(), c.top()));
        } else {
            dropCopyCentredAt(
                page, card, exercisetest::between(rectIn(columns.at(from), page), rectIn(columns.at(to), page), share));
        }
        QCOMPARE(rows(), newRows);
        QCOMPARE(exercisetest::cues(CourseServiceFakes::requests()), cue.isEmpty() ? QStringList{} : QStringList{cue});
        if (!newRows.isEmpty()) {
            const QString placed =
                page->findChild<QWidget *>(QStringList{"widgetLeft", "widgetMidle", "widgetRight"}.at(to))
                    ->findChild<QLabel *>("placedWord")
                    ->text();
            QCOMPARE(placed, kSortWords.at(word).first);
        } else {
            QCOMPARE(card->text(), kSortWords.at(word).first);
        }
        page->stopPlayMedia(false);
    }

    // Four rows, each with its cell; the part's one word belongs to row `word` (counted from 0).
    // `from` -1: released where it lies; -2: over the row names beside the cells, at row `to`.
    void matchAndListen_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("word");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<double>("share");
        QTest::addColumn<QStringList>("newRows");
        QTest::addColumn<QString>("cue");
        sizes([](const QString &tag, const QSize &size) {
            const auto row = [&](const QString &name) { return &QTest::newRow(qPrintable(name + " " + tag)); };
            for (int r = 0; r < 4; ++r)
                *row(QString("centred on the cell of row %1, its own").arg(r + 1))
                    << size << r << r << r << 0.0 << QStringList{QString("1 %1 3").arg(601 + r)} << "cue 27 yes";
            *row("centred on the cell of another row") << size << 2 << 0 << 0 << 0.0 << QStringList{} << "cue 26 again";
            *row("edge of rows 2 and 3, more over its own 3")
                << size << 2 << 1 << 2 << 0.6 << QStringList{"1 603 3"} << "cue 27 yes";
            *row("edge of rows 2 and 3, more over 2, its own 3")
                << size << 2 << 1 << 2 << 0.4 << QStringList{} << "cue 26 again";
            *row("edge of rows 3 and 4, more over its own 3")
                << size << 2 << 3 << 2 << 0.6 << QStringList{"1 603 3"} << "cue 27 yes";
            *row("over the name of its own row") << size << 1 << -2 << 1 << 0.0 << QStringList{} << "";
            *row("released where it lies") << size << 0 << -1 << 0 << 0.0 << QStringList{} << "";
        });
    }
    void matchAndListen()
    {
        QFETCH(QSize, size);
        QFETCH(int, word);
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(double, share);
        QFETCH(QStringList, newRows);
        QFETCH(QString, cue);
        useSchoolAndSize(5, size);
        ZamtoCourseWidgetBase *page =
            open({rowWord(word)},
                 {{"CategorySeconds",
                   newmiddletest::categories({"Where do you read books?", "What do you learn about the past in?",
                                              "What do you watch on Saturday?", "Where do you paint?"},
                                             91)}});
        QVERIFY(page && page->inherits("NewMachAndListen"));
        auto *card = page->findChild<QLabel *>("labelText");
        QCOMPARE(card->text(), kRowWords.at(word));
        const auto cellOf = [page](int r) {
            for (MyLabel *t : page->findChildren<MyLabel *>("target"))
                if (t->getValue() == QString::number(91 + r))
                    return rectIn(t->parentWidget(), page);
            return QRect();
        };
        if (from == -1) {
            exercisetest::pressAndRelease(card);
        } else if (from == -2) {
            const QRect cell = cellOf(to);
            const QRect names = rectIn(page->findChild<QWidget *>("widgetLeft"), page);
            dropCopyCentredAt(page, card, QPoint(names.left() + card->width() / 2 + 2, cell.center().y()));
        } else {
            dropCopyCentredAt(page, card, exercisetest::between(cellOf(from), cellOf(to), share));
        }
        QCOMPARE(rows(), newRows);
        QCOMPARE(exercisetest::cues(CourseServiceFakes::requests()), cue.isEmpty() ? QStringList{} : QStringList{cue});
        for (MyLabel *t : page->findChildren<MyLabel *>("target")) {
            const bool own = t->getValue() == QString::number(91 + word);
            QCOMPARE(t->text(), own && !newRows.isEmpty() ? kRowWords.at(word) : QString());
        }
        if (newRows.isEmpty())
            QCOMPARE(card->text(), kRowWords.at(word));
        page->stopPlayMedia(false);
    }

    // A part of five words, each dropped centred on its row's cell as the cards come: every row
    // takes its word whichever rows hold theirs already, and the row of two words takes both
    // (a cell holding a word still takes the next).
    void matchAndListenWholePart_data()
    {
        QTest::addColumn<QSize>("size");
        sizes([](const QString &tag, const QSize &size) { QTest::newRow(qPrintable(tag)) << size; });
    }
    void matchAndListenWholePart()
    {
        QFETCH(QSize, size);
        useSchoolAndSize(5, size);
        QJsonObject secondOfRow4 = rowWord(3);
        secondOfRow4.insert("text", "the art room");
        secondOfRow4.insert("content_id", 605);
        QMap<QString, int> rowOf;
        for (int r = 0; r < 4; ++r)
            rowOf.insert(kRowWords.at(r), r);
        rowOf.insert("the art room", 3);
        ZamtoCourseWidgetBase *page =
            open({rowWord(0), rowWord(1), rowWord(2), rowWord(3), secondOfRow4},
                 {{"CategorySeconds",
                   newmiddletest::categories({"Where do you read books?", "What do you learn about the past in?",
                                              "What do you watch on Saturday?", "Where do you paint?"},
                                             91)}});
        QVERIFY(page && page->inherits("NewMachAndListen"));
        QPointer<ZamtoCourseWidgetBase> alive(page);
        auto *card = page->findChild<QLabel *>("labelText");
        QStringList expected;
        for (int i = 0; i < 5; ++i) {
            const QString word = card->text();
            QVERIFY2(rowOf.contains(word), qPrintable(word));
            const int r = rowOf.value(word);
            MyLabel *target = nullptr;
            for (MyLabel *t : page->findChildren<MyLabel *>("target"))
                if (t->getValue() == QString::number(91 + r))
                    target = t;
            dropCopyCentredAt(page, card, rectIn(target->parentWidget(), page).center());
            expected << QString("1 %1 3").arg(word == "the art room" ? 605 : 601 + r);
            QCOMPARE(rows(), expected);
            QCOMPARE(target->text(), word);
            CourseServiceFakes::cueEnds("yes");
        }
        if (alive)
            page->stopPlayMedia(false);
    }

    // The recap's sentences as places in a list: the sentence at `from` (counted from 0, top down)
    // dropped centred `share` of the way from place `at` to place `towards` takes the place it
    // lies over most. `from` -1 in the table: released where it lies.
    void recap_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("at");
        QTest::addColumn<int>("towards");
        QTest::addColumn<double>("share");
        QTest::addColumn<int>("to"); // the place it takes
        sizes([](const QString &tag, const QSize &size) {
            const auto row = [&](const QString &name) { return &QTest::newRow(qPrintable(name + " " + tag)); };
            *row("one place down") << size << 0 << 1 << 1 << 0.0 << 1;
            *row("two places down") << size << 1 << 3 << 3 << 0.0 << 3;
            *row("one place up") << size << 2 << 1 << 1 << 0.0 << 1;
            *row("to the top") << size << 3 << 0 << 0 << 0.0 << 0;
            *row("edge of places 2 and 3, more over 3") << size << 0 << 1 << 2 << 0.6 << 2;
            *row("edge of places 2 and 3, more over 2") << size << 3 << 1 << 2 << 0.4 << 1;
            *row("onto its own place") << size << 1 << 1 << 1 << 0.0 << 1;
            *row("above every place") << size << 2 << 0 << 0 << -2.0 << 0;
            *row("below every place") << size << 1 << 3 << 3 << 2.0 << 3;
            *row("released where it lies") << size << -1 << 0 << 0 << 0.0 << 2;
        });
    }
    void recap()
    {
        QFETCH(QSize, size);
        QFETCH(int, from);
        QFETCH(int, at);
        QFETCH(int, towards);
        QFETCH(double, share);
        QFETCH(int, to);
        useSchoolAndSize(5, size);
        ZamtoCourseWidgetBase *page = open({recapEvent()});
        QVERIFY(page && page->inherits("NewRecap"));
        const QList<MyLabel *> before = sentences(page);
        QCOMPARE(before.size(), 4);
        QStringList expected = texts(before);
        if (from < 0) {
            exercisetest::pressAndRelease(before.at(2));
        } else {
            QRect a = rectIn(before.at(at), page);
            QRect b = rectIn(before.at(towards), page);
            // Above or below the list: as far from the end place again as the list is long.
            if (qAbs(share) > 1.0) {
                b = a.translated(0, share > 0
                                        ? rectIn(before.last(), page).bottom() - rectIn(before.first(), page).top()
                                        : rectIn(before.first(), page).top() - rectIn(before.last(), page).bottom());
                share = 1.0;
            }
            MyLabel *moved = before.at(from);
            const QPoint centre = exercisetest::between(a, b, share);
            newmiddletest::dragLabelTo(moved, moved->pos() + centre - rectIn(moved, page).center());
            expected.move(from, to);
        }
        QCoreApplication::processEvents();
        QCOMPARE(texts(sentences(page)), expected);
        page->stopPlayMedia(false);
    }

    // Each line of the story dropped centred on its own place, the last line first (so each moves
    // down or stays): the sentences come out in the story's order and "完成" writes the right row.
    void recapSortedByCentredDrops_data()
    {
        QTest::addColumn<QSize>("size");
        sizes([](const QString &tag, const QSize &size) { QTest::newRow(qPrintable(tag)) << size; });
    }
    void recapSortedByCentredDrops()
    {
        QFETCH(QSize, size);
        useSchoolAndSize(5, size);
        ZamtoCourseWidgetBase *page = open({recapEvent()});
        QVERIFY(page && page->inherits("NewRecap"));
        for (int line = kStory.size() - 1; line >= 0; --line) {
            const QList<MyLabel *> now = sentences(page);
            MyLabel *moved = now.at(texts(now).indexOf(kStory.at(line)));
            const QPoint centre = rectIn(now.at(line), page).center();
            newmiddletest::dragLabelTo(moved, moved->pos() + centre - rectIn(moved, page).center());
            QCoreApplication::processEvents();
            // The lines below it are in place already: it moved down, or stayed.
            QCOMPARE(texts(sentences(page)).mid(line), kStory.mid(line));
        }
        QCOMPARE(texts(sentences(page)), kStory);
        QTest::mouseClick(page->findChild<QPushButton *>("pushButton_finish"), Qt::LeftButton);
        QCOMPARE(rows(), QStringList{"1 99 6"});
        QCOMPARE(exercisetest::cues(CourseServiceFakes::requests()), QStringList{"cue 27 yes"});
        page->stopPlayMedia(false);
    }
};

QTEST_MAIN(TstNewMiddleDrops)
#include "tst_newmiddle_drops.moc"
