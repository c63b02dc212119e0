/*
 * Loads a pak file whole into m_file and lets its directory parse that same buffer, so members are
 * later copied out by offset and size and decoded with the game's own codecs. Open must succeed
 * before Member or Image find anything.
 */
#include "content/images/pak_image_reader.h"

#include <fstream>
#include <iterator>

#include "engine/graphics/image_codecs.h"

namespace content {

bool PakImageReader::Open(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  m_file.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return m_directory.ReadFromMemory(m_file.data(), m_file.size()) == kPakOpened;
}

bool PakImageReader::Member(std::string_view name, std::vector<uint8_t>& bytes) const {
  u32 size = 0, offset = 0;
  i32 index = 0;
  const std::string key(name);
  // The sum is taken in size_t, so an entry whose offset plus size runs past the loaded bytes
  // reads as a missing member instead of being copied.
  if (!m_directory.Find(key.c_str(), &size, &offset, &index) || static_cast<size_t>(offset) + size > m_file.size()) return false;
  bytes.assign(m_file.begin() + offset, m_file.begin() + offset + size);
  return true;
}

HRESULT PakImageReader::Image(std::string_view name, Surface& out) const {
  std::vector<uint8_t> bytes;
  if (!Member(name, bytes)) return E_FAIL;
  u16* pixels = nullptr;
  i32 width = 0, height = 0;
  HRESULT result = E_FAIL;
  // Only the exact, case-sensitive endings .jpg and .tga pick their decoders; every other name
  // goes to the BMP decoder.
  if (name.ends_with(".jpg")) result = DecodeJpeg(bytes.data(), static_cast<u32>(bytes.size()), &pixels, &width, &height);
  else if (name.ends_with(".tga")) result = DecodeTga(bytes.data(), static_cast<u32>(bytes.size()), &pixels, &width, &height);
  else result = DecodeBmp(bytes.data(), static_cast<u32>(bytes.size()), &pixels, &width, &height);
  // Only a zero result attaches pixels; on any failure `out` is left as it was.
  if (result == 0) out.AttachPixels(pixels, width, height, true);
  return result;
}

}  // namespace content
