#include "logmgr.h"

#include "pathutil.h"

#include <QMutexLocker>
#include <QRegularExpression>

namespace {
QtMessageHandler g_previousHandler = nullptr;
// Set while this thread writes a line or holds the file lock: a message logged meanwhile (by a
// receiver of signal_logLine, or by Qt itself while the file is opened) skips the file instead of
// re-entering the handler or waiting for a lock this thread already holds.
thread_local bool t_busy = false;

class FileLock
{
public:
    explicit FileLock(QMutex &mutex) : m_locker(&mutex), m_wasBusy(t_busy) { t_busy = true; }
    ~FileLock() { t_busy = m_wasBusy; }

private:
    QMutexLocker m_locker;
    bool m_wasBusy;
};
}

QString LogMgr::maskSecrets(const QString &text)
{
    static const QRegularExpression hint(QStringLiteral("pass|token|pwd|secret"),
                                         QRegularExpression::CaseInsensitiveOption);
    if (!text.contains(hint))
        return text;
    // A secret's name: any word ending in "password", "passwd", "token", "secret" or "secretkey"
    // (oldpassword, new_password, access_token, m_token, secretKey), or "pwd". The session id's
    // own lines mask their value where they are written.
    static const QString name = QStringLiteral("(?<![A-Za-z0-9_])[A-Za-z0-9_]*(?:password|passwd|token|secret|secretkey)(?![A-Za-z0-9])"
                                               "|(?<![A-Za-z0-9_])pwd(?![A-Za-z0-9])");
    // name=value, name: value, "name": "value", 'name':'value', and \"name\":\"value\" as qDebug
    // prints JSON text; the value quoted or bare.
    static const QRegularExpression pair(
        QStringLiteral("(\\\\\"|[\"']|)(%1)\\1(\\s*[:=]\\s*)(?:\"((?:[^\"\\\\]|\\\\.)*)\"|'([^']*)'"
                       "|\\\\\"((?:[^\\\\]|\\\\[^\"])*)\\\\\"|([^\\s&,;}\\]\"'\\\\)]*))")
            .arg(name),
        QRegularExpression::CaseInsensitiveOption);
    // The listing of StringUtility::mapToString: "key:name, value:x", entries run together.
    static const QRegularExpression listed(QStringLiteral("(key:\\s*(?:%1)\\s*,\\s*value:)(.*?)(?=key:|$)").arg(name),
                                           QRegularExpression::CaseInsensitiveOption);
    QString out;
    int last = 0;
    QRegularExpressionMatchIterator it = pair.globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        QString value;
        if (m.capturedStart(4) >= 0)
            value = QStringLiteral("\"***\"");
        else if (m.capturedStart(5) >= 0)
            value = QStringLiteral("'***'");
        else if (m.capturedStart(6) >= 0)
            value = QStringLiteral("\\\"***\\\"");
        else if (m.capturedLength(7) > 0)
            value = QStringLiteral("***");
        else
            continue; // nothing after the separator: no value to hide
        out += text.midRef(last, m.capturedStart(0) - last);
        out += m.captured(1) + m.captured(2) + m.captured(1) + m.captured(3) + value;
        last = m.capturedEnd(0);
    }
    out += text.midRef(last);
    out.replace(listed, QStringLiteral("\\1***"));
    return out;
}

const char *const LogMgr::kMessagePattern =
    "[%{time yyyyMMdd h:mm:ss.zzz} - %{type} - %{function}:%{line} - %{threadid}  - %{message}";

LogMgr *LogMgr::instance()
{
    return singletonInstance<LogMgr>();
}

LogMgr::~LogMgr()
{
    if (m_handlerInstalled)
        qInstallMessageHandler(g_previousHandler);
    closeLogFile();
}

void LogMgr::init()
{
    QMutexLocker lock(&m_initMutex);
    createLogFile();
    qSetMessagePattern(QString::fromLatin1(kMessagePattern));
    if (!m_handlerInstalled) {
        g_previousHandler = qInstallMessageHandler(&LogMgr::messageHandler);
        m_handlerInstalled = true;
    }
}

void LogMgr::createLogFile()
{
    createLogFile(QDate::currentDate());
}

void LogMgr::createLogFile(const QDate &day)
{
    const QString name = QStringLiteral("yelt_") + day.toString(QStringLiteral("yyyy-MM-dd"))
        + QStringLiteral(".log");
    {
        FileLock lock(m_fileMutex);
        m_fileName = name;
    }
    const QString path = PathUtil::joinPath(PathUtil::getLogPath(), name);
    closeLogFile();
    openLogFile(path);
}

bool LogMgr::openLogFile(const QString &path)
{
    FileLock lock(m_fileMutex);
    delete m_file;
    m_file = new QFile(path);
    return m_file->open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text);
}

void LogMgr::closeLogFile()
{
    FileLock lock(m_fileMutex);
    if (m_file && m_file->isOpen()) {
        m_file->flush();
        m_file->close();
    }
    delete m_file;
    m_file = nullptr;
}

void LogMgr::showLogWidget()
{
    emit signal_showLogWidget();
}

QString LogMgr::logFileName() const
{
    FileLock lock(m_fileMutex);
    return m_fileName;
}

bool LogMgr::isLogFileOpen() const
{
    FileLock lock(m_fileMutex);
    return m_file && m_file->isOpen();
}

QStringList LogMgr::recentLines() const
{
    FileLock lock(m_fileMutex);
    return m_recent;
}

void LogMgr::writeLine(const QString &line)
{
    {
        FileLock lock(m_fileMutex);
        if (m_file && m_file->isOpen()) {
            m_file->write(line.toUtf8());
            m_file->write("\n", 1);
            // A crash must not take the last lines with it.
            m_file->flush();
        }
        m_recent.append(line);
        if (m_recent.size() > kRecentLineLimit)
            m_recent.removeFirst();
    }
    emit signal_logLine(line);
}

void LogMgr::messageHandler(QtMsgType type, const QMessageLogContext &context, const QString &msg)
{
    // Whatever a line prescribes, passwords and tokens never leave the process in it.
    const QString masked = maskSecrets(msg);
    // The file first: a fatal message ends the process right after the handlers.
    if (!t_busy) {
        t_busy = true;
        instance()->writeLine(qFormatLogMessage(type, context, masked));
        t_busy = false;
    }
    if (g_previousHandler)
        g_previousHandler(type, context, masked);
}
