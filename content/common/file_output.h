// Writing the generators' outputs: whole files, parent folders created.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace content {

// Writes the bytes to `path`, creating missing folders; false (with a line on
// stderr naming the path) when anything fails.
bool WriteFileBytes(const std::string& path, std::span<const uint8_t> bytes);

// "sound\click.wav" under "out" -> "out/sound/click.wav".
std::string HostPathUnder(const std::string& root, std::string_view programName);

}  // namespace content
