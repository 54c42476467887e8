/*
 * Defines the logging category that the senior-high exercise pages write to.
 */
#include "seniorlog.h"

Q_LOGGING_CATEGORY(lcSenior, "yelt.exercises.senior")
