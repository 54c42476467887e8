/*
 * Holds the logging category that the primary exercise pages write their debug lines to.
 */
#include "primarylog.h"

Q_LOGGING_CATEGORY(lcPrimary, "yelt.exercises.primary")
