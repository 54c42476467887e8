#include "juniorclasses.h"

#include "exercisefactory.h"

void registerJuniorClasses(ExerciseClassRegistry &registry)
{
    // One entry per class as it is built: its creator and the setters the factory rows call.
    Q_UNUSED(registry)
}
