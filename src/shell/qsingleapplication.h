#pragma once
#include <QApplication>
#include <QString>

class QLocalServer;
class QSocketNotifier;

// The program's application object, which also keeps it to one running copy: a later start
// finds this copy through a local socket named after the program file, and ends at once while
// this copy is told to bring its window to the front. A request to terminate (SIGTERM, SIGINT,
// SIGHUP) ends the event loop with 0, so the run closes its windows, store and socket as on a
// normal exit; one that the event loop has not taken up within the grace time (the window busy
// with one long task) ends the program as the signal would without a handler.
class QSingleApplication : public QApplication
{
    Q_OBJECT
public:
    QSingleApplication(int &argc, char **argv);
    ~QSingleApplication() override;

    // Seconds a termination request waits for the event loop (10 unless set before construction).
    static void setTerminationGraceSeconds(unsigned seconds);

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
