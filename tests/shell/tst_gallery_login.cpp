// Pictures of the log-in window, the proxy dialog and the upgrade window at both main-window
// sizes, each passing the layout check.

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QScopedPointer>
#include <QtTest>

#include "layoutcheck.h"
#include "setupproxy.h"
#include "tempdataroot.h"
#include "toolkitinit.h"
#include "zamtologinwidget.h"
#include "zamtoppgradewidget.h"

class tst_GalleryLogin : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { initToolkit(); }
    void pages_data();
    void pages();

private:
    TempDataRoot m_root;
};

void tst_GalleryLogin::pages_data()
{
    QTest::addColumn<QSize>("size");
    for (const QSize &size : LayoutCheck::standardSizes())
        QTest::newRow(qPrintable(LayoutCheck::sizeTag(size))) << size;
}

void tst_GalleryLogin::pages()
{
    QFETCH(QSize, size);
    const QString tag = LayoutCheck::sizeTag(size);
    // Every page takes its scale from the main window as it is when the page is built.
    LayoutCheck::setMainWindowSize(size);

    QScopedPointer<ZamtoLoginWidget> login(new ZamtoLoginWidget);
    login->findChild<QLineEdit *>("lineEditAccount")->setText("pupil2024");
    login->findChild<QLineEdit *>("lineEditPassword")->setText("secret");
    login->findChild<QCheckBox *>("checkBoxRemember")->setChecked(true);
    // The longest text of the error line.
    login->findChild<QLabel *>("errorlabel")->setText(QStringLiteral("请检查网络连接状态！"));
    LayoutCheck::settle(login.data());
    YELT_VERIFY_LAYOUT(login.data());
    QVERIFY(!Gallery::save("login_" + tag, login.data()).isEmpty());

    QScopedPointer<SetUpProxy> proxy(new SetUpProxy);
    proxy->setAttribute(Qt::WA_DeleteOnClose, false);
    ProxySettings{"192.168.10.2", "3128", "teacher", "proxy-pw"}.write();
    proxy->loadSettings();
    LayoutCheck::settle(proxy.data());
    YELT_VERIFY_LAYOUT(proxy.data());
    QVERIFY(!Gallery::save("proxy_" + tag, proxy.data()).isEmpty());

    QScopedPointer<ZamtoPpgradeWidget> upgrade(new ZamtoPpgradeWidget);
    upgrade->setAttribute(Qt::WA_DeleteOnClose, false);
    QVERIFY(QMetaObject::invokeMethod(upgrade.data(), "slot_downloadProgress_download", Q_ARG(double, 37.9),
                                      Q_ARG(qlonglong, 379), Q_ARG(qlonglong, 1000)));
    LayoutCheck::settle(upgrade.data());
    QCOMPARE(upgrade->size(), size);
    YELT_VERIFY_LAYOUT(upgrade.data());
    QVERIFY(!Gallery::save("upgrade_" + tag, upgrade.data()).isEmpty());
}

QTEST_MAIN(tst_GalleryLogin)
#include "tst_gallery_login.moc"
