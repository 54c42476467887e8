/*
 * Defines the logging category for the foundation layer.
 */
#include "foundationlog.h"

Q_LOGGING_CATEGORY(lcFoundation, "yelt.foundation")
