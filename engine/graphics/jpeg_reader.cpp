// JPEG decoding from memory through libjpeg's 6b interface: our own memory
// source (4096-byte refills, an end-of-image marker after a warning when the
// data run out) and the returning error manager.
#include <algorithm>
#include <cstring>

#include "engine/base/byte_cursor.h"
#include "engine/graphics/image_codecs.h"
#include "engine/graphics/image_limits.h"
#include "engine/graphics/jpeg_error.h"
#include "engine/graphics/pixel_memory.h"
#include "engine/graphics/rgb565.h"

#include <jerror.h>

namespace {

constexpr size_t kSourceBufferSize = 4096;

struct MemorySource {
  jpeg_source_mgr manager;  // first: libjpeg sees a plain jpeg_source_mgr
  const u8* data;
  size_t size;
  ByteCursor input;
  JOCTET* buffer;
  boolean startOfFile;
};

MemorySource* SourceOf(j_decompress_ptr cinfo) { return reinterpret_cast<MemorySource*>(cinfo->src); }

void InitSource(j_decompress_ptr cinfo) {
  MemorySource* src = SourceOf(cinfo);
  src->input = ByteCursor(src->data, src->size);
  src->startOfFile = TRUE;
}

boolean FillInput(j_decompress_ptr cinfo) {
  MemorySource* src = SourceOf(cinfo);
  size_t n = std::min(kSourceBufferSize, src->input.Remaining());
  if (n == 0) {
    if (src->startOfFile) ERREXIT(cinfo, JERR_INPUT_EMPTY);
    // Cut short: finish the picture with what came, as libjpeg's own sources do.
    WARNMS(cinfo, JWRN_JPEG_EOF);
    src->buffer[0] = 0xFF;
    src->buffer[1] = JPEG_EOI;
    n = 2;
  } else {
    src->input.ReadBytes(src->buffer, n);
  }
  src->manager.next_input_byte = src->buffer;
  src->manager.bytes_in_buffer = n;
  src->startOfFile = FALSE;
  return TRUE;
}

void SkipInput(j_decompress_ptr cinfo, long count) {  // NOLINT(runtime/int): libjpeg's signature
  if (count <= 0) return;
  MemorySource* src = SourceOf(cinfo);
  size_t n = static_cast<size_t>(count);
  while (n > src->manager.bytes_in_buffer) {
    n -= src->manager.bytes_in_buffer;
    FillInput(cinfo);
  }
  src->manager.next_input_byte += n;
  src->manager.bytes_in_buffer -= n;
}

void TermSource(j_decompress_ptr) {}

// The source record and its buffer come from the permanent pool: freed with the decompressor.
void InstallMemorySource(j_decompress_ptr cinfo, const u8* data, size_t size) {
  void* memory = (*cinfo->mem->alloc_small)(reinterpret_cast<j_common_ptr>(cinfo), JPOOL_PERMANENT,
                                             sizeof(MemorySource));
  MemorySource* src = new (memory) MemorySource{jpeg_source_mgr{}, data, size, ByteCursor(data, size), nullptr, TRUE};
  src->buffer = static_cast<JOCTET*>(
      (*cinfo->mem->alloc_small)(reinterpret_cast<j_common_ptr>(cinfo), JPOOL_PERMANENT, kSourceBufferSize));
  src->manager.init_source = InitSource;
  src->manager.fill_input_buffer = FillInput;
  src->manager.skip_input_data = SkipInput;
  src->manager.resync_to_restart = jpeg_resync_to_restart;
  src->manager.term_source = TermSource;
  src->manager.bytes_in_buffer = 0;
  src->manager.next_input_byte = nullptr;
  cinfo->src = &src->manager;
}

// Called by libjpeg while it reads the input: a file with more scans than
// the limit is refused through the error exit, before the extra scans cost
// anything.
void LimitScans(j_common_ptr cinfo) {
  if (!cinfo->is_decompressor) return;
  const int scan = reinterpret_cast<j_decompress_ptr>(cinfo)->input_scan_number;
  if (scan > kMaxJpegScans) ERREXIT1(cinfo, JERR_BAD_SCAN_SCRIPT, scan);
}

}  // namespace

HRESULT DecodeJpeg(const u8* data, u32 size, u16** pixels, i32* width, i32* height) {
  if (!pixels || !width || !height) return E_INVALIDARG;
  jpeg_decompress_struct cinfo;
  ReturningJpegErrors errors;
  jpeg_progress_mgr progress{};
  progress.progress_monitor = LimitScans;
  // Freed on the error path too, so held in a volatile declared before setjmp.
  u16* volatile block = nullptr;
  cinfo.err = InitReturningJpegErrors(&errors);
  if (setjmp(errors.jumpBack)) {
    jpeg_destroy_decompress(&cinfo);
    FreePixels(block);
    return E_FAIL;
  }
  jpeg_create_decompress(&cinfo);
  cinfo.progress = &progress;
  InstallMemorySource(&cinfo, data, size);
  jpeg_read_header(&cinfo, TRUE);
  // Before starting: the caps also bound what libjpeg itself allocates for the picture.
  if (!ImageSizeAllowed(cinfo.image_width, cinfo.image_height)) {
    jpeg_destroy_decompress(&cinfo);
    return E_FAIL;
  }
  jpeg_start_decompress(&cinfo);
  if (cinfo.output_components != 3 || !ImageSizeAllowed(cinfo.output_width, cinfo.output_height)) {
    jpeg_destroy_decompress(&cinfo);
    return E_FAIL;
  }
  const i32 w = static_cast<i32>(cinfo.output_width);
  const i32 h = static_cast<i32>(cinfo.output_height);
  JSAMPARRAY row = (*cinfo.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&cinfo), JPOOL_IMAGE,
                                              static_cast<JDIMENSION>(w) * 3, 1);
  block = AllocPixels(static_cast<size_t>(static_cast<i64>(w) * h));
  if (!block) {
    jpeg_destroy_decompress(&cinfo);
    return E_OUTOFMEMORY;
  }
  while (cinfo.output_scanline < cinfo.output_height) {
    u16* out = block + static_cast<i64>(cinfo.output_scanline) * w;
    if (jpeg_read_scanlines(&cinfo, row, 1) != 1) break;  // only a suspending source returns 0; ours never does
    const JSAMPLE* in = row[0];
    for (i32 x = 0; x < w; ++x) out[x] = Rgb888To565(in[3 * x], in[3 * x + 1], in[3 * x + 2]);
  }
  if (cinfo.output_scanline < cinfo.output_height) {
    jpeg_destroy_decompress(&cinfo);
    FreePixels(block);
    return E_FAIL;
  }
  jpeg_finish_decompress(&cinfo);
  jpeg_destroy_decompress(&cinfo);
  *pixels = block;
  *width = w;
  *height = h;
  return S_OK;
}
