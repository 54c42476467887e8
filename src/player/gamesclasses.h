#pragma once

class ExerciseClassRegistry;

// The primary-school game classes; they take no setters before their first load.
void registerGamesClasses(ExerciseClassRegistry &registry);
