// The single-instance channel: an abstract local socket per top-level window,
// named from the instance namespace, the window class and the title, so that
// a second start of the program can find the first and ask it to come
// forward. Abstract names vanish with the process; nothing is left on disk.
#pragma once

#include <string>
#include <vector>

namespace plat {

class InstanceListener {
 public:
  InstanceListener() = default;
  ~InstanceListener();
  InstanceListener(const InstanceListener&) = delete;
  InstanceListener& operator=(const InstanceListener&) = delete;

  // False when the name is taken (another instance listens there).
  bool Listen(const std::string& name);
  void Close();
  // Accepts and reads what is waiting without blocking; the number of
  // "raise" requests received.
  int Poll();

 private:
  int m_fd = -1;
  std::vector<int> m_clients;
};

// Whether some process listens on the name.
bool InstanceExists(const std::string& name);
// Asks the process listening on the name to raise its window.
bool SendRaise(const std::string& name);

}  // namespace plat
