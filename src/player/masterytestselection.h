#pragma once
#include <QStringList>
#include <QVector>
#include <functional>

#include "kivrangetclassinfo.h"
#include "partsteps.h"

// The questions a mastery-test part asks, drawn by its part_script_type. Each draw takes a
// fresh number from random().
QVector<kivranevents> drawMasteryTestSelection(const kivrangetClassInfo &part, const std::function<int()> &random);

// What a draw of the part may ask, by the same rules the draw takes them by, for the part check:
// a part of which a draw can ask nothing is no test.
PartSteps::Draws masteryTestDraws(const kivrangetClassInfo &part);

// The names of the question types a unit test ("mt_middle") asks in `selection`, its draw, as its
// part names them (each type's title), in the order they are asked; a type it drew no question
// of, or names with no title, is left out. Empty for a test of another kind: it names no types.
QStringList masteryTestTypeTitles(const kivrangetClassInfo &part, const QVector<kivranevents> &selection);

// Question time limit countdown: step and interval for a limit in ms (at least 1 ms each).
int masteryCountDownStep(int limitMs);
