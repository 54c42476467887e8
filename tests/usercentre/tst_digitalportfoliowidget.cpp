// The portfolio page: filters, paging, one recording at a time on its own player, the picture
// viewer and the way back.
#include <QPushButton>
#include <QWindow>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QtTest>

#include "coursetestkit.h"
#include "digitalplaymanager.h"
#include "digitalportfolioitemspeech.h"
#include "digitalportfolioitemwriting.h"
#include "digitalportfoliowidget.h"
#include "fakemediabackend.h"
#include "layoutcheck.h"
#include "mycheckbox.h"
#include "mylabel.h"
#include "networkimagereplyholder.h"
#include "promptmessagewidget.h"
#include "replywatch.h"
#include "showimagewidget.h"
#include "stylesheetutil.h"
#include "tempdataroot.h"
#include "testhttpserver.h"
#include "usercentrefixture.h"
#include "yeltslider.h"
#include "zamtomainwindow.h"
#include "zamtowebhttpapi.h"
#include "zoroutermanager.h"

namespace {
const QJsonArray kParts{ucfixture::part("4", "Chant"), ucfixture::part("5", "Story"), ucfixture::part("6", "Writing")};

// Answers the portfolio list: pages of 20 recordings up to `total`, and notes what was asked.
struct PortfolioServer
{
    struct Asked
    {
        QString unit;
        int offset;
        QString filter;
    };
    TestHttpServer http;
    int total = 45;
    int delayMs = 0;
    QJsonArray parts = kParts;
    QMap<int, TestHttpResponse> once; // by offset
    // Recordings numbered from 1000 times the request's place in arrival order, so that the rows
    // a page shows tell which request they answer.
    bool numberByRequest = false;

    PortfolioServer()
    {
        http.listen();
        http.setHandler([this](const RecordedRequest &r) {
            const Asked a = asked(r);
            if (once.contains(a.offset))
                return once.take(a.offset);
            const int first = a.offset + 1 + (numberByRequest ? 1000 * (http.requestCount() - 1) : 0);
            TestHttpResponse reply = TestHttpResponse::json(
                ucfixture::portfolioReply(parts, ucfixture::speechRecords(first, qMax(0, qMin(20, total - a.offset))))
                    .toUtf8());
            reply.delayMs = delayMs;
            return reply;
        });
    }
    static Asked asked(const RecordedRequest &r)
    {
        // .../kivrangetDigitalPortfolioList/<unit>/<size>/<offset>/<filter>/
        const QList<QByteArray> p = r.path.split('/');
        const int n = p.size();
        return Asked{QString(p.value(n - 5)), p.value(n - 3).toInt(), QString(p.value(n - 2))};
    }
    QList<Asked> requests() const
    {
        QList<Asked> list;
        for (const RecordedRequest &r : http.requests())
            list << asked(r);
        return list;
    }
    QStringList offsetsAndFilters() const
    {
        QStringList list;
        for (const Asked &a : requests())
            list << QString("%1/%2").arg(a.offset).arg(a.filter);
        return list;
    }
};
} // namespace

class TstDigitalPortfolioWidget : public QObject
{
    Q_OBJECT
    TempDataRoot m_root;
    std::unique_ptr<PortfolioServer> m_server;
    QPointer<DigitalPortfolioWidget> m_page;

    // The page as the lesson grid opens it: over the main window, unit 12, all parts.
    DigitalPortfolioWidget *openPage()
    {
        m_page = new DigitalPortfolioWidget(ZamtoMainWindow::instance());
        m_page->setUnitId("12");
        m_page->requestPortfolio("0");
        m_page->show();
        LayoutCheck::settle(m_page);
        return m_page;
    }
    bool waitForRows(int n)
    {
        return coursetest::waitFor([&] {
            LayoutCheck::settle(m_page);
            return m_page->rows().size() == n;
        });
    }
    void scrollToBottom()
    {
        LayoutCheck::settle(m_page);
        QScrollBar *bar = m_page->scrollArea()->verticalScrollBar();
        QVERIFY(bar->maximum() > 0);
        bar->setValue(0);
        bar->setValue(bar->maximum());
    }
    QList<DigitalPortfolioItemSpeech *> speechRows() const
    {
        QList<DigitalPortfolioItemSpeech *> list;
        for (QWidget *row : m_page->rows())
            if (auto *speech = qobject_cast<DigitalPortfolioItemSpeech *>(row))
                list << speech;
        return list;
    }
    FakeMediaBackend *fakePlayer() const { return qobject_cast<FakeMediaBackend *>(m_page->player()->backend()); }
    static bool showsStopped(DigitalPortfolioItemSpeech *row) { return !row->playButton()->isHidden(); }

private slots:
    void initTestCase()
    {
        FakeMediaBackend::install();
        NetworkImageReplyHolder::setImageSetter(&ImageUtil::setBackgroundImage);
        LayoutCheck::setMainWindowSize(QSize(960, 600));
    }
    void cleanupTestCase() { FakeMediaBackend::uninstall(); }
    void init()
    {
        m_server.reset(new PortfolioServer);
        ZamtoWebHttpApi::setBaseUrl(m_server->http.baseUrl());
        ZamtoWebHttpApi::setTimeoutScale(1);
    }
    void cleanup()
    {
        delete m_page;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        m_server.reset();
        // Here rather than at the end of a test, so a failed check does not leave the next
        // tests at another size.
        LayoutCheck::setMainWindowSize(QSize(960, 600));
    }

    // The first reply builds one unchecked box per part; later replies never rebuild them.
    void firstReplyBuildsTheFilters()
    {
        m_server->total = 0;
        m_server->parts = QJsonArray{ucfixture::part("4", "Chant"), ucfixture::part("5", "Story")};
        DigitalPortfolioWidget *page = openPage();
        QVERIFY(coursetest::waitFor([&] { return page->filterBoxes().size() == 2; }));
        QCOMPARE(page->filterBoxes().at(0)->text(), QString("Chant"));
        QCOMPARE(page->filterBoxes().at(1)->getPartId(), QString("5"));
        for (MyCheckBox *box : page->filterBoxes())
            QVERIFY(!box->isChecked());
        QCOMPARE(page->rows().size(), 0);
        QCOMPARE(m_server->requests().first().unit, QString("12"));

        // Paging is armed: the bottom asks for the next page, whose other parts change nothing.
        m_server->parts = kParts;
        m_server->total = 25;
        page->slot_valueChanged(page->scrollArea()->verticalScrollBar()->maximum());
        QVERIFY(waitForRows(5));
        QCOMPARE(page->filterBoxes().size(), 2);
        QCOMPARE(m_server->offsetsAndFilters(), (QStringList{"0/0", "20/0"}));
    }

    // A unit of both primary tracks has eight parts: every name stays readable in full (the row
    // scrolls sideways when the window is too narrow) and the page keeps to its window.
    void manyFiltersStayReadable_data()
    {
        QTest::addColumn<QSize>("size");
        for (const QSize &size : LayoutCheck::standardSizes())
            QTest::newRow(qPrintable(LayoutCheck::sizeTag(size))) << size;
    }

    void manyFiltersStayReadable()
    {
        QFETCH(QSize, size);
        LayoutCheck::setMainWindowSize(size);
        m_server->total = 3;
        QJsonArray parts;
        const QStringList names = {"Let's talk", "Look and listen", "Say the words", "Do and say"};
        for (int i = 0; i < 8; ++i)
            parts.append(ucfixture::part(QString::number(40 + i), names.at(i % 4)));
        m_server->parts = parts;
        DigitalPortfolioWidget *page = openPage();
        QVERIFY(waitForRows(3));
        QCOMPARE(page->filterBoxes().size(), 8);
        LayoutCheck::settle(page);
        QCOMPARE(page->geometry(), ZamtoMainWindow::instance()->geometry());
        for (auto *row : speechRows())
            LayoutCheck::exempt(row->finishTimeLabel(),
                                "a 15 px high box at 12 pt by design: the digits fit, the font's line spacing does not");
        YELT_VERIFY_LAYOUT(page);
    }

    void replyWithoutPartsShowsNothing()
    {
        m_server->parts = QJsonArray();
        m_page = new DigitalPortfolioWidget(ZamtoMainWindow::instance());
        m_page->setUnitId("12");
        m_page->show();
        QVERIFY(coursetest::answered(m_page, [&] { m_page->requestPortfolio("0"); }));
        QCOMPARE(m_page->rows().size(), 0);
        QCOMPARE(m_page->filterBoxes().size(), 0);
    }

    // The checked boxes in order, the last one wins; all of them, or none, is every part. Each
    // change asks anew and the older requests are aborted, so they may reach the server in any
    // order: the rows shown must answer a request for the final filter, not the first one.
    void filterLastCheckedWins_data()
    {
        QTest::addColumn<QList<int>>("check");
        QTest::addColumn<QList<int>>("uncheck");
        QTest::addColumn<QString>("filter");
        QTest::newRow("one") << QList<int>{0} << QList<int>{} << "4";
        QTest::newRow("second and third") << QList<int>{1, 2} << QList<int>{} << "6";
        QTest::newRow("third, then first") << QList<int>{2, 0} << QList<int>{} << "6";
        QTest::newRow("all") << QList<int>{0, 1, 2} << QList<int>{} << "0";
        QTest::newRow("none again") << QList<int>{1} << QList<int>{1} << "0";
    }
    void filterLastCheckedWins()
    {
        QFETCH(QList<int>, check);
        QFETCH(QList<int>, uncheck);
        QFETCH(QString, filter);
        m_server->numberByRequest = true;
        DigitalPortfolioWidget *page = openPage();
        QVERIFY(waitForRows(20));
        for (int i : check)
            page->filterBoxes().at(i)->setChecked(true);
        for (int i : uncheck)
            page->filterBoxes().at(i)->setChecked(false);
        QCOMPARE(page->partFilter(), filter);
        QCOMPARE(page->offset(), 0);
        const int asked = 1 + check.size() + uncheck.size();
        QVERIFY(m_server->http.waitForRequests(asked));
        QVERIFY(waitForRows(20));
        QVERIFY(coursetest::waitFor([&] { return speechRows().first()->getFileUrl() != "rec1.wav"; }));
        const QString file = speechRows().first()->getFileUrl();
        const int answered = file.mid(3, file.size() - 7).toInt() / 1000;
        QVERIFY2(answered > 0 && answered < asked, qPrintable(file));
        QCOMPARE(m_server->requests().at(answered).filter, filter);
        QCOMPARE(m_server->requests().at(answered).offset, 0);
        QCOMPARE(page->filterBoxes().size(), 3);
        for (int i = 0; i < 3; ++i)
            QCOMPARE(page->filterBoxes().at(i)->isChecked(), check.contains(i) && !uncheck.contains(i));
    }

    // At most one request is on its way: scrolling to the bottom again before the reply asks
    // for nothing more, and so does a scroll while a filter's first page is still due.
    void onePageAtATime()
    {
        m_server->delayMs = 150;
        DigitalPortfolioWidget *page = openPage();
        QVERIFY(waitForRows(20));
        scrollToBottom();
        scrollToBottom();
        QVERIFY(waitForRows(40));
        QCOMPARE(page->offset(), 20);
        scrollToBottom();
        QVERIFY(waitForRows(45));
        QCOMPARE(m_server->offsetsAndFilters(), (QStringList{"0/0", "20/0", "40/0"}));

        m_server->delayMs = 400;
        page->filterBoxes().at(1)->setChecked(true);
        QVERIFY(m_server->http.waitForRequests(4));
        QCOMPARE(page->scrollArea()->verticalScrollBar()->value(), 0);
        QCOMPARE(page->rows().size(), 0);
        page->scrollArea()->verticalScrollBar()->setValue(page->scrollArea()->verticalScrollBar()->maximum());
        QVERIFY(!m_server->http.waitForRequests(5, 150));
        QCOMPARE(m_server->offsetsAndFilters().join(" "), QString("0/0 20/0 40/0 0/5"));
        QVERIFY(waitForRows(20));
    }

    // A further page that did not come is asked for again, at the same offset; the learner is
    // told, or the rows would seem to end there.
    void failedPageIsAskedAgain_data()
    {
        QTest::addColumn<QString>("failure");
        QTest::newRow("server error") << "status";
        QTest::newRow("time-out") << "hang";
        QTest::newRow("HTML page") << "html";
        QTest::newRow("data not a record") << "shape";
    }
    void failedPageIsAskedAgain()
    {
        QFETCH(QString, failure);
        DigitalPortfolioWidget *page = openPage();
        QVERIFY(waitForRows(20));
        coursetest::closeToasts();
        ToastRecorder toasts;
        if (failure == "status") {
            m_server->once.insert(20, TestHttpResponse::withStatus(502));
        } else if (failure == "html") {
            m_server->once.insert(20, TestHttpResponse::file("<html><body>502 Bad Gateway</body></html>", "text/html"));
        } else if (failure == "shape") {
            m_server->once.insert(20, TestHttpResponse::json(R"({"errcode":0,"data":"busy"})"));
        } else {
            m_server->once.insert(20, TestHttpResponse::hang());
            // The server must have read the request before it is given up, or the hang it takes
            // is still there for the next one: 2 s leave a busy machine room for that.
            ZamtoWebHttpApi::setTimeoutScale(0.1);
        }
        QVERIFY(coursetest::answered(page, [&] { scrollToBottom(); }));
        QCOMPARE(m_server->http.requestCount(), 2);
        QCOMPARE(page->offset(), 0);
        QCOMPARE(toasts.texts(), QStringList{promptMessageWidget::loadFailureText()});
        ZamtoWebHttpApi::setTimeoutScale(1);
        scrollToBottom();
        QVERIFY(waitForRows(40));
        QCOMPARE(m_server->offsetsAndFilters(), (QStringList{"0/0", "20/0", "20/0"}));
    }

    // The page asked for under the old filter must not land among the new filter's rows.
    void pageOfTheOldFilterIsDropped()
    {
        DigitalPortfolioWidget *page = openPage();
        QVERIFY(waitForRows(20));
        m_server->once.insert(20, TestHttpResponse::held(TestHttpResponse::json(
                                      ucfixture::portfolioReply(kParts, ucfixture::speechRecords(100, 20)).toUtf8())));
        const coursetest::ReplyWatch late(page, [&] { scrollToBottom(); });
        QVERIFY(late.asked());
        QVERIFY(coursetest::waitFor([&] { return m_server->http.heldCount() == 1; }));
        m_server->total = 3;
        page->filterBoxes().at(0)->setChecked(true);
        QVERIFY(waitForRows(3));
        // The old filter's page comes after the new filter's rows, and is read.
        m_server->http.releaseHeld();
        QVERIFY(late.waitUntilRead());
        QCOMPARE(page->rows().size(), 3);
        QCOMPARE(speechRows().first()->getFileUrl(), QString("rec1.wav"));
    }

    // Starting a recording stops the look of the one before; the player plays the new one from
    // its beginning, and only the playing row follows the position.
    void oneRecordingAtATime()
    {
        DigitalPortfolioWidget *page = openPage();
        QVERIFY(waitForRows(20));
        FakeMediaBackend *player = fakePlayer();
        QVERIFY(player);
        player->setDefaultDuration(125000);
        DigitalPortfolioItemSpeech *a = speechRows().at(0);
        DigitalPortfolioItemSpeech *b = speechRows().at(1);

        a->playButton()->click();
        QCOMPARE(player->file(), QString("rec1.wav"));
        // Reports come every 500 ms: the one at 61.5 s.
        player->advance(61700);
        QCOMPARE(a->timeLabel()->text(), QString("01:01"));
        QCOMPARE(a->finishTimeLabel()->text(), QString("02:05"));
        QCOMPARE(a->slider()->value(), 49);

        b->playButton()->click();
        QVERIFY(showsStopped(a));
        QCOMPARE(a->timeLabel()->text(), QString("00:00"));
        QCOMPARE(a->slider()->value(), 0);
        QVERIFY(!showsStopped(b));
        QCOMPARE(page->playingRow(), b);
        QCOMPARE(player->file(), QString("rec2.wav"));
        player->advance(2200);
        QCOMPARE(a->timeLabel()->text(), QString("00:00"));
        QCOMPARE(b->timeLabel()->text(), QString("00:02"));

        // Pause and play again resume the same recording.
        b->pauseButton()->click();
        QCOMPARE(player->state(), MediaBackend::PausedState);
        QVERIFY(showsStopped(b));
        const qint64 pausedAt = player->position();
        b->playButton()->click();
        QCOMPARE(player->state(), MediaBackend::PlayingState);
        QCOMPARE(player->position(), pausedAt);
        QVERIFY(pausedAt > 2000);

        // Back to the first: from its beginning.
        const int loads = player->loadCount();
        a->playButton()->click();
        QCOMPARE(player->file(), QString("rec1.wav"));
        QCOMPARE(player->loadCount(), loads + 1);
        QVERIFY(player->position() < 500);

        // The end of the recording is the stopped look.
        player->advance(126000);
        QVERIFY(showsStopped(a));
    }

    // A filter change leaves the recording playing with no row following it; the old rows go,
    // and the player's reports after that reach none of them (AddressSanitizer watches this).
    void filterChangeWhilePlaying()
    {
        DigitalPortfolioWidget *page = openPage();
        QVERIFY(waitForRows(20));
        FakeMediaBackend *player = fakePlayer();
        player->setDefaultDuration(10000);
        QPointer<DigitalPortfolioItemSpeech> playing = speechRows().at(3);
        playing->playButton()->click();
        player->advance(1000);
        page->filterBoxes().at(2)->setChecked(true);
        QVERIFY(!page->playingRow());
        player->advance(1000);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!playing);
        player->advance(1000);
        player->pause(true);
        player->stop();
        QVERIFY(waitForRows(20));
        for (DigitalPortfolioItemSpeech *row : speechRows())
            QVERIFY(showsStopped(row));
    }

    // The viewer opens over the page and, although the page is modal, can be closed again.
    void pictureViewer()
    {
        const QString picture = ucfixture::drawPicture(m_root.path(), "work.png", QSize(300, 200), Qt::red, "W");
        m_server->once.insert(0, TestHttpResponse::json(
                                     ucfixture::portfolioReply(kParts, {ucfixture::record("writing", "Work", picture)})
                                         .toUtf8()));
        DigitalPortfolioWidget *page = openPage();
        QVERIFY(waitForRows(1));
        QVERIFY(page->isModal());
        auto *row = qobject_cast<DigitalPortfolioItemWriting *>(page->rows().first());
        QTest::mouseClick(row->pictureLabel(), Qt::LeftButton);
        ShowImageWidget *viewer = page->imageViewer();
        QVERIFY(viewer->isVisible());
        QCOMPARE(viewer->geometry(), page->geometry());
        QVERIFY(QTest::qWaitForWindowExposed(viewer));
        // Through the window system, where a window blocked by a modal one gets nothing.
        auto *close = viewer->findChild<QPushButton *>("pushButton_close");
        const QPoint at = close->mapTo(viewer, close->rect().center());
        QTest::mouseClick(viewer->windowHandle(), Qt::LeftButton, {}, at);
        QVERIFY(!viewer->isVisible());
    }

    // A forced log-out while the page is open: it goes at once and silently, so the log-in
    // window is not blocked behind it and the main window is not brought back.
    void forcedLogoutClosesThePage()
    {
        DigitalPortfolioWidget *page = openPage();
        QVERIFY(waitForRows(20));
        QSignalSpy back(page, &DigitalPortfolioWidget::signal_digitalPortfolioReturn);
        emit ZoRouterManager::instance()->signal_logout();
        QVERIFY(!page->isVisible());
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
        QCOMPARE(back.count(), 0);
        QTRY_VERIFY(m_page.isNull());
    }

    void backLeavesAndDeletesThePage()
    {
        DigitalPortfolioWidget *page = openPage();
        QVERIFY(waitForRows(20));
        fakePlayer()->setDefaultDuration(10000);
        speechRows().first()->playButton()->click();
        QPointer<FakeMediaBackend> player = fakePlayer();
        QSignalSpy left(page, &DigitalPortfolioWidget::signal_digitalPortfolioReturn);
        QTest::mouseClick(page->findChild<QPushButton *>("pushButton"), Qt::LeftButton);
        QCOMPARE(left.count(), 1);
        QVERIFY(!page->isVisible());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!m_page);
        QVERIFY(!player);
    }
};

QTEST_MAIN(TstDigitalPortfolioWidget)
#include "tst_digitalportfoliowidget.moc"
