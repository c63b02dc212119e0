// Reading the input scripts that unattended runs play through the SDL backend.
#include "platform/input_script.h"

#include <SDL.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using plat::ParseInputScript;
using plat::ScriptCommand;

TEST(InputScript, EveryCommandReadsItsArguments) {
  const std::string script =
      "# a comment, then a blank line\r\n"
      "\n"
      "wait 250\n"
      "frames 3\n"
      "key Up\n"
      "keydown Return\n"
      "keyup 13\n"
      "repeat F3 20\n"
      "text hello there\n"
      "  tap 10 20\n"
      "press 1 2\n"
      "move 3 4\n"
      "release 5 6\n"
      "wheel -2\n"
      "shot out/panel 1.bmp\n"
      "quit\n"
      "until 300 Click anywhere\n"
      "taptext Join\n"
      "key 8\n"
      "gone 40 please wait\n";
  std::vector<ScriptCommand> c;
  std::string error;
  ASSERT_TRUE(ParseInputScript(script, c, error)) << error;
  ASSERT_EQ(c.size(), 18u);
  EXPECT_EQ(c[0].kind, ScriptCommand::Wait);
  EXPECT_EQ(c[0].a, 250);
  EXPECT_EQ(c[0].line, 3);
  EXPECT_EQ(c[1].kind, ScriptCommand::Frames);
  EXPECT_EQ(c[1].a, 3);
  EXPECT_EQ(c[2].key, SDLK_UP);
  EXPECT_EQ(c[3].kind, ScriptCommand::KeyDown);
  EXPECT_EQ(c[3].key, SDLK_RETURN);
  // "13" has more than one character, so it is read as a key code.
  EXPECT_EQ(c[4].key, 13) << "a key by its code";
  EXPECT_EQ(c[5].kind, ScriptCommand::Repeat);
  EXPECT_EQ(c[5].key, SDLK_F3);
  EXPECT_EQ(c[5].a, 20);
  EXPECT_EQ(c[6].text, "hello there");
  EXPECT_EQ(c[7].kind, ScriptCommand::Tap);
  EXPECT_EQ(c[7].a, 10);
  EXPECT_EQ(c[7].b, 20);
  EXPECT_EQ(c[10].kind, ScriptCommand::Release);
  EXPECT_EQ(c[11].a, -2);
  EXPECT_EQ(c[12].text, "out/panel 1.bmp");
  EXPECT_EQ(c[13].kind, ScriptCommand::Quit);
  EXPECT_EQ(c[14].kind, ScriptCommand::Until);
  EXPECT_EQ(c[14].a, 300);
  EXPECT_EQ(c[14].text, "Click anywhere");
  EXPECT_EQ(c[15].kind, ScriptCommand::TapText);
  EXPECT_EQ(c[15].text, "Join");
  EXPECT_EQ(c[16].key, SDLK_8) << "one character is that character's key, not a code (8 is Backspace)";
  EXPECT_EQ(c[17].kind, ScriptCommand::Gone);
  EXPECT_EQ(c[17].a, 40);
  EXPECT_EQ(c[17].text, "please wait");
}

// Any bad line makes the whole parse fail. The vector stays empty even though "wait 1" is valid,
// and the error names the bad line. The bad lines include unknown commands, missing or extra
// arguments, a negative wait, a zero count, and a frame count that is too large.
TEST(InputScript, ALineThatCannotBeReadStopsTheWholeScript) {
  const char* const bad[] = {"jump 3", "wait", "wait -1", "wait 10 20", "key NoSuchKey", "repeat Up 0",
                             "tap 10",  "tap x 3", "shot", "text", "quit now", "frames 2000000",
                             "until", "until 10", "until 0 Ready", "until Ready", "taptext",
                             "gone", "gone 10", "gone 0 Ready"};
  for (const char* line : bad) {
    std::vector<ScriptCommand> c;
    std::string error;
    EXPECT_FALSE(ParseInputScript(std::string("wait 1\n") + line + "\n", c, error)) << line;
    EXPECT_TRUE(c.empty()) << line;
    EXPECT_NE(error.find("line 2"), std::string::npos) << error;
  }
}

}  // namespace
