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
};

void reset(const Script &script = Script());
AiEngineApi api();

// Waits for a result still being delivered.
void waitIdle();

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
