// What the message boxes leave behind, for tests and for the dialog code: a
// record of every box shown, and the buttons of each box type.
#pragma once

#include <string>
#include <vector>

#include "platform/message_box.h"

namespace plat {

struct MessageBoxRecord {
  HWND owner;
  std::wstring text;
  std::wstring caption;
  UINT type;
  int answer;
};

const std::vector<MessageBoxRecord>& MessageBoxRecords();

// The buttons of a box type, in order.
std::vector<int> MessageBoxButtons(UINT type);

}  // namespace plat
