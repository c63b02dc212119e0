// SimContent: what a headless battle reads from the game's data, loaded once
// from data.pak and shared by every battle of a run: the landscape
// catalogue, the arsenal (weapons.txt and its images), the tank models, the
// pictures the battle asks for and the taunt lists.
//
// Pictures are decoded by the engine's own readers on first request and kept
// for the whole run (the battle only borrows them), so a run of many battles
// decodes each picture once. A name that is not in the pak is remembered as
// missing. Not thread-safe: one run at a time per process.
#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>

#include "battle/landscape_catalogue.h"
#include "battle/weapon_catalogue.h"
#include "engine/base/grow_array.h"
#include "engine/base/string.h"
#include "engine/graphics/surface.h"

namespace sim {

class SimContent {
 public:
  SimContent() = default;
  ~SimContent();
  SimContent(const SimContent&) = delete;
  SimContent& operator=(const SimContent&) = delete;

  // Opens data.pak at pakPath and loads the catalogues and the arsenal's
  // images. False with the reason in `error`.
  bool Load(const std::string& pakPath, std::string& error);

  // The picture of that name (null when the pak has none); owned here.
  Surface* Image(const char* name);
  // A fresh decode of the picture into `out` (the stage's background).
  bool DecodeImage(const char* name, Surface& out) const;
  // A NUL-terminated copy of the text, freed with delete[]; null when missing.
  u8* LoadText(const char* name) const;

  const std::string& PakPath() const { return m_pakPath; }

  LandscapeCatalogue m_landscapes;
  WeaponCatalogue m_weapons;
  GrowArray<String> m_tankModels;
  GrowArray<String> m_deathTaunts;
  GrowArray<String> m_idleTaunts;
  GrowArray<String> m_turnTaunts;

 private:
  std::string m_pakPath;
  std::map<std::string, std::unique_ptr<Surface>> m_images;
  std::set<std::string> m_missing;
};

}  // namespace sim
