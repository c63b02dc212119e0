/*
 * Keeps a queue of heap-allocated popups, of which only the front one is opened, aged, drawn and
 * tapped, and lays each popup out once, when it is added. SetSkin must first supply a font and a
 * frame skin. Layout measures the text, sizes the box from the frame's corner size and the button
 * row, and places it centred or beside its anchor. DrawPopup and the tap-area methods then derive
 * every button and close-box position from that stored box. A tap on a YES/NO popup appends an
 * answer keyed by the popup's id to m_answers, where TakeAnswer later finds and removes it.
 */
#include "engine/widgets/popup_manager.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "engine/base/saturate.h"
#include "engine/graphics/surface.h"
#include "engine/widgets/nine_slice.h"

namespace {

// The skins are drawn with black as the transparent colour.
constexpr u16 kSkinKey = 0x0000;

// Clamps to 0..kMaxBoxSize, so a negative size becomes 0 and a width or height later stored in
// i32, or added to a left or top, stays in range.
i32 BoxSize(i64 v) { return static_cast<i32>(std::clamp<i64>(v, 0, PopupManager::kMaxBoxSize)); }

}  // namespace

// The default captions apply until SetCaptions replaces them; the style gives keyed glyphs a
// one-pixel shadow to the lower right.
PopupManager::PopupManager() : m_yesText("YES"), m_noText("NO"), m_okText("OK") {
  m_fontStyle.style = GlyphStyleKeyed;
  m_fontStyle.shadow = 1;
  m_fontStyle.shadowDx = 1;
  m_fontStyle.shadowDy = 1;
  m_fontStyle.shadowColor = 0x66BF;
  m_fontStyle.textColor = 0;
  m_fontStyle.texture = nullptr;
}

// Deletes every queued popup; borrowed fonts and skins are not touched.
PopupManager::~PopupManager() { Clear(); }

bool PopupManager::SetSkin(BitmapFont* font, const Surface* frameSkin, const Surface* buttonSkin,
                           const Surface* tailUp, const Surface* tailDown, i32 buttonWidth, i32 maxWidth, i32 margin,
                           const Surface* closeBox) {
  // The corner size comes from the frame; a sheet without a whole pixel per
  // piece would give corners of nothing.
  if (!font || !frameSkin || !frameSkin->pixels || frameSkin->width < 3 || frameSkin->height < 3) return false;
  m_font = font;
  m_frameSkin = frameSkin;
  m_buttonSkin = buttonSkin;
  m_tailUp = tailUp;
  m_tailDown = tailDown;
  m_closeBox = closeBox;
  // A 30 x 24 frame skin gives corners of 10 x 8, which size every box, button row and tap area.
  m_cornerWidth = frameSkin->width / 3;
  m_cornerHeight = frameSkin->height / 3;
  m_buttonWidth = buttonWidth;
  m_maxWidth = maxWidth;
  m_margin = margin;
  return true;
}

void PopupManager::SetCaptions(const char* yes, const char* no, const char* ok) {
  if (yes) m_yesText = yes;
  if (no) m_noText = no;
  if (ok) m_okText = ok;
}

void PopupManager::Add(Surface* area, const char* text, i32 anchorX, i32 anchorY, i32 flags, i32 id, i32 areaWidth,
                       i32 areaHeight) {
  // If allocation fails the popup is dropped without notice.
  Popup* popup = new (std::nothrow) Popup;
  if (!popup) return;
  popup->m_area = area;
  popup->m_text = text;
  popup->m_anchorX = anchorX;
  popup->m_anchorY = anchorY;
  popup->m_flags = flags;
  popup->m_id = id;
  // Laid out now with the current skin and font; a later SetSkin does not lay out popups already
  // queued.
  Layout(*popup, areaWidth, areaHeight);
  // If the array cannot grow, the popup is freed here so it does not leak.
  if (!m_popups.Add(popup)) delete popup;
}

// The area's own size is used, and the anchor arguments come after the id, unlike Add.
void PopupManager::AddQuestion(Surface* area, const char* text, i32 id, i32 anchorX, i32 anchorY) {
  Add(area, text, anchorX, anchorY, PopupYesNo, id, -1, -1);
}

// An index out of range is ignored, so PopFront on an empty queue does nothing; RemoveAt keeps the
// order, so the next popup becomes the front.
void PopupManager::DeleteAt(i32 index) {
  if (index < 0 || index >= m_popups.m_count) return;
  delete m_popups.m_data[index];
  m_popups.RemoveAt(index, 1);
}

// Only the popups are freed; recorded answers stay in m_answers.
void PopupManager::Clear() {
  for (i32 i = 0; i < m_popups.m_count; ++i) delete m_popups.m_data[i];
  m_popups.m_count = 0;
}

void PopupManager::PopFront() { DeleteAt(0); }

void PopupManager::RemoveById(i32 id) {
  // RemoveSwap steps i back, so the popup moved into the freed place is
  // looked at too.
  for (i32 i = 0; i < m_popups.m_count; ++i) {
    if (m_popups.m_data[i]->m_id != id) continue;
    delete m_popups.m_data[i];
    m_popups.RemoveSwap(i);
  }
}

// With m_openTime 0.3 and dt 0.2, the first call moves the clock to 0.2 and adds 0.2 to m_age. The
// second reaches 0.4 and returns true without aging. Later calls only add to m_age.
bool PopupManager::Update(float dt) {
  Popup* front = Front();
  if (!front) return false;
  if (!std::isfinite(dt) || dt < 0.0f) dt = 0.0f;
  if (front->m_openClock < m_openTime) {
    front->m_openClock += dt;
    if (front->m_openClock >= m_openTime) return true;
  }
  front->m_age += dt;
  return false;
}

// An empty queue counts as open.
bool PopupManager::IsFrontOpen() const {
  const Popup* front = Front();
  return !front || front->m_openClock >= m_openTime;
}

void PopupManager::Layout(Popup& popup, i32 areaWidth, i32 areaHeight) {
  // Without an area, text or font, the box is left untouched, which for a new popup is all zeros,
  // so it is neither drawn nor tappable.
  if (!popup.m_area || popup.m_text.Length() == 0 || !m_font) return;
  const i32 lh = m_font->GetLineHeight();
  if (lh < 1) return;  // a font without lines cannot be laid out
  const i64 W = areaWidth == -1 ? popup.m_area->width : areaWidth;
  const i64 H = areaHeight == -1 ? popup.m_area->height : areaHeight;
  const i64 cw = m_cornerWidth;
  const i64 ch = m_cornerHeight;
  const i64 margin = m_margin;

  // m_maxWidth is manager state, so it stays lowered to this area's width for every later popup.
  if (m_maxWidth > popup.m_area->width) m_maxWidth = popup.m_area->width;
  // A width of -1 would mean "no limit"; anything below 1 wraps every word.
  const i64 wrap = std::max<i64>(1, i64{m_maxWidth} - 2 * (margin + cw));
  i32 widest = 0;
  // TextMeasure only measures: the return is the number of wrapped lines, and widest receives the
  // widest line's width.
  const i32 lines = m_font->DrawTextBox(popup.m_area, 0, 0, SaturateToI32(wrap), -1, TextMeasure, popup.m_text.CStr(),
                                        nullptr, &widest, -1);
  i64 width = widest + 2 * cw;
  i64 height = i64{lines} * lh + 2 * ch;
  // Buttons add one text line plus two corner heights, and need a width of three corners and two
  // buttons: corner 10 and button 60 give at least 150.
  if (popup.m_flags & (PopupYesNo | PopupOk)) {
    height += 2 * ch + lh;
    width = std::max<i64>(width, 3 * cw + 2 * i64{m_buttonWidth});
  }
  width = BoxSize(width);
  height = BoxSize(height);

  i64 left, top;
  if (popup.m_anchorX == -1 && popup.m_anchorY == -1) {
    left = (W - width) / 2;
    top = (H - height) / 2;
  } else {
    // A bubble above the anchor, kept inside the margins; offset by the
    // corner width on both axes.
    left = std::max<i64>(popup.m_anchorX - cw, margin);
    if (left + width > W - margin) left = W - margin - width;
    top = std::max<i64>(popup.m_anchorY - cw - height, margin);
    if (top + height > H - margin) top = H - margin - height;
    // No room above the anchor: below it instead.
    if (popup.m_anchorY < top + height + cw) top = i64{popup.m_anchorY} + cw;
  }
  popup.m_width = static_cast<i32>(width);
  popup.m_height = static_cast<i32>(height);
  popup.m_left = SaturateToI32(left);
  popup.m_top = SaturateToI32(top);
  popup.m_right = SaturateToI32(left + width);
  popup.m_bottom = SaturateToI32(top + height);
}

void PopupManager::DrawButton(Surface* target, i32 x, i32 y, i32 lh, const String& caption, u8 alpha) {
  // The button skin is stretched over the button width by one corner height plus one line; the
  // caption is centred across it using whatever style the font currently has.
  DrawNineSlice(target, m_buttonSkin, nullptr, nullptr, x, y, SaturateToI32(i64{x} + m_buttonWidth),
                SaturateToI32(i64{y} + m_cornerHeight + lh), -1, -1, alpha, kSkinKey, true, 0, 0);
  m_font->DrawTextTo(target, SaturateToI32(i64{x} + m_buttonWidth / 2),
                     SaturateToI32(i64{y} + m_cornerHeight / 2 + m_font->GetLineSpacing() / 2), TextCenter, caption.CStr());
}

void PopupManager::DrawPopup(Surface* target, const Popup& popup, u8 alpha, i32 dx, i32 dy) {
  // A popup whose layout failed has a zero box and draws nothing.
  if (!target || !m_font || !m_frameSkin || popup.m_width <= 0 || popup.m_height <= 0) return;
  // The shift is added in 64 bits and saturated, so a large camera offset cannot wrap the box
  // around.
  const i64 left = i64{popup.m_left} + dx;
  const i64 top = i64{popup.m_top} + dy;
  const i64 right = i64{popup.m_right} + dx;
  const i64 bottom = i64{popup.m_bottom} + dy;
  // A centred popup has no anchor to shift.
  const bool centred = popup.m_anchorX == -1 && popup.m_anchorY == -1;
  const i32 anchorX = centred ? -1 : SaturateToI32(i64{popup.m_anchorX} + dx);
  const i32 anchorY = centred ? -1 : SaturateToI32(i64{popup.m_anchorY} + dy);

  // While opening, only the frame is drawn, scaled by the open fraction: width 100 at f 0.5 gives
  // a 50-wide frame at left + 25, at half the alpha.
  if (popup.m_openClock < m_openTime) {
    // Zooming open: only the frame, scaled about the box's centre and faded
    // in with it.
    const float f = std::clamp(popup.m_openClock / m_openTime, 0.0f, 1.0f);
    const i64 w = static_cast<i64>(static_cast<float>(popup.m_width) * f);
    const i64 h = static_cast<i64>(static_cast<float>(popup.m_height) * f);
    const i64 x0 = left + popup.m_width / 2 - w / 2;
    const i64 y0 = top + popup.m_height / 2 - h / 2;
    DrawNineSlice(target, m_frameSkin, nullptr, nullptr, SaturateToI32(x0), SaturateToI32(y0), SaturateToI32(x0 + w), SaturateToI32(y0 + h), -1, -1,
                  static_cast<u8>(static_cast<float>(alpha) * f), kSkinKey, true, 0, 0);
    return;
  }

  // The full frame carries its tails toward the shifted anchor; a centred popup passes -1, -1
  // instead.
  DrawNineSlice(target, m_frameSkin, m_tailUp, m_tailDown, SaturateToI32(left), SaturateToI32(top), SaturateToI32(right), SaturateToI32(bottom),
                anchorX, anchorY, alpha, kSkinKey, true, 0, 0);
  BitmapFont::ReportArea(target, SaturateToI32(left), SaturateToI32(top), SaturateToI32(right), SaturateToI32(bottom),
                         AreaKind::Cover);

  // The popup style is swapped in and restored at the end; there is no return in between, so other
  // users of the shared font keep their style.
  const FontStyle saved = m_font->GetStyle();
  m_font->SetStyle(m_fontStyle);
  const i32 lh = m_font->GetLineHeight();
  // The button row sits two corner heights and one line above the box's bottom edge, matching the
  // height Layout added for it.
  const i64 buttonTop = bottom - 2 * i64{m_cornerHeight} - lh;
  const i32 gap = ButtonGap(popup);
  if (popup.m_flags & PopupYesNo) {
    // With width 200 and buttons 60 wide, the gap is 46 / 3 = 15: YES spans left + 15 to 75, and
    // NO spans left + 90 to 150.
    DrawButton(target, SaturateToI32(left + gap), SaturateToI32(buttonTop), lh, m_yesText, alpha);
    DrawButton(target, SaturateToI32(left + 2 * i64{gap} + m_buttonWidth), SaturateToI32(buttonTop), lh, m_noText, alpha);
  } else if (popup.m_flags & PopupOk) {
    DrawButton(target, SaturateToI32(left + (popup.m_width - m_buttonWidth) / 2), SaturateToI32(buttonTop), lh, m_okText, alpha);
  }
  if ((popup.m_flags & PopupCloseBox) && m_closeBox) {
    // Placed from the laid-out box: the close box serves screen-space taps.
    const Rect close = CloseArea(popup);
    target->BlitKeyed(*m_closeBox, close.left, close.top, kSkinKey);
  }
  // The text is wrapped inside the corners and is given at least 1 pixel of width even when the
  // box is narrower than two corners.
  m_font->DrawTextBox(target, SaturateToI32(left + m_cornerWidth), SaturateToI32(top + m_cornerHeight),
                      std::max(1, popup.m_width - 2 * m_cornerWidth), -1, 0, popup.m_text.CStr(), nullptr, nullptr,
                      -1);
  m_font->SetStyle(saved);
}

void PopupManager::DrawFront(Surface* target, u8 alpha, i32 dx, i32 dy) {
  if (const Popup* front = Front()) DrawPopup(target, *front, alpha, dx, dy);
}

// The popup exists only for this call: it is never queued, so it cannot be tapped or answered, and
// its clock is preset so it draws fully open.
void PopupManager::DrawNow(Surface* target, const char* text, i32 anchorX, i32 anchorY, i32 flags, i32 id,
                           i32 areaWidth, i32 areaHeight) {
  Popup popup;
  popup.m_area = target;
  popup.m_text = text;
  popup.m_anchorX = anchorX;
  popup.m_anchorY = anchorY;
  popup.m_flags = flags;
  popup.m_id = id;
  popup.m_openClock = m_openTime;
  Layout(popup, areaWidth, areaHeight);
  DrawPopup(target, popup, 255, 0, 0);
}

// The id argument is not used.
void PopupManager::DrawFrameBox(Surface* target, i32 x, i32 y, i32 w, i32 h, i32 /*id*/) {
  DrawNineSlice(target, m_frameSkin, nullptr, nullptr, x, y, SaturateToI32(i64{x} + w), SaturateToI32(i64{y} + h), -1, -1, 255,
                kSkinKey, true, 0, 0);
}

Popup* PopupManager::FindAt(const POINT& point) const {
  Popup* front = Front();
  // A popup that could not be laid out has no box to tap.
  if (!front || front->m_width <= 0 || front->m_height <= 0) return nullptr;
  const bool inside = point.x >= front->m_left && point.x <= front->m_right && point.y >= front->m_top &&
                      point.y <= front->m_bottom;
  return inside ? front : nullptr;
}

Rect PopupManager::YesTapArea(const Popup& popup) const {
  const i32 lh = m_font ? m_font->GetLineHeight() : 0;
  Rect r;
  r.left = SaturateToI32(i64{popup.m_left} + ButtonGap(popup));
  r.right = SaturateToI32(i64{r.left} + m_buttonWidth);
  r.top = SaturateToI32(i64{popup.m_bottom} - 3 * i64{m_cornerHeight} - lh);
  r.bottom = SaturateToI32(i64{popup.m_bottom} - m_cornerHeight);
  return r;
}

Rect PopupManager::NoTapArea(const Popup& popup) const {
  Rect r = YesTapArea(popup);
  // Shifts by one gap plus one button, the same step DrawPopup uses between YES and NO.
  const i64 shift = i64{ButtonGap(popup)} + m_buttonWidth;
  r.left = SaturateToI32(r.left + shift);
  r.right = SaturateToI32(r.right + shift);
  return r;
}

Rect PopupManager::CloseArea(const Popup& popup) const {
  Rect r;
  if ((popup.m_flags & PopupCloseBox) && m_closeBox) {
    // The close box is centred half a corner width in from the right edge and starts half a corner
    // height below the top.
    r.left = SaturateToI32(i64{popup.m_right} - m_closeBox->width / 2 - m_cornerWidth / 2);
    r.top = SaturateToI32(i64{popup.m_top} + m_cornerHeight / 2);
    r.right = SaturateToI32(i64{r.left} + m_closeBox->width);
    r.bottom = SaturateToI32(i64{r.top} + m_closeBox->height);
  } else {
    // Without a close box, the whole box counts as the close area, so any accepted tap closes the
    // popup.
    r.left = popup.m_left;
    r.top = popup.m_top;
    r.right = popup.m_right;
    r.bottom = popup.m_bottom;
  }
  return r;
}

bool PopupManager::HandleTap(const POINT& point) {
  Popup* popup = FindAt(point);
  if (!popup) return false;
  // On a YES/NO popup, a tap inside the box but on neither button is refused and leaves the popup
  // open.
  if (popup->m_flags & PopupYesNo) {
    PopupAnswerEntry entry;
    entry.id = popup->m_id;
    if (PointInRect(YesTapArea(*popup), point))
      entry.answer = PopupAnswerYes;
    else if (PointInRect(NoTapArea(*popup), point))
      entry.answer = PopupAnswerNo;
    else
      return false;
    // Entries are appended, so repeated taps with the same id stack up, and TakeAnswer returns the
    // oldest first.
    m_answers.Add(entry);
  }
  // Checked after the answer is recorded: a YES/NO popup with a close box records the answer but
  // stays open unless the close box itself was hit.
  if (PointInRect(CloseArea(*popup), point)) DeleteAt(0);
  return true;
}

// Matches the first entry for the id in insertion order; 0 means no answer, since both answer
// values are nonzero.
i32 PopupManager::TakeAnswer(i32 id) {
  for (i32 i = 0; i < m_answers.m_count; ++i) {
    if (m_answers.m_data[i].id != id) continue;
    const i32 answer = m_answers.m_data[i].answer;
    m_answers.RemoveAt(i, 1);
    return answer;
  }
  return 0;
}
