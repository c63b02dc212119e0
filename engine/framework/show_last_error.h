// A message box with the system's text for GetLastError, or the code itself
// when the system has no text for it.
#pragma once

void ShowLastError();
