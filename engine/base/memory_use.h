// How much physical memory the program has taken since it first asked: the
// start-up log reports it after loading.
#pragma once

#include "platform/types.h"

// Memory in use now (total minus available) minus the amount at the first
// call, in bytes; the first call records the base and returns 0.
i64 GetMemoryUseDelta();
