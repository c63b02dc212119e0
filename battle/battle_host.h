// BattleHost: what the battle needs from the program around it. The game
// object implements it; tests and the simulator use a null or recording host.
// Every operation has a harmless default (nothing loaded, nothing shown,
// nothing sent), so a BattleHost with no overrides is the null host.
//
// Ownership: images handed out here belong to the image cache; the battle
// gives back the ones it alone uses (ReleaseImage) and never keeps a
// borrowed picture past the call that got it unless the operation says so.
#pragma once

#include "battle/battle_event.h"
#include "platform/types.h"

class Surface;
class Tank;
struct Crate;
struct WeaponList;

// The record ids the battle names in what it posts for the network
// (battle/net_event.h); the network layer speaks the same numbers.
inline constexpr i32 kPacketInitPlayer = 3;
inline constexpr i32 kPacketUpdatePlayer = 9;
inline constexpr i32 kPacketFireShot = 15;
inline constexpr i32 kServerFire = 103;
inline constexpr i32 kServerBuy = 105;
inline constexpr i32 kServerSell = 106;
inline constexpr i32 kServerAutobuy = 107;

class BattleHost {
 public:
  virtual ~BattleHost() = default;

  // ---- Stage build ------------------------------------------------------------

  // Makes the named picture the panel image (the previous one is given back
  // to the image cache), unscaled. The picture, or null after a failure the
  // host has reported. It stays valid until the next call.
  virtual Surface* SetBackgroundPanel(const char* name) {
    (void)name;
    return nullptr;
  }
  // Acquires an image from the image cache; false after a failure the host
  // has reported.
  virtual bool AcquireImage(const char* name, Surface** image) {
    (void)name;
    *image = nullptr;
    return false;
  }
  // Gives an image back to the image cache (which destroys it).
  virtual void ReleaseImage(Surface* image) { (void)image; }
  // Loads a text resource into a new NUL-terminated buffer the caller frees
  // with delete[]; null when it cannot be loaded.
  virtual u8* LoadText(const char* name) {
    (void)name;
    return nullptr;
  }
  // A line for the program's debug log (a note, not an error).
  virtual void LogNote(const char* text) { (void)text; }
  // An error that ends the game: shown when the program closes.
  virtual void ReportError(const char* text) { (void)text; }
  // Sets the quit flag: the game ends after the frame.
  virtual void RequestQuit() {}

  // ---- Sound ----------------------------------------------------------------------

  // Plays a sound effect by its file name ("bomb.wav", read from "sound\"),
  // as the sound settings allow; loop keeps it playing until stopped.
  virtual void PlaySound(const char* name, bool loop) {
    (void)name;
    (void)loop;
  }

  // ---- Messages -------------------------------------------------------------------

  // A speech bubble (a plain popup of the speech popups) pointing at the
  // world point (x, y).
  virtual void AddSpeechPopup(const char* text, i32 x, i32 y) {
    (void)text;
    (void)x;
    (void)y;
  }
  // The weapon selector shows these rows (Battle::RefreshWeaponList built
  // them); the list is the battle's and stays valid until the next call.
  virtual void ShowWeaponList(const WeaponList& list) { (void)list; }
  // A help popup of the tutorial: anchored at the screen point (x, y), or
  // centred for (-1, -1).
  virtual void AddHelpPopup(const char* text, i32 x, i32 y) {
    (void)text;
    (void)x;
    (void)y;
  }
  // The line height of one of the game's fonts (0 without fonts).
  virtual i32 GetFontLineHeight(i32 slot) const {
    (void)slot;
    return 0;
  }

  // ---- Input and pacing --------------------------------------------------------------

  // The device works with keys only (no stylus).
  virtual bool IsKeysOnly() const { return false; }
  // The key bound to the control action (3 Left, 4 Up, 5 Right, ...) is held.
  virtual bool IsActionHeld(i32 action) const {
    (void)action;
    return false;
  }
  // Something on the battle screen moves: power saving keeps the frame rate up.
  virtual void KeepFrameRateUp() {}

  // ---- Network ------------------------------------------------------------------

  // This device is a client of a network game (the host decides the battle).
  virtual bool IsNetworkClient() const { return false; }
  // A network game, hosted here or joined.
  virtual bool IsNetworkGame() const { return false; }
  // ---- Battle life --------------------------------------------------------------

  // The battle is being reset between battles: the host clears its own share
  // of the last battle (chat input, tutorial step, jet keys, the panel's
  // pop-ups) and, on a network client, keeps its master-server entry alive.
  virtual void OnBattleReset() {}
  // A new battle stands (its starting weapons handed out and the weapon
  // selector refreshed): the host drops the speech bubbles.
  virtual void OnBattleStarted() {}
  // The tank is about to be deleted: the host drops every pointer it keeps
  // to it. The tank is still whole during the call.
  virtual void OnTankRemoved(Tank* tank) { (void)tank; }

  // ---- The battle frame, turns and battle flow ------------------------------------

  // Stops a playing sound by its file name (a looping one included).
  virtual void StopSoundByName(const char* name) { (void)name; }
  // Starts a music module or stream by its file name (from "music\").
  virtual void PlayMusic(const char* name, bool loop) {
    (void)name;
    (void)loop;
  }

  // This device hosts a network game (it decides the battle for everyone).
  virtual bool IsNetworkHost() const { return false; }
  // The in-game menu (state GameMenu) is open over the battle.
  virtual bool IsMenuOpen() const { return false; }
  // The stylus (left button) is held down on the screen.
  virtual bool IsStylusHeld() const { return false; }
  // The battle of the attract mode is running (it plays by itself).
  virtual bool IsAttractRunning() const { return false; }

  // The status box with this text ("Starting battle in 3").
  virtual void ShowStatusBox(const char* text) { (void)text; }
  // Text in one of the game's fonts, centred on x, its top at y.
  virtual void DrawCenteredText(i32 slot, i32 x, i32 y, const char* text) {
    (void)slot;
    (void)x;
    (void)y;
    (void)text;
  }

  // Speech bubbles. The front one goes (a taunt replaces it).
  virtual void DropFrontSpeechPopup() {}
  // A taunt over the world point (x, y), laid out within the land's width
  // and the battle area's height.
  virtual void AddTauntPopup(const char* text, i32 x, i32 y, i32 areaWidth, i32 areaHeight) {
    (void)text;
    (void)x;
    (void)y;
    (void)areaWidth;
    (void)areaHeight;
  }
  // The front bubbles go while the front one is older than maxAge seconds
  // or its anchor lies outside the world columns viewLeft..viewRight.
  virtual void ExpireSpeechPopups(float maxAge, i32 viewLeft, i32 viewRight) {
    (void)maxAge;
    (void)viewLeft;
    (void)viewRight;
  }

  // The best teams of the battle go into the high-score tables.
  virtual void RecordHighScores() {}
  // The next battle of a network war begins (the session starts it, the
  // host shows "Syncing server, please wait..." and updates its listing).
  virtual void StartNetworkBattle() {}
  // The battle is left for good: offline the main menu; in a network game
  // the tanks that are out are dropped and everyone returns to the lobby.
  virtual void LeaveBattle() {}

  // Everything the battle reports as it runs (the simulator's trace and
  // credit ledger); nothing by default.
  virtual void OnBattleEvent(const BattleEvent& event) { (void)event; }
};
