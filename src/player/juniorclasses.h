#pragma once

class ExerciseClassRegistry;

// The junior-middle exercise classes and how the factories call their setters.
void registerJuniorClasses(ExerciseClassRegistry &registry);
