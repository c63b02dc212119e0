// The in-battle tutorial: two groups of help popups, the first once help was
// asked for and the battle has settled, the second after the control
// panel's own tips (which move the tutorial from step 1 to 2).
#include "battle/battle.h"
#include "battle/float_to_int.h"
#include "battle/tank.h"

namespace {

constexpr const char* kWelcomeStylus =
    "Welcome!  This is a help message to introduce you to the game.  Click on this box to view the next help "
    "message.";
constexpr const char* kWelcomeKeys = "Welcome!  This is a help message to introduce you to the game.";
constexpr const char* kYourTank =
    "This is your tank.  Your objective is to inflict more damage on your opponent than he inflicts on you.";
constexpr const char* kYourEnemy = "This is your enemy, try to hit him to score more damage points.";
constexpr const char* kInformation =
    "Information about the current player and game is at the top of the screen.  If you have the land set to "
    "wider than the screen, this will include a minimap of the landscape.  Up here is also the current player's "
    "points or health, and how many rounds or shots have elapsed.";
constexpr const char* kMinimapStylus =
    "You can click in the minimap to scroll the view of the landscape.  You can click on any player's tank to view "
    "the current battle statistics.";
// The phone keypad's '*' and '#' reach the game as F8 and F9: the keys a
// player has to press.
constexpr const char* kMinimapKeys =
    "Use the F8 key to toggle the tank stats on.  The 0 and F9 keys will scroll the minimap.";
constexpr const char* kSettings =
    "There are many settings to change the game play to your preference, including two different game types, "
    "ROUND and DEATH MATCH.  You can play both game types with up to 8 human teams and 8 computer teams, with up "
    "to 5 tanks per team!";
constexpr const char* kGameTypes =
    "One game type is ROUND based and you play through a set number of rounds and gain points.  The other game "
    "type is DEATH MATCH which is power based, each tank has a life meter and you try to destroy other tanks "
    "before they get you.";
constexpr const char* kShowHelpAgainStylus =
    "If you want to see the tutorial again, simply click on the menu button (the three bars) in the lower right "
    "corner and select the 'Show Help' option.  Good luck!";
constexpr const char* kShowHelpAgainKeys =
    "If you want to see the tutorial again, simply press 9 (MENU) and select the 'Show Help' option.  Good luck!";

// Passed as both x and y when a popup has nothing on screen to point at; pointAt also falls back
// to it for a tank that is off screen.
constexpr i32 kCentred = -1;
constexpr i32 kSmallTextFont = 1;

}  // namespace

// settled says whether the battle has come to rest. The first group runs at step 0 only while help
// is requested, and it clears that request so it is queued once. The second group runs whenever
// the step is 2, and moving on to 3 keeps it from repeating on the next call.
void Battle::UpdateTutorial(bool settled) {
  const bool keysOnly = m_host->IsKeysOnly();
  if (m_settings.m_helpRequested && m_tutorialState == 0 && settled) {
    m_settings.m_helpRequested = 0;
    m_tutorialState = 1;
    m_host->AddHelpPopup(keysOnly ? kWelcomeKeys : kWelcomeStylus, kCentred, kCentred);
    const Tank* human = nullptr;
    const Tank* computer = nullptr;
    // Takes the first human (computer level 0) and the first computer tank in list order. Either
    // may stay null: an all-human battle queues no enemy popup.
    for (i32 i = 0; i < m_tanks.m_count; ++i) {
      const Tank* t = m_tanks.m_data[i];
      if (!human && t->m_computerLevel == 0) human = t;
      if (!computer && t->m_computerLevel != 0) computer = t;
    }
    // Each points at its tank, from above its body, while that lies on the screen.
    const auto pointAt = [this](const Tank& t, const char* text) {
      i32 x = TruncToInt(t.m_pos.x) - TruncToInt(m_cameraX);
      // Screen y grows downwards, so subtracting the body's m_bodySize.x places the point that far
      // above the tank's position.
      i32 y = TruncToInt(t.m_pos.y) - TruncToInt(t.m_bodySize.x) - TruncToInt(m_cameraY);
      // An off-screen point centres the popup. For example, a tank at x 900 with the camera at 200
      // on a 640-wide screen gives 700 > 640.
      if (x < 0 || x > m_screenWidth || y < 0 || y > m_screenHeight) x = y = kCentred;
      m_host->AddHelpPopup(text, x, y);
    };
    if (human) pointAt(*human, kYourTank);
    if (computer) pointAt(*computer, kYourEnemy);
  }
  if (m_tutorialState == 2) {
    m_tutorialState = 3;
    // One small-font line down from the top edge, where the information the popups describe is
    // drawn.
    const i32 top = m_host->GetFontLineHeight(kSmallTextFont);
    const i32 middle = m_screenWidth / 2;
    m_host->AddHelpPopup(kInformation, middle, top);
    // Keys-only players get a centred minimap popup. Stylus players get one pointing at the top
    // middle, like the information popup.
    if (keysOnly)
      m_host->AddHelpPopup(kMinimapKeys, kCentred, kCentred);
    else
      m_host->AddHelpPopup(kMinimapStylus, middle, top);
    m_host->AddHelpPopup(kSettings, kCentred, kCentred);
    m_host->AddHelpPopup(kGameTypes, kCentred, kCentred);
    m_host->AddHelpPopup(keysOnly ? kShowHelpAgainKeys : kShowHelpAgainStylus, kCentred, kCentred);
  }
}

// With step 0 the first group is queued again once help is requested and the battle has settled.
void Battle::RestartTutorial() { m_tutorialState = 0; }

// True only for the move from step 1 to 2. A repeat call, or a call at any other step, changes
// nothing and returns false.
bool Battle::AdvanceTutorialToPanelTips() {
  if (m_tutorialState != 1) return false;
  m_tutorialState = 2;
  return true;
}
