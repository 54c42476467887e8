/*
 * Defines the lcCourse logging category, named yelt.course, for course code.
 */
#include "courselog.h"

Q_LOGGING_CATEGORY(lcCourse, "yelt.course")
