/*
 * Hosts the demo server inside a test and notes what it receives. Recording answers as DemoServer
 * does, but first appends each request to the host and emits requestSeen. start creates the
 * server, with a free port the first time and that same port afterwards. m_requests and m_groups
 * belong to the host, so the notes survive stop and restart. count, waitForCall, timesReceived,
 * rowsOf and rightPoints read those notes.
 */
#include "demoserverhost.h"

#include "demoserver.h"

#include <QJsonObject>
#include <QtTest>

class DemoServerHost::Recording : public DemoServer
{
public:
    Recording(const DemoOptions &options, DemoServerHost *host) : DemoServer(options), m_host(host) {}

protected:
    HttpResponse answer(const HttpRequest &request) override
    {
        // The request is noted before it is answered, so waitForCall can see a call whose answer
        // the slow option still delays.
        m_host->m_requests.append(request);
        emit m_host->requestSeen(QString::fromUtf8(request.path));
        return DemoServer::answer(request);
    }

private:
    DemoServerHost *m_host;
};

DemoServerHost::DemoServerHost(const QString &stateDir, QObject *parent) : QObject(parent), m_stateDir(stateDir) {}

DemoServerHost::~DemoServerHost() = default;

QString DemoServerHost::sampleCourseDir()
{
    return qEnvironmentVariable("YELT_SAMPLE_COURSE");
}

bool DemoServerHost::start(QString *error)
{
    QString why;
    // A null error pointer is redirected to a local string, so the code below can always write a
    // reason.
    if (!error)
        error = &why;
    // A second start while running returns true and keeps the existing server, so options set
    // after the first start do not apply until stop.
    if (m_server)
        return true;
    DemoOptions options;
    options.courseDir = sampleCourseDir();
    options.stateDir = m_stateDir;
    options.slowMs = m_slowMs;
    std::unique_ptr<Recording> server(new Recording(options, this));
    if (!server->load(error))
        return false;
    // m_port starts at 0, which the first listen uses. The port it gets is then kept, so a restart
    // listens on the same port.
    if (!server->listen(m_port)) {
        *error = QStringLiteral("cannot listen on 127.0.0.1:%1").arg(m_port);
        return false;
    }
    m_port = server->port();
    // The upload connection lives with the server, but the rows go into the host's list, which
    // stop does not clear.
    connect(server.get(), &DemoServer::studyDataReceived, this,
            [this](int groupId, const QJsonArray &rows) { m_groups.append({groupId, rows}); });
    m_server = std::move(server);
    return true;
}

void DemoServerHost::stop()
{
    m_server.reset();
}

QString DemoServerHost::baseUrl() const
{
    return QStringLiteral("http://127.0.0.1:%1/").arg(m_port);
}

QString DemoServerHost::lookupUrl() const
{
    return baseUrl() + QStringLiteral("components/commons/getCommonDomain");
}

int DemoServerHost::count(const QString &call) const
{
    // The trailing '/' lets a call at the end of a path match. For call "kivranlogin", path
    // "/x/kivranloginDes" becomes "/x/kivranloginDes/", which does not contain "/kivranlogin/", so
    // that path is not counted.
    const QByteArray segment = '/' + call.toUtf8() + '/';
    int n = 0;
    for (const HttpRequest &r : m_requests)
        if ((r.path + '/').contains(segment))
            ++n;
    return n;
}

bool DemoServerHost::waitForCall(const QString &call, int n, int timeoutMs) const
{
    return QTest::qWaitFor([&] { return count(call) >= n; }, timeoutMs);
}

int DemoServerHost::timesReceived(int groupId) const
{
    int n = 0;
    for (const auto &group : m_groups)
        if (group.first == groupId)
            ++n;
    return n;
}

QJsonArray DemoServerHost::rowsOf(int groupId) const
{
    // The list is in upload order, so the first match is the earliest upload of the group.
    for (const auto &group : m_groups)
        if (group.first == groupId)
            return group.second;
    return QJsonArray();
}

int DemoServerHost::rightPoints(const QJsonArray &rows)
{
    int sum = 0;
    for (const QJsonValue &row : rows) {
        const QJsonObject r = row.toObject();
        // Summary rows (content_id 0) and wrong answers are skipped. The rows (1, 85014, 10), (0,
        // 85015, 5) and (1, 0, 20) give 10. toVariant reads numbers and numeric strings alike.
        if (r.value("content_id").toVariant().toInt() != 0 && r.value("iscorrect").toVariant().toInt() == 1)
            sum += r.value("scores").toVariant().toInt();
    }
    return sum;
}
