#include "screens/screen_drawing.h"

#include "engine/graphics/surface.h"
#include "engine/resources/resource_factories.h"

void DrawLineBand(Surface& target, i32 x0, i32 y0, i32 x1, i32 y1, u16 color, u8 even, u8 odd) {
  for (i32 y = y0; y < y1; ++y) target.DrawHLine(y, x0, x1, color, ((y - y0) & 1) ? odd : even);
}

Surface* FindOptionalImage(const char* name, const char* pakPath) {
  void* handle = nullptr;
  if (!name || FAILED(g_imageCache.Acquire(String(name), &handle, pakPath))) return nullptr;
  return static_cast<Surface*>(handle);
}

String ShowableName(const char* name, i32 maxLength) {
  String out;
  if (!name) return out;
  for (i32 i = 0; name[i] && i < maxLength; ++i) {
    const char c = name[i];
    out.AppendChar(c >= 32 && c <= 126 ? c : '?');
  }
  return out;
}
