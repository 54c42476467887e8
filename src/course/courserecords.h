#pragma once
// The records the course player reads, gathered in one place.
#include "jsonutil.h"
#include "kivrangetclassinfo.h"
#include "logindetailsinfoentity.h"
#include "speechrecognitioninfo.h"
#include "zamtotaskpartinfo.h"
