// Every picture of the program's own that a new middle-school page names must be there: a path
// spelt one way in one page and another way in the next (the word cards' folder is written both
// "VOKImage" and "VokImage") shows nothing, silently, when one spelling is not registered.

#include <QDirIterator>
#include <QImageReader>
#include <QRegularExpression>
#include <QtTest>

#include "courseservicefakes.h"
#include "exercisetestkit.h"
#include "newlistenandmatch.h"
#include "newmachandlisten.h"
#include "newmiddlecommonclassification.h"
#include "newmiddlecoze.h"
#include "newmiddleinteraction.h"
#include "newmiddleschoolwriting.h"
#include "newmiddlevocabularyreadingsr.h"
#include "newrecap.h"
#include "newselfvocabularylearning.h"
#include "toolkitinit.h"
#include "zodatamanager.h"

namespace {

bool isPicture(const QString &path)
{
    // True only when the path decodes as an image, so an unregistered resource path and a file
    // that is not a picture both fail.
    QImageReader reader(path);
    return !reader.read().isNull();
}

// The program's own pictures the page and everything on it show through their style sheets.
QStringList shownPictures(QWidget *page)
{
    // Captures only resource paths starting ":/" inside url(...), allowing blanks within the
    // parentheses; file paths and other URLs are ignored.
    static const QRegularExpression url(QStringLiteral("url\\(\\s*(:/[^)\\s]+)\\s*\\)"));
    QStringList out;
    QList<QWidget *> widgets = page->findChildren<QWidget *>();
    // `findChildren` returns only descendants, so the page is added for its own style sheet.
    widgets.prepend(page);
    for (QWidget *w : widgets) {
        auto it = url.globalMatch(w->styleSheet());
        while (it.hasNext())
            out << it.next().captured(1);
    }
    // A picture used by several widgets is checked once.
    out.removeDuplicates();
    return out;
}

QJsonObject item(const QString &text, bool right = false)
{
    // Every choice shares id 1. "none.png" has no ":/" prefix, so the style-sheet scan never picks
    // it up.
    return QJsonObject{{"text", text}, {"id", 1}, {"isCorrect", right}, {"picture", "none.png"}};
}

} // namespace

class TstNewMiddleResources : public QObject
{
    Q_OBJECT
    TempDataRoot m_root;

private slots:
    void initTestCase()
    {
        initToolkit();
        CourseServiceFakes::install();
    }
    void init() { exercisetest::openPart(m_root, {}); }

    // Every literal path in the family's sources; a path put together at run time is checked
    // on the pages below.
    void namedInTheSources()
    {
        // Matches ":/" followed by path characters and a png, jpg or gif ending. A path built at
        // run time is not a literal and is not matched.
        static const QRegularExpression literal(QStringLiteral("(:/[A-Za-z0-9_./-]+\\.(?:png|jpg|gif))"));
        QStringList found;
        // Only files directly in that folder are read, since no subdirectory flag is given.
        QDirIterator files(QStringLiteral(YELT_NEWMIDDLE_SOURCES), {"*.cpp", "*.h"}, QDir::Files);
        while (files.hasNext()) {
            QFile f(files.next());
            QVERIFY(f.open(QIODevice::ReadOnly));
            auto it = literal.globalMatch(QString::fromUtf8(f.readAll()));
            while (it.hasNext())
                found << it.next().captured(1);
        }
        found.removeDuplicates();
        // A wrong folder or a broken pattern would find nothing and pass vacuously, so more than
        // three paths are required. The message lists what was found.
        QVERIFY2(found.size() > 3, qPrintable(found.join(' ')));
        QStringList missing;
        for (const QString &path : found)
            if (!isPicture(path))
                missing << path;
        QVERIFY2(missing.isEmpty(), qPrintable("not a picture: " + missing.join(", ")));
    }

    void shownOnThePages_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<int>("school");
        // Each of the first four pages gets school types 0 to 5; the other six pages run only at
        // 5, giving 30 rows in all.
        for (int school = 0; school <= 5; ++school) {
            for (const char *page : {"classification", "self study", "match and listen", "listen and match"})
                QTest::addRow("%s, school type %d", page, school) << QString(page) << school;
        }
        for (const char *page : {"interaction A", "interaction B", "reading", "recap", "cloze", "writing"})
            QTest::addRow("%s", page) << QString(page) << 5;
    }
    void shownOnThePages()
    {
        QFETCH(QString, page);
        QFETCH(int, school);
        // Set before the page is built, so loading already sees this school type.
        ZoDataManager::instance()->setSchoolType(UNIT_ZAMTOSCHOOL_TYPE(school));
        const QJsonArray items{item("one", true), item("two"), item("three")};
        // One event carries every field any of these pages reads; each branch adds its own type or
        // name.
        QJsonObject e{{"text", "a _ b"}, {"answer", "word"}, {"picture", "none.png"}, {"items", items},
                      {"category_first_id", "1"}, {"category_second_id", "1"}, {"content_id", 1}};
        // The page is deleted at the end of each row.
        std::unique_ptr<ZamtoCourseWidgetBase> w;
        if (page == "classification") {
            auto *p = new NewMiddleCommonClassification;
            w.reset(p);
            e.insert("type", "middle_common_classification_new_1");
            p->setKivranEvents(exercisetest::events({e}));
            p->loadData(exercisetest::event(e), 0);
        } else if (page == "self study") {
            auto *p = new NewSelfVocabularyLearning;
            w.reset(p);
            e.insert("type", "middle_common_classification_new_2");
            p->setKivranEvents(exercisetest::events({e}));
            p->loadData(exercisetest::event(e), 0);
        } else if (page == "match and listen") {
            auto *p = new NewMachAndListen;
            w.reset(p);
            e.insert("type", "match_and_listen");
            p->setKivranEvents(exercisetest::events({e}));
            p->loadData(exercisetest::event(e), 0);
        } else if (page == "listen and match") {
            w.reset(new NewListenAndMatch);
            w->loadData(exercisetest::event(e), 0);
        } else if (page.startsWith("interaction")) {
            w.reset(new NewMiddleInteraction);
            // Gives "A" or "B" as the interaction's name.
            e.insert("name", page.right(1));
            w->loadData(exercisetest::event(e), 0);
        } else if (page == "reading") {
            auto *p = new NewMiddleVocabularyReadingSr;
            w.reset(p);
            e.insert("type", "middle_vocabulary_reading_sr");
            p->setKivranEvents(exercisetest::events({e}));
            p->loadData(exercisetest::event(e), 0);
        } else if (page == "recap") {
            auto *p = new NewRecap;
            w.reset(p);
            p->loadData(exercisetest::event(e), 0);
            // Display flag 1, the value for which `passageButton` expects the passage button.
            p->setKivranEvents(exercisetest::events({e}), 1);
        } else if (page == "cloze") {
            auto *p = new NewMiddleCoze;
            w.reset(p);
            // The cloze page gets only `setKivranEvents`, with the same event twice, and no
            // `loadData`.
            p->setKivranEvents(exercisetest::events({e, e}));
        } else if (page == "writing") {
            auto *p = new NewMiddleSchoolWriting;
            w.reset(p);
            p->setKivranEvents(exercisetest::events({e}), 1);
            p->loadData(exercisetest::event(e), 0);
        }
        QVERIFY(w);
        w->resize(960, 520);
        // Only style sheets are read, so the page is sized but never shown.
        const QStringList shown = shownPictures(w.get());
        QStringList missing;
        for (const QString &path : shown)
            if (!isPicture(path))
                missing << path;
        QVERIFY2(missing.isEmpty(), qPrintable("not a picture: " + missing.join(", ")));
        // Stops the page's media before it is deleted.
        w->stopPlayMedia(true);
    }
};

QTEST_MAIN(TstNewMiddleResources)
#include "tst_newmiddle_resources.moc"
