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
    registry.add(QStringLiteral("PrimarySelectSchoolBag"), [] { return new PrimarySelectSchoolBag(nullptr); });
    registry.add(QStringLiteral("PrimaryTaskSchoolBag"), [] { return new PrimaryTaskSchoolBag(nullptr); });
    registry.add(QStringLiteral("PrimaryTaskWritingCase"), [] { return new PrimaryTaskWritingCase(nullptr); });
    registry.add(QStringLiteral("PrimaryColorToTrash"), [] { return new PrimaryColorToTrash(nullptr); });
    registry.add(QStringLiteral("PrimaryTaskSort"), [] { return new PrimaryTaskSort(nullptr); });
    registry.add(QStringLiteral("PrimaryGarbageBinClassification"),
                 [] { return new PrimaryGarbageBinClassification(nullptr); });
    registry.add(QStringLiteral("primaryCommonClassification"), [] { return new primaryCommonClassification(nullptr); });
    registry.add(QStringLiteral("PrimaryPetShop"), [] { return new PrimaryPetShop(nullptr); });
    registry.add(QStringLiteral("PrimaryListenAndMatch"), [] { return new PrimaryListenAndMatch(nullptr); });
    registry.add(QStringLiteral("PrimaryFeedAnAnimal"), [] { return new PrimaryFeedAnAnimal(nullptr); });
}
