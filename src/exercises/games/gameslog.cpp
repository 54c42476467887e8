/*
 * Defines the lcGames logging category, named yelt.exercises.games.
 */
#include "gameslog.h"

Q_LOGGING_CATEGORY(lcGames, "yelt.exercises.games")
