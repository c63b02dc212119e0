/*
 * Turns names into decoded Surfaces or NUL-terminated text buffers by reading through
 * ResourceLoader, and wraps each kind as a ResourceFactory so a ResourceCache can create and
 * destroy them; g_imageCache is tied to g_imageFactory here. Both loaders finish with the loader's
 * shared buffer before returning, because the next load overwrites it.
 */
#include "engine/resources/resource_factories.h"

#include <cstring>
#include <new>

#include "engine/graphics/image_codecs.h"
#include "engine/resources/resource_loader.h"

// The factories first: the cache's destructor still calls one at exit.
ImageFactory g_imageFactory;
TextFactory g_textFactory;
ResourceCache g_imageCache(&g_imageFactory, 32);

HRESULT LoadImageResource(const char* name, Surface& target, const char* pakPath) {
  if (!name) return E_INVALIDARG;
  u8* data = nullptr;
  u32 size = 0;
  const HRESULT loaded = ResourceLoader::Load(name, pakPath, &data, &size);
  if (FAILED(loaded)) return loaded;
  // Decoded at once: the bytes live in the loader's buffer only until the next load.
  auto decode = std::strstr(name, ".jpg") ? DecodeJpeg : std::strstr(name, ".tga") ? DecodeTga : DecodeBmp;
  u16* pixels = nullptr;
  i32 width = 0, height = 0;
  const HRESULT decoded = decode(data, size, &pixels, &width, &height);
  // A decoder that reports success but leaves no pixels is turned into E_FAIL, so a caller never
  // gets S_OK with an empty surface.
  if (!pixels) return FAILED(decoded) ? decoded : E_FAIL;
  target.AttachPixels(pixels, width, height);
  return S_OK;
}

HRESULT LoadTextFile(const char* name, u8** text, const char* pakPath) {
  if (!text) return E_INVALIDARG;
  u8* data = nullptr;
  u32 size = 0;
  const HRESULT loaded = ResourceLoader::Load(name, pakPath, &data, &size);
  if (FAILED(loaded)) return loaded;
  // One byte more than the data, for the terminating 0; an empty file yields a one-byte buffer
  // holding only that 0.
  u8* copy = new (std::nothrow) u8[static_cast<size_t>(size) + 1];
  if (!copy) return E_OUTOFMEMORY;
  if (size) std::memcpy(copy, data, size);
  copy[size] = 0;
  *text = copy;
  return S_OK;
}

HRESULT ImageFactory::Create(const String& name, void** handle, const char* pakPath) {
  *handle = nullptr;
  Surface* surface = new (std::nothrow) Surface;
  if (!surface) return E_OUTOFMEMORY;
  const HRESULT result = LoadImageResource(name.CStr(), *surface, pakPath);
  if (FAILED(result)) {
    delete surface;  // frees whatever it holds
    return result;
  }
  *handle = surface;
  return S_OK;
}

HRESULT ImageFactory::Destroy(const String&, void* handle) {
  delete static_cast<Surface*>(handle);
  return S_OK;
}

HRESULT TextFactory::Create(const String& name, void** handle, const char* pakPath) {
  u8* text = nullptr;
  const HRESULT result = LoadTextFile(name.CStr(), &text, pakPath);
  *handle = text;
  return result;
}

HRESULT TextFactory::Destroy(const String&, void* handle) {
  delete[] static_cast<u8*>(handle);
  return S_OK;
}
