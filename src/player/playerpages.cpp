#include "playerpages.h"

#include "exercisefactory.h"
#include "masterytestmainwidget.h"
#include "zamtocoursemainwidget.h"
#include "zamtotaskcoursemainwidget.h"
#include "zoroutermanager.h"

void registerExerciseClasses()
{
    // Families register here as they land, one line per class, for example:
    //   reg.add("MReadingSrWidget", [] { return new MReadingSrWidget(nullptr); },
    //           {{int(ExerciseOp::SetTopControlWidget), bindSetter<MReadingSrWidget>(...)}});
    // Until then their types show the placeholder page.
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
