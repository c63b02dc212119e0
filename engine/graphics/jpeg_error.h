// The libjpeg error manager shared by the JPEG reader and writer: libjpeg's
// default error exit ends the process, ours prints libjpeg's message (through
// its own output routine, to stderr) and jumps back to the caller's set-jump
// point. Functions that take a set-jump point keep C++ objects with
// destructors out of that frame, and hold anything they must free on the
// error path in volatile locals declared before setjmp.
#pragma once

#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>

struct ReturningJpegErrors {
  jpeg_error_mgr manager;  // first: libjpeg sees a plain jpeg_error_mgr
  std::jmp_buf jumpBack;
};

// Installs the standard manager with the returning exit; returns what to
// store in cinfo->err.
jpeg_error_mgr* InitReturningJpegErrors(ReturningJpegErrors* errors);
