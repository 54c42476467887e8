// Unit cards: the kind per school type, what a card shows of its unit, and its click.
#include <QLabel>
#include <QSignalSpy>
#include <QtTest>

#include "lockcheck.h"
#include "shellfixture.h"
#include "zamtomainwindow.h"
#include "zamtoschoolunititembase.h"

using namespace shelltest;

// Tests of the unit card factory and the cards it makes, one fresh card per case; the temporary
// data root and the local server are shared by every case of the run.
class tst_ZamtoSchoolUnitItem : public QObject
{
    Q_OBJECT
    TempDataRoot m_root;
    // Local HTTP server that initTestCase starts; cardDeletedBeforeItsPictureArrives adds a
    // delayed picture route to it and counts the requests it receives.
    TestHttpServer m_server;

    // Turns a JSON unit record into the card's unit info through the fixture's record<>; cases
    // build the record with unit() and insert extra keys such as "accuracy" or "picture_url"
    // before converting.
    static kivrangetUnitInfo info(const QJsonObject &o) { return record<kivrangetUnitInfo>(o); }
    // Style sheet of the card's child with this object name; colour bands, stars, lock panels and
    // pictures are all checked through these style sheets.
    static QString style(QWidget *card, const char *name) { return card->findChild<QWidget *>(name)->styleSheet(); }

private slots:
    void initTestCase()
    {
        // The run stops here if the server cannot listen, before prepareProgram is handed it.
        QVERIFY(m_server.listen());
        prepareProgram(m_server);
    }

    void factory_data()
    {
        // Six school types, 0 to 5, share three card classes; 6 and -1 lie outside them and expect
        // an empty class name, which is what a null card compares as.
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("kind"); // empty: no card
        QTest::newRow("senior high") << 0 << "ZamtoHighSchoolUnitItem";
        QTest::newRow("primary 1") << 1 << "ZamtoPrimarySchoolUnitItem";
        QTest::newRow("primary 2") << 2 << "ZamtoPrimarySchoolUnitItem";
        QTest::newRow("primary 3") << 3 << "ZamtoPrimarySchoolUnitItem";
        QTest::newRow("junior middle") << 4 << "ZamtoMiddleSchoolUnitItem";
        QTest::newRow("new junior middle") << 5 << "ZamtoMiddleSchoolUnitItem";
        QTest::newRow("above the types") << 6 << "";
        QTest::newRow("below the types") << -1 << "";
    }
    void factory()
    {
        QFETCH(int, type);
        QFETCH(QString, kind);
        QScopedPointer<ZamtoSchoolUnitItemBase> card(
            ZamtoSchoolUnitItemBase::createSchoolUnitItem(nullptr, static_cast<UNIT_ZAMTOSCHOOL_TYPE>(type)));
        // A null card gives an empty QString, so the "above" and "below" rows pass only when the
        // factory returns nothing for those types.
        QCOMPARE(card ? QString(card->metaObject()->className()) : QString(), kind);
        // schoolType() is static and keeps the last type given to the factory, also -1 and 6,
        // which make no card; clickReportsTheLatestFactoryType builds on this shared state.
        QCOMPARE(int(ZamtoSchoolUnitItemBase::schoolType()), type); // remembered even without a card
    }

    void rateBands_data()
    {
        // Below 0.6 red, 0.6 up to 0.79 orange, 0.8 up to 0.99 an empty style so the label keeps
        // the colour of its form, and 1.0 green; accuracy and completion take the same band.
        QTest::addColumn<double>("rate");
        QTest::addColumn<QString>("style");
        QTest::newRow("0.59 red") << 0.59 << "color:#FE2400;";
        QTest::newRow("0.6 orange") << 0.6 << "color:#F99A05;";
        QTest::newRow("0.79 orange") << 0.79 << "color:#F99A05;";
        QTest::newRow("0.8 own colour") << 0.8 << "";
        QTest::newRow("0.99 own colour") << 0.99 << "";
        QTest::newRow("1.0 green") << 1.0 << "color:#59CA4A;";
    }
    void rateBands()
    {
        QFETCH(double, rate);
        QFETCH(QString, style);
        // Both rates get the same value, so one row checks both labels against one band.
        QJsonObject o = unit(1, "Unit 1");
        o.insert("accuracy", rate);
        o.insert("completion_rate", rate);
        QScopedPointer<ZamtoSchoolUnitItemBase> card(ZamtoSchoolUnitItemBase::createSchoolUnitItem(nullptr, UNIT_HIGH_SCHOOL));
        card->bind(info(o));
        QCOMPARE(tst_ZamtoSchoolUnitItem::style(card.data(), "label_accuracy"), style);
        QCOMPARE(tst_ZamtoSchoolUnitItem::style(card.data(), "label_completion"), style);
        // The figure is the rate times 100 with no decimals, followed at once by the percent-sign
        // markup: 0.59 gives "59<font", 0.79 gives "79<font".
        QVERIFY(card->findChild<QLabel *>("label_accuracy")->text().startsWith(QString::number(rate * 100, 'f', 0) + "<font"));
    }

    void scoreBands_data()
    {
        // Score bands differ from the rate bands at the top: a score of 80 already turns green,
        // where a rate of 0.8 keeps the label's own colour.
        QTest::addColumn<int>("score");
        QTest::addColumn<QString>("style");
        QTest::newRow("59") << 59 << "color:#FE2400;";
        QTest::newRow("60") << 60 << "color:#F99A05;";
        QTest::newRow("79") << 79 << "color:#F99A05;";
        QTest::newRow("80") << 80 << "color:#59CA4A;";
    }
    void scoreBands()
    {
        QFETCH(int, score);
        QFETCH(QString, style);
        QJsonObject o = unit(1, "Unit 1");
        o.insert("scores", score);
        QScopedPointer<ZamtoSchoolUnitItemBase> card(ZamtoSchoolUnitItemBase::createSchoolUnitItem(nullptr, UNIT_HIGH_SCHOOL));
        card->bind(info(o));
        // The score appears as the bare integer, with no percent markup after it.
        QCOMPARE(card->findChild<QLabel *>("label_MT")->text(), QString::number(score));
        QCOMPARE(tst_ZamtoSchoolUnitItem::style(card.data(), "label_MT"), style);
    }

    void stars_data()
    {
        // Each starred card type gets star counts -1 to 4; lit is the count only inside 1..3, so
        // -1, 0 and 4 all expect three unlit stars, not three lit ones for 4.
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("stars");
        QTest::addColumn<int>("lit");
        for (int type : {int(UNIT_MIDDLE_SCHOOL), int(UNIT_PRIMARY_SCHOOL)})
            for (int stars : {-1, 0, 1, 2, 3, 4})
                QTest::newRow(qPrintable(QString("type %1, %2 stars").arg(type).arg(stars)))
                    << type << stars << (stars >= 1 && stars <= 3 ? stars : 0);
    }
    void stars()
    {
        QFETCH(int, type);
        QFETCH(int, stars);
        QFETCH(int, lit);
        QScopedPointer<ZamtoSchoolUnitItemBase> card(
            ZamtoSchoolUnitItemBase::createSchoolUnitItem(nullptr, static_cast<UNIT_ZAMTOSCHOOL_TYPE>(type)));
        card->bind(info(unit(1, "Unit 1", false, stars)));
        // The prefix serves only the lit image; the unlit names differ between the types in the
        // case of "Star" and "star", so they are spelled out whole.
        const QString prefix = type == UNIT_MIDDLE_SCHOOL ? "middle" : "primary";
        for (int i = 0; i < 3; ++i) {
            const QString s = tst_ZamtoSchoolUnitItem::style(card.data(), qPrintable(QString("labelStar%1").arg(i + 1)));
            const QString expected = i < lit ? prefix + "_StarOn.png" : (type == UNIT_MIDDLE_SCHOOL ? "middle_StarOff.png"
                                                                                                  : "primary_starOff.png");
            // The whole style sheet must match, and the failure message prints what the star label
            // actually carries.
            QVERIFY2(s == QString("border-image: url(:/images/%1);").arg(expected), qPrintable(s));
        }
    }

    void lockedCardShowsTheLockAndStillReports_data()
    {
        // The lock lies on "widget_2" in the senior-high card and on "widget" in the primary and
        // middle cards, each with its own lock image.
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("panel");
        QTest::addColumn<QString>("image");
        QTest::newRow("senior high") << 0 << "widget_2" << "unit_high_lock.png";
        QTest::newRow("primary") << 2 << "widget" << "unit_primary_lock.png";
        QTest::newRow("junior middle") << 5 << "widget" << "unit_middle_lock.png";
    }
    void lockedCardShowsTheLockAndStillReports()
    {
        QFETCH(int, type);
        QFETCH(QString, panel);
        QFETCH(QString, image);
        QScopedPointer<ZamtoSchoolUnitItemBase> open(
            ZamtoSchoolUnitItemBase::createSchoolUnitItem(nullptr, static_cast<UNIT_ZAMTOSCHOOL_TYPE>(type)));
        open->bind(info(unit(1, "Unit 1", false)));
        // An open card's panel must carry no lock image, so the locked check below cannot pass on
        // a panel that shows the lock whatever the unit.
        QVERIFY(!tst_ZamtoSchoolUnitItem::style(open.data(), qPrintable(panel)).contains("lock"));
        QScopedPointer<ZamtoSchoolUnitItemBase> locked(
            ZamtoSchoolUnitItemBase::createSchoolUnitItem(nullptr, static_cast<UNIT_ZAMTOSCHOOL_TYPE>(type)));
        locked->bind(info(unit(2, "Unit 2", true)));
        QVERIFY(tst_ZamtoSchoolUnitItem::style(locked.data(), qPrintable(panel)).contains(image));
        // Shown so the synthetic click is delivered to a visible widget.
        locked->show();
        QSignalSpy clicks(locked.data(), &ZamtoSchoolUnitItemBase::signal_clickSchoolUnitItem);
        // A click on the lock panel reaches the card.
        QTest::mouseClick(locked->findChild<QWidget *>(panel), Qt::RightButton, {}, QPoint(10, 10));
        // Exactly one signal, although the click used the right button on the lock panel rather
        // than on the card itself.
        QCOMPARE(clicks.size(), 1);
        // The signal carries the locked unit (id 2) and the type the card was made for.
        QCOMPARE(clicks.at(0).at(0).value<kivrangetUnitInfo>().id, 2);
        QCOMPARE(clicks.at(0).at(1).value<UNIT_ZAMTOSCHOOL_TYPE>(), static_cast<UNIT_ZAMTOSCHOOL_TYPE>(type));
    }

    // The lock says "locked" on the picture (or beside the name), and the unit's texts stay readable.
    void lockLeavesTheTextsReadable_data() { lockedCardShowsTheLockAndStillReports_data(); }
    void lockLeavesTheTextsReadable()
    {
        QFETCH(int, type);
        QFETCH(QString, panel);
        QScopedPointer<ZamtoSchoolUnitItemBase> card(
            ZamtoSchoolUnitItemBase::createSchoolUnitItem(nullptr, static_cast<UNIT_ZAMTOSCHOOL_TYPE>(type)));
        // A locked unit with a long title and description, so any overlap of the lock with the
        // texts shows.
        QJsonObject o = unit(2, "Unit 2", true);
        o.insert("title", "Travelling Around");
        o.insert("description", "Plan a trip, ask the way and talk about the places you have seen.");
        card->bind(info(o));
        // At width 960 the scale factor is 1, so the card takes its design size.
        card->updateItemSize(960, 600);
        card->show();
        QVERIFY(QTest::qWaitForWindowExposed(card.data()));
        // textsUnderLock lists the texts the panel hides; the list is printed on failure.
        const QStringList covered = textsUnderLock(card.data(), card->findChild<QWidget *>(panel));
        QVERIFY2(covered.isEmpty(), qPrintable(covered.join('\n')));
    }

    // The second factory call changes the static type, and the click on the first card is expected
    // to report that later type, not the one the card was made with.
    void clickReportsTheLatestFactoryType()
    {
        QScopedPointer<ZamtoSchoolUnitItemBase> card(ZamtoSchoolUnitItemBase::createSchoolUnitItem(nullptr, UNIT_MIDDLE_SCHOOL));
        card->bind(info(unit(3, "Unit 3")));
        QScopedPointer<ZamtoSchoolUnitItemBase> later(
            ZamtoSchoolUnitItemBase::createSchoolUnitItem(nullptr, UNIT_MIDDLE_SCHOOL_NEW));
        card->show();
        QSignalSpy clicks(card.data(), &ZamtoSchoolUnitItemBase::signal_clickSchoolUnitItem);
        QTest::mouseClick(card.data(), Qt::LeftButton);
        // The card was made as UNIT_MIDDLE_SCHOOL, yet the report must carry
        // UNIT_MIDDLE_SCHOOL_NEW from the later factory call.
        QCOMPARE(clicks.at(0).at(1).value<UNIT_ZAMTOSCHOOL_TYPE>(), UNIT_MIDDLE_SCHOOL_NEW);
    }

    void sizeFollowsThePageWidth_data()
    {
        QTest::addColumn<int>("type");
        // Design size of each card kind at a page width of 960.
        QTest::addColumn<QSize>("design");
        QTest::newRow("senior high") << 0 << QSize(295, 216);
        QTest::newRow("primary") << 1 << QSize(284, 168);
        QTest::newRow("junior middle") << 4 << QSize(202, 283);
    }
    void sizeFollowsThePageWidth()
    {
        QFETCH(int, type);
        QFETCH(QSize, design);
        QScopedPointer<ZamtoSchoolUnitItemBase> card(
            ZamtoSchoolUnitItemBase::createSchoolUnitItem(nullptr, static_cast<UNIT_ZAMTOSCHOOL_TYPE>(type)));
        card->bind(info(unit(1, "Unit 1")));
        for (int width : {960, 1440, 1920}) {
            // The height passed, 123, does not enter the expected size; only the width scales the
            // card.
            card->updateItemSize(width, 123);
            // The factor is width / 960 as a float and the products are truncated: the senior card
            // at 1440 gets 1.5, so 295 x 216 becomes 442 x 324; at 1920 it is 590 x 432.
            const QSize expected(int(design.width() * float(width / 960.0)), int(design.height() * float(width / 960.0)));
            // Minimum and maximum both equal the scaled size, so the card is fixed at it.
            QCOMPARE(card->minimumSize(), expected);
            QCOMPARE(card->maximumSize(), expected);
        }
        // After the last update, at 1920, the star labels of middle and primary cards are still 42
        // x 40 and their name 30 pixels: these do not follow the width.
        if (type != UNIT_HIGH_SCHOOL) {
            QCOMPARE(card->findChild<QWidget *>("labelStar1")->maximumSize(), QSize(42, 40));
            QCOMPARE(card->findChild<QLabel *>("labelName")->font().pixelSize(), 30);
        }
    }

    // The middle and primary cards ask for their picture even without an address; the area stays empty.
    void pictureRequestedAlsoWithoutAnAddress_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("target");
        QTest::newRow("junior middle") << 4 << "labelPic";
        QTest::newRow("primary") << 3 << "widgetBg";
    }
    void pictureRequestedAlsoWithoutAnAddress()
    {
        QFETCH(int, type);
        QFETCH(QString, target);
        QScopedPointer<ZamtoSchoolUnitItemBase> card(
            ZamtoSchoolUnitItemBase::createSchoolUnitItem(nullptr, static_cast<UNIT_ZAMTOSCHOOL_TYPE>(type)));
        card->bind(info(unit(1, "Unit 1")));
        // Without "picture_url" the target still gets a border-image rule, but no .png file in it.
        const QString empty = tst_ZamtoSchoolUnitItem::style(card.data(), qPrintable(target));
        QVERIFY2(empty.contains("border-image") && !empty.contains(".png"), qPrintable(empty));

        QJsonObject o = unit(2, "Unit 2");
        // drawPicture writes a green picture named u2 under the temporary root and its address
        // goes into the unit.
        o.insert("picture_url", drawPicture(m_root, "u2", Qt::green, "2"));
        QScopedPointer<ZamtoSchoolUnitItemBase> pictured(
            ZamtoSchoolUnitItemBase::createSchoolUnitItem(nullptr, static_cast<UNIT_ZAMTOSCHOOL_TYPE>(type)));
        pictured->bind(info(o));
        QVERIFY(tst_ZamtoSchoolUnitItem::style(pictured.data(), qPrintable(target)).contains("u2.png"));
    }

    void cardDeletedBeforeItsPictureArrives()
    {
        const QString local = drawPicture(m_root, "slow", Qt::blue, "S");
        // The picture is served 200 ms late so its request is still pending when the card is
        // deleted.
        TestHttpResponse slow = TestHttpResponse::file(testsupport::readFile(local), "image/png");
        slow.delayMs = 200;
        m_server.setRoute("/pic/slow.png", slow);
        QJsonObject o = unit(4, "Unit 4");
        o.insert("picture_url", m_server.url("/pic/slow.png"));
        for (int type : {int(UNIT_MIDDLE_SCHOOL), int(UNIT_PRIMARY_LETS_START)}) {
            // Cleared per kind, so waitForRequests(1) waits for this card's own request.
            m_server.clearRequests();
            // A plain pointer, deleted by hand while its picture request is pending.
            ZamtoSchoolUnitItemBase *card =
                ZamtoSchoolUnitItemBase::createSchoolUnitItem(nullptr, static_cast<UNIT_ZAMTOSCHOOL_TYPE>(type));
            card->bind(info(o));
            QVERIFY(m_server.waitForRequests(1));
            delete card;
            // 350 ms outlasts the 200 ms delay, so the reply arrives after the card is gone; the
            // case passes when nothing fails during that wait.
            QTest::qWait(350);
        }
    }
};

// QTEST_MAIN builds the application and runs the private slots; the moc include is needed because
// the Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(tst_ZamtoSchoolUnitItem)
#include "tst_zamtoschoolunititem.moc"
