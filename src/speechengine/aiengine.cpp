/*
 * Implements the five C calls over a heap handle that holds one SpeechEngine: new reads the
 * configuration and picks a scorer, start, feed and stop pass straight to the engine, and delete
 * frees it. A null handle makes every call return -1, and a null configuration makes new return
 * null.
 */
#include "aiengine.h"

#include "enginerequest.h"
#include "speechengine.h"
#include "speechenginelog.h"

#include <QtDebug>

using speechengine::SpeechEngine;

struct aiengine {
    std::unique_ptr<SpeechEngine> engine;
};

extern "C" {

struct aiengine *aiengine_new(const char *cfg)
{
    if (!cfg)
        return nullptr;
    bool ok = false;
    // Only the "output" value is read literally if the text is not valid JSON. A configuration
    // that still fails gives an empty object, so appKey below comes out empty.
    const QJsonObject config = speechengine::parseLenientObject(QByteArray(cfg), "output", &ok);
    if (!ok)
        qCWarning(lcSpeechEngine) << "speechengine: configuration is not a JSON object; using defaults";
    // Nothing here goes to a network: the cloud settings are accepted and left unused.
    QString why;
    // When no scorer can be made, no handle is allocated. On success `why` carries the scorer's
    // explanation, which is logged next.
    std::unique_ptr<speechengine::Scorer> scorer = speechengine::Scorer::create(&why);
    if (!scorer)
        return nullptr;
    qCInfo(lcSpeechEngine).noquote() << "speechengine: scorer" << scorer->name() << "-" << why;
    auto *handle = new aiengine;
    handle->engine = std::make_unique<SpeechEngine>(std::move(scorer),
                                                    config.value("appKey").toString());
    return handle;
}

int aiengine_delete(struct aiengine *engine)
{
    if (!engine)
        return -1;
    // Joining the worker from its own callback would never return.
    if (engine->engine->isWorkerThread())
        return -1;
    // Deleting the handle destroys the SpeechEngine through its unique_ptr.
    delete engine;
    return 0;
}

int aiengine_start(struct aiengine *engine, const char *param, char id[64],
                   aiengine_callback callback, const void *usrdata)
{
    if (!engine || !param)
        return -1;
    return engine->engine->start(QByteArray(param), id, callback, usrdata);
}

int aiengine_feed(struct aiengine *engine, const void *data, int size)
{
    if (!engine)
        return -1;
    return engine->engine->feed(data, size);
}

int aiengine_stop(struct aiengine *engine)
{
    if (!engine)
        return -1;
    return engine->engine->stop();
}

} // extern "C"
