/*
 * Defines the logging category used for the junior pages' debug lines.
 */
#include "juniorlog.h"

Q_LOGGING_CATEGORY(lcJunior, "yelt.exercises.junior")
