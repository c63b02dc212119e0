// The calling thread's last error code, as the system calls leave it.
#pragma once

#include "platform/types.h"

DWORD GetLastError();
void SetLastError(DWORD error);

namespace plat {
// Maps an errno value to the nearest last-error code.
DWORD ErrorFromErrno(int err);
}  // namespace plat
