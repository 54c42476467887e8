#pragma once
#include <QLoggingCategory>

// The layer's log category "yelt.shell": QT_LOGGING_RULES="yelt.shell.debug=false"
// turns its debug lines off and leaves the other layers' lines as they are.
Q_DECLARE_LOGGING_CATEGORY(lcShell)
