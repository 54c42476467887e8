// The message box and the toast at the sizes the main window takes: nothing in them may be cut,
// and each is written to the gallery over the main window.

#include <QtTest>

#include "layoutcheck.h"
#include "mesgboxwidhget.h"
#include "promptmessagewidget.h"
#include "toolkitinit.h"
#include "zamtomainwindow.h"

// Each row puts a popup over the main window singleton at one window size, saves a gallery
// picture, and fails if LayoutCheck reports any cut or misplaced content.
class TstToolkitGallery : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { initToolkit(); }

    void popups_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("twoButtons");
        QTest::addColumn<QString>("text");
        // Two rows for each size, a two-button box and a one-button box, each with its own text.
        // The row name comes from sizeTag.
        for (const QSize &size : LayoutCheck::standardAndMiddleSizes()) {
            const QString tag = LayoutCheck::sizeTag(size);
            QTest::addRow("%s, two buttons", qPrintable(tag))
                << size << true << QStringLiteral("确定要退出本课吗？退出后本部分的学习记录将会保存。");
            QTest::addRow("%s, one button", qPrintable(tag))
                << size << false << QStringLiteral("该课程暂未开放学习，请点击退出继续学习其他课程，谢谢！");
        }
    }

    void popups()
    {
        QFETCH(QSize, size);
        QFETCH(bool, twoButtons);
        QFETCH(QString, text);
        LayoutCheck::setMainWindowSize(size);
        ZamtoMainWindow *window = ZamtoMainWindow::instance();
        // One-button rows get "_one" added to the picture name, so the two rows for a size don't
        // overwrite each other's pictures.
        const QString tag = LayoutCheck::sizeTag(size) + (twoButtons ? QString() : QStringLiteral("_one"));

        auto *box = new MesgBoxWidhget(window);
        box->setTitle(QStringLiteral("提示"));
        box->setText(text);
        box->setButtonTexts(QStringLiteral("确定"), QStringLiteral("取消"));
        box->setButtonMode(twoButtons);
        LayoutCheck::settle(box);
        Gallery::saveOver(QStringLiteral("messagebox_") + tag, window, box);
        // Problems are collected before the box is deleted, and the deletion comes before the
        // check, so a failure does not leave the box over the window for later rows.
        const QStringList boxProblems = LayoutCheck::problems(box);
        delete box;
        QVERIFY2(boxProblems.isEmpty(), qPrintable(boxProblems.join('\n')));

        // The toast is looked up among the main window's children, so it must end up parented to
        // the window. The last one found is used.
        promptMessageWidget::showPromptMessage(text, nullptr, 5);
        auto *toast = window->findChildren<promptMessageWidget *>().last();
        LayoutCheck::settle(toast);
        Gallery::saveOver(QStringLiteral("toast_") + tag, window, toast);
        const QStringList toastProblems = LayoutCheck::problems(toast);
        delete toast;
        QVERIFY2(toastProblems.isEmpty(), qPrintable(toastProblems.join('\n')));
    }
};

QTEST_MAIN(TstToolkitGallery)
#include "tst_toolkitgallery.moc"
