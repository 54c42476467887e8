// The proxy dialog loads and stores the four proxy values in the settings file.

#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSettings>
#include <QtTest>

#include "pathutil.h"
#include "setupproxy.h"
#include "tempdataroot.h"

namespace {
// The two arrays are paired by index: the text of the i-th line edit is expected under the i-th
// settings key, so saveWritesAllFourAndReopens can compare the file and the fields in one loop.
const char *const kEdits[] = {"lineEdit_ip", "lineEdit_post", "lineEdit_name", "lineEdit_password"};
const char *const kKeys[] = {"proxyIp", "proxyPost", "proxyName", "proxyPassword"};

// Reads the four edits in kEdits order, so the result lines up with kKeys and with the four-entry
// lists the tests compare it against.
QStringList fieldsOf(SetUpProxy *dialog)
{
    QStringList texts;
    for (const char *name : kEdits)
        texts << dialog->findChild<QLineEdit *>(name)->text();
    return texts;
}

void type(SetUpProxy *dialog, const QStringList &texts)
{
    // Expects texts to hold at least four entries, since at() is called for indexes 0 to 3.
    for (int i = 0; i < 4; ++i)
        dialog->findChild<QLineEdit *>(kEdits[i])->setText(texts.at(i));
}

void press(SetUpProxy *dialog, const char *button)
{
    QTest::mouseClick(dialog->findChild<QPushButton *>(button), Qt::LeftButton);
}
}

class tst_SetUpProxy : public QObject
{
    Q_OBJECT

private slots:
    // Runs before each test function, so each one starts without a proxy file and the first
    // opening really has nothing to load.
    void init() { QFile::remove(PathUtil::getProxyConfigPath()); }
    void firstOpeningShowsNothingAndWritesNothing();
    void saveWritesAllFourAndReopens();
    void leavingWithoutSavingKeepsTheFile_data();
    void leavingWithoutSavingKeepsTheFile();

private:
    TempDataRoot m_root;
};

void tst_SetUpProxy::firstOpeningShowsNothingAndWritesNothing()
{
    // A QPointer becomes null once the dialog is deleted, which is how the test sees that closing
    // destroys the dialog.
    QPointer<SetUpProxy> dialog = new SetUpProxy;
    dialog->show();
    QCOMPARE(fieldsOf(dialog), (QStringList{"", "", "", ""}));
    QVERIFY(dialog->windowModality() == Qt::ApplicationModal);
    press(dialog, "pushButtonClose");
    // Closing must not create the file, not even one holding empty values.
    QVERIFY(!QFile::exists(PathUtil::getProxyConfigPath()));
    // Handles pending events first; then the forced DeferredDelete pass runs any deleteLater at
    // once, because no event loop returns here to do it.
    QTest::qWait(0);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(dialog.isNull());
}

void tst_SetUpProxy::saveWritesAllFourAndReopens()
{
    // The name and password are empty on purpose: the loop below still expects both keys in the
    // file, so empty values must be written rather than left out.
    const QStringList values{"10.0.0.8", "3128", "", ""};
    QPointer<SetUpProxy> dialog = new SetUpProxy;
    dialog->show();
    type(dialog, values);
    press(dialog, "pushButton_save");
    // Saving must also close the dialog, and the null pointer below proves it was deleted.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(dialog.isNull());

    const QSettings file(PathUtil::getProxyConfigPath(), QSettings::IniFormat);
    for (int i = 0; i < 4; ++i) {
        QVERIFY2(file.contains(kKeys[i]), kKeys[i]);
        QCOMPARE(file.value(kKeys[i]).toString(), values.at(i));
    }
    // A fresh dialog loads the file back and must show the same four values in the same order.
    QScopedPointer<SetUpProxy> again(new SetUpProxy);
    QCOMPARE(fieldsOf(again.data()), values);
}

void tst_SetUpProxy::leavingWithoutSavingKeepsTheFile_data()
{
    // Cancel and close both leave without saving; each row runs the whole test once.
    QTest::addColumn<QByteArray>("button");
    QTest::newRow("cancel") << QByteArray("pushButton_cancel");
    QTest::newRow("close") << QByteArray("pushButtonClose");
}

void tst_SetUpProxy::leavingWithoutSavingKeepsTheFile()
{
    QFETCH(QByteArray, button);
    const QStringList saved{"proxy.school.lan", "8080", "teacher", "pw"};
    // Writes a known file first, and the raw bytes kept as before let the final check catch any
    // rewrite, even one with equal values.
    ProxySettings{saved.at(0), saved.at(1), saved.at(2), saved.at(3)}.write();
    const QByteArray before = testsupport::readFile(PathUtil::getProxyConfigPath());

    auto *dialog = new SetUpProxy;
    dialog->show();
    QCOMPARE(fieldsOf(dialog), saved);
    // Every typed value differs from the saved one, so any write on leaving would change the
    // bytes.
    type(dialog, {"1.2.3.4", "1", "x", "y"});
    press(dialog, button.constData());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(testsupport::readFile(PathUtil::getProxyConfigPath()), before);
}

QTEST_MAIN(tst_SetUpProxy)
#include "tst_setupproxy.moc"
