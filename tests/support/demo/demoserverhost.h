#pragma once
#include <QJsonArray>
#include <QList>
#include <QObject>
#include <QPair>
#include <QString>
#include <memory>

#include "localhttpserver.h"

class DemoServer;

// The demo server with the sample course inside a test. Every request is noted; the server can
// be stopped like a killed process (connections dropped, sessions forgotten) and started again
// on the same port, where the client still looks for it.
class DemoServerHost : public QObject
{
    Q_OBJECT
public:
    // `stateDir` receives the uploads; the course comes from $YELT_SAMPLE_COURSE.
    explicit DemoServerHost(const QString &stateDir, QObject *parent = nullptr);
    ~DemoServerHost() override;

    static QString sampleCourseDir();

    // The first start takes a free port, later ones the same port again.
    bool start(QString *error = nullptr);
    // From the next start on, every answer waits this long and files arrive in pieces.
    void setSlowMs(int ms) { m_slowMs = ms; }
    void stop();
    bool isRunning() const { return bool(m_server); }

    quint16 port() const { return m_port; }
    QString baseUrl() const;
    QString lookupUrl() const;

    QList<HttpRequest> requests() const { return m_requests; }
    // Requests whose path names the server call `call` (e.g. "kivranloginDes").
    int count(const QString &call) const;
    bool waitForCall(const QString &call, int count = 1, int timeoutMs = 20000) const;
    // Study-data groups as they were stored, across restarts: group id and rows.
    QList<QPair<int, QJsonArray>> groups() const { return m_groups; }
    // How many times a group with this id was stored.
    int timesReceived(int groupId) const;
    // The rows of the group with this id as it was first stored; none before.
    QJsonArray rowsOf(int groupId) const;
    // The points of the right answers among `rows` (a summary row names no content).
    static int rightPoints(const QJsonArray &rows);

signals:
    void requestSeen(const QString &path);

private:
    class Recording;
    QString m_stateDir;
    std::unique_ptr<Recording> m_server;
    quint16 m_port = 0;
    int m_slowMs = 0;
    QList<HttpRequest> m_requests;
    QList<QPair<int, QJsonArray>> m_groups;
};
