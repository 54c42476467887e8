// The whole-part cloze on the course page with blanks written against punctuation ("_.", "(_)",
// quotes): each is a blank the pupil can answer, and its marks stand beside it, open or settled.

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QtTest>

#include <algorithm>

#include "courseservicefakes.h"
#include "exercisegallerykit.h"
#include "mylabel.h"
#include "mylineedit.h"

namespace {

// An event of the part; its right option first, id `firstId`, then one wrong option.
QJsonObject clozeEvent(const QString &text, const QString &right, int firstId)
{
    return QJsonObject{{"type", "middle_new_cloze"},
                       {"text", text},
                       {"scores", 4},
                       {"items", QJsonArray{QJsonObject{{"text", right}, {"id", firstId}, {"isCorrect", true}},
                                            QJsonObject{{"text", "xyz"}, {"id", firstId + 1}}}}};
}

// The passage as it reads: its words and blanks ("[]") in the order they stand, a word written
// against the one before it (no gap between them) without a space.
QString passage(QWidget *page)
{
    // The passage built before the last rebuild goes at the next turn of the event loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QList<QWidget *> parts;
    for (QWidget *w : page->findChildren<QWidget *>())
        if ((w->objectName() == "word" || w->objectName() == "blank") && w->isVisibleTo(page))
            parts << w;
    std::sort(parts.begin(), parts.end(),
              [](QWidget *a, QWidget *b) { return a->y() != b->y() ? a->y() < b->y() : a->x() < b->x(); });
    QString out;
    QWidget *before = nullptr;
    for (QWidget *w : parts) {
        if (before)
            out += (before->y() == w->y() && before->geometry().right() + 1 >= w->x()) ? "" : " ";
        auto *label = qobject_cast<QLabel *>(w);
        out += label ? label->text() : QStringLiteral("[]");
        before = w;
    }
    return out;
}

QList<MyLineEdit *> openBlanks(QWidget *page, int event)
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QList<MyLineEdit *> out;
    for (MyLineEdit *e : page->findChildren<MyLineEdit *>("blank"))
        if (e->isVisibleTo(page) && e->getData().toInt() == event)
            out << e;
    return out;
}

} // namespace

class TstNewMiddleBlanks : public QObject
{
    Q_OBJECT
    TempDataRoot m_root;
    QString m_dir;
    int m_part = 0;

private slots:
    void initTestCase()
    {
        m_dir = exercisegallery::prepare(m_root);
        exercisegallery::useSchoolAndSize(5, QSize(1280, 800));
    }
    void init()
    {
        CourseServiceFakes::clearRequests();
        ZoRouterManager::instance()->setStopMediaFlag(false);
    }

    // A blank glued to a full stop or a bracket was shown as the word "_." with no place to
    // answer it: the event could never be answered, and a part of such blanks ended unanswered.
    void blanksNextToPunctuation_data()
    {
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QStringList>("rights");
        QTest::addColumn<QString>("asked");
        QTest::addColumn<QString>("settled");
        QTest::newRow("a full stop") << QStringList{"I _."} << QStringList{"am"} << "I []." << "I am.";
        QTest::newRow("a comma, then a plain blank")
            << QStringList{"After school _,", "we _ home."} << QStringList{"however", "went"}
            << "After school [], we [] home." << "After school however, we went home.";
        QTest::newRow("a plain blank, then a question mark")
            << QStringList{"Do you _", "them _?"} << QStringList{"like", "too"} << "Do you [] them []?"
            << "Do you like them too?";
        QTest::newRow("brackets") << QStringList{"We (_) friends."} << QStringList{"are"} << "We ([]) friends."
                                  << "We (are) friends.";
        QTest::newRow("quotes") << QStringList{"He said \"_\" to me."} << QStringList{"hello"}
                                << "He said \"[]\" to me." << "He said \"hello\" to me.";
        QTest::newRow("curly quotes and a full-width mark")
            << QStringList{QString::fromUtf8("“_”！")} << QStringList{"Wow"} << QString::fromUtf8("“[]”！")
            << QString::fromUtf8("“Wow”！");
        QTest::newRow("the start and the end") << QStringList{"_, said Tom.", "We _"} << QStringList{"Yes", "agree"}
                                               << "[], said Tom. We []" << "Yes, said Tom. We agree";
    }
    void blanksNextToPunctuation()
    {
        QFETCH(QStringList, texts);
        QFETCH(QStringList, rights);
        QFETCH(QString, asked);
        QFETCH(QString, settled);
        QJsonArray events;
        for (int i = 0; i < texts.size(); ++i)
            events.append(clozeEvent(texts.at(i), rights.at(i), 10 * (i + 1)));
        const QPointer<ZamtoCourseWidgetBase> page = exercisegallery::openPart(m_dir, ++m_part, events);
        QVERIFY(page);
        LayoutCheck::settle(ZamtoMainWindow::instance());
        QCOMPARE(passage(page), asked);
        QStringList rows;
        for (int i = 0; i < texts.size(); ++i) {
            const QList<MyLineEdit *> blanks = openBlanks(page, i);
            QVERIFY2(blanks.size() == 1, qPrintable(QString("event %1 has %2 open blanks").arg(i).arg(blanks.size())));
            QApplication::setActiveWindow(page->window());
            blanks.first()->setFocus();
            QTRY_VERIFY(page->findChild<QWidget *>("widget_options")->isVisible());
            MyLabel *option = nullptr;
            for (MyLabel *o : page->findChildren<MyLabel *>("option"))
                if (o->isVisible() && o->text() == rights.at(i))
                    option = o;
            QVERIFY2(option, qPrintable(rights.at(i)));
            QTest::mouseClick(option, Qt::LeftButton);
            CourseServiceFakes::cueEnds("yes");
            rows << QString("1 %1 4").arg(10 * (i + 1));
        }
        // The last blank settled, the part ends after a pause, and the page with it; a busy
        // machine can spend the pause settling the layout. Held, the passage is read as it stands.
        page->cancelPlayNext();
        LayoutCheck::settle(ZamtoMainWindow::instance());
        QVERIFY2(page, "the part ended before its passage was read");
        QCOMPARE(passage(page), settled);
        QCOMPARE(exercisetest::rows(ZoRouterManager::instance()->getGroupId()), rows);
        page->stopPlayMedia(false);
    }

    // Where a line ends, a blank and the marks written against it go on together: a bracket left
    // at the end of one line with its blank at the start of the next, or a full stop alone at the
    // start of a line, reads as a mark of no word. The passage is laid out anew at each width of
    // the window, so that a line ends at every place of some blank's marks.
    void marksStayWithTheirBlankWhereALineEnds()
    {
        QJsonArray events;
        const QStringList words{"We", "They", "Our teachers", "I", "You and me", "He", "Tom"};
        for (int i = 0; i < 14; ++i)
            events.append(clozeEvent(words.at(i % words.size()) + " (_).", "are", 10 * (i + 1)));
        ZamtoCourseWidgetBase *page = exercisegallery::openPart(m_dir, ++m_part, events);
        QVERIFY(page);
        int wraps = 0;
        for (int width = 960; width <= 1280; width += 8) {
            LayoutCheck::setMainWindowSize(QSize(width, width * 5 / 8));
            LayoutCheck::settle(ZamtoMainWindow::instance());
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QWidget *passageWidget = page->findChild<QWidget *>("passage");
            QVERIFY(passageWidget);
            // The passage's words and blanks in the order they were laid out.
            QList<QWidget *> parts;
            for (QObject *o : passageWidget->children())
                if (auto *w = qobject_cast<QWidget *>(o); w && !w->isHidden())
                    parts << w;
            for (int i = 0; i < parts.size(); ++i) {
                if (parts.at(i)->objectName() != "blank")
                    continue;
                QVERIFY(i > 0 && i + 1 < parts.size());
                QWidget *open = parts.at(i - 1);
                QWidget *close = parts.at(i + 1);
                const QString at = QString("at %1: a blank at %2,%3, \"%4\" at %5,%6, \"%7\" at %8,%9")
                                       .arg(width)
                                       .arg(parts.at(i)->x())
                                       .arg(parts.at(i)->y())
                                       .arg(qobject_cast<QLabel *>(open)->text())
                                       .arg(open->x())
                                       .arg(open->y())
                                       .arg(qobject_cast<QLabel *>(close)->text())
                                       .arg(close->x())
                                       .arg(close->y());
                QVERIFY2(open->y() == parts.at(i)->y() && open->geometry().right() + 1 == parts.at(i)->x(),
                         qPrintable(at));
                QVERIFY2(close->y() == parts.at(i)->y() && parts.at(i)->geometry().right() + 1 == close->x(),
                         qPrintable(at));
                // A word before the bracket on a line above: this line began with the blank's marks.
                if (i >= 2 && parts.at(i - 2)->y() < open->y())
                    ++wraps;
            }
        }
        // The widths tried broke lines before some bracket, so the check above saw such breaks.
        QVERIFY(wraps > 0);
        LayoutCheck::setMainWindowSize(QSize(1280, 800));
        page->stopPlayMedia(false);
    }
};

QTEST_MAIN(TstNewMiddleBlanks)
#include "tst_newmiddle_blanks.moc"
