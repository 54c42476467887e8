/*
 * Defines the JSON reader for zamtoTaskPartInfo from its field list.
 */
#include "zamtotaskpartinfo.h"

YELT_JSON_DEFINE_READER(zamtoTaskPartInfo, ZAMTO_TASKPARTINFO_FIELDS)
