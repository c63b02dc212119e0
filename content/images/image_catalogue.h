// Which painter makes which of the game's images. Each painter draws the
// manifest entry it is given at that entry's size, with the engine's raster
// library and the game's fonts; the catalogue stores the result as a 24-bit
// BMP or a quality-92 JPEG (colour, baseline) as the name asks.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "content/images/art_kit.h"

namespace content {

struct ImagePainter {
  std::string_view name;  // the manifest name
  void (*paint)(ArtContext& context, Surface& out);
};

std::span<const ImagePainter> ImageCatalogue();
const ImagePainter* FindImagePainter(std::string_view name);

// Paints the entry; false (and a message on stderr) when the painter made a
// picture of another size than the manifest asks for.
bool PaintImage(const ImagePainter& painter, TextPainter& text, const ResourceEntry& entry, Surface& out);

// The file bytes of a painted image in the entry's format (BMP or JPEG).
std::vector<uint8_t> EncodeImage(const Surface& image, ResourceFormat format);

// --- The painters, by family ----------------------------------------------------

// control_panel_art.cpp
void PaintTextCell(ArtContext&, Surface&);
void PaintAngleCell(ArtContext&, Surface&);
void PaintFireCell(ArtContext&, Surface&);
void PaintFillerCell(ArtContext&, Surface&);
void PaintPowerSlider(ArtContext&, Surface&);
void PaintAngleDial(ArtContext&, Surface&);
void PaintDialPointer(ArtContext&, Surface&);
void PaintMoveBand(ArtContext&, Surface&);
void PaintSmartphoneBand(ArtContext&, Surface&);
void PaintSmartphoneDepotBand(ArtContext&, Surface&);

// hud_art.cpp
void PaintRocketPlume(ArtContext&, Surface&);
void PaintSmoke(ArtContext&, Surface&);
void PaintTurnArrow(ArtContext&, Surface&);
void PaintAimCursor(ArtContext&, Surface&);
void PaintCrate(ArtContext&, Surface&);
void PaintCrateParachute(ArtContext&, Surface&);
void PaintJet(ArtContext&, Surface&);
void PaintNotch(ArtContext&, Surface&);
void PaintSquareTarget(ArtContext&, Surface&);
void PaintMedal(ArtContext&, Surface&);
void PaintSortArrow(ArtContext&, Surface&);

// skin_art.cpp
void PaintDepotButtonSkin(ArtContext&, Surface&);

// panel_art.cpp
void PaintSplash(ArtContext&, Surface&);
void PaintTitle(ArtContext&, Surface&);
void PaintSteel(ArtContext&, Surface&);
void PaintDepotBackdrop(ArtContext&, Surface&);

// weapon_art.cpp: a weapon's shot sprite, beam bar, beam mask or stamp (by
// the weapons\ file name), and its icon (by the icon path)
void PaintWeaponImage(ArtContext&, Surface&);
void PaintWeaponIcon(ArtContext&, Surface&);

// effect_art.cpp: flares by number, firework shapes, the heat-haze ring
void PaintFlare(ArtContext&, Surface&);
void PaintBurst(ArtContext&, Surface&);
void PaintHeatHaze(ArtContext&, Surface&);

// tank_art.cpp: "tanks\<model> body|turret|wreck.bmp"
void PaintTank(ArtContext&, Surface&);

// logo_art.cpp
void PaintMakerLogo(ArtContext&, Surface&);
void PaintTitleLogo(ArtContext&, Surface&);
void PaintEngineLogo(ArtContext&, Surface&);
void PaintComposerLogo(ArtContext&, Surface&);
void PaintControlsDiagram(ArtContext&, Surface&);

}  // namespace content
