#pragma once

class ExerciseClassRegistry;

// The senior-high exercise classes and how the factories call their setters.
void registerSeniorClasses(ExerciseClassRegistry &registry);
