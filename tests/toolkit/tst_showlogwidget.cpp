/*
 * Tests the log window that LogMgr feeds. initTestCase makes a temporary data root, starts logging
 * and writes a line before initToolkit and before any window exists. install() must then return
 * one shared hidden window that already holds that line. Later warnings must reach its text in the
 * log format, and LogMgr::showLogWidget must show the window again after a close.
 */
#include "logmgr.h"
#include "showlogwidget.h"
#include "tempdataroot.h"
#include "toolkitinit.h"

#include <QApplication>
#include <QTextBrowser>
#include <QtTest>

class TestShowLogWidget : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void formShape();
    void receivesEveryLine();
    void showsOnRequestAndHidesOnClose();

private:
    QScopedPointer<TempDataRoot> m_root;
};

void TestShowLogWidget::initTestCase()
{
    // The data root comes before LogMgr::init, and the first line is logged before initToolkit, so
    // formShape can check that lines from before the window reach it.
    m_root.reset(new TempDataRoot);
    LogMgr::instance()->init();
    qInfo("line before the window existed");
    initToolkit();
}

void TestShowLogWidget::formShape()
{
    ShowLogWidget *window = ShowLogWidget::install();
    QCOMPARE(ShowLogWidget::install(), window);
    QCOMPARE(window->objectName(), QStringLiteral("ShowLogWidget"));
    QCOMPARE(window->windowTitle(), QStringLiteral("Log"));
    QCOMPARE(window->size(), QSize(900, 600));
    QVERIFY(window->isHidden());
    QVERIFY(window->textBrowser()->toPlainText().contains("line before the window existed"));
}

void TestShowLogWidget::receivesEveryLine()
{
    ShowLogWidget *window = ShowLogWidget::install();
    qWarning("a <b>tagged</b> & escaped line");
    // The tags and ampersand must appear literally in the plain text, not as formatting.
    QTRY_VERIFY(window->textBrowser()->toPlainText().contains("a <b>tagged</b> & escaped line"));
    // Lines carry the log format.
    const QStringList lines = window->textBrowser()->toPlainText().split('\n');
    // The newest line is the last one and starts with a bracket, followed by the level between " -
    // " marks.
    QVERIFY(lines.last().startsWith('['));
    QVERIFY(lines.last().contains(" - warning - "));
}

void TestShowLogWidget::showsOnRequestAndHidesOnClose()
{
    ShowLogWidget *window = ShowLogWidget::install();
    LogMgr::instance()->showLogWidget();
    QTRY_VERIFY(window->isVisible());
    window->close();
    QVERIFY(window->isHidden());
    QCOMPARE(ShowLogWidget::install(), window); // closing only hides it
    LogMgr::instance()->showLogWidget();
    QTRY_VERIFY(window->isVisible());
    window->hide();
}

QTEST_MAIN(TestShowLogWidget)
#include "tst_showlogwidget.moc"
