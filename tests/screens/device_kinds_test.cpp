// Every kind of device plays a network battle at the sizes it comes in,
// through its own input: a phone of keys alone (its digits), a stylus
// device without a keyboard (taps, and the on-screen keyboard for the chat
// line), a desktop (mouse and keyboard). The player opens the weapons depot
// and buys, opens the in-game menu and goes back, chats, and fires; every
// frame on the way keeps its texts on the screen, inside their boxes and
// clear of each other, and shows the controls that work on the device.
#include <string>
#include <vector>

#include "battle/battle.h"
#include "battle/battle_probe.h"
#include "battle/tank.h"
#include "battle/weapon_def.h"
#include "engine/widgets/on_screen_keyboard.h"
#include "game/control_actions.h"
#include "game/network_link_stub.h"
#include "game/screen_fixture.h"
#include "game/text_fit.h"
#include "platform/registry.h"
#include "screens/battle_fixture.h"
#include "screens/battle_panel_layout.h"
#include "screens/weapons_depot_layout.h"

namespace {

using namespace battle_fixture;

using screen_fixture::ScreenTest;

enum class Kind { KeysOnlyPhone, Stylus, Desktop };

struct Device {
  const char* name;
  Kind kind;
  bool keyboard;  // the registry's "HasKeyboard"
  int width, height;
};

constexpr Device kDevices[] = {
    {"keys-only phone", Kind::KeysOnlyPhone, false, 240, 320},
    {"keys-only phone", Kind::KeysOnlyPhone, false, 176, 220},
    {"keys-only phone with a keyboard", Kind::KeysOnlyPhone, true, 240, 320},
    {"stylus device", Kind::Stylus, false, 176, 220},
    {"stylus device", Kind::Stylus, false, 240, 320},
    {"stylus device", Kind::Stylus, false, 320, 240},
    {"desktop", Kind::Desktop, true, 800, 600},
};

constexpr i32 kDigit0 = '0';

class DeviceKindsTest : public ScreenTest {
 protected:
  void TearDown() override {
    if (game) {
      game->m_network = nullptr;
      game->m_isNetworkGame = 0;
      game->m_isServer = 0;
    }
    ScreenTest::TearDown();
    plat::RegistryReset();
  }

  // A network battle as its host, who plays the first tank, against a
  // computer, on the device.
  void Start(const Device& d) {
    plat::RegistryReset();
    const std::string registry = std::string("[HKEY_CURRENT_USER\\Software\\Microsoft\\Shell]\n\"HasKeyboard\"=dword:") +
                                 (d.keyboard ? "1" : "0") + "\n";
    ASSERT_TRUE(plat::RegistryLoadText(registry.c_str()));
    ASSERT_TRUE(StartBattle(d.width, d.height, 1, 1)) << Error();
    ASSERT_EQ(game->m_noKeyboard, d.keyboard ? 0 : 1);
    if (d.kind == Kind::KeysOnlyPhone) {
      game->m_smartphone = 1;
      game->m_keysOnly = 1;
      game->m_smallBuyFonts = 1;
    }
    game->m_isNetworkGame = 1;
    game->m_isServer = 1;
    Probe(TheBattle()).m_localTank = Current();
    game->m_network = &session;
    session.lines.clear();
    Current()->m_credits = 100000.0f;
    SelectShell(*Current());
    device = d;
  }

  // One frame with its text record; a failure for every fault.
  TextFitRecord RecordFrame(const std::string& what) {
    TextFitRecord r = RecordTexts([&] { Frame(); });
    for (const std::string& fault : CheckTextFit(r)) ADD_FAILURE() << what << ": " << fault;
    return r;
  }
  static const TextFitItem* FindText(const TextFitRecord& r, const std::string& text) {
    const TextFitItem* found = nullptr;
    for (const TextFitItem& t : r.items)
      if (t.kind == TextFitItem::Text && t.text == text) found = &t;
    return found;
  }
  // The control's label was drawn, whole, on the screen.
  void ExpectShown(const TextFitRecord& r, const std::string& label) {
    const TextFitItem* t = FindText(r, label);
    ASSERT_NE(t, nullptr) << "\"" << label << "\" not drawn";
    EXPECT_GE(t->rect.left, 0) << label;
    EXPECT_GE(t->rect.top, 0) << label;
    EXPECT_LE(t->rect.right, device.width) << label;
    EXPECT_LE(t->rect.bottom, device.height) << label;
  }
  // A tap target lies on the screen, and is tapped in its middle.
  void TapInside(const Rect& r, const char* what) {
    ASSERT_LT(r.left, r.right) << what << " has no tap target";
    ASSERT_GE(r.left, 0) << what;
    ASSERT_GE(r.top, 0) << what;
    ASSERT_LE(r.right, device.width) << what;
    ASSERT_LE(r.bottom, device.height) << what;
    Tap((r.left + r.right) / 2, (r.top + r.bottom) / 2);
  }
  void Digit(int d) { Key(kDigit0 + d); }

  // Taps the on-screen keyboard's key that types `c` on its upper layer
  // (row 1 key 1 is "Q"), or Enter (row 3's last key); the keyboard stands
  // centred at the bottom, shrunk to a narrower screen.
  void TapKeyboard(int row, int pictureX) {
    const OnScreenKeyboard& k = game->m_keyboard;
    ASSERT_GT(k.m_width, 0);
    const int x = k.m_x + pictureX * k.m_width / 240;
    const int y = k.m_y + (kKeyboardScanLines[row] + 6) * k.m_height / 80;
    Tap(x, y);
  }
  // The picture x in the middle of row 3's last key (Enter).
  int EnterKeyX() {
    Surface* picture = nullptr;
    if (!game->AcquireImage("gui\\uc keyboard.bmp", &picture) || !picture) return -1;
    const int scale = picture->width / 240;
    int first = -1, last = -1;
    for (int x = 0; x < picture->width; ++x)
      if (KeyboardKeyAt(*picture, kKeyboardScanLines[3] * scale, x, scale) >= 11) {
        if (first < 0) first = x;
        last = x;
      }
    return first < 0 ? -1 : (first + last) / 2 / scale;
  }

  Device device{};
  SentChatStub session;
};

TEST_F(DeviceKindsTest, EveryDeviceBuysGoesToTheMenuChatsAndFires) {
  for (const Device& d : kDevices) {
    const std::string name = std::string(d.name) + " " + std::to_string(d.width) + "x" + std::to_string(d.height);
    SCOPED_TRACE(name);
    Start(d);
    if (HasFatalFailure()) return;
    const bool keys = d.kind == Kind::KeysOnlyPhone;
    Tank& me = *Current();

    // The band.
    TextFitRecord r = RecordFrame("the band");
    if (keys) {
      for (const char* label : {"FIRE", "BUY", "MENU"}) ExpectShown(r, label);
    } else {
      ExpectShown(r, "FIRE");
      ExpectShown(r, "$");
    }

    // The depot, and a weapon bought there.
    const BattlePanelLayout band = PanelOf(*game).Layout();
    if (keys)
      Digit(8);
    else
      TapInside(band.buyPart, "the depot's \"$\"");
    ASSERT_EQ(DepotOf(*game).m_open, 1);
    r = RecordFrame("the depot");
    if (keys) {
      for (const char* label : {"BUY", "SELL", "STAT", "UP", "AUTO BUY", "HELP", "DOWN", "EXIT", "AUTO TGLE"})
        ExpectShown(r, label);
    } else {
      for (const char* label : {"Buy", "Sell", "Auto Buy", "Stats", "Close"}) ExpectShown(r, label);
      EXPECT_EQ(FindText(r, "AUTO TGLE"), nullptr) << "the keys' legend on a device whose digits do nothing";
      // The buttons' captions stay inside them.
      const DepotLayout l = DepotOf(*game).Layout();
      const TextFitItem* autoBuy = FindText(r, "Auto Buy");
      ASSERT_NE(autoBuy, nullptr);
      EXPECT_GE(autoBuy->rect.left, l.autoBuy.left);
      EXPECT_LE(autoBuy->rect.right, l.autoBuy.right);
    }
    // A row a tank may buy any number of (not the Shell, not a death weapon).
    const GrowArray<WeaponDef*>& rows = game->m_weaponCatalogue.m_enabledWeapons;
    i32 row = 0;
    while (row < rows.m_count &&
           (rows.m_data[row] == TheBattle().CatalogueShell() || rows.m_data[row]->Kind() == KindDeath))
      ++row;
    ASSERT_LT(row, rows.m_count);
    DepotOf(*game).m_selected = row;
    const i32 owned = me.m_inventory.m_count;
    if (keys) {
      Digit(1);
    } else {
      const DepotLayout l = DepotOf(*game).Layout();
      TapInside(l.buy, "Buy");
    }
    EXPECT_EQ(me.m_inventory.m_count, owned + 1) << "bought one";
    if (keys) {
      Digit(8);
    } else {
      const DepotLayout l = DepotOf(*game).Layout();
      TapInside(l.close, "Close");
    }
    ASSERT_EQ(DepotOf(*game).m_open, 0);

    // The in-game menu, and back.
    if (keys)
      Digit(9);
    else
      TapInside(band.menuHit, "the menu button");
    ASSERT_EQ(game->m_state, StateGameMenu);
    RecordFrame("the in-game menu");
    Key(KeyOf(ControlExit));
    ASSERT_EQ(game->m_state, StateBattle);

    // A chat line: typed on the keys, or on the on-screen keyboard of a
    // stylus device without one; sent with Enter.
    Key(KeyOf(ControlChatTaunt));
    ASSERT_EQ(game->m_chatActive, 1);
    Frame();
    const bool onScreen = !d.keyboard && !keys;
    if (onScreen) {
      const OnScreenKeyboard& k = game->m_keyboard;
      EXPECT_GE(k.m_x, 0);
      EXPECT_LE(k.m_x + k.m_width, d.width) << "the keyboard fits the screen";
      EXPECT_LE(k.m_y + k.m_height, d.height);
      game->m_keyboard.m_shift = 1;
      TapKeyboard(1, 25);  // Q
      TapKeyboard(1, 25);
      EXPECT_EQ(std::string(game->m_chatInput.CStr()), "QQ");
    } else {
      Type("QQ");
    }
    r = RecordFrame("the open chat line");
    ExpectShown(r, "QQ");
    if (onScreen) {
      const int enter = EnterKeyX();
      ASSERT_GE(enter, 0);
      TapKeyboard(3, enter);
    } else {
      Key(KeyOf(ControlChatTaunt));
    }
    EXPECT_EQ(game->m_chatActive, 0);
    EXPECT_EQ(session.lines, std::vector<std::string>{"QQ"}) << "the line was sent";

    // Fire.
    ASSERT_EQ(game->m_matchState.m_turnPhase, TurnAiming);
    if (keys)
      Digit(7);
    else
      TapInside(band.fireHit, "FIRE");
    EXPECT_NE(game->m_matchState.m_turnPhase, TurnAiming) << "fired";
    RecordFrame("the countdown");
  }
}

// A phone of keys alone types with its keys: the stylus's keyboard is
// neither drawn nor tapped, whatever its registry says of a keyboard.
TEST_F(DeviceKindsTest, AKeysOnlyPhoneIsNotShownTheStylussKeyboard) {
  Start(kDevices[0]);
  game->m_keyboard.m_width = 0;
  Key(KeyOf(ControlChatTaunt));
  ASSERT_EQ(game->m_chatActive, 1);
  Frame();
  EXPECT_EQ(game->m_keyboard.m_width, 0) << "no keyboard laid out";
  Tap(device.width / 2, device.height - 20);
  EXPECT_EQ(game->m_chatInput.Length(), 0u);
}

}  // namespace
