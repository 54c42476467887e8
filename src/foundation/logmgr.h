#pragma once
#include <QDate>
#include <QFile>
#include <QMutex>
#include <QString>
#include <QStringList>

#include "singletonmgrbase.h"

// Fixes the format of every log line and writes each line to the day's file under the log
// directory. The log window lives in a widget layer: it takes the lines already written from
// recentLines(), then listens to signal_logLine, and shows itself on signal_showLogWidget.
class LogMgr : public SingletonMgrBase
{
    Q_OBJECT
public:
    static LogMgr *instance();
    ~LogMgr() override;

    static const char *const kMessagePattern;

    void init() override;
    void createLogFile();
    // The file of the given local day; the start-up uses today's.
    void createLogFile(const QDate &day);
    bool openLogFile(const QString &path);
    void closeLogFile();
    void showLogWidget();

    QString logFileName() const;
    bool isLogFileOpen() const;
    // The text with the values of passwords and tokens replaced by "***", in form and query
    // text ("password=x"), JSON ("\"access_token\":\"x\""), "name: value" text and the
    // "key:name, value:x" listing of StringUtility::mapToString; and every secret made known
    // through addSecret, wherever and however it stands (as typed, percent-encoded, JSON- or
    // debug-escaped). Every line is masked so before it reaches the file, the log window or the
    // console.
    static QString maskSecrets(const QString &text);
    // A token or password the program now knows: from here on no log line shows it.
    static void addSecret(const QString &secret);

    // The start of a long text (a server reply, a request body) with its size, for a log line.
    static QString excerpt(const QString &text, int maxChars = kExcerptChars);
    static const int kExcerptChars = 4096;
    // A longer line is cut (after masking) and says how much was left out.
    static const int kMaxLineChars = 16384;
    // The log folder: day files older than this or beyond the total size (oldest first) are
    // dropped at start; the day's file stops growing at its own limit.
    static const int kKeepLogDays = 28;
    static const qint64 kMaxLogFolderBytes = 64LL * 1024 * 1024;
    static const qint64 kMaxLogFileBytes = 32LL * 1024 * 1024;

    // The latest formatted lines (at most kRecentLineLimit), oldest first.
    QStringList recentLines() const;
    static const int kRecentLineLimit = 5000;

signals:
    // One formatted line, without its line break; emitted in the thread that logged it.
    void signal_logLine(const QString &line);
    void signal_showLogWidget();

private:
    friend LogMgr *singletonInstance<LogMgr>();
    LogMgr() = default;

    static void messageHandler(QtMsgType type, const QMessageLogContext &context, const QString &msg);
    static QString maskByName(const QString &text);
    void writeLine(const QString &line);
    // Drops old day files and the oldest beyond the folder's size; keeps `current`.
    static void pruneLogFolder(const QString &dir, const QString &current, const QDate &day);

    QString m_fileName;
    QFile *m_file = nullptr;
    mutable QMutex m_fileMutex;
    QMutex m_initMutex;
    QStringList m_recent;
    bool m_handlerInstalled = false;
    // The day's file reached kMaxLogFileBytes: later lines only reach the window and console.
    bool m_fileFull = false;
};
