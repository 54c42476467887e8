// The photo pages: the questions asked one by one (change photo, correct photo) or the right
// pictures found in any order (new correct photo), with their cues and the one row of an event;
// pages that end the part by themselves when nothing is asked, and never after the learner left;
// the passage of the change-photo page; pictures whatever their file names; which page the course
// page builds or keeps.

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

#include "clicktochangephotoitem.h"
#include "clicktocorrectphotoitem.h"
#include "courseservicefakes.h"
#include "exerciseplayerkit.h"
#include "exercisetestkit.h"
#include "mclicktochangephoto.h"
#include "mclicktocorrectphoto.h"
#include "mnewclicktocorrectphoto.h"
#include "playerpages.h"
#include "playerservices.h"
#include "studyrowsink.h"
#include "vocabularyphotofixtures.h"
#include "zamtocoursemainwidget.h"

using vocabularyfixture::with;

namespace {

// Tiles are told apart by the style sheet of their label named labelPic, and the helpers below
// search that text for picture file names.
QString picture(QWidget *tile)
{
    return tile->findChild<QLabel *>("labelPic")->styleSheet();
}

// Clicks the tile whose picture's file is named so.
void clickPicture(const QList<QWidget *> &tiles, const QString &name)
{
    for (QWidget *tile : tiles) {
        // The name must be followed directly by the closing parenthesis, so the file name has to
        // end there. For example, "c_book" matches a style sheet ending in "/c_book)" but not one
        // ending in "/c_book_on)". Only the first matching tile is clicked.
        if (picture(tile).contains(name + ")")) {
            QTest::mouseClick(tile, Qt::LeftButton);
            return;
        }
    }
    // This line is reached only when no tile matched. QFAIL records the failure and returns from
    // this helper, so the calling test goes on but is already marked failed.
    QFAIL(qPrintable("no picture " + name));
}

// A QList of derived pointers does not convert to QList<QWidget *>, so each page's typed tile list
// is copied element by element for clickPicture.
template <class T>
QList<QWidget *> widgets(const QList<T *> &tiles)
{
    QList<QWidget *> out;
    for (T *t : tiles)
        out << t;
    return out;
}

// Ends what was asked for last: a cue with its flag, or a segment with its invoker.
void endLast()
{
    // The token to end is picked by its place in the recorded request. In "cue 26 again" the third
    // word, "again", is ended as a cue. In "audio u4_photo 3500 5500 item" the fifth word, "item",
    // is ended as a segment. QStringList::value does not read past the end when a cue has only two
    // words, as in "cue 27".
    const QString last = CourseServiceFakes::requests().last();
    const QStringList parts = last.split(' ');
    if (last.startsWith("cue "))
        CourseServiceFakes::cueEnds(parts.value(2));
    else
        CourseServiceFakes::mediaEnds(parts.value(4));
}

// Every item of the event without its right flag.
QJsonObject nothingRight(QJsonObject event)
{
    // A QJsonArray taken out of a QJsonObject is a copy, so the items are changed in that copy and
    // written back with insert. The event is taken by value, so the caller's fixture is left as it
    // was.
    QJsonArray items = event.value("items").toArray();
    for (int i = 0; i < items.size(); ++i)
        items.replace(i, with(items.at(i).toObject(), "isCorrect", false));
    event.insert("items", items);
    return event;
}

} // namespace

class TstJuniorPhotos : public QObject
{
    Q_OBJECT
    TempDataRoot m_root;

private slots:
    // The fakes are installed once for the whole run, and the per-test state is reset in init.
    void initTestCase() { CourseServiceFakes::install(); }
    // This runs before every test function and every data row. It gives each case a fresh part
    // with a background picture, an empty request log, and the router's stop-media flag cleared.
    void init()
    {
        exercisetest::openPart(m_root, {{"background_file_url", "u4_classroom.png"}});
        CourseServiceFakes::clearRequests();
        ZoRouterManager::instance()->setStopMediaFlag(false);
    }

    // Clicks by picture; each cue and segment ends before the next click.
    void changePhoto_data()
    {
        // clicks names pictures by file. requests lists what the page asks for after its opening
        // segment. rows lists the study rows written for the sink's group. q1 and q2 are the two
        // questions' own segments.
        QTest::addColumn<QStringList>("clicks");
        QTest::addColumn<QStringList>("requests");
        QTest::addColumn<QStringList>("rows");
        const QString q1 = "audio u4_photo 3500 5500 item";
        const QString q2 = "audio u4_photo 6000 8000 item";
        QTest::newRow("both right") << QStringList{"p_ruler", "p_eraser"}
                                    << QStringList{q1, "cue 27", q2, "cue 27"} << QStringList{"1 85013 10"};
        // Two wrong clicks decide a question. p_clock gives "cue 26 again", p_cup then gives "cue
        // 26", and only then is q2 asked. Its right click, p_eraser, gives "cue 27", so each
        // question leaves a row.
        QTest::newRow("first given up, second right")
            << QStringList{"p_clock", "p_cup", "p_eraser"} << QStringList{q1, "cue 26 again", "cue 26", q2, "cue 27"}
            << QStringList{"0 85014 10", "1 85013 10"};
        // One wrong click followed by the right picture still counts as right. After "cue 26
        // again", p_ruler gives "cue 27", and the only row equals the one written when both are
        // right at once.
        QTest::newRow("right after one wrong click")
            << QStringList{"p_clock", "p_ruler", "p_eraser"} << QStringList{q1, "cue 26 again", "cue 27", q2, "cue 27"}
            << QStringList{"1 85013 10"};
        // p_cup and p_clock give up q1, then p_clock and p_ruler give up q2. The same wrong
        // picture may be clicked again for the next question, and each given-up question writes
        // its own row.
        QTest::newRow("both given up") << QStringList{"p_cup", "p_clock", "p_clock", "p_ruler"}
                                       << QStringList{q1, "cue 26 again", "cue 26", q2, "cue 26 again", "cue 26"}
                                       << QStringList{"0 85012 10", "0 85011 10"};
    }
    void changePhoto()
    {
        QFETCH(QStringList, clicks);
        QFETCH(QStringList, requests);
        QFETCH(QStringList, rows);
        // rows() below reads the rows recorded under this sink's group id.
        StudyRowSink sink;
        MclickToChangePhoto page;
        QSignalSpy next(&page, &ZamtoCourseWidgetBase::signal_playNext);
        page.loadData(exercisetest::event(vocabularyfixture::changePhoto()), 0);
        QCOMPARE(CourseServiceFakes::requests(), QStringList{"audio u4_photo 0 3000 media"});
        // The opening segment, tagged media, is the only request before it ends. Ending it and
        // then the item segment brings the page to its first question before any click.
        CourseServiceFakes::mediaEnds("media");
        CourseServiceFakes::mediaEnds("item");
        // After each click the last thing it caused is ended, whether a cue or a segment, so the
        // page can move on to the next step.
        for (const QString &name : clicks) {
            clickPicture(widgets(page.tiles()), name);
            endLast();
        }
        // The log is compared from the second request on, since the opening segment was checked
        // above.
        QCOMPARE(exercisetest::since(1), requests);
        QCOMPARE(exercisetest::rows(sink.groupId()), rows);
        // Each question decided shows its answer picture.
        QVERIFY(page.findChild<QLabel *>("labelPic")->styleSheet().contains("u4_desk_eraser"));
        // A decided change-photo page waits 1000 ms before the next event. fireNow runs that wait
        // at once, and signal_playNext is emitted exactly once.
        QCOMPARE(exercisetest::playNextTimer(&page)->interval(), 1000);
        exercisetest::fireNow(exercisetest::playNextTimer(&page));
        QCOMPARE(next.count(), 1);
        // Nothing is asked any more: clicks answer nothing.
        clickPicture(widgets(page.tiles()), "p_ruler");
        QCOMPARE(exercisetest::since(1), requests);
    }

    // The tiles come shuffled, the questions in the event's order; a click while a cue is due
    // answers nothing.
    void changePhotoOrderAndClicksDuringACue()
    {
        // Without media_filename there is no opening segment, so the first request is already q1's
        // item segment.
        MclickToChangePhoto page;
        page.loadData(exercisetest::event(with(vocabularyfixture::changePhoto(), "media_filename", "")), 0);
        QCOMPARE(CourseServiceFakes::requests(), QStringList{"audio u4_photo 3500 5500 item"});
        QCOMPARE(page.tiles().size(), 4);
        // q1's segment is never ended, so the wrong click on p_clock is taken while the question's
        // segment plays. The click on p_ruler then comes while "cue 26 again" is due and adds
        // nothing.
        clickPicture(widgets(page.tiles()), "p_clock");
        clickPicture(widgets(page.tiles()), "p_ruler");
        QCOMPARE(exercisetest::since(1), QStringList{"cue 26 again"});
        CourseServiceFakes::cueEnds("again");
        // Once the again cue ends, the same question is still open, and p_ruler now gives the
        // right cue.
        clickPicture(widgets(page.tiles()), "p_ruler");
        QCOMPARE(exercisetest::since(1), (QStringList{"cue 26 again", "cue 27"}));
    }

    void changePhotoPassage_data()
    {
        // passageFirst puts a passage event before the question, and flag is passed to
        // setKivranEvents. button says whether the passage toggle shows, which here is only with a
        // passage before and the flag at 1.
        QTest::addColumn<bool>("passageFirst");
        QTest::addColumn<int>("flag");
        QTest::addColumn<bool>("button");
        QTest::newRow("passage, article on") << true << 1 << true;
        QTest::newRow("passage, article off") << true << 0 << false;
        QTest::newRow("no passage") << false << 1 << false;
    }
    void changePhotoPassage()
    {
        QFETCH(bool, passageFirst);
        QFETCH(int, flag);
        QFETCH(bool, button);
        QJsonArray part = passageFirst ? vocabularyfixture::passage() : QJsonArray();
        part.append(vocabularyfixture::changePhoto());
        const QVector<kivranevents> events = exercisetest::events(part);
        MclickToChangePhoto page;
        // The page gets the whole event list before loading the last event, so it can see a
        // passage that comes before the question.
        page.setKivranEvents(events, flag);
        page.loadData(events.last(), events.size() - 1);
        auto *toggle = page.findChild<QPushButton *>("pushButtonText");
        auto *passage = page.findChild<QWidget *>("widgeText");
        auto *pictures = page.findChild<QWidget *>("widget_3");
        // In every row the passage starts hidden and the pictures shown; only the toggle's
        // visibility differs.
        QCOMPARE(!toggle->isHidden(), button);
        QVERIFY(passage->isHidden());
        QVERIFY(!pictures->isHidden());
        if (!button)
            return;
        // The first click of a page opens the passage, the next one closes it, across loads.
        QCOMPARE(toggle->text(), QString::fromUtf8("查看原文"));
        // The toggle's two labels alternate: the first while the passage is closed, the second
        // while it is open.
        QTest::mouseClick(toggle, Qt::LeftButton);
        QVERIFY(!passage->isHidden());
        QVERIFY(pictures->isHidden());
        QCOMPARE(toggle->text(), QString::fromUtf8("收起原文"));
        QVERIFY(page.findChild<QLabel *>("contentLabel")->text().contains("pencil box"));
        // Loading the same event again leaves the passage open, so the next click closes it
        // instead of opening it again.
        page.loadData(events.last(), events.size() - 1);
        QTest::mouseClick(toggle, Qt::LeftButton);
        QVERIFY(passage->isHidden());
        QVERIFY(!pictures->isHidden());
        QCOMPARE(toggle->text(), QString::fromUtf8("查看原文"));
    }

    // A lesson's picture keeps the file name the server gave it; an apostrophe in it must not keep
    // the picture from being drawn.
    void pictureWithAnApostrophe_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("field"); // where the event names the picture
        QTest::newRow("change photo, the large picture") << "change" << "picture";
        QTest::newRow("change photo, a tile") << "change" << "item";
        QTest::newRow("correct photo, a tile") << "correct" << "item";
    }
    void pictureWithAnApostrophe()
    {
        QFETCH(QString, page);
        QFETCH(QString, field);
        // Unpacking drops the ".png" the part file names.
        const QString file = "Tom's desk";
        // file is the name on disk, and name is what the event gives, which is the same with
        // ".png" added.
        const QString name = file + ".png";
        QImage red(8, 8, QImage::Format_RGB32);
        red.fill(Qt::red);
        // The file has no suffix, so the format is named explicitly, because QImage::save cannot
        // infer it from the name.
        QVERIFY(red.save(exercisetest::lessonDir(m_root) + '/' + file, "PNG"));
        QJsonObject event = page == "change" ? vocabularyfixture::changePhoto() : vocabularyfixture::correctPhoto();
        if (field == "picture") {
            event = with(event, "picture", name);
        } else {
            QJsonArray items = event.value("items").toArray();
            // Only the second item's picture is changed; the other tiles keep their fixture
            // pictures.
            items.replace(1, with(items.at(1).toObject(), "picture", name));
            event = with(event, "items", items);
        }
        // The page is held through the base class so one load-and-show path covers both page
        // types. The unique_ptr deletes the page when the test ends.
        std::unique_ptr<ZamtoCourseWidgetBase> w;
        if (page == "change")
            w.reset(new MclickToChangePhoto);
        else
            w.reset(new MClickToCorrectPhoto);
        // The page is resized and shown so the label gets real geometry and grab paints it.
        w->resize(960, 600);
        w->loadData(exercisetest::event(event), 0);
        w->show();
        QLabel *shown = nullptr;
        // If several labels name the file, the last one found is the one checked.
        for (QLabel *label : w->findChildren<QLabel *>("labelPic")) {
            if (label->styleSheet().contains(file))
                shown = label;
        }
        QVERIFY(shown);
        QVERIFY(shown->isVisible() && shown->width() > 4 && shown->height() > 4);
        // A red centre pixel proves the image itself was drawn, not just named in the style sheet.
        QCOMPARE(QColor(shown->grab().toImage().pixel(shown->rect().center())), QColor(Qt::red));
    }

    void correctPhoto_data()
    {
        QTest::addColumn<QStringList>("clicks");
        QTest::addColumn<QStringList>("requests");
        QTest::addColumn<QStringList>("marked");
        QTest::addColumn<QString>("row");
        // q1 to q3 are the three questions' segments, asked in this order.
        const QString q1 = "audio u4_photo 13500 15000 item";
        const QString q2 = "audio u4_photo 15500 17000 item";
        const QString q3 = "audio u4_photo 17500 19000 item";
        // Every question right: no question lies at the position of the right count, so the row
        // names the last question.
        QTest::newRow("all right") << QStringList{"c_book", "c_clock", "c_computer"}
                                   << QStringList{q1, "cue 27", q2, "cue 27", q3, "cue 27"}
                                   << QStringList{"c_book_on", "c_clock_on", "c_computer_on"} << "1 86015 10";
        // Unlike change photo, a wrong click here asks the question's segment again: "cue 26
        // again" is followed by q2 once more. The third question is given up after c_fish and
        // c_bus, and the single row is a wrong one.
        QTest::newRow("right, right after a wrong click, given up")
            << QStringList{"c_book", "c_apple", "c_clock", "c_fish", "c_bus"}
            << QStringList{q1, "cue 27", q2, "cue 26 again", q2, "cue 27", q3, "cue 26 again", q3, "cue 26"}
            << QStringList{"c_book_on", "c_clock_on", "c_computer_on"} << "0 86015 10";
        QTest::newRow("the first given up") << QStringList{"c_apple", "c_bus", "c_clock", "c_computer"}
                                            << QStringList{q1, "cue 26 again", q1, "cue 26", q2, "cue 27", q3,
                                                           "cue 27"}
                                            << QStringList{"c_book_on", "c_clock_on", "c_computer_on"}
                                            << "0 86015 10";
        // c_apple is clicked twice for q3 and both clicks count, so that question is given up too.
        // Even though every question is given up, all three right pictures end up marked.
        QTest::newRow("all given up") << QStringList{"c_apple", "c_bus", "c_fish", "c_tree", "c_apple", "c_apple"}
                                      << QStringList{q1, "cue 26 again", q1, "cue 26", q2, "cue 26 again", q2,
                                                     "cue 26", q3, "cue 26 again", q3, "cue 26"}
                                      << QStringList{"c_book_on", "c_clock_on", "c_computer_on"} << "0 86011 10";
    }
    void correctPhoto()
    {
        QFETCH(QStringList, clicks);
        QFETCH(QStringList, requests);
        QFETCH(QStringList, marked);
        QFETCH(QString, row);
        StudyRowSink sink;
        MClickToCorrectPhoto page;
        QSignalSpy next(&page, &ZamtoCourseWidgetBase::signal_playNext);
        page.loadData(exercisetest::event(vocabularyfixture::correctPhoto()), 0);
        // u4_classroom is the background given to the part in init.
        QVERIFY(page.findChild<QWidget *>("widgetBack")->styleSheet().contains("u4_classroom"));
        // After the opening segment ends the first question is asked, and clicks are taken without
        // that question's segment being ended.
        QCOMPARE(CourseServiceFakes::requests(), QStringList{"audio u4_photo 10000 13000 media"});
        CourseServiceFakes::mediaEnds("media");
        for (const QString &name : clicks) {
            clickPicture(widgets(page.tiles()), name);
            endLast();
        }
        QCOMPARE(exercisetest::since(1), requests);
        QStringList answers;
        // A decided tile is disabled. Its picture's file name is cut from the style sheet after
        // the last slash, with ");" removed: ".../c_book_on);" becomes "c_book_on".
        for (ClickToCorrectPhotoItem *tile : page.tiles()) {
            if (!tile->isEnabled())
                answers << picture(tile).section('/', -1).remove(");");
        }
        QCOMPARE(answers, marked);
        // Each case expects exactly one row for the whole event.
        QCOMPARE(exercisetest::rows(sink.groupId()), QStringList{row});
        // This page waits 2000 ms before the next event, twice the change-photo wait.
        QCOMPARE(exercisetest::playNextTimer(&page)->interval(), 2000);
        exercisetest::fireNow(exercisetest::playNextTimer(&page));
        QCOMPARE(next.count(), 1);
    }

    void newCorrectPhoto_data()
    {
        QTest::addColumn<QJsonObject>("event");
        QTest::addColumn<QStringList>("clicks");
        QTest::addColumn<QStringList>("requests");
        QTest::addColumn<QString>("row");
        // is_new marks the event as the newer kind, and here it is loaded into
        // MNewClickToCorrectPhoto directly.
        const QJsonObject photo = with(vocabularyfixture::correctPhoto(), "is_new", 1);
        const QString book = "audio u4_photo 13500 15000 item";
        const QString clock = "audio u4_photo 15500 17000 item";
        const QString computer = "audio u4_photo 17500 19000 item";
        // A right pick gives "cue 18" and then that item's own segment, in the order picked, which
        // is computer first here.
        QTest::newRow("all right") << photo << QStringList{"c_computer", "c_book", "c_clock"}
                                   << QStringList{"cue 18", computer, "cue 18", book, "cue 18", clock} << "1 86015 10";
        // A wrong picture pressed once gives "cue 19 again" and costs no pick, yet the row is a
        // wrong one. All three right items are still picked after it.
        QTest::newRow("a wrong picture once") << photo << QStringList{"c_fish", "c_book", "c_clock", "c_computer"}
                                              << QStringList{"cue 19 again", "cue 18", book, "cue 18", clock,
                                                             "cue 18", computer}
                                              << "0 86015 10";
        // The second press on the same wrong picture gives "cue 20" and uses up one of the three
        // picks, so book and clock alone end the event.
        QTest::newRow("a wrong picture twice decides a pick")
            << photo << QStringList{"c_fish", "c_fish", "c_book", "c_clock"}
            << QStringList{"cue 19 again", "cue 20", "cue 18", book, "cue 18", clock} << "0 86015 10";
        // Item 4 is given the clock's picture, so two tiles show c_clock, and clickPicture clicks
        // the first of them. Two clicks then end the event with a right row.
        QJsonArray items = photo.value("items").toArray();
        items.replace(4, with(items.at(4).toObject(), "picture", "c_clock.png"));
        QTest::newRow("two right items of one picture")
            << with(photo, "items", items) << QStringList{"c_book", "c_clock"}
            << QStringList{"cue 18", book, "cue 18", clock} << "1 86015 10";
    }
    void newCorrectPhoto()
    {
        QFETCH(QJsonObject, event);
        QFETCH(QStringList, clicks);
        QFETCH(QStringList, requests);
        QFETCH(QString, row);
        StudyRowSink sink;
        MNewClickToCorrectPhoto page;
        QSignalSpy next(&page, &ZamtoCourseWidgetBase::signal_playNext);
        page.loadData(exercisetest::event(event), 0);
        QCOMPARE(CourseServiceFakes::requests(), QStringList{"audio u4_photo 10000 13000 media"});
        CourseServiceFakes::mediaEnds("media");
        // After the opening segment the page only waits for presses, with nothing scheduled.
        QVERIFY(!exercisetest::playNextTimer(&page)->isActive());
        for (const QString &name : clicks) {
            clickPicture(widgets(page.tiles()), name);
            // This ends the cue the press just caused. For a right press, the picked item's
            // segment is requested only after that, as the expected requests show.
            CourseServiceFakes::cueEnds(CourseServiceFakes::requests().last().section(' ', 2));
        }
        QCOMPARE(exercisetest::since(1), requests);
        QCOMPARE(exercisetest::rows(sink.groupId()), QStringList{row});
        // The 2000 ms wait is armed once every pick is decided, while the last item's segment may
        // still be playing.
        QCOMPARE(exercisetest::playNextTimer(&page)->interval(), 2000);
        // The last picked item's segment ends: the next event at once instead.
        CourseServiceFakes::mediaEnds("item");
        QCOMPARE(exercisetest::playNextTimer(&page)->interval(), 0);
        exercisetest::fireNow(exercisetest::playNextTimer(&page));
        QCOMPARE(next.count(), 1);
        // Every pick is decided: further presses answer nothing.
        clickPicture(widgets(page.tiles()), "c_apple");
        QCOMPARE(exercisetest::since(1), requests);
    }

    // With nothing to ask a photo page ends the part 2000 ms after its sounds, and never once
    // the learner has left it, in the same turn or later.
    void pageEndsThePart_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("leave");
        // This gives twelve rows: each of the three pages with each of four ways to leave. The
        // page stays, is stopped in the same turn, is stopped after events ran, or is closed.
        for (const char *page : {"change", "correct", "new correct"}) {
            for (const char *leave : {"stays", "same turn", "later", "closed"})
                QTest::newRow(qPrintable(QString("%1, %2").arg(page, leave))) << page << leave;
        }
    }
    void pageEndsThePart()
    {
        QFETCH(QString, page);
        QFETCH(QString, leave);
        std::unique_ptr<ZamtoCourseWidgetBase> w;
        QJsonObject event;
        if (page == "change") {
            w.reset(new MclickToChangePhoto);
            // Nothing is right and there is no opening sound, so the change page has nothing to
            // play or ask.
            event = with(nothingRight(vocabularyfixture::changePhoto()), "media_filename", "");
        } else {
            // The conditional operator needs one common type, so the first branch is cast to the
            // base class.
            w.reset(page == "correct" ? static_cast<ZamtoCourseWidgetBase *>(new MClickToCorrectPhoto)
                                      : new MNewClickToCorrectPhoto);
            event = nothingRight(vocabularyfixture::correctPhoto());
        }
        QSignalSpy finish(w.get(), &ZamtoCourseWidgetBase::signal_currentCourseFinish);
        QSignalSpy next(w.get(), &ZamtoCourseWidgetBase::signal_playNext);
        w->loadData(exercisetest::event(event), 0);
        // The correct-photo pages play an opening segment first, and their wait starts only after
        // it ends.
        if (page != "change")
            CourseServiceFakes::mediaEnds("media");
        QTimer *timer = exercisetest::playNextTimer(w.get());
        // Stopping in the same turn must stop the wait before it runs, so the timer is inactive
        // afterwards.
        if (leave == "same turn")
            w->stopPlayMedia(false);
        QCOMPARE(timer->isActive(), leave != "same turn");
        if (leave != "same turn")
            QCOMPARE(timer->interval(), 2000);
        // The wait is already running here. processEvents lets the turn end, so the stop comes on
        // a later turn.
        if (leave == "later") {
            QCoreApplication::processEvents();
            w->stopPlayMedia(true);
        } else if (leave == "closed") {
            w->close();
        }
        // The next part may open the media gate again before the wait would have ended.
        ZoRouterManager::instance()->setStopMediaFlag(false);
        // The timer is fired by hand whatever its state. Only a page still showing may then end
        // the part, and no page asks for the next event.
        exercisetest::fireNow(timer);
        QCOMPARE(finish.count(), leave == "stays" ? 1 : 0);
        QCOMPARE(next.count(), 0);
    }

    // A change-photo event that has sounds but nothing to ask goes on to the next event.
    void changePhotoWithSoundsOnly()
    {
        // With sounds, a change-photo event that asks nothing arms the 1000 ms next-event wait
        // rather than the 2000 ms part-ending one, and emits no finish.
        MclickToChangePhoto page;
        QSignalSpy finish(&page, &ZamtoCourseWidgetBase::signal_currentCourseFinish);
        page.loadData(exercisetest::event(nothingRight(vocabularyfixture::changePhoto())), 0);
        CourseServiceFakes::mediaEnds("media");
        QCOMPARE(exercisetest::playNextTimer(&page)->interval(), 1000);
        QCOMPARE(finish.count(), 0);
    }

    // The course page keeps a correct-photo page for the next such event, whatever its kind,
    // and never keeps the newer page; a photo page that ends the part ends it on the course page.
    void photoPagesOnTheCoursePage()
    {
        // Player output is quietened and a part of five events is opened. The events are new, new,
        // old, new, and a new-kind event with nothing right.
        exercisetest::quietPlayer();
        const QJsonObject oldKind = vocabularyfixture::correctPhoto();
        const QJsonObject newKind = with(oldKind, "is_new", 1);
        exercisetest::openPart(m_root, {{"events", QJsonArray{newKind, newKind, oldKind, newKind,
                                                            nothingRight(newKind)}}});
        // The router is given the page types to build, and analysisPartJson opens part 1 with the
        // course page on event 0.
        registerPlayerPages();
        ZoRouterManager *router = ZoRouterManager::instance();
        router->setPartCount(1);
        router->analysisPartJson(1, 1, 0, QString());
        auto *course = static_cast<ZamtoCourseMainWidget *>(router->coursePage()->widget());
        // This moves to an event and waits for the course page to reach it. It then runs pending
        // deleteLater calls, so a replaced page is really gone and its QPointer reads null.
        auto nextEvent = [course](int index) {
            course->slot_playNext();
            QTRY_COMPARE(course->currentOperateNum(), index);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        };
        // A QPointer turns null when its page is deleted, which shows whether the course page
        // reused that page.
        QPointer<ZamtoCourseWidgetBase> newer = course->currentWidget();
        QVERIFY(qobject_cast<MNewClickToCorrectPhoto *>(newer));
        nextEvent(1);
        QVERIFY(qobject_cast<MNewClickToCorrectPhoto *>(course->currentWidget()));
        // The newer page is not kept: event 1, also of the new kind, gets a fresh page and the
        // first one is deleted.
        QVERIFY(!newer);
        nextEvent(2);
        QPointer<ZamtoCourseWidgetBase> older = course->currentWidget();
        QVERIFY(qobject_cast<MClickToCorrectPhoto *>(older));
        nextEvent(3);
        // Events 3 and 4 are of the new kind, yet they show the same older page object.
        QCOMPARE(course->currentWidget(), older.data());
        nextEvent(4);
        QCOMPARE(course->currentWidget(), older.data());
        // Event 4 has nothing right. After its opening segment the wait is fired, and the course
        // page then shows a ZamtoCourseFinish page.
        CourseServiceFakes::mediaEnds("media");
        exercisetest::fireNow(exercisetest::playNextTimer(course->currentWidget()));
        QTRY_VERIFY(course->currentWidget() && course->currentWidget()->inherits("ZamtoCourseFinish"));
    }
};

// QTEST_MAIN builds the application object and runs the private slots. The moc include is needed
// because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TstJuniorPhotos)
#include "tst_juniorphotos.moc"
