// Text carried by packets: names, tank types, the join password and chat
// lines. Received text is data: it is copied with a bound (never measured
// with strlen on a raw field, which may hold no NUL), cleaned, and only ever
// shown through "%s".
#pragma once

#include "platform/types.h"

// Longest chat line on the wire, without its NUL.
constexpr u32 kChatTextMax = 255;

// Copies text into a field of `capacity` bytes: at most `maxChars`
// characters (and never more than capacity - 1), stopping at the text's
// NUL; the rest of the field is zeroed. A null text gives an empty field.
void CopyWireText(char* field, size_t capacity, const char* text, size_t maxChars);

// Reads a fixed-width text field of `fieldBytes` bytes, which need not hold
// a NUL: the characters before its first NUL, at most `maxChars` of them,
// into `out` (capacity > maxChars), zero-filled behind them.
void ReadWireText(const u8* field, size_t fieldBytes, size_t maxChars, char* out, size_t capacity);

// A received name or tank type, cleaned in place in its buffer of n bytes
// (n >= 7): every byte before the last that lies outside 32-126 becomes a
// blank, the last byte becomes NUL, then every blank is removed; an empty
// result becomes "Player".
void SanitizeName(char* buffer, size_t n);

// Every byte of the NUL-terminated text outside 32-126 becomes a blank.
void SanitizeChat(char* text);
