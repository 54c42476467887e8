/*
 * Drives the mastery-test home page through its start and exit buttons while signal spies count
 * what it emits. Start emits only while the check box stays ticked; unticked, it raises a prompt
 * instead. Once the page has emitted, it deletes itself, and this is observed through a QPointer
 * after posted deferred deletes are flushed. One case deletes the page from inside its own signal,
 * and a data-driven case checks the score badge's text and style around the 60-point line.
 */
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

#include "masterytesthomepage.h"
#include "tempdataroot.h"
#include "zamtoscorewidget.h"

class tst_MasteryTestHomePage : public QObject
{
    Q_OBJECT
    TempDataRoot m_root;

    // Gathers the text of every QLabel under any live widget whose class inherits
    // "promptMessageWidget", so a case can look for a prompt by its text without a pointer to it;
    // the list is empty when no such widget exists.
    static QStringList toastTexts()
    {
        QStringList texts;
        for (QWidget *w : QApplication::allWidgets())
            if (w->inherits("promptMessageWidget"))
                for (QLabel *l : w->findChildren<QLabel *>())
                    texts << l->text();
        return texts;
    }

private slots:
    void startNeedsTheBoxChecked_data()
    {
        QTest::addColumn<bool>("checked");
        QTest::newRow("checked when shown") << true;
        QTest::newRow("unchecked") << false;
    }
    void startNeedsTheBoxChecked()
    {
        QFETCH(bool, checked);
        QPointer<MasteryTestHomePage> page = new MasteryTestHomePage(nullptr);
        page->show();
        QSignalSpy start(page.data(), &MasteryTestHomePage::signal_currentCourseStart);
        QSignalSpy finish(page.data(), &MasteryTestHomePage::signal_currentCourseFinish);
        // The box starts ticked, so the unchecked row is the only one where the user has to clear
        // it before pressing start.
        QVERIFY(page->findChild<QCheckBox *>("checkBox")->isChecked());
        page->findChild<QCheckBox *>("checkBox")->setChecked(checked);
        QTest::mouseClick(page->findChild<QPushButton *>("pushButtonStart"), Qt::LeftButton);
        QCOMPARE(start.count(), checked ? 1 : 0);
        QCOMPARE(finish.count(), 0);
        // The prompt text must appear exactly when start was refused.
        QCOMPARE(toastTexts().contains(QString::fromUtf8("请先选中同意~")), !checked);
        // Runs pending deleteLater deletions now; without this the page would still exist and the
        // QPointer would not yet be null.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(page.isNull(), checked); // a started page closes and deletes itself
        // A started page is already gone, so this deletes a null pointer and does nothing; an
        // unchecked row frees the still-open page here.
        delete page;
    }

    void exitLeaves()
    {
        QPointer<MasteryTestHomePage> page = new MasteryTestHomePage(nullptr);
        page->show();
        QSignalSpy finish(page.data(), &MasteryTestHomePage::signal_currentCourseFinish);
        QTest::mouseClick(page->findChild<QPushButton *>("pushButtonExit"), Qt::LeftButton);
        QCOMPARE(finish.count(), 1);
        // Exit must also lead to self-deletion once deferred deletes run.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(page.isNull());
    }

    // The hosting page may drop the home page straight from its slot.
    void hostMayDeleteThePageOnItsSignal_data()
    {
        QTest::addColumn<QString>("button");
        QTest::newRow("start") << "pushButtonStart";
        QTest::newRow("exit") << "pushButtonExit";
    }
    void hostMayDeleteThePageOnItsSignal()
    {
        QFETCH(QString, button);
        QPointer<MasteryTestHomePage> page = new MasteryTestHomePage(nullptr);
        page->show();
        // Captures the QPointer by reference and deletes through it, so a second firing after the
        // first would delete null harmlessly.
        const auto drop = [&] { delete page.data(); };
        // With this as the context object in the same thread, the slot runs directly inside the
        // emission, so the page dies while its own handler is still on the stack.
        connect(page.data(), &MasteryTestHomePage::signal_currentCourseStart, this, drop);
        connect(page.data(), &MasteryTestHomePage::signal_currentCourseFinish, this, drop);
        // Calls the handler slot by name instead of clicking, so the deletion happens
        // synchronously inside this call.
        QMetaObject::invokeMethod(page.data(), button == "pushButtonStart" ? "on_pushButtonStart_clicked"
                                                                           : "on_pushButtonExit_clicked");
        // Passing means the handler returned without touching the deleted page and the pointer was
        // cleared.
        QVERIFY(page.isNull());
    }

    void scoreBadge_data()
    {
        QTest::addColumn<int>("score");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("background");
        QTest::addColumn<QString>("colour");
        // 60 is the lowest score shown with the pass style and 59 the highest with the under-60
        // style; zero and negatives fall on the under-60 side too.
        QTest::newRow("60 passes") << 60 << QString::fromUtf8("您的得分60分") << "total_score_background"
                                   << "rgb(76, 187, 251)";
        QTest::newRow("59 fails") << 59 << QString::fromUtf8("您的得分59分") << "score_under60_background"
                                  << "rgb(153, 153, 153)";
        QTest::newRow("zero") << 0 << QString::fromUtf8("您的得分0分") << "score_under60_background"
                              << "rgb(153, 153, 153)";
        QTest::newRow("negative keeps its sign") << -5 << QString::fromUtf8("您的得分-5分")
                                                 << "score_under60_background" << "rgb(153, 153, 153)";
    }
    void scoreBadge()
    {
        QFETCH(int, score);
        QFETCH(QString, text);
        QFETCH(QString, background);
        QFETCH(QString, colour);
        ZamtoScoreWidget badge(nullptr);
        badge.setScore(score);
        auto *label = badge.findChild<QLabel *>("scoreLabel");
        QCOMPARE(label->text(), text);
        // contains is used rather than an exact match, so the label's style sheet may carry other
        // rules besides the background and colour.
        QVERIFY(label->styleSheet().contains(background));
        QVERIFY(label->styleSheet().contains(colour));
    }
};

QTEST_MAIN(tst_MasteryTestHomePage)
#include "tst_masterytesthomepage.moc"
