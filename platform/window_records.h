// What the windowing keeps for tests to read back: the DefWindowProcW calls
// and the names windows listen on for a second instance's requests.
#pragma once

#include <string>
#include <vector>

#include "platform/window.h"

namespace plat {

// Every DefWindowProcW call since the last reset (ResetWindowing), in order.
const std::vector<MSG>& DefWindowProcCalls();
// The name a window of this class and title listens on.
std::string InstanceChannelName(const wchar_t* className, const wchar_t* title);

}  // namespace plat
