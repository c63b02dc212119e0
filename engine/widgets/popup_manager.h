// Message boxes and speech bubbles: a queue of popups of which only the front
// one is shown, aged and tapped. A popup zooms open over m_openTime seconds,
// can carry "YES"/"NO" or "OK" buttons, and is closed by a tap.
//
// A popup is laid out once, when added: centred in its area, or as a bubble
// above (or, without room, below) an anchor point with a tail pointing at it.
// Boxes are in the area's coordinates; DrawFront shifts them (the battle
// passes its camera offset for world-anchored bubbles), taps never do.
//
// Ownership: the manager owns its popups; fonts and skins are borrowed and
// must outlive it (or be replaced by SetSkin). Popup texts are drawn as plain
// text, never as a format. Nothing is drawn until SetSkin has given a font
// and a frame skin of at least 3 x 3 pixels.
#pragma once

#include "engine/base/grow_array.h"
#include "engine/base/rect.h"
#include "engine/base/string.h"
#include "engine/graphics/bitmap_font.h"
#include "platform/types.h"

class Surface;

enum PopupFlags : i32 {
  PopupPlain = 1,
  PopupOk = 2,        // an "OK" button
  PopupYesNo = 4,     // "YES" and "NO" buttons; the tap's answer is recorded
  PopupCloseBox = 8,  // only the close box closes it
};

enum PopupAnswer : i32 {
  PopupAnswerYes = 1,
  PopupAnswerNo = 2,
};

struct PopupAnswerEntry {
  i32 id = 0;
  i32 answer = 0;
};

struct Popup {
  Surface* m_area = nullptr;  // the surface in whose bounds the popup is laid out
  String m_text;
  i32 m_anchorX = -1;  // -1, -1: centred
  i32 m_anchorY = -1;
  i32 m_left = 0;  // the laid-out box
  i32 m_top = 0;
  i32 m_right = 0;
  i32 m_bottom = 0;
  i32 m_width = 0;
  i32 m_height = 0;
  i32 m_flags = 0;
  float m_openClock = 0.0f;  // seconds spent opening
  float m_age = 0.0f;        // seconds shown at the front, once open
  i32 m_id = 0;
};

class PopupManager {
 public:
  // Boxes are kept within this size, whatever the text.
  static constexpr i32 kMaxBoxSize = 1 << 20;

  PopupManager();
  ~PopupManager();
  PopupManager(const PopupManager&) = delete;
  PopupManager& operator=(const PopupManager&) = delete;

  // Stores the look; the corner size is a third of the frame skin. False,
  // storing nothing, without a font or with a frame skin under 3 x 3 pixels.
  bool SetSkin(BitmapFont* font, const Surface* frameSkin, const Surface* buttonSkin, const Surface* tailUp,
               const Surface* tailDown, i32 buttonWidth, i32 maxWidth, i32 margin, const Surface* closeBox);
  // Null leaves that caption as it is.
  void SetCaptions(const char* yes, const char* no, const char* ok);
  void SetFontStyle(const FontStyle& style) { m_fontStyle = style; }

  // Lays out a new popup and queues it. Width or height -1: the area's own.
  // Without area or text the popup keeps a zero box.
  void Add(Surface* area, const char* text, i32 anchorX, i32 anchorY, i32 flags, i32 id, i32 areaWidth,
           i32 areaHeight);
  void AddQuestion(Surface* area, const char* text, i32 id, i32 anchorX, i32 anchorY);

  i32 Count() const { return m_popups.m_count; }
  Popup* Front() const { return m_popups.m_count > 0 ? m_popups.m_data[0] : nullptr; }
  void Clear();
  void PopFront();
  // Deletes every popup with this id; each freed place takes the last popup.
  void RemoveById(i32 id);

  // Opens, then ages, the front popup: true on the call that finishes its
  // opening (that call does not age it). dt in seconds; a negative or
  // non-finite dt counts as 0.
  bool Update(float dt);
  void DrawFront(Surface* target, u8 alpha, i32 dx, i32 dy);
  // True when the front popup took the tap (it may stay open).
  bool HandleTap(const POINT& point);
  // The front popup when its box contains the point, edges included (a
  // popup left with a zero box contains nothing).
  Popup* FindAt(const POINT& point) const;
  // The answer recorded for id (the record is removed), or 0.
  i32 TakeAnswer(i32 id);
  bool IsFrontOpen() const;

  // Lays out and draws a popup at once, fully open, without queuing it.
  void DrawNow(Surface* target, const char* text, i32 anchorX, i32 anchorY, i32 flags, i32 id, i32 areaWidth,
               i32 areaHeight);
  // Just the frame skin over (x, y, w, h).
  void DrawFrameBox(Surface* target, i32 x, i32 y, i32 w, i32 h, i32 id);

  // The rectangles a tap on a YES/NO popup is tested against (right and
  // bottom exclusive): as wide as the buttons, one corner height taller.
  Rect YesTapArea(const Popup& popup) const;
  Rect NoTapArea(const Popup& popup) const;

  GrowArray<PopupAnswerEntry> m_answers;
  GrowArray<Popup*> m_popups;  // index 0 is the front, shown popup
  BitmapFont* m_font = nullptr;
  const Surface* m_frameSkin = nullptr;
  const Surface* m_buttonSkin = nullptr;
  const Surface* m_tailUp = nullptr;
  const Surface* m_tailDown = nullptr;
  const Surface* m_closeBox = nullptr;
  i32 m_cornerWidth = 0;
  i32 m_cornerHeight = 0;
  i32 m_buttonWidth = 0;
  i32 m_maxWidth = 0;
  i32 m_margin = 0;
  float m_openTime = 0.3f;
  String m_yesText;
  String m_noText;
  String m_okText;
  FontStyle m_fontStyle;

 private:
  void Layout(Popup& popup, i32 areaWidth, i32 areaHeight);
  void DrawPopup(Surface* target, const Popup& popup, u8 alpha, i32 dx, i32 dy);
  void DrawButton(Surface* target, i32 x, i32 y, i32 lh, const String& caption, u8 alpha);
  // The space left and right of and between the two buttons.
  i32 ButtonGap(const Popup& popup) const { return (popup.m_width - 2 * m_buttonWidth) / 3; }
  Rect CloseArea(const Popup& popup) const;
  void DeleteAt(i32 index);
};
