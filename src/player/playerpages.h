#pragma once

// Registers the course page, the homework page and the mastery test with the router and the
// exercise classes with the factory. The program's main calls it once at start.
void registerPlayerPages();

// The exercise classes of the families that are built; each family adds its own lines.
void registerExerciseClasses();
