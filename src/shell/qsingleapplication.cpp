/*
 * Keeps the program to one running copy and turns termination signals into a normal quit. At
 * construction the program knocks on a local socket named after the program file. An answer marks
 * this copy as a repeat; otherwise it listens there, and each later knock raises
 * signal_activateWindow. Only the listening copy handles SIGTERM, SIGINT and SIGHUP. Each handler
 * writes a byte into a socket pair that a QSocketNotifier watches, and the event loop then cancels
 * the alarm and quits; an alarm that fires first ends the process with the signal's default
 * action.
 */
#include "qsingleapplication.h"

#include <QDebug>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QScopedPointer>
#include <QSocketNotifier>

#include <cstdio>

#ifdef Q_OS_UNIX
#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

#include "shelllog.h"
#endif

namespace {
// Wait limits: one second for an earlier copy to answer, two for a knocking copy to close its
// side.
const int kConnectTimeoutMs = 1000;
const int kKnockReadTimeoutMs = 2000;

#ifdef Q_OS_UNIX
// A signal handler may only write to a descriptor; the event loop reads the other end.
int terminationPipe[2] = {-1, -1};

// A GUI thread busy with one long task never reads the pipe: the alarm set with the first
// request ends the program then, as the signal would have without a handler. The event loop
// cancels it when it takes the request up.
unsigned s_terminationGraceSeconds = 10;
// Set only by the first signal of a request, 0 when none is pending; later signals neither change
// it nor rearm the alarm.
volatile sig_atomic_t s_pendingSignal = 0;

void onTerminationSignal(int signal)
{
    const char byte = 1;
    // The descriptor is non-blocking, so a full buffer drops the byte instead of stalling the
    // handler; a byte already waiting is enough.
    const ssize_t written = ::write(terminationPipe[0], &byte, 1);
    Q_UNUSED(written)
    if (!s_pendingSignal) {
        s_pendingSignal = signal;
        ::alarm(s_terminationGraceSeconds);
    }
}

void onTerminationOverdue(int)
{
    const int signal = s_pendingSignal ? int(s_pendingSignal) : SIGTERM;
    // Restoring the default action before raising ends the process as the signal would without a
    // handler. The _exit covers a raise that returns: SIGTERM, 15, gives status 143, and SIGTERM
    // is also used when no signal was recorded.
    struct sigaction fallback = {};
    fallback.sa_handler = SIG_DFL;
    sigemptyset(&fallback.sa_mask);
    ::sigaction(signal, &fallback, nullptr);
    ::raise(signal);
    ::_exit(128 + signal);
}
#endif
}

QSingleApplication::QSingleApplication(int &argc, char **argv)
    : QApplication(argc, argv)
{
    // Only the file name, so copies started from different directories meet at the same server
    // name.
    _serverName = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    _initLocalConnection();
    // Only the copy that serves the knocks watches for termination signals.
    if (!_isRunning)
        _quitOnTerminationSignals();
}

QSingleApplication::~QSingleApplication() = default;

bool QSingleApplication::isRunning() const
{
    return _isRunning;
}

void QSingleApplication::closeLocalServer()
{
    if (_localServer)
        _localServer->close();
}

void QSingleApplication::_initLocalConnection()
{
    _isRunning = false;
    qCDebug(lcShell) << " _initLocalConnection _serverName:" << _serverName;
    QScopedPointer<QLocalSocket> socket(new QLocalSocket);
    socket->connectToServer(_serverName, QIODevice::ReadWrite);
    // A connection means another copy listens. The scoped socket is deleted on return, which
    // closes it and ends that copy's wait for this knock.
    if (socket->waitForConnected(kConnectTimeoutMs)) {
        std::fprintf(stderr, "%s already running.\n", _serverName.toLocal8Bit().constData());
        std::fflush(stderr);
        _isRunning = true;
        return;
    }
    _newLocalServer();
}

void QSingleApplication::_newLocalServer()
{
    _localServer = new QLocalServer(this);
    connect(_localServer, &QLocalServer::newConnection, this, &QSingleApplication::_newLocalConnection);
    qCDebug(lcShell) << " _newLocalServer _serverName:" << _serverName;
    // AddressInUse right after a failed connect means a socket file nobody serves, so it is
    // removed and listening is tried once more.
    if (!_localServer->listen(_serverName)
        && _localServer->serverError() == QAbstractSocket::AddressInUseError) {
        // A copy that was killed leaves its socket file behind; nobody answered on it.
        QLocalServer::removeServer(_serverName);
        _localServer->listen(_serverName);
    }
    if (!_localServer->isListening())
        qCWarning(lcShell, "single instance: cannot listen on %s: %s", qPrintable(_serverName),
                  qPrintable(_localServer->errorString()));
}

void QSingleApplication::_quitOnTerminationSignals()
{
#ifdef Q_OS_UNIX
    // The pair is made once per process and reused if the object is built again; the handler
    // writes to [0] and the event loop reads [1].
    if (terminationPipe[0] < 0 && ::socketpair(AF_UNIX, SOCK_STREAM, 0, terminationPipe) != 0) {
        qCWarning(lcShell, "cannot watch for termination signals");
        return;
    }
    // Both ends are non-blocking: the handler's write never stalls, and the drain loop stops when
    // the pair is empty.
    for (int fd : terminationPipe)
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
    _terminationNotifier = new QSocketNotifier(terminationPipe[1], QSocketNotifier::Read, this);
    // Cancelling the alarm and clearing the pending signal first lets a later request arm a fresh
    // grace period.
    connect(_terminationNotifier, &QSocketNotifier::activated, this, [this] {
        ::alarm(0);
        s_pendingSignal = 0;
        char bytes[16];
        while (::read(terminationPipe[1], bytes, sizeof bytes) > 0) {
        }
        qCInfo(lcShell, "termination requested: the program ends");
        quit();
    });
    struct sigaction action = {};
    action.sa_handler = onTerminationSignal;
    sigemptyset(&action.sa_mask);
    // SA_RESTART keeps system calls the signal interrupts from failing with EINTR.
    action.sa_flags = SA_RESTART;
    for (int signal : {SIGTERM, SIGINT, SIGHUP})
        ::sigaction(signal, &action, nullptr);
    struct sigaction overdue = {};
    overdue.sa_handler = onTerminationOverdue;
    sigemptyset(&overdue.sa_mask);
    ::sigaction(SIGALRM, &overdue, nullptr);
#endif
}

void QSingleApplication::setTerminationGraceSeconds(unsigned seconds)
{
#ifdef Q_OS_UNIX
    // At least one second, since alarm(0) would cancel the alarm instead of arming it; 0 becomes
    // 1.
    s_terminationGraceSeconds = qMax(1u, seconds);
#else
    Q_UNUSED(seconds)
#endif
}

void QSingleApplication::_newLocalConnection()
{
    QLocalSocket *socket = _localServer->nextPendingConnection();
    if (!socket)
        return;
    // A later copy sends nothing: the wait ends when it closes its side.
    socket->waitForReadyRead(kKnockReadTimeoutMs);
    // Deleting closes the connection. The window is raised whether the knocking copy closed its
    // side or the wait timed out.
    delete socket;
    emit signal_activateWindow();
}
