// One blocking HTTP GET into memory, for the master-server requests.
//
// The game has one thread, so every wait is bounded: the connection must be
// made within the connect time-out and the whole transfer must end within
// the transfer time-out. Redirects are not followed (a 3xx is no data), only
// http and https are spoken (a configured "file://" or other scheme fails),
// and a body larger than the cap is abandoned as soon as it passes the cap,
// so nothing a server sends grows memory beyond it.
#pragma once

#include <atomic>
#include <cstddef>
#include <string>

namespace plat {

struct HttpGetOptions {
  long connectTimeoutMs = 5000;
  long transferTimeoutMs = 10000;
  size_t maxBodyBytes = 64 * 1024;
  const char* userAgent = "Barrowgun/3.0";
  // Set (by another thread) to end the transfer early, as Failed; curl
  // looks at it about once a second and whenever data moves.
  const std::atomic<bool>* cancel = nullptr;
};

enum class HttpGetResult {
  Ok,          // a 2xx status; `body` holds the reply
  Failed,      // no connection, a transfer error, a malformed URL or scheme
  TimedOut,    // the connect or the transfer took too long
  TooLarge,    // the body passed the cap
  BadStatus,   // a status other than 2xx (redirects included)
};

// Fetches `url`; `body` is cleared first and holds data only with Ok.
HttpGetResult HttpGet(const char* url, const HttpGetOptions& options, std::string& body);

}  // namespace plat
