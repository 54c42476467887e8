/*
 * Supplies the default hooks of PlayerServices and the player's draws and summary rows. Each
 * default hook calls a lower-layer service whose header is found at build time, and does nothing
 * where it is not. One process-wide instance holds the hooks; tests may replace them, and reset()
 * puts the defaults back. Each playerRandom() call seeds a fresh generator from the seed hook.
 * partSummaryRow and keepPartSummaryRow build and store the row that ends a part, and they are
 * used in that order.
 */
#include "playerservices.h"

#include <QCoreApplication>
#include <QRandomGenerator>
#include <QTime>

#include "mesgboxwidhget.h"
#include "playerlog.h"
#include "promptmessagewidget.h"
#include "sqlutlity.h"
#include "zamtomainwindow.h"
#include "zoroutermanager.h"

#if __has_include("uploaddatathread.h")
#include "uploaddatathread.h"
// Each YELT_HAVE_ flag exists only when its header was found, so the hooks below compile to empty
// bodies in builds without that layer.
#define YELT_HAVE_UPLOAD 1
#endif
#if __has_include("speechrecognitionmanage.h")
#include "speechrecognitionmanage.h"
#define YELT_HAVE_SPEECH 1
#endif
#if __has_include("mediaplaymanager.h")
#include "mediaplaymanager.h"
#define YELT_HAVE_MEDIA 1
#endif

PlayerServices PlayerServices::defaults()
{
    PlayerServices s;
    s.engineInit = [] {
#ifdef YELT_HAVE_SPEECH
        // Made beside the page: its model loads while the part's first event plays.
        SpeechRecognitionManage::instance()->prepareEngine();
#endif
    };
    s.mediaPlayOrPause = [] {
#ifdef YELT_HAVE_MEDIA
        MediaPlayManager::instance()->mediaPlayOrPause();
#endif
    };
    s.startUpload = [](QObject *parent) {
#ifdef YELT_HAVE_UPLOAD
        UploadDataThread::start(parent);
#else
        // Keeps the unused-parameter warning away in builds without the upload layer.
        Q_UNUSED(parent);
#endif
    };
    s.ask = [](QWidget *parent, const QString &title, const QString &text, const QString &ok, const QString &cancel) {
        // Whatever showMessageBox returns is handed back as the hook's result. The hook's argument
        // order differs from showPromptMessageOver below.
        return MesgBoxWidhget::showMessageBox(parent, title, text, ok, cancel, true, 0);
    };
    s.exitApplication = [](int code) { QCoreApplication::exit(code); };
    s.toast = [](const QString &text, int seconds, QWidget *over) {
        // The target widget comes before the seconds here, unlike the hook's own argument order.
        promptMessageWidget::showPromptMessageOver(text, over, seconds);
    };
    s.recordStop = [] {
#ifdef YELT_HAVE_SPEECH
        SpeechRecognitionManage::instance()->recordStop(QString());
#endif
    };
    // Gives seconds since midnight. For example, 01:00:05 gives 3605, so draws made within the
    // same second get the same seed and the same number.
    s.seed = [] { return unsigned(QTime(0, 0, 0).secsTo(QTime::currentTime())); };
    return s;
}

PlayerServices &PlayerServices::instance()
{
    // Built from defaults() on the first call only; later calls return the same object, whose
    // members callers may overwrite.
    static PlayerServices services = defaults();
    return services;
}

void PlayerServices::reset()
{
    // Overwrites every hook, including eventPlaced and masteryLeaveDelayMs, with the defaults.
    instance() = defaults();
}

int playerRandom()
{
    // A new generator per call means the result depends only on the seed.
    QRandomGenerator gen(PlayerServices::instance().seed());
    // Same range as the framework's old generator: 0 .. 2^31 - 1.
    return int(gen.generate() & 0x7fffffffu);
}

QMap<QString, QString> partSummaryRow(const kivrangetClassInfo &part, int seconds)
{
    ZoRouterManager *router = ZoRouterManager::instance();
    QMap<QString, QString> row;
    // All values are stored as strings; the counters are read from the router at the moment the
    // row is built.
    row.insert("group_id", QString::number(router->getGroupId()));
    row.insert("timestamp", router->getStartTime());
    row.insert("part_id", QString::number(part.part_id));
    row.insert("lesson_id", QString::number(part.lesson_id));
    row.insert("repeat_count", QString::number(router->getRepeatCount()));
    row.insert("abc_count", QString::number(router->getAbcCount()));
    row.insert("mic_count", QString::number(router->getMicCount()));
    row.insert("head_count", QString::number(router->getHeadCount()));
    row.insert("time", QString::number(seconds));
    return row;
}

bool keepPartSummaryRow(const QMap<QString, QString> &row)
{
    // A row without group_id reads as group 0.
    const int group = row.value(QStringLiteral("group_id")).toInt();
    // A group the upload has already taken would keep the row for good, never sent; a group on
    // its way would get it later as a second copy of the group.
    bool open = SqlUtlity::instance()->hasGroup(group);
#ifdef YELT_HAVE_UPLOAD
    open = open && UploadDataThread::sendingGroup() != group;
#endif
    // Returns false without writing when the group is gone or is being sent.
    if (open)
        SqlUtlity::instance()->insertStudydata(row);
    else
        qCInfo(lcPlayer) << "group" << group << "already uploaded or on its way; summary row not kept";
    return open;
}
