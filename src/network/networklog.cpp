/*
 * Defines the logging category that the network code's log lines are written under.
 */
#include "networklog.h"

Q_LOGGING_CATEGORY(lcNetwork, "yelt.network")
