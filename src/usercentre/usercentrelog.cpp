/*
 * Defines the lcUserCentre category that the header declares.
 */
#include "usercentrelog.h"

Q_LOGGING_CATEGORY(lcUserCentre, "yelt.usercentre")
