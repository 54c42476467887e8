/*
 * Registers the primary-school game pages with the exercise registry, each under a name spelt
 * exactly as its class, so that create and classIsA find it by that name. No call lists a setter
 * op, so these classes bind no setter of their own; the registry still takes each class's
 * pageNeeds and meta-object.
 */
#include "gamesclasses.h"

#include "exercisefactory.h"
#include "primaryclassificationgame.h"
#include "primarycolortotrash.h"
#include "primaryfeedananimal.h"
#include "primarylistenandmatch.h"
#include "primarypetshop.h"
#include "primaryselectschoolbag.h"
#include "primarytaskschoolbag.h"
#include "primarytasksort.h"
#include "primarytaskwritingcase.h"

void registerGamesClasses(ExerciseClassRegistry &registry)
{
    registry.addPage<PrimarySelectSchoolBag>(QStringLiteral("PrimarySelectSchoolBag"));
    registry.addPage<PrimaryTaskSchoolBag>(QStringLiteral("PrimaryTaskSchoolBag"));
    registry.addPage<PrimaryTaskWritingCase>(QStringLiteral("PrimaryTaskWritingCase"));
    registry.addPage<PrimaryColorToTrash>(QStringLiteral("PrimaryColorToTrash"));
    registry.addPage<PrimaryTaskSort>(QStringLiteral("PrimaryTaskSort"));
    registry.addPage<PrimaryGarbageBinClassification>(QStringLiteral("PrimaryGarbageBinClassification"));
    // This registered name keeps the class's lower-case first letter, so a table must spell it the
    // same way.
    registry.addPage<primaryCommonClassification>(QStringLiteral("primaryCommonClassification"));
    registry.addPage<PrimaryPetShop>(QStringLiteral("PrimaryPetShop"));
    registry.addPage<PrimaryListenAndMatch>(QStringLiteral("PrimaryListenAndMatch"));
    registry.addPage<PrimaryFeedAnAnimal>(QStringLiteral("PrimaryFeedAnAnimal"));
}
