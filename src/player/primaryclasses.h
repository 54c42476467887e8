#pragma once

class ExerciseClassRegistry;

// The primary-school speaking and reading classes and how the factories call their setters.
void registerPrimaryClasses(ExerciseClassRegistry &registry);
