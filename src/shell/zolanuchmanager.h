#pragma once
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimer>

#include "jsonutil.h"
#include "leftoverremoval.h"

class EntityNetworkReplyHolder;
class ZamtoLoginWidget;
class ZamtoMainWidget;

// Owns the start-up order: the log-in window, the home page in the main window, the switch
// between them, the update offer after each log-in and the end of the program after an upgrade.
class ZoLanuchManager : public QObject
{
    Q_OBJECT
public:
    explicit ZoLanuchManager(QObject *parent = nullptr);
    ~ZoLanuchManager() override;

    static const int kUpgradeExitCode = 666;

    ZamtoLoginWidget *loginWidget() const;
    // Built once the log-in window has been painted (or at the first log-in, if sooner).
    ZamtoMainWidget *mainWidget() const;
    // The large pictures loaded into the pixmap cache before the pages are built.
    static QStringList pageBackgrounds();

public slots:
    void slot_loginSuccess();
    void slot_activateWindow();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

protected slots:
    void slot_logout();
    void slot_UpdateAppSuccess();
    void slot_applicationExit();
    void slot_checkUpdateAppFailure(BaseEntity baseEntity);
    void slot_checkUpdateAppSuccess(QString response);

private:
    void startUp();
    // The home page, and through it every other page, in the main window.
    void buildPages();
    void checkUpdateApp();
    void writeSystemDevice(int value);

    QPointer<ZamtoLoginWidget> m_loginWidget;
    QPointer<ZamtoMainWidget> m_mainWidget;
    QPointer<EntityNetworkReplyHolder> m_updateHolder;
    QTimer m_exitTimer;
    LeftoverRemoval m_leftovers;
    // The update offer waits in its own event loop; a log-in meanwhile starts no second check.
    bool m_offerOpen = false;
};

// What the program does when the server ends the session (error 999999): the server's text in
// a box, then the return to the log-in window. Registered by the launch manager.
void installSessionEndedHandler();

// The text the learner reads (once per log-in) when study records cannot be saved right now.
extern const QString kStudyDataNotSavedText;
// Tells the learner, in the program's message box, when the study store keeps rows it cannot
// write yet. Connected by the launch manager; the box opens from the event loop, never inside the
// write that found the store away.
void watchStudyStore();
