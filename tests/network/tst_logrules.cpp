// The network layer logs under its own category, so that support can switch its debug lines off
// (QT_LOGGING_RULES) without losing its errors or the other layers' lines, while the day's log
// file shows its lines as it shows every other line.
#include <QtTest>

#include <unistd.h>

#include <QProcess>

#include "logmgr.h"
#include "pathutil.h"
#include "tempdataroot.h"
#include "zlibutility.h"

namespace {
struct Seen
{
    QtMsgType type;
    QByteArray category;
    QString text;
};

QVector<Seen> g_seen;

void keep(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    g_seen.append({type, QByteArray(context.category), text});
}

const char kChildSwitch[] = "--unpack-missing";

// A package that is not there: opening it logs a debug line ("zFile..") and an error.
void unpackMissing(const QString &folder)
{
    QStringList files;
    ZlibUtility::uncompressedFile(folder + QStringLiteral("/missing.ppub"), files);
}

// The category of the first line of that type starting with the text; empty when none came.
QByteArray categoryOf(QtMsgType type, const char *text)
{
    for (const Seen &s : qAsConst(g_seen)) {
        if (s.type == type && s.text.startsWith(QLatin1String(text)))
            return s.category;
    }
    return QByteArray();
}
}

class TstLogRules : public QObject
{
    Q_OBJECT
private:
    TempDataRoot m_root;

private slots:
    void initTestCase()
    {
        // It would replace the file's pattern.
        qunsetenv("QT_MESSAGE_PATTERN");
        QVERIFY(m_root.isValid());
        QVERIFY2(qEnvironmentVariableIsEmpty("QT_LOGGING_RULES"), "the rules of this run would override the cases");
    }

    void cleanup() { QLoggingCategory::setFilterRules(QString()); }

    void rulesSwitchTheNetworkDebugLines_data()
    {
        QTest::addColumn<QString>("rules");
        QTest::addColumn<bool>("debugSeen");
        QTest::newRow("no rule") << QString() << true;
        QTest::newRow("network debug off") << "yelt.network.debug=false" << false;
        QTest::newRow("another layer's debug off") << "yelt.media.debug=false" << true;
        QTest::newRow("every layer's debug off") << "yelt.*.debug=false" << false;
        QTest::newRow("network back on after all off") << "yelt.*.debug=false\nyelt.network.debug=true" << true;
    }

    void rulesSwitchTheNetworkDebugLines()
    {
        QFETCH(QString, rules);
        QFETCH(bool, debugSeen);
        QLoggingCategory::setFilterRules(rules);
        g_seen.clear();
        const QtMessageHandler previous = qInstallMessageHandler(keep);
        unpackMissing(m_root.path());
        qInstallMessageHandler(previous);

        QCOMPARE(categoryOf(QtDebugMsg, "zFile.."), debugSeen ? QByteArray("yelt.network") : QByteArray());
        // Switching the debug lines off keeps the layer's errors.
        QCOMPARE(categoryOf(QtCriticalMsg, "zip can not.."), QByteArray("yelt.network"));
    }

    // The variable itself, read as the program starts: a child run of this test unpacks with it set.
    void environmentRulesReachTheNetworkLayer_data()
    {
        QTest::addColumn<QString>("rules");
        QTest::addColumn<bool>("debugSeen");
        QTest::newRow("unset") << QString() << true;
        QTest::newRow("network debug off") << "yelt.network.debug=false" << false;
    }

    void environmentRulesReachTheNetworkLayer()
    {
        QFETCH(QString, rules);
        QFETCH(bool, debugSeen);
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        if (!rules.isEmpty())
            env.insert(QStringLiteral("QT_LOGGING_RULES"), rules);
        env.insert(QStringLiteral("QT_MESSAGE_PATTERN"), QStringLiteral("%{category} %{type} %{message}"));
        child.setProcessEnvironment(env);
        child.start(QCoreApplication::applicationFilePath(), {QLatin1String(kChildSwitch), m_root.path()});
        QVERIFY(child.waitForFinished(30000));
        QCOMPARE(child.exitCode(), 0);
        const QString out = QString::fromUtf8(child.readAllStandardError());
        QCOMPARE(out.contains(QLatin1String("yelt.network debug zFile..")), debugSeen);
        QVERIFY2(out.contains(QLatin1String("yelt.network critical zip can not..")), qPrintable(out));
    }

    // The category does not show in the day's file: a network line keeps the file's line pattern.
    void networkLineKeepsTheFilePattern()
    {
        LogMgr::instance()->init();
        unpackMissing(m_root.path());
        const QString path = PathUtil::getLogPath() + "/yelt_" + QDate::currentDate().toString("yyyy-MM-dd") + ".log";
        QByteArray found;
        for (const QByteArray &line : testsupport::readFile(path).split('\n')) {
            if (line.contains("zFile.."))
                found = line;
        }
        QVERIFY2(!found.isEmpty(), testsupport::readFile(path).constData());
        const QRegularExpression re(
            QString("^\\[\\d{8} \\d{1,2}:\\d{2}:\\d{2}\\.\\d{3} - debug - .*openPackage.*:\\d+ - %1  - "
                    "zFile\\.\\. \".*missing\\.ppub\"$")
                .arg(::gettid()));
        QVERIFY2(re.match(QString::fromUtf8(found)).hasMatch(), found.constData());
        QVERIFY(!found.contains("yelt.network"));
    }
};

int main(int argc, char **argv)
{
    if (argc == 3 && qstrcmp(argv[1], kChildSwitch) == 0) {
        QCoreApplication app(argc, argv);
        unpackMissing(QString::fromLocal8Bit(argv[2]));
        return 0;
    }
    QCoreApplication app(argc, argv);
    TstLogRules test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_logrules.moc"
