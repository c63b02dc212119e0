// The worker thread of HttpFetch: one thread per request, joined when its
// outcome is taken (it has ended by then) or when the fetch goes.
#include "platform/http_fetch.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace plat {

// What the worker and the caller share: the cancel flag the transfer polls,
// and the outcome, handed over under the lock.
struct HttpFetch::Shared {
  std::atomic<bool> cancel{false};
  std::mutex lock;
  std::condition_variable ended;
  bool done = false;
  HttpGetResult result = HttpGetResult::Failed;
  std::string body;
};

struct HttpFetch::Worker {
  std::thread thread;
};

HttpFetch::HttpFetch() = default;

HttpFetch::~HttpFetch() {
  Cancel();
  if (m_worker && m_worker->thread.joinable()) m_worker->thread.join();
}

bool HttpFetch::Start(const std::string& url, const HttpGetOptions& options) {
  if (m_busy) return false;
  if (m_worker && m_worker->thread.joinable()) m_worker->thread.join();
  m_shared = std::make_shared<Shared>();
  if (!m_worker) m_worker = std::make_unique<Worker>();
  std::shared_ptr<Shared> shared = m_shared;
  HttpGetOptions own = options;
  own.cancel = &shared->cancel;
  m_worker->thread = std::thread([shared, url, own] {
    std::string body;
    const HttpGetResult result = HttpGet(url.c_str(), own, body);
    std::lock_guard<std::mutex> hold(shared->lock);
    shared->result = result;
    shared->body = std::move(body);
    shared->done = true;
    shared->ended.notify_all();
  });
  m_busy = true;
  return true;
}

bool HttpFetch::Take(HttpGetResult& result, std::string& body) {
  if (!m_busy) return false;
  {
    std::lock_guard<std::mutex> hold(m_shared->lock);
    if (!m_shared->done) return false;
    result = m_shared->result;
    body = std::move(m_shared->body);
  }
  // It has ended: the join does not wait.
  m_worker->thread.join();
  m_busy = false;
  return true;
}

bool HttpFetch::Wait(u32 ms) {
  if (!m_busy) return true;
  std::unique_lock<std::mutex> hold(m_shared->lock);
  return m_shared->ended.wait_for(hold, std::chrono::milliseconds(ms), [this] { return m_shared->done; });
}

void HttpFetch::Cancel() {
  if (m_busy) m_shared->cancel = true;
}

}  // namespace plat
