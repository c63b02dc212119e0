// A GrowArray of Strings as standard strings, for comparing in assertions.
#pragma once

#include <string>
#include <vector>

#include "engine/base/grow_array.h"
#include "engine/base/string.h"

namespace testing_support {

inline std::vector<std::string> Texts(const GrowArray<String>& array) {
  std::vector<std::string> out;
  for (i32 i = 0; i < array.m_count; ++i) out.emplace_back(array.m_data[i].CStr());
  return out;
}

}  // namespace testing_support
