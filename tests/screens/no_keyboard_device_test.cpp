// A device without a keyboard, as its registry says ("HasKeyboard" 0): the
// on-screen keyboard under the lobby's chat and under a battle's open chat
// line, where taps type into it; and a host nobody plays on that stops
// drawing when minimised.
#include <string>

#include "battle/battle_probe.h"
#include "battle/tank.h"
#include "engine/widgets/on_screen_keyboard.h"
#include "game/screen_fixture.h"
#include "platform/registry.h"

namespace no_keyboard_test {
namespace {

using screen_fixture::ScreenTest;

constexpr int kW = 320;
constexpr int kH = 240;
// The keyboard's place at 320 x 240: 240 x 80, centred at the bottom.
constexpr int kKeyboardLeft = (kW - 240) / 2;
constexpr int kKeyboardTop = kH - 80;
// Row 1 of the built pictures: its scan line, and the middle of its second
// key (the first is a plate of the case).
constexpr int kRow = 1;
constexpr int kKeyX = 25;

class NoKeyboardTest : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    ASSERT_TRUE(plat::RegistryLoadText("[HKEY_CURRENT_USER\\Software\\Microsoft\\Shell]\n\"HasKeyboard\"=dword:0\n"));
  }
  void TearDown() override {
    ScreenTest::TearDown();
    plat::RegistryReset();
  }
  // The screen's row y of the keyboard equals the picture's row y, across
  // the keyboard's width.
  ::testing::AssertionResult KeyboardRowShown(int y) {
    const char* name = game->m_keyboard.m_shift ? "gui\\uc keyboard.bmp" : "gui\\lc keyboard.bmp";
    Surface* picture = nullptr;
    if (!game->AcquireImage(name, &picture) || !picture) return ::testing::AssertionFailure() << "no " << name;
    for (int x = 0; x < picture->width; ++x) {
      const u16 want = picture->pixels[y * picture->width + x];
      const u16 got = Pixel(kKeyboardLeft + x, kKeyboardTop + y);
      if (want != got) return ::testing::AssertionFailure() << "x " << x << ": " << got << " instead of " << want;
    }
    return ::testing::AssertionSuccess();
  }
};

TEST_F(NoKeyboardTest, TheLobbyDrawsTheKeyboardItMakesRoomFor) {
  ASSERT_TRUE(StartGame(kW, kH, screen_fixture::Content::Built)) << Error();
  ASSERT_EQ(game->m_noKeyboard, 1);
  game->SetState(StateLobby);
  Frame();
  for (const int y : {kKeyboardScanLines[0], kKeyboardScanLines[kRow], kKeyboardScanLines[4]})
    EXPECT_TRUE(KeyboardRowShown(y)) << "row " << y;
}

TEST_F(NoKeyboardTest, ABattlesOpenChatLineShowsTheKeyboardAndTakesItsTaps) {
  ASSERT_TRUE(StartBattle(kW, kH, 1, 1)) << Error();
  ASSERT_EQ(game->m_noKeyboard, 1);
  game->m_chatActive = 1;
  Frame();
  EXPECT_TRUE(KeyboardRowShown(kKeyboardScanLines[kRow]));
  const Tank* tank = Current();
  ASSERT_NE(tank, nullptr);
  const float power = tank->m_power;
  const float angle = tank->m_angle;

  const char typed = KeyboardRows[game->m_keyboard.m_shift][kRow][1];
  Tap(kKeyboardLeft + kKeyX, kKeyboardTop + kKeyboardScanLines[kRow] + 6);
  EXPECT_EQ(std::string(game->m_chatInput.CStr()), std::string(1, typed));
  EXPECT_EQ(tank->m_power, power) << "the tap aimed nothing";
  EXPECT_EQ(tank->m_angle, angle);

  // With the line closed the keyboard is neither drawn nor tapped.
  game->m_chatActive = 0;
  game->m_chatInput = String();
  Frame();
  EXPECT_FALSE(KeyboardRowShown(kKeyboardScanLines[kRow]));
  Tap(kKeyboardLeft + kKeyX, kKeyboardTop + kKeyboardScanLines[kRow] + 6);
  EXPECT_EQ(game->m_chatInput.Length(), 0u);
}

TEST_F(NoKeyboardTest, MinimisingAHostNobodyPlaysOnSwitchesDrawingOff) {
  ASSERT_TRUE(StartGame(kW, kH, screen_fixture::Content::Built)) << Error();
  Tank* me = game->m_battle.CreatePlayer(1, 0, String("Me"), String("Green"), 0);
  ASSERT_NE(me, nullptr);
  const struct {
    const char* device;
    u8 network, server;
    bool ownTank;
    u8 drawingOff;
  } cases[] = {
      {"a host of computers only", 1, 1, false, 1},
      {"a host with its own tank", 1, 1, true, 0},
      {"a client", 1, 0, false, 0},
      {"offline", 0, 0, false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.device);
    game->m_isNetworkGame = c.network;
    game->m_isServer = c.server;
    Probe(game->m_battle).m_localTank = c.ownTank ? me : nullptr;
    game->m_drawingOff = 0;
    texts.Clear();
    game->OnMinimize();
    EXPECT_EQ(game->m_drawingOff, c.drawingOff);
    EXPECT_EQ(texts.Has("MINIMIZE DRAWING OFF (F8 to enable)"), c.drawingOff != 0);
    game->OnRestore();
    EXPECT_EQ(game->m_drawingOff, 0);
  }
  game->m_isNetworkGame = 0;
  game->m_isServer = 0;
}

}  // namespace
}  // namespace no_keyboard_test
