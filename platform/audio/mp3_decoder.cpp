/*
 * Builds mpg123 decoders that output only 32-bit float, mono or stereo, at every rate the library
 * lists, with library setup run once per process and handles freed through the deleter.
 */
#include "platform/audio/mp3_decoder.h"

#include <mpg123.h>

#include <mutex>

namespace plat {

void Mpg123Deleter::operator()(mpg123_handle_struct* handle) const { mpg123_delete(handle); }

Mpg123Handle NewFloatMp3Decoder() {
  static std::once_flag once;
  // call_once makes the setup run once even when threads race here.
  std::call_once(once, [] { mpg123_init(); });
  int error = MPG123_OK;
  Mpg123Handle handle(mpg123_new(nullptr, &error));
  if (!handle) return nullptr;
  mpg123_param(handle.get(), MPG123_ADD_FLAGS, MPG123_QUIET, 0.0);
  // Float out at the file's own rate; resampling is left to the mixer.
  mpg123_format_none(handle.get());
  const long* rates = nullptr;
  size_t count = 0;
  mpg123_rates(&rates, &count);
  for (size_t i = 0; i < count; ++i)
    if (mpg123_format(handle.get(), rates[i], MPG123_MONO | MPG123_STEREO, MPG123_ENC_FLOAT_32) != MPG123_OK)
      return nullptr;
  return handle;
}

}  // namespace plat
