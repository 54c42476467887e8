#pragma once

class ExerciseClassRegistry;

// The newer junior-middle exercise classes and how the factories call their setters.
void registerNewMiddleClasses(ExerciseClassRegistry &registry);
