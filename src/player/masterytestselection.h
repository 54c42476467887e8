#pragma once
#include <QVector>
#include <functional>

#include "kivrangetclassinfo.h"

// The questions a mastery-test part asks, drawn by its part_script_type. Each draw takes a
// fresh number from random().
QVector<kivranevents> drawMasteryTestSelection(const kivrangetClassInfo &part, const std::function<int()> &random);

// Question time limit countdown: step and interval for a limit in ms (at least 1 ms each).
int masteryCountDownStep(int limitMs);
