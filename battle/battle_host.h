// BattleHost: what the battle needs from the program around it. The game
// object implements it; tests and the simulator use a null or recording host.
// Every operation has a harmless default (nothing loaded, nothing shown,
// nothing sent), so a BattleHost with no overrides is the null host.
//
// Ownership: images handed out here belong to the image cache; the battle
// gives back the ones it alone uses (ReleaseImage) and never keeps a
// borrowed picture past the call that got it unless the operation says so.
#pragma once

#include "platform/types.h"

class Surface;
class Tank;
struct Crate;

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
  // The weapon selector shows the current tank's inventory anew.
  virtual void RefreshWeaponList() {}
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
  // The host of a network game tells every client that a crate or mine was
  // created (kItemCreate) or is gone (kItemRemove).
  virtual void SendItem(i32 action, const Crate& crate) {
    (void)action;
    (void)crate;
  }
  // The host of a network game sends the tank's inventory to every client.
  virtual void SendPlayerWeapons(Tank* tank) { (void)tank; }
  // Sends the tank's aim, jet keys and motion to the other side.
  virtual void SendUpdate(Tank* tank) { (void)tank; }

  // ---- Battle life --------------------------------------------------------------

  // The battle is being reset between battles: the host clears its own share
  // of the last battle (chat input, tutorial step, jet keys, the panel's
  // pop-ups) and, on a network client, keeps its master-server entry alive.
  virtual void OnBattleReset() {}
  // A new battle stands: the host refreshes the weapon selector for the
  // current tank and drops the speech bubbles.
  virtual void OnBattleStarted() {}
  // The tank is about to be deleted: the host drops every pointer it keeps
  // to it. The tank is still whole during the call.
  virtual void OnTankRemoved(Tank* tank) { (void)tank; }
};
