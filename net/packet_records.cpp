/*
 * Two record helpers that leave every other field as given: one fills chat text through the
 * wire-text cut and sanitizer, the other rescales a client update.
 */
#include "net/packet_records.h"

void SetChatText(ChatRecord& record, const char* text) {
  CopyWireText(record.text, sizeof record.text, text, kChatTextMax);
  SanitizeChat(record.text);
}

UpdateRecord ToHostUnits(const UpdateRecord& update, float netScaleX, float netScaleY) {
  UpdateRecord out = update;
  // A zero factor would divide by zero, so the update passes through unchanged.
  if (netScaleX != 0.0f && netScaleY != 0.0f) {
    out.pos = Vec2(update.pos.x / netScaleX, update.pos.y / netScaleY);
    out.vel = Vec2(update.vel.x / netScaleX, update.vel.y / netScaleY);
  }
  return out;
}
