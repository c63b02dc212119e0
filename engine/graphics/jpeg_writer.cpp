// The JPEG writer: 5-6-5 pixels to a colour baseline JPEG file through
// libjpeg's stdio destination and the returning error manager, so a full disk
// is an error result, never the end of the program.
#include <new>

#include "engine/graphics/image_codecs.h"
#include "engine/graphics/jpeg_error.h"
#include "engine/graphics/rgb565.h"
#include "platform/files.h"
#include "platform/text_convert.h"

namespace {

// Compresses into an open file. The row buffer belongs to the caller, so
// nothing here needs freeing when libjpeg jumps back.
HRESULT Compress(FILE* file, const u16* pixels, i32 width, i32 height, i32 quality, JSAMPLE* row) {
  jpeg_compress_struct cinfo;
  ReturningJpegErrors errors;
  cinfo.err = InitReturningJpegErrors(&errors);
  if (setjmp(errors.jumpBack)) {
    jpeg_destroy_compress(&cinfo);
    return E_FAIL;
  }
  jpeg_create_compress(&cinfo);
  jpeg_stdio_dest(&cinfo, file);
  cinfo.image_width = static_cast<JDIMENSION>(width);
  cinfo.image_height = static_cast<JDIMENSION>(height);
  cinfo.input_components = 3;
  cinfo.in_color_space = JCS_RGB;
  jpeg_set_defaults(&cinfo);
  jpeg_set_quality(&cinfo, quality, TRUE);
  jpeg_start_compress(&cinfo, TRUE);
  for (i32 y = 0; y < height; ++y) {
    const u16* in = pixels + static_cast<i64>(y) * width;
    for (i32 x = 0; x < width; ++x) {
      row[3 * x] = Expand5To8[in[x] >> 11];
      row[3 * x + 1] = Expand6To8[(in[x] >> 5) & 0x3F];
      row[3 * x + 2] = Expand5To8[in[x] & 0x1F];
    }
    JSAMPROW rows[1] = {row};
    jpeg_write_scanlines(&cinfo, rows, 1);
  }
  jpeg_finish_compress(&cinfo);  // flushes; a write error jumps back from here
  jpeg_destroy_compress(&cinfo);
  return S_OK;
}

void RemovePartialFile(const char* path) { DeleteFileW(plat::Widen(path).c_str()); }

}  // namespace

HRESULT SaveJpegFile(const char* path, const u16* pixels, i32 width, i32 height, i32 quality) {
  if (!path || !pixels || width < 1 || height < 1 || width > JPEG_MAX_DIMENSION || height > JPEG_MAX_DIMENSION)
    return E_INVALIDARG;
  FILE* file = plat::OpenFile(path, "wb");
  if (!file) return E_FAIL;
  JSAMPLE* row = new (std::nothrow) JSAMPLE[static_cast<size_t>(width) * 3];
  HRESULT result = row ? Compress(file, pixels, width, height, quality, row) : E_OUTOFMEMORY;
  delete[] row;
  if (std::fclose(file) != 0 && SUCCEEDED(result)) result = E_FAIL;
  if (FAILED(result)) RemovePartialFile(path);
  return result;
}
