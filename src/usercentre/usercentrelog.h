#pragma once
#include <QLoggingCategory>

// The layer's log category "yelt.usercentre": QT_LOGGING_RULES="yelt.usercentre.debug=false"
// turns its debug lines off and leaves the other layers' lines as they are.
Q_DECLARE_LOGGING_CATEGORY(lcUserCentre)
