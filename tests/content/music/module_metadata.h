// A metadata text of a module player, freed as the library asks.
#pragma once

#include <libopenmpt/libopenmpt.h>

#include <string>

namespace content_test {

inline std::string Metadata(openmpt_module* player, const char* key) {
  const char* text = openmpt_module_get_metadata(player, key);
  std::string copy = text ? text : "";
  openmpt_free_string(text);
  return copy;
}

}  // namespace content_test
