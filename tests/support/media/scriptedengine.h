#pragma once
#include <QByteArray>

#include "speechrecognitionmanage.h"

// A stand-in for the evaluation engine that records what the speech service hands it and
// answers as the test scripts it: levels from inside feed, the result from a worker thread
// after stop, each message in a buffer of exactly its size (no terminating zero).
namespace scriptedengine {

struct Script
{
    bool failNew = false;
    bool failStart = false;
    int failFeedAt = -1;        // the n-th feed (from 0) returns -1
    QByteArray levelMessage;    // sent from inside every feed when not empty
    QByteArray resultMessage;   // sent after stop when not empty
    // The n-th feed (from 0) ends the request by itself, as the engine does when the learner
    // falls silent: the result follows from a worker thread, later feeds bring no level, and the
    // next stop returns 0 without a second result.
    int endAtFeed = -1;
    // A late engine: the result of each stopped request waits until deliverHeld(), as a result
    // that arrives after the learner has moved on.
    bool holdResults = false;
};

void reset(const Script &script = Script());
AiEngineApi api();

// Waits for a result still being delivered.
void waitIdle();
// Sends the held results, oldest first, each under the token of its own request, from a worker
// thread; returns how many there were. The receiver sees them once its event loop runs.
int deliverHeld();
int heldCount();
// The token handed out by the last start ("scripted-token-<n>", n counting the starts from 1).
QByteArray lastToken();

QByteArray config();
QByteArray lastParams();
QByteArray fed();
int newCount();
int startCount();
int feedCount();
int stopCount();
int deleteCount();
// Calls that arrived with a null engine handle.
int nullHandleCalls();

} // namespace scriptedengine
