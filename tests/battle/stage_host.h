// A host for stage-build tests: pictures and textures made in the test, a
// land.txt held as text, and a record of what the battle reported, released
// and asked for.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "battle/battle_host.h"
#include "engine/graphics/surface.h"

namespace stage_test {

class StageHost : public BattleHost {
 public:
  std::map<std::string, std::unique_ptr<Surface>> pictures;  // backgrounds and textures
  std::string landText;
  bool hasLandText = true;
  bool networkClient = false;

  std::vector<std::string> errors;
  bool quit = false;
  std::vector<std::string> panelsAsked;
  std::vector<Surface*> released;
  std::vector<std::string> failedImages;

  // A picture of one colour, or of a pattern that shows every pixel.
  Surface& AddPicture(const std::string& name, i32 w, i32 h, u16 color) {
    auto s = std::make_unique<Surface>();
    s->Create(w, h);
    s->Fill(color);
    Surface& ref = *s;
    pictures[name] = std::move(s);
    return ref;
  }
  Surface& AddPattern(const std::string& name, i32 w, i32 h) {
    Surface& s = AddPicture(name, w, h, 0);
    for (i32 i = 0; i < w * h; ++i) s.pixels[i] = static_cast<u16>(i * 2654435761u >> 16);
    return s;
  }

  Surface* SetBackgroundPanel(const char* name) override {
    panelsAsked.push_back(name);
    m_panel.Free();
    auto it = pictures.find(name);
    if (it == pictures.end()) {
      failedImages.push_back(name);
      return nullptr;
    }
    m_panel.CopyFrom(*it->second);  // a fresh decode, as the image cache gives it
    return &m_panel;
  }
  bool AcquireImage(const char* name, Surface** image) override {
    auto it = pictures.find(name);
    *image = it == pictures.end() ? nullptr : it->second.get();
    if (!*image) failedImages.push_back(name);
    return *image != nullptr;
  }
  void ReleaseImage(Surface* image) override { released.push_back(image); }
  u8* LoadText(const char* name) override {
    if (!hasLandText || std::string(name) != "land.txt") return nullptr;
    u8* text = new u8[landText.size() + 1];
    std::copy(landText.begin(), landText.end(), text);
    text[landText.size()] = 0;
    return text;
  }
  void ReportError(const char* text) override { errors.push_back(text); }
  void RequestQuit() override { quit = true; }
  bool IsNetworkClient() const override { return networkClient; }

  Surface m_panel;
};

}  // namespace stage_test
