// The homework task list, the task prompt over the homework page and the digital portfolio with
// demo content: nothing cut at either window size, and a picture of each for a person to look at.
#include <QCheckBox>
#include <QtTest>

#include "digitalportfolioitemspeech.h"
#include "digitalportfolioitemwriting.h"
#include "digitalportfoliowidget.h"
#include "fakemediabackend.h"
#include "layoutcheck.h"
#include "mycheckbox.h"
#include "mylabel.h"
#include "networkimagereplyholder.h"
#include "resizecase.h"
#include "showimagewidget.h"
#include "stylesheetutil.h"
#include "tempdataroot.h"
#include "toolkitinit.h"
#include "usercentrefixture.h"
#include "zamtomainwindow.h"
#include "zamtotaskcoursemainwidget.h"
#include "zamtotasklistwidget.h"

class TstGalleryHomework : public QObject
{
    Q_OBJECT
    TempDataRoot m_root;
    QString m_work;
    QString m_sheet;
    QString m_banner;

private slots:
    void initTestCase()
    {
        initToolkit();
        FakeMediaBackend::install();
        NetworkImageReplyHolder::setImageSetter(&ImageUtil::setBackgroundImage);
        m_work = m_root.filePath("pictures");
        QDir().mkpath(m_work);
        // The writing row's 200 x 150 thumbnail, and the strip under a row: 60 high and as wide as the
        // row, which at the design size of the portfolio window is 906.
        m_sheet = ucfixture::drawWrittenWork(m_work, "sheet.png", QSize(200, 150), "My Home");
        m_banner = ucfixture::drawBanner(m_work, "banner.png", QSize(906, 60), QColor(0xfe, 0xad, 0x00), "Unit 3 My Home");
    }
    void cleanupTestCase() { FakeMediaBackend::uninstall(); }

    void pages_data()
    {
        QTest::addColumn<QSize>("size");
        for (const QSize &size : LayoutCheck::standardSizes())
            QTest::newRow(qPrintable(LayoutCheck::sizeTag(size))) << size;
    }

    void pages()
    {
        QFETCH(QSize, size);
        LayoutCheck::setMainWindowSize(size);
        ZamtoMainWindow *window = ZamtoMainWindow::instance();
        const QString tag = LayoutCheck::sizeTag(size);

        // The task list, as the home page's task tab shows it.
        auto *list = new ZamtoTaskListWidget;
        window->addWidget(PAGE_MAIN, list);
        window->showWidgetPage(PAGE_MAIN);
        QJsonArray tasks;
        const QStringList titles = {"Unit 3 My Home: listen and read", "Unit 3 words", "Unit 2 story time",
                                    "Unit 2 speaking", "Unit 1 review", "Unit 1 writing"};
        for (int i = 0; i < titles.size(); ++i)
            tasks.append(ucfixture::task(i + 1, i % 5,
                                         QJsonObject{{"title", titles.at(i)}, {"name", QString("Lesson %1").arg(i + 1)}}));
        // A period with times of day, as a server may word it.
        tasks.append(ucfixture::task(7, 0, QJsonObject{{"title", "Unit 4 chant"},
                                                       {"name", "Lesson 7: Let's chant together"},
                                                       {"start_time", "2026-03-09 08:00:00"},
                                                       {"end_time", "2026-03-15 20:00:00"}}));
        list->slot_onGetKivranTaskListSuccess(ucfixture::envelope(tasks));
        LayoutCheck::settle(list);
        QVERIFY(!Gallery::save("homework_tasklist_" + tag, window).isEmpty());
        YELT_VERIFY_LAYOUT(list);
        YELT_VERIFY_RESIZES(list, QStringLiteral("homework_tasklist"));
        window->removeWidget(list);
        delete list;

        // The prompt before the first activity, over the homework page.
        auto *page = new ZamtoTaskCourseMainWidget;
        window->addWidget(PAGE_TASK_COURSE, page);
        window->showWidgetPage(PAGE_TASK_COURSE);
        ZamtoTaskMessageBox *box = page->taskMessageBox();
        page->showTaskMessageBox(TASK_MESSAGE_START, QStringLiteral("本次作业共包含4个活动任务，点击开始完成作业"));
        LayoutCheck::settle(page);
        // The veil covers the whole page, and nothing of the page shows around it.
        QCOMPARE(box->geometry(), page->rect());
        QVERIFY(!Gallery::save("homework_taskbox_start_" + tag, window).isEmpty());
        YELT_VERIFY_LAYOUT(box);
        YELT_VERIFY_RESIZES(box, QStringLiteral("homework_taskbox_start"));
        page->showTaskMessageBox(TASK_MESSAGE_ALLDONE, QStringLiteral("已完成全部任务，点击完成返回任务列表"));
        LayoutCheck::settle(page);
        QVERIFY(!Gallery::save("homework_taskbox_done_" + tag, window).isEmpty());
        YELT_VERIFY_LAYOUT(box);
        YELT_VERIFY_RESIZES(box, QStringLiteral("homework_taskbox_done"));
        window->removeWidget(page);
        delete page;

        // The portfolio window over the main window, with both kinds of row and a filter set.
        auto *portfolio = new DigitalPortfolioWidget(window);
        portfolio->setUnitId("12");
        QJsonArray records;
        records.append(ucfixture::record("speech", "Listen and repeat: My Home", "rec1.wav", m_banner));
        records.append(ucfixture::record("writing", "Write about your home", m_sheet, m_banner));
        records.append(ucfixture::record("speech", "Read the story", "rec2.wav"));
        portfolio->slot_onGetKivrangetDigitalPortfolioSuccess(ucfixture::portfolioReply(
            {ucfixture::part("4", "Listen and repeat"), ucfixture::part("5", "Writing"), ucfixture::part("6", "Story")},
            records));
        portfolio->show();
        LayoutCheck::settle(portfolio);
        // The first recording is playing, halfway through.
        auto *speech = portfolio->findChild<DigitalPortfolioItemSpeech *>();
        QVERIFY(speech);
        speech->startPlayMedia();
        speech->updatePosition(61500, 125000);
        for (auto *row : portfolio->findChildren<DigitalPortfolioItemSpeech *>())
            LayoutCheck::exempt(row->finishTimeLabel(),
                                "a 15 px high box at 12 pt by design: the digits fit, the font's line spacing does not");
        {
            // A checked filter, shown without asking the server again.
            const QSignalBlocker quiet(portfolio->filterBoxes().at(0));
            portfolio->filterBoxes().at(0)->setChecked(true);
        }
        LayoutCheck::settle(portfolio);
        QCOMPARE(portfolio->geometry(), window->geometry());
        QVERIFY(!Gallery::save("portfolio_" + tag, portfolio).isEmpty());
        YELT_VERIFY_LAYOUT(portfolio);

        // The picture of the written work, opened from its thumbnail.
        auto *writing = portfolio->findChild<DigitalPortfolioItemWriting *>();
        QVERIFY(writing);
        QTest::mouseClick(writing->pictureLabel(), Qt::LeftButton);
        QTRY_VERIFY(portfolio->imageViewer()->isVisible());
        LayoutCheck::settle(portfolio->imageViewer());
        QVERIFY(!Gallery::saveOver("portfolio_picture_" + tag, portfolio, portfolio->imageViewer()).isEmpty());
        YELT_VERIFY_LAYOUT(portfolio->imageViewer());
        delete portfolio;
    }
};

QTEST_MAIN(TstGalleryHomework)
#include "tst_gallery_homework.moc"
