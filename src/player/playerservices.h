#pragma once
#include <QMap>
#include <QString>
#include <functional>

#include "kivrangetclassinfo.h"

class QObject;
class QWidget;

// The services the player pages call in lower layers, behind hooks so the pages can be run
// without a sound card, a server or a person answering boxes. The defaults call the real
// services of the layers that are linked in.
struct PlayerServices
{
    std::function<void()> engineInit;
    std::function<void()> mediaPlayOrPause;
    std::function<void(QObject *parent)> startUpload;
    // Title, text, ok text, cancel text; returns 1 when confirmed.
    std::function<int(QWidget *parent, const QString &, const QString &, const QString &, const QString &)> ask;
    std::function<void(int code)> exitApplication;
    // A notice for `seconds`, centred over `over` when it is shown (else over the window).
    std::function<void(const QString &text, int seconds, QWidget *over)> toast;
    std::function<void()> recordStop;
    // Seed of each draw; the clock's seconds since midnight.
    std::function<unsigned()> seed;
    // Delay before the mastery test page leaves after its score, in ms.
    int masteryLeaveDelayMs = 3000;
    // Told of each event a player has come to, once its page has it (also one the page went on to
    // by itself), or has passed it over, or there is none: the course pages' step in their list,
    // the mastery test's question. A reading
    // the course page leaves to the passage button is not told: no page comes to it. Unset in the
    // program; a test follows the pupil's way through a part by it.
    std::function<void(int step)> eventPlaced;

    static PlayerServices &instance();
    static PlayerServices defaults();
    static void reset();
};

// One draw as the lesson player makes it: the generator is seeded again before each draw.
int playerRandom();

// The summary row that ends a part or a test: the router's group, start time and counters,
// the part's ids and the studied seconds.
QMap<QString, QString> partSummaryRow(const kivrangetClassInfo &part, int seconds);
// Writes a summary row into its group unless the upload has taken that group or is sending it.
bool keepPartSummaryRow(const QMap<QString, QString> &row);
