// The pages of the running program that show the sample course's catalogue, as the demo pupil
// opens them: the home page with its course cards, every course's unit page and the lesson page
// of its first open unit, at every window size, with the layout check. The catalogue's pictures
// are drawn for the cards that show them: a round sun on a unit card stays round, a lesson cover
// is not squeezed.

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QtTest>

#include "demoroad.h"
#include "layoutcheck.h"
#include "resizecase.h"
#include "zamtoclassitem.h"
#include "zamtohighschoolunititem.h"
#include "zamtolessonitembase.h"
#include "zamtomainwidget.h"
#include "zamtomainwindow.h"
#include "zamtoschoolunititembase.h"

namespace {

const int kPatienceMs = 30000;

template <typename T>
QList<T *> visibleWidgets()
{
    QList<T *> out;
    for (QWidget *w : QApplication::allWidgets())
        if (auto *t = qobject_cast<T *>(w); t && t->isVisible())
            out << t;
    return out;
}

// Whether a card shows a picture that came from the server: until it arrives only the program's
// own pictures stand on it, and the check would have nothing of the course's to judge.
bool showsServerPicture(QWidget *card)
{
    static const QRegularExpression url(QStringLiteral("url\\(\\s*([^):][^)]*)\\)"));
    QList<QWidget *> widgets = card->findChildren<QWidget *>();
    widgets.prepend(card);
    for (QWidget *w : widgets)
        if (w->isVisible() && url.match(w->styleSheet()).hasMatch())
            return true;
    return false;
}

template <typename Card>
bool cardPicturesArrived()
{
    const QList<Card *> cards = visibleWidgets<Card>();
    if (cards.isEmpty())
        return false;
    for (Card *card : cards)
        // The senior-high unit card shows its title on the program's own panel, no course picture.
        if (!qobject_cast<ZamtoHighSchoolUnitItem *>(card) && !showsServerPicture(card))
            return false;
    return true;
}

QString fileTag(QString text)
{
    text.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]+")), QStringLiteral("_"));
    return text.toLower();
}

} // namespace

class tst_gallery_demo_pages : public QObject
{
    Q_OBJECT
    DemoRoad m_road;
    Pupil *m_pupil = nullptr; // the road's
    QJsonArray m_courses;

    // The page as it stands, at every window size: pictures of it and the layout check. It opens
    // at the first size and follows the window to the others; back at the first, it shows what
    // it showed when it opened there.
    template <typename Card>
    void checkPage(const QString &name)
    {
        LayoutCheck::Snapshot opened;
        for (const QSize &size : LayoutCheck::standardSizes()) {
            LayoutCheck::setMainWindowSize(size);
            QWidget *page = ZamtoMainWindow::instance()->currentPage();
            QVERIFY(page);
            LayoutCheck::settle(ZamtoMainWindow::instance());
            QVERIFY2(QTest::qWaitFor([] { return cardPicturesArrived<Card>(); }, kPatienceMs),
                     qPrintable(name + QStringLiteral(": the cards' pictures did not arrive")));
            QVERIFY(!Gallery::save(QStringLiteral("%1_%2").arg(name, LayoutCheck::sizeTag(size)),
                                   ZamtoMainWindow::instance())
                         .isEmpty());
            YELT_VERIFY_LAYOUT(page);
            if (size == LayoutCheck::standardSizes().first())
                opened = LayoutCheck::snapshot(page);
        }
        LayoutCheck::setMainWindowSize(LayoutCheck::standardSizes().first());
        QWidget *page = ZamtoMainWindow::instance()->currentPage();
        LayoutCheck::settle(ZamtoMainWindow::instance());
        QVERIFY(!Gallery::save(QStringLiteral("%1_resized_%2").arg(name, LayoutCheck::sizeTag(page->window()->size())),
                               ZamtoMainWindow::instance())
                     .isEmpty());
        YELT_VERIFY_LAYOUT(page);
        YELT_VERIFY_RESIZE_FAULTS(LayoutCheck::differences(opened, LayoutCheck::snapshot(page)));
    }

private slots:
    void initTestCase()
    {
        if (!DemoRoad::hasSampleCourse())
            QSKIP("no sample course");
        m_courses = QJsonDocument::fromJson(
                        testsupport::readFile(DemoServerHost::sampleCourseDir() + QStringLiteral("/catalogue.json")))
                        .object()
                        .value("courses")
                        .toArray();
        QVERIFY(!m_courses.isEmpty());
        QVERIFY2(m_road.start(), qPrintable(m_road.error()));
        m_pupil = m_road.pupil();
        QVERIFY2(m_pupil->logIn("demo", "demo"), qPrintable(m_pupil->error()));
    }

    void cleanup()
    {
        // A failed check leaves the pupil on its page; the next course starts from home.
        LayoutCheck::setMainWindowSize(LayoutCheck::standardSizes().first());
        if (m_pupil && ZamtoMainWindow::instance()->currentPage() != m_pupil->launchManager()->mainWidget())
            QVERIFY2(m_pupil->goHome(), qPrintable(m_pupil->error()));
    }

    void homePage()
    {
        QVERIFY(qobject_cast<ZamtoMainWidget *>(ZamtoMainWindow::instance()->currentPage()));
        checkPage<ZamtoClassItem>(QStringLiteral("demo_home"));
    }

    void coursePages_data()
    {
        QTest::addColumn<QString>("course");
        QTest::addColumn<QString>("unit");
        for (const QJsonValue &c : m_courses) {
            const QJsonObject course = c.toObject();
            // The level the unit page opens on is the first; its first open unit leads on.
            const QJsonArray units =
                course.value("levels").toArray().first().toObject().value("units").toArray();
            QString unit;
            for (const QJsonValue &u : units)
                if (!u.toObject().value("unitLock").toBool()) {
                    unit = u.toObject().value("name").toString();
                    break;
                }
            QTest::newRow(qPrintable(course.value("key").toString())) << course.value("name").toString() << unit;
        }
    }

    // A course's unit page, then its first open unit's lesson page.
    void coursePages()
    {
        QFETCH(QString, course);
        QFETCH(QString, unit);
        const QString tag = fileTag(QString::fromLatin1(QTest::currentDataTag()));
        LayoutCheck::setMainWindowSize(LayoutCheck::standardSizes().first());
        QVERIFY2(m_pupil->enterCourse(course), qPrintable(m_pupil->error()));
        checkPage<ZamtoSchoolUnitItemBase>(QStringLiteral("demo_units_") + tag);
        if (!unit.isEmpty()) {
            LayoutCheck::setMainWindowSize(LayoutCheck::standardSizes().first());
            QVERIFY2(m_pupil->openUnit(unit), qPrintable(m_pupil->error()));
            checkPage<ZamtoLessonItemBase>(QStringLiteral("demo_lessons_") + tag);
        }
    }
};

QTEST_MAIN(tst_gallery_demo_pages)
#include "tst_gallery_demo_pages.moc"
