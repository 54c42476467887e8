/*
 * Defines the logging category that the newmiddle pages' debug output uses.
 */
#include "newmiddlelog.h"

Q_LOGGING_CATEGORY(lcNewMiddle, "yelt.exercises.newmiddle")
