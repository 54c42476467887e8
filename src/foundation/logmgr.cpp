#include "logmgr.h"

#include "pathutil.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMutexLocker>
#include <QReadWriteLock>
#include <QRegularExpression>
#include <QUrl>

#include <algorithm>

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

namespace {
// The known secrets in every form a log line may show them, longest first (a form may hold a
// shorter one).
QReadWriteLock g_secretsLock;
QStringList g_secretForms;

QString debugEscaped(QString text)
{
    return text.replace(QLatin1Char('\\'), QLatin1String("\\\\")).replace(QLatin1Char('"'), QLatin1String("\\\""));
}

QStringList formsOf(const QString &secret)
{
    QString json = QString::fromUtf8(QJsonDocument(QJsonArray{secret}).toJson(QJsonDocument::Compact));
    json = json.mid(2, json.size() - 4); // without ["..."]
    const QStringList forms = {secret,
                               QString::fromLatin1(QUrl::toPercentEncoding(secret)),
                               QString::fromLatin1(QUrl::toPercentEncoding(secret)).replace(QLatin1String("%20"), QLatin1String("+")),
                               json,
                               debugEscaped(secret),
                               debugEscaped(json)};
    QStringList out;
    for (const QString &form : forms) {
        if (!form.isEmpty() && !out.contains(form))
            out << form;
    }
    return out;
}

QString maskKnownSecrets(const QString &text)
{
    QReadLocker lock(&g_secretsLock);
    if (g_secretForms.isEmpty())
        return text;
    QString out = text;
    for (const QString &form : qAsConst(g_secretForms))
        out.replace(form, QLatin1String("***"));
    return out;
}
}

void LogMgr::addSecret(const QString &secret)
{
    if (secret.isEmpty())
        return;
    QWriteLocker lock(&g_secretsLock);
    for (const QString &form : formsOf(secret)) {
        if (!g_secretForms.contains(form))
            g_secretForms << form;
    }
    std::stable_sort(g_secretForms.begin(), g_secretForms.end(),
                     [](const QString &a, const QString &b) { return a.size() > b.size(); });
}

QString LogMgr::excerpt(const QString &text, int maxChars)
{
    if (text.size() <= maxChars)
        return text;
    return text.left(maxChars) + QStringLiteral("... [%1 characters in all]").arg(text.size());
}

QString LogMgr::maskSecrets(const QString &text)
{
    return maskByName(maskKnownSecrets(text));
}

QString LogMgr::maskByName(const QString &text)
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
    // prints JSON text; the value quoted, bare, or a list ("name": ["x"]).
    static const QRegularExpression pair(
        QStringLiteral("(\\\\\"|[\"']|)(%1)\\1(\\s*[:=]\\s*)(?:\"((?:[^\"\\\\]|\\\\.)*)\"|'([^']*)'"
                       "|\\\\\"((?:[^\\\\]|\\\\[^\"])*)\\\\\"|(\\[[^\\]]*\\])|([^\\s&,;}\\]\"'\\\\)\\[]*))")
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
        else if (m.capturedStart(7) >= 0)
            value = QStringLiteral("[***]");
        else if (m.capturedLength(8) > 0)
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
    pruneLogFolder(PathUtil::getLogPath(), name, day);
    openLogFile(path);
}

void LogMgr::pruneLogFolder(const QString &dir, const QString &current, const QDate &day)
{
    static const QRegularExpression dayFile(QStringLiteral("^yelt_(\\d{4}-\\d{2}-\\d{2})\\.log$"));
    QDir folder(dir);
    // Newest first by the day in the name; the day's own file counts towards the size.
    QFileInfoList files = folder.entryInfoList({QStringLiteral("yelt_*.log")}, QDir::Files, QDir::Name | QDir::Reversed);
    qint64 total = 0;
    for (const QFileInfo &file : qAsConst(files)) {
        if (file.fileName() == current)
            total += file.size();
    }
    const QDate oldest = day.addDays(-kKeepLogDays);
    for (const QFileInfo &file : qAsConst(files)) {
        const QRegularExpressionMatch m = dayFile.match(file.fileName());
        if (!m.hasMatch() || file.fileName() == current)
            continue;
        const QDate fileDay = QDate::fromString(m.captured(1), QStringLiteral("yyyy-MM-dd"));
        total += file.size();
        if ((fileDay.isValid() && fileDay < oldest) || total > kMaxLogFolderBytes)
            QFile::remove(file.filePath());
    }
}

bool LogMgr::openLogFile(const QString &path)
{
    FileLock lock(m_fileMutex);
    delete m_file;
    m_file = new QFile(path);
    const bool opened = m_file->open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text);
    m_fileFull = opened && m_file->size() >= kMaxLogFileBytes;
    return opened;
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
        if (m_file && m_file->isOpen() && !m_fileFull) {
            if (m_file->size() >= kMaxLogFileBytes) {
                m_fileFull = true;
                m_file->write("[the day's log file is full: later lines of this run are not written to it]\n");
            } else {
                m_file->write(line.toUtf8());
                m_file->write("\n", 1);
            }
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
    // Whatever a line prescribes, passwords and tokens never leave the process in it, nor does a
    // line grow without bound. The line is cut twice: a secret that straddles the first cut is
    // whole within the margin, masked there, and falls away with the second cut.
    const int margin = 1024;
    QString masked = maskSecrets(msg.size() > kMaxLineChars + margin ? msg.left(kMaxLineChars + margin) : msg);
    if (msg.size() > kMaxLineChars)
        masked = masked.left(kMaxLineChars) + QStringLiteral("... [line cut: %1 characters in all]").arg(msg.size());
    // The file first: a fatal message ends the process right after the handlers.
    if (!t_busy) {
        t_busy = true;
        instance()->writeLine(qFormatLogMessage(type, context, masked));
        t_busy = false;
    }
    if (g_previousHandler)
        g_previousHandler(type, context, masked);
}
