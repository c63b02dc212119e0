// A LogFile that only holds its text back, so a test reads exactly what would
// be written. Its path names a folder that does not exist: should the text
// ever be written out, it is dropped, never left in the working folder.
#pragma once

#include <string>

#include "engine/base/log_file.h"

namespace testing_support {

class HeldLog {
 public:
  HeldLog() { Forget(); }
  ~HeldLog() { m_log.SetPath(nullptr); }
  HeldLog(const HeldLog&) = delete;
  HeldLog& operator=(const HeldLog&) = delete;

  LogFile& log() { return m_log; }
  std::string Written() const { return m_log.BufferedText(); }
  // Drops what was held and starts holding again.
  void Forget() {
    m_log.SetPath(nullptr);
    m_log.SetBuffering(false);
    m_log.SetPath("\\nonexistent-barrowgun-dir\\held.txt");
    m_log.SetBuffering(true);
  }

 private:
  LogFile m_log;
};

}  // namespace testing_support
