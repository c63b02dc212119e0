/*
 * Builds libjpeg's standard error manager with an exit that prints the message, then longjmps to
 * the caller's set-jump point.
 */
#include "engine/graphics/jpeg_error.h"

namespace {

[[noreturn]] void ReturnToCaller(j_common_ptr cinfo) {
  (*cinfo->err->output_message)(cinfo);
  std::longjmp(reinterpret_cast<ReturningJpegErrors*>(cinfo->err)->jumpBack, 1);
}

}  // namespace

jpeg_error_mgr* InitReturningJpegErrors(ReturningJpegErrors* errors) {
  jpeg_error_mgr* manager = jpeg_std_error(&errors->manager);
  manager->error_exit = ReturnToCaller;
  return manager;
}
