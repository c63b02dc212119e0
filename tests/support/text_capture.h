// The texts a test's program draws, with where and how: a sink installed in
// BitmapFont for the capture's lifetime. Screens are then checked by what
// they wrote ("drew 'Power 500' centred at y 228") instead of pixel goldens.
// One capture at a time.
#pragma once

#include <string>
#include <vector>

#include "engine/graphics/bitmap_font.h"

namespace testing_support {

struct CapturedText {
  std::string text;
  int x = 0;  // as the call gave them, before centring or right alignment
  int y = 0;
  int flags = 0;
  int boxWidth = -1;  // a text box's limits (-1: none, and for plain texts)
  int boxHeight = -1;
  const BitmapFont* font = nullptr;
  const Surface* target = nullptr;
};

class TextCapture : public TextSink {
 public:
  TextCapture() : m_previous(BitmapFont::GetTextSink()) { BitmapFont::SetTextSink(this); }
  ~TextCapture() { BitmapFont::SetTextSink(m_previous); }
  TextCapture(const TextCapture&) = delete;
  TextCapture& operator=(const TextCapture&) = delete;

  void OnTextDrawn(const TextDrawn& d) override {
    m_texts.push_back(CapturedText{d.text, d.x, d.y, d.flags, d.boxWidth, d.boxHeight, d.font, d.target});
  }

  const std::vector<CapturedText>& Texts() const { return m_texts; }
  void Clear() { m_texts.clear(); }

  // The first text drawn that equals `text`, or null.
  const CapturedText* Find(const std::string& text) const {
    for (const CapturedText& t : m_texts)
      if (t.text == text) return &t;
    return nullptr;
  }
  // The first text drawn that contains `part`, or null.
  const CapturedText* FindContaining(const std::string& part) const {
    for (const CapturedText& t : m_texts)
      if (t.text.find(part) != std::string::npos) return &t;
    return nullptr;
  }
  bool Has(const std::string& text) const { return Find(text) != nullptr; }
  int Count(const std::string& text) const {
    int n = 0;
    for (const CapturedText& t : m_texts) n += t.text == text;
    return n;
  }
  // Every text drawn, one per line (for failure messages).
  std::string Dump() const {
    std::string out;
    for (const CapturedText& t : m_texts)
      out += "\"" + t.text + "\" at " + std::to_string(t.x) + "," + std::to_string(t.y) + " flags " +
             std::to_string(t.flags) + "\n";
    return out;
  }

 private:
  TextSink* m_previous;
  std::vector<CapturedText> m_texts;
};

}  // namespace testing_support
