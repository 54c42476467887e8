/*
 * Defines the logging category that the speech engine writes its messages under.
 */
#include "speechenginelog.h"

// Qt logging rules turn these messages on or off by this category name.
Q_LOGGING_CATEGORY(lcSpeechEngine, "yelt.speechengine")
