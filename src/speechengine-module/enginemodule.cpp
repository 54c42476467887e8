// The evaluation engine as a module of its five calls, which the program opens at run time: the
// recogniser and its numeric libraries then load only when speech is first scored, not before
// the first window. The calls themselves come from the speechengine library.
#include "aiengine.h"

// Names every call, so that each one is taken into the module from the library.
extern "C" const void *const yelt_speechengine_calls[] = {
    reinterpret_cast<const void *>(&aiengine_new),   reinterpret_cast<const void *>(&aiengine_delete),
    reinterpret_cast<const void *>(&aiengine_start), reinterpret_cast<const void *>(&aiengine_feed),
    reinterpret_cast<const void *>(&aiengine_stop)};
