#include "platform/stop_signal.h"

#include <signal.h>

#include <atomic>

namespace plat {
namespace {

// Written by the handler, read by the program's thread: a lock-free atomic
// is safe in a signal handler.
std::atomic<bool> g_stopRequested{false};
static_assert(std::atomic<bool>::is_always_lock_free);

void NoteStop(int) { g_stopRequested.store(true, std::memory_order_relaxed); }

}  // namespace

void CatchStopSignals() {
  struct sigaction action {};
  action.sa_handler = NoteStop;
  sigemptyset(&action.sa_mask);
  // Interrupted calls go on: the request is answered at the next message.
  action.sa_flags = SA_RESTART;
  sigaction(SIGTERM, &action, nullptr);
  sigaction(SIGINT, &action, nullptr);
  sigset_t both;
  sigemptyset(&both);
  sigaddset(&both, SIGTERM);
  sigaddset(&both, SIGINT);
  sigprocmask(SIG_UNBLOCK, &both, nullptr);
}

bool StopRequested() { return g_stopRequested.load(std::memory_order_relaxed); }

void RequestStop() { NoteStop(SIGTERM); }

void ClearStopRequest() { g_stopRequested.store(false, std::memory_order_relaxed); }

}  // namespace plat
