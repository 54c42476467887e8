/*
 * Defines the toolkit's logging category, yelt.toolkit, that the qCDebug family of calls logs
 * under.
 */
#include "toolkitlog.h"

Q_LOGGING_CATEGORY(lcToolkit, "yelt.toolkit")
