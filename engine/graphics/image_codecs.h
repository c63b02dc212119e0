// Image codecs: BMP, TGA and JPEG decoding from memory into 5-6-5 pixels, and
// the JPEG writer for screen shots (plus a 24-bit BMP writer for tools).
//
// Every decoder has the shape (data, size, out pixels, out width, out height)
// -> 0, E_FAIL (unsupported variant or damaged data) or E_OUTOFMEMORY. On
// success the caller owns a new block of width x height pixels from
// AllocPixels (pixel_memory.h), row 0 at the top, rows packed; a Surface
// adopts it with AttachPixels, anyone else frees it with FreePixels. On
// failure nothing is handed out and the out values are untouched.
//
// Limits: images larger than image_limits.h allows are refused with E_FAIL
// before anything is allocated, and so are JPEGs of more scans than it
// allows, as soon as the scan past the limit begins. Every read is bounded by `size`: short or
// damaged BMP and TGA data give E_FAIL, except RLE8 BMP data, where the end of
// the input ends the bitmap as an end-of-bitmap code would (the rest of the
// picture becomes palette entry 0). A JPEG cut short decodes to a partial
// picture with result 0, as libjpeg completes it with an end-of-image marker.
//
// Accepted variants:
//   BMP: "BM", 40-byte information header layout at offset 14; 1, 4, 8, 16
//        (5-5-5), 24 and 32 bits uncompressed, or RLE8 with 8 bits. Palettes
//        hold all 2^bits entries and uncompressed pixels follow the palette
//        directly (the header's data offset is used only by RLE8).
//   TGA: image type 2 or 10, depth 16, 24 or 32, colour map type 0 or 1
//        (skipped). 16-bit type 2 data are raw 5-6-5 copied in stored row
//        order; everything else is read bottom-up and flipped.
//   JPEG: anything libjpeg decodes to 3 components; grayscale and CMYK fail.
#pragma once

#include "platform/types.h"

HRESULT DecodeBmp(const u8* data, u32 size, u16** pixels, i32* width, i32* height);
HRESULT DecodeTga(const u8* data, u32 size, u16** pixels, i32* width, i32* height);
HRESULT DecodeJpeg(const u8* data, u32 size, u16** pixels, i32* width, i32* height);

// Writes a colour baseline JPEG of the given quality (1..100) to a program
// path. Never ends the program: any libjpeg or file error (disk full
// included) gives E_FAIL and the partial file is removed. E_INVALIDARG for a
// null path or pixels or a size libjpeg cannot store; E_OUTOFMEMORY when the
// row buffer cannot be allocated (the file is removed then too).
HRESULT SaveJpegFile(const char* path, const u16* pixels, i32 width, i32 height, i32 quality);

// Writes a 24-bit bottom-up BMP (14-byte file header, 40-byte information
// header) to a program path: the layout every reader accepts. 0, E_INVALIDARG,
// or E_FAIL when the file cannot be written (the partial file is removed).
HRESULT SaveBmpFile(const char* path, const u16* pixels, i32 width, i32 height);
