/*
 * Exercises DebugLog and DebugLogText writing into a HeldLog. Nothing is written when the switch
 * is false. A format longer than 2,000 characters writes nothing, and formatted output is cut to
 * 2,047 characters. DebugLogText writes its text as it is, with '%' left alone, and skips null.
 */
#include "engine/base/debug_log.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/base/log_file.h"
#include "support/held_log.h"

namespace {

using testing_support::HeldLog;

TEST(DebugLog, FormatLimitsAndSwitch) {
  struct Case {
    const char* what;
    bool logOn;
    std::string format;
    std::string argument;
    size_t writtenLength;
  };
  // "abc %s" with "x" gives "abc x", 5 characters. The format limit and the output limit are
  // separate: 2,000 characters of format pass, while 3,000 of argument are cut to 2,047.
  const Case cases[] = {
      {"plain", true, "abc %s", "x", 5},
      {"logging off", false, "abc %s", "x", 0},
      {"format of 2,000 characters", true, std::string(2000, 'f'), "", 2000},
      {"format of 2,001 characters", true, std::string(2001, 'f'), "", 0},
      {"long argument is cut", true, "%s", std::string(3000, 'a'), 2047},
      {"exactly the limit", true, "%s", std::string(2047, 'a'), 2047},
  };
  for (const Case& c : cases) {
    HeldLog held;
    DebugLog(held.log(), c.logOn, c.format.c_str(), c.argument.c_str());
    EXPECT_EQ(held.Written().size(), c.writtenLength) << c.what;
  }
}

TEST(DebugLog, TextIsWrittenUnformatted) {
  HeldLog held;
  DebugLogText(held.log(), true, "100% %s %d\n");
  DebugLogText(held.log(), false, "not this\n");
  DebugLogText(held.log(), true, nullptr);
  EXPECT_EQ(held.Written(), "100% %s %d\n");
}

}  // namespace
