/*
 * Builds the JSON reader for zamtoTaskInfo from its field list.
 */
#include "zamtotaskinfo.h"

YELT_JSON_DEFINE_READER(zamtoTaskInfo, ZAMTO_TASKINFO_FIELDS)
