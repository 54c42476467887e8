#pragma once
#include <QApplication>
#include <QString>

class QLocalServer;
class QSocketNotifier;

// The program's application object, which also keeps it to one running copy: a later start
// finds this copy through a local socket named after the program file, and ends at once while
// this copy is told to bring its window to the front. A request to terminate (SIGTERM, SIGINT,
// SIGHUP) ends the event loop with 0, so the run closes its windows, store and socket as on a
// normal exit.
class QSingleApplication : public QApplication
{
    Q_OBJECT
public:
    QSingleApplication(int &argc, char **argv);
    ~QSingleApplication() override;

    // True when another copy answered at construction.
    bool isRunning() const;
    void closeLocalServer();

signals:
    void signal_activateWindow();

private slots:
    void _newLocalConnection();

private:
    void _initLocalConnection();
    void _newLocalServer();
    void _quitOnTerminationSignals();

    bool _isRunning = false;
    QLocalServer *_localServer = nullptr;
    QString _serverName;
    QSocketNotifier *_terminationNotifier = nullptr;
};
