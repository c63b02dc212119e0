// One HTTP GET beside the caller's thread: Start hands the request to a
// worker and returns at once, and the caller asks in each of its frames
// whether it has ended (Take). The worker touches only the request's own
// copy of the URL and options and the reply it hands over, so the caller's
// data stays single-threaded. The transfer's bounds and refusals are
// HttpGet's (platform/http_get.h).
#pragma once

#include <memory>
#include <string>

#include "platform/http_get.h"
#include "platform/types.h"

namespace plat {

class HttpFetch {
 public:
  HttpFetch();
  // A request still running is cancelled and waited for (curl notices a
  // cancel within about a second).
  ~HttpFetch();
  HttpFetch(const HttpFetch&) = delete;
  HttpFetch& operator=(const HttpFetch&) = delete;

  // Starts fetching `url`; false (nothing started) while a request is busy.
  bool Start(const std::string& url, const HttpGetOptions& options);
  // A request has been started and its outcome not taken yet.
  bool Busy() const { return m_busy; }
  // True once per request, when it has ended: its outcome and body (empty
  // unless Ok). False while it runs, and when none was started.
  bool Take(HttpGetResult& result, std::string& body);
  // Waits up to `ms` milliseconds for the request to end; true once it has
  // (or when none is busy).
  bool Wait(u32 ms);
  // Ends a running request early; it then ends as Failed.
  void Cancel();

 private:
  struct Shared;
  std::shared_ptr<Shared> m_shared;
  struct Worker;
  std::unique_ptr<Worker> m_worker;
  bool m_busy = false;
};

}  // namespace plat
