// libmpg123 set up the one way this program uses it: float samples, mono or
// stereo, at whatever rate the file has, and no messages on the terminal.
#pragma once

#include <memory>

struct mpg123_handle_struct;

namespace plat {

struct Mpg123Deleter {
  void operator()(mpg123_handle_struct* handle) const;
};
using Mpg123Handle = std::unique_ptr<mpg123_handle_struct, Mpg123Deleter>;

// A decoder ready for mpg123_open or mpg123_open_feed; null on failure.
Mpg123Handle NewFloatMp3Decoder();

}  // namespace plat
