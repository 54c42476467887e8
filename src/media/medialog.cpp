/*
 * Defines the lcMedia category that all media service logging goes through.
 */
#include "medialog.h"

Q_LOGGING_CATEGORY(lcMedia, "yelt.media")
