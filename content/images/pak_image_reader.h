// Reads the built data.pak the way the game does (its directory reader and
// its image decoders), for the contact sheet and the content checks.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/graphics/surface.h"
#include "engine/resources/pak_archive.h"

namespace content {

class PakImageReader {
 public:
  // False when the file cannot be read or its directory is damaged.
  bool Open(const std::string& path);
  // The member's bytes; false when the pak has no such member.
  bool Member(std::string_view name, std::vector<uint8_t>& bytes) const;
  // Decodes a BMP, TGA or JPEG member (by its extension) into `out`: the
  // decoder's result (0 on success), or E_FAIL when there is no such member.
  HRESULT Image(std::string_view name, Surface& out) const;
  const PakDirectory& Directory() const { return m_directory; }

 private:
  std::vector<uint8_t> m_file;
  PakDirectory m_directory;
};

}  // namespace content
