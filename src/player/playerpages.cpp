#include "playerpages.h"

#include "exercisefactory.h"
#include "gamesclasses.h"
#include "juniorclasses.h"
#include "masterytestmainwidget.h"
#include "newmiddleclasses.h"
#include "partfilecheck.h"
#include "partsteps.h"
#include "primaryclasses.h"
#include "seniorclasses.h"
#include "zamtocoursemainwidget.h"
#include "zamtotaskcoursemainwidget.h"
#include "zoroutermanager.h"

void registerExerciseClasses()
{
    // Each family registers its classes in a file of its own; the types of a family that is
    // not built yet show the placeholder page.
    registerJuniorClasses(ExerciseClassRegistry::instance());
    registerPrimaryClasses(ExerciseClassRegistry::instance());
    registerSeniorClasses(ExerciseClassRegistry::instance());
    registerGamesClasses(ExerciseClassRegistry::instance());
    registerNewMiddleClasses(ExerciseClassRegistry::instance());
    // The part reader refuses a part that these pages cannot show, walked by the steps the pages
    // play it by, with what each page states it needs.
    PartFileCheck::setPlayerRules(PartSteps::playerRules());
}

void registerPlayerPages()
{
    registerExerciseClasses();
    ZoPageFactories factories;
    factories.coursePage = []() -> ZoCoursePageHandle * { return new ZamtoCourseMainWidget(nullptr); };
    factories.taskCoursePage = []() -> ZoCoursePageHandle * { return new ZamtoTaskCourseMainWidget(nullptr); };
    factories.masteryTestPage = []() -> ZoMasteryTestPageHandle * { return new MasteryTestMainWidget(nullptr); };
    ZoRouterManager::setPageFactories(factories);
}
