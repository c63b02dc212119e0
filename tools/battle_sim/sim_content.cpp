/*
 * Loads the run's shared content from the pak and keeps pictures cached by name. Load must come
 * first: it stores the pak path that Image, DecodeImage and LoadText read from, fills the tank
 * models, loads the weapon tables and then their images through Image, so those pictures belong to
 * the cache, and reads the three taunt lists.
 */
#include "tools/battle_sim/sim_content.h"

#include <cstring>

#include "engine/base/math_tables.h"
#include "engine/base/text_table.h"
#include "engine/resources/resource_factories.h"
#include "engine/resources/resource_loader.h"

namespace sim {
namespace {

// The models a player's tank may be, as the game lists them.
constexpr const char* kTankModels[] = {"MA1", "Green", "MSPO", "Barrowgun"};

}  // namespace

SimContent::~SimContent() {
  // The arsenal points into the pictures: it goes first.
  m_weapons.Clear();
}

bool SimContent::Load(const std::string& pakPath, std::string& error) {
  m_pakPath = pakPath;
  InitLookupTables();
  ResourceLoader::EnablePakSource(1);
  m_landscapes.Init();
  for (const char* model : kTankModels) m_tankModels.Add(String(model));

  if (m_weapons.LoadWeaponTables(m_pakPath.c_str(), CatalogueLog()) != kWeaponsLoaded) {
    error = "weapons.txt could not be loaded from " + m_pakPath;
    return false;
  }
  std::string missing;
  // missing keeps the name of the latest image not found, for the error message.
  const bool images = m_weapons.LoadWeaponImages([&](const char* path, Surface** image) {
    *image = Image(path);
    if (!*image) missing = path;
    return *image != nullptr;
  });
  if (!images) {
    error = "the arsenal's image " + missing + " is not in " + m_pakPath;
    return false;
  }

  const struct {
    const char* name;
    GrowArray<String>* list;
  } texts[] = {{"chat death.txt", &m_deathTaunts}, {"chat taunt.txt", &m_idleTaunts}, {"chat post fire.txt", &m_turnTaunts}};
  for (const auto& t : texts) {
    // A taunt file the pak lacks leaves its list empty; Load does not fail for it.
    u8* text = LoadText(t.name);
    if (text) SplitText(reinterpret_cast<const char*>(text), "\r\n", *t.list);
    delete[] text;
  }
  return true;
}

Surface* SimContent::Image(const char* name) {
  if (!name) return nullptr;
  const std::string key(name);
  auto it = m_images.find(key);
  if (it != m_images.end()) return it->second.get();
  // A name already found missing returns null without reading the pak again.
  if (m_missing.count(key)) return nullptr;
  auto image = std::make_unique<Surface>();
  if (FAILED(LoadImageResource(name, *image, m_pakPath.c_str()))) {
    m_missing.insert(key);
    return nullptr;
  }
  Surface* result = image.get();
  // The map owns each Surface on the heap, so returned pointers stay valid across later inserts
  // for as long as the content lives.
  m_images[key] = std::move(image);
  return result;
}

bool SimContent::DecodeImage(const char* name, Surface& out) const {
  return name && SUCCEEDED(LoadImageResource(name, out, m_pakPath.c_str()));
}

u8* SimContent::LoadText(const char* name) const {
  u8* text = nullptr;
  if (!name || FAILED(LoadTextFile(name, &text, m_pakPath.c_str()))) return nullptr;
  return text;
}

}  // namespace sim
