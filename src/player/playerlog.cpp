/*
 * Defines the player's logging category, shown under "yelt.player".
 */
#include "playerlog.h"

Q_LOGGING_CATEGORY(lcPlayer, "yelt.player")
