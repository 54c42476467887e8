/*
 * Defines the shell layer's log category, named "yelt.shell".
 */
#include "shelllog.h"

Q_LOGGING_CATEGORY(lcShell, "yelt.shell")
