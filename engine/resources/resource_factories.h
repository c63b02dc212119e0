// Loading images and texts by name, and the factories the caches create them
// with: g_imageCache holds Surfaces made by g_imageFactory.
//
// The image decoder is chosen from the name, case-sensitively and anywhere in
// it: ".jpg" means JPEG, else ".tga" means TGA, else BMP ("X.TGA" goes to the
// BMP reader and fails).
#pragma once

#include "engine/graphics/surface.h"
#include "engine/resources/resource_cache.h"
#include "platform/types.h"

// Loads and decodes the named image; `target` adopts the pixels. 0, or the
// loader's or the decoder's failure (E_INVALIDARG for a null name).
HRESULT LoadImageResource(const char* name, Surface& target, const char* pakPath);
// Loads the named text into a new NUL-terminated buffer (the bytes and a 0)
// that the caller frees with delete[]. 0, the loader's failure, or
// E_OUTOFMEMORY.
HRESULT LoadTextFile(const char* name, u8** text, const char* pakPath);

// Handles are Surface pointers.
class ImageFactory : public ResourceFactory {
 public:
  HRESULT Create(const String& name, void** handle, const char* pakPath) override;
  HRESULT Destroy(const String& name, void* handle) override;
};

// Handles are NUL-terminated byte buffers from LoadTextFile. Nothing in the
// game creates texts through a cache; it serves any that wants to.
class TextFactory : public ResourceFactory {
 public:
  HRESULT Create(const String& name, void** handle, const char* pakPath) override;
  HRESULT Destroy(const String& name, void* handle) override;
};

extern ImageFactory g_imageFactory;
extern TextFactory g_textFactory;
extern ResourceCache g_imageCache;
