// The two kinds of portfolio row: the recording row's player bar and the written work's picture.
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

#include "coursetestkit.h"
#include "digitalportfolioitemspeech.h"
#include "digitalportfolioitemwriting.h"
#include "mylabel.h"
#include "networkimagereplyholder.h"
#include "pathutil.h"
#include "portfoliodatalist.h"
#include "stylesheetutil.h"
#include "tempdataroot.h"
#include "testhttpserver.h"
#include "usercentrefixture.h"
#include "yeltslider.h"
#include "zamtowebhttpapi.h"

// m_root is the temporary data directory, m_server serves the work's picture over local HTTP, and
// m_picture is the path of that drawn picture.
class TstDigitalPortfolioItems : public QObject
{
    Q_OBJECT
    TempDataRoot m_root;
    TestHttpServer m_server;
    QString m_picture;

    // Turns a JSON record built by ucfixture into a portfolioRecordItem; fromJson's result is not
    // checked.
    static portfolioRecordItem recordOf(const QJsonObject &json)
    {
        portfolioRecordItem record;
        fromJson(QJsonValue(json), record);
        return record;
    }
    // The stopped look: play button shown, pause button hidden.
    static bool showsStopped(DigitalPortfolioItemSpeech &row)
    {
        return !row.playButton()->isHidden() && row.pauseButton()->isHidden();
    }

private slots:
    void initTestCase()
    {
        // Downloaded pictures are applied through ImageUtil::setBackgroundImage, so their file
        // path ends up in the label's sheet.
        NetworkImageReplyHolder::setImageSetter(&ImageUtil::setBackgroundImage);
        QVERIFY(m_server.listen());
        m_picture = ucfixture::drawPicture(m_root.path(), "work.png", QSize(80, 60), Qt::blue, "A");
        // Requests for /pic/work.png get the drawn picture's bytes as image/png.
        m_server.setRoute("/pic/work.png", TestHttpResponse::file(testsupport::readFile(m_picture), "image/png"));
    }

    void recordReadsNumbersAsText()
    {
        portfolioDataList data;
        // JSON numbers land in string fields: id 7 is read as "7" and duration 61 as "61".
        QVERIFY(fromJson(QString(R"({"parts":[{"name":"Chant","id":7}],
                                   "records":[{"id":12,"duration":61,"type":"speech","fileurl":"r.wav"}]})"),
                         data));
        QCOMPARE(data.parts.first().id, QString("7"));
        QCOMPARE(data.records.first().id, QString("12"));
        QCOMPARE(data.records.first().duration, QString("61"));
    }

    void speechRowShowsItsRecord()
    {
        DigitalPortfolioItemSpeech row;
        // Before setData the name label still shows the form's "TextLabel".
        QCOMPARE(row.findChild<QLabel *>("labelName")->text(), QString("TextLabel"));
        row.setData(recordOf(ucfixture::record("speech", "Chant", "r1.wav", m_picture)));
        QCOMPARE(row.findChild<QLabel *>("labelName")->text(), QString("Chant"));
        QCOMPARE(row.findChild<QLabel *>("labelDatetime")->text(), QString("2026-03-05 10:21"));
        QCOMPARE(row.getFileUrl(), QString("r1.wav"));
        QVERIFY(showsStopped(row));
        // A local picture's path is written into the thumbnail's sheet as it is.
        QVERIFY(row.findChild<QLabel *>("pcitureLable")->styleSheet().contains(m_picture));
    }

    // Elapsed and total time in minutes and seconds; the end (or no length at all) is the
    // stopped look.
    void positionReports_data()
    {
        QTest::addColumn<qint64>("position");
        QTest::addColumn<qint64>("duration");
        QTest::addColumn<QString>("elapsed");
        QTest::addColumn<QString>("total");
        QTest::addColumn<int>("slider");
        QTest::addColumn<bool>("stopped");
        // Elapsed time takes whole seconds: 61500 ms gives 61 s, shown "01:01". The slider is the
        // percentage rounded down: 61500*100/125000 = 49.2, giving 49.
        QTest::newRow("halfway") << qint64(61500) << qint64(125000) << "01:01" << "02:05" << 49 << false;
        QTest::newRow("start") << qint64(0) << qint64(125000) << "00:00" << "02:05" << 0 << false;
        // At the end the row goes back to the stopped look, with the time at "00:00" and the
        // slider at 0.
        QTest::newRow("end") << qint64(125000) << qint64(125000) << "00:00" << "02:05" << 0 << true;
        QTest::newRow("no length") << qint64(0) << qint64(0) << "00:00" << "00:00" << 0 << true;
        // 3600000 ms is 60 minutes, shown "00:00" because hours are dropped. 3599500 gives 59:59
        // and a slider of 99.
        QTest::newRow("hours dropped") << qint64(3599500) << qint64(3600000) << "59:59" << "00:00" << 99 << false;
    }
    void positionReports()
    {
        QFETCH(qint64, position);
        QFETCH(qint64, duration);
        QFETCH(QString, elapsed);
        QFETCH(QString, total);
        QFETCH(int, slider);
        QFETCH(bool, stopped);
        DigitalPortfolioItemSpeech row;
        row.setData(recordOf(ucfixture::record("speech", "Chant", "r1.wav")));
        // Playing starts and the slider is set to 30, so each row shows the report overwriting it.
        row.startPlayMedia();
        row.slider()->setValue(30);
        row.updatePosition(position, duration);
        QCOMPARE(row.timeLabel()->text(), elapsed);
        QCOMPARE(row.finishTimeLabel()->text(), total);
        QCOMPARE(row.slider()->value(), slider);
        QCOMPARE(showsStopped(row), stopped);
    }

    // The buttons change the look before the player answers; a click on the slider moves the
    // handle only, until the next report.
    void buttonsAndSlider()
    {
        DigitalPortfolioItemSpeech row;
        row.setData(recordOf(ucfixture::record("speech", "Chant", "r1.wav")));
        row.resize(836, 180);
        row.show();
        QSignalSpy start(&row, &DigitalPortfolioItemSpeech::signal_startPlayMedia);
        QSignalSpy pause(&row, &DigitalPortfolioItemSpeech::signal_pauseMedia);
        QSignalSpy seek(&row, &DigitalPortfolioItemSpeech::signal_seekValue);
        row.playButton()->click();
        QVERIFY(!showsStopped(row));
        QCOMPARE(start.count(), 1);
        QCOMPARE(start.first().first().value<DigitalPortfolioItemSpeech *>(), &row);
        row.pauseButton()->click();
        QVERIFY(showsStopped(row));
        QCOMPARE(pause.count(), 1);

        row.updatePosition(10000, 100000);
        // A click at three quarters of the width moves the handle past 60 but sends no seek. The
        // next report sets it back to 11, which is 11000 of 100000.
        QTest::mouseClick(row.slider(), Qt::LeftButton, {}, QPoint(row.slider()->width() * 3 / 4, 5));
        QVERIFY(row.slider()->value() > 60);
        QCOMPARE(seek.count(), 0);
        row.updatePosition(11000, 100000);
        QCOMPARE(row.slider()->value(), 11);

        // Stopping resets the time label and the slider as well as the buttons.
        row.stopPlayMedia(true);
        QVERIFY(showsStopped(row));
        QCOMPARE(row.timeLabel()->text(), QString("00:00"));
        QCOMPARE(row.slider()->value(), 0);
    }

    // The thumbnail shows the picture of the work and opens the stored file of it; a local file
    // is shown and opened where it is.
    void writingRowPicture_data()
    {
        QTest::addColumn<bool>("remote");
        QTest::newRow("downloaded") << true;
        QTest::newRow("local file") << false;
    }
    void writingRowPicture()
    {
        QFETCH(bool, remote);
        const QString address = remote ? m_server.url("/pic/work.png") : m_picture;
        // A downloaded picture is stored at the path PathUtil gives for its address. A local file
        // is used where it is.
        const QString file = remote ? PathUtil::getImageFilePath(address) : m_picture;
        DigitalPortfolioItemWriting row;
        row.setData(recordOf(ucfixture::record("writing", "My home", address)));
        QCOMPARE(row.findChild<QLabel *>("labelName")->text(), QString("My home"));
        QCOMPARE(row.pictureLabel()->getData().toString(), file);
        if (remote)
            QVERIFY(coursetest::waitFor([&] { return row.pictureLabel()->styleSheet().contains(file); }));
        else
            QVERIFY(row.pictureLabel()->styleSheet().contains(file));
        QVERIFY(QFile::exists(file));

        QSignalSpy show(&row, &DigitalPortfolioItemWriting::signal_showImage);
        row.show();
        QTest::mouseClick(row.pictureLabel(), Qt::LeftButton);
        QCOMPARE(show.count(), 1);
        // The click opens the stored file, not the address it was downloaded from.
        QCOMPARE(show.first().first().toString(), file);
    }
};

QTEST_MAIN(TstDigitalPortfolioItems)
#include "tst_digitalportfolioitems.moc"
