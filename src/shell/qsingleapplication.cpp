#include "qsingleapplication.h"

#include <QDebug>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QScopedPointer>

#include <cstdio>

namespace {
const int kConnectTimeoutMs = 1000;
const int kKnockReadTimeoutMs = 2000;
}

QSingleApplication::QSingleApplication(int &argc, char **argv)
    : QApplication(argc, argv)
{
    _serverName = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    _initLocalConnection();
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
    qDebug() << " _initLocalConnection _serverName:" << _serverName;
    QScopedPointer<QLocalSocket> socket(new QLocalSocket);
    socket->connectToServer(_serverName, QIODevice::ReadWrite);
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
    qDebug() << " _newLocalServer _serverName:" << _serverName;
    if (!_localServer->listen(_serverName)
        && _localServer->serverError() == QAbstractSocket::AddressInUseError) {
        // A copy that was killed leaves its socket file behind; nobody answered on it.
        QLocalServer::removeServer(_serverName);
        _localServer->listen(_serverName);
    }
    if (!_localServer->isListening())
        qWarning("single instance: cannot listen on %s: %s", qPrintable(_serverName),
                 qPrintable(_localServer->errorString()));
}

void QSingleApplication::_newLocalConnection()
{
    QLocalSocket *socket = _localServer->nextPendingConnection();
    if (!socket)
        return;
    // A later copy sends nothing: the wait ends when it closes its side.
    socket->waitForReadyRead(kKnockReadTimeoutMs);
    delete socket;
    emit signal_activateWindow();
}
