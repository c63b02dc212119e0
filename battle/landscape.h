// Landscape: the destructible land of a battle. One 5-6-5 Surface holds the
// whole battle picture, sky and ground; m_tops holds, per column, the row of
// its topmost land pixel (H for an empty column). Coordinates are land
// pixels: x the column from the left, y the row from the top, so higher
// ground has a smaller top.
//
// Everything that shapes the land lives here: the random profile and its
// textured layers, craters, carving by a mask, scorch marks, new earth, the
// loose pixels and detached columns that fall back after an explosion, the
// crumbling of steep cliffs, the radiation grains that stick to the ground,
// and the landscape side of network replication.
//
// Ownership: the landscape owns its arrays, its falling columns and a
// private copy of the backdrop (the background picture resized to W x H),
// so nothing the image cache does can pull the sky out from under it. It
// borrows the layer textures from the image cache until ReleaseLayers.
//
// Random draws: simulation draws (debris, dirt, grains, landing jitter,
// received earth) come from the generator given as `random`, scorch marks
// from `fxRandom`; one draw per statement, in the order the rules list
// them. Drawing draws nothing.
//
// Limits: every pixel write is clipped to the image; every m_tops access is
// bounds-checked by construction (W entries from Create on). Debris per
// crater, grains per call and the falling lists have hard caps so that bad
// content cannot stall a frame; heights and spans from the network are
// validated before use.
#pragma once

#include "engine/base/grow_array.h"
#include "engine/base/vec2.h"
#include "engine/graphics/surface.h"
#include "platform/random.h"
#include "platform/types.h"

class BattleHost;
class ParticleList;
class Tank;

// A loose pixel of debris.
struct FallingPixel {
  float x = 0.0f;
  float y = 0.0f;
  float vx = 0.0f;
  float vy = 0.0f;
  u16 color = 0;
};

// A detached vertical run of land that falls as one piece. Pixel k sits at
// row y - k (pixels listed from the bottom up).
struct FallingColumn {
  float x = 0.0f;  // its column
  float y = 0.0f;  // the row of its lowest pixel
  float vx = 0.0f;
  float vy = 0.0f;
  GrowArray<u16> pixels;
};

// One radiation grain thrown by an irradiating weapon.
struct HazardZone {
  float age = 0.0f;  // seconds
  float life = 0.0f;
  float fadeRate = 0.0f;  // 255 / life
  float damageRate = 0.0f;
  float x = 0.0f;
  float y = 0.0f;
  float vx = 0.0f;
  float vy = 0.0f;
  u8 maxRed = 0;  // colour at full strength, 8-bit channels
  u8 maxGreen = 0;
  u8 maxBlue = 0;
  u8 stuck = 0;  // hit the ground: moves no more
  u16 weaponId = 0;       // the weapon that threw it (reported with its damage)
  Tank* owner = nullptr;  // credited with the damage
};

enum LandStyle : i32 {
  LandFlat = 0,
  LandHill = 1,
  LandGulley = 2,
  LandPlateau = 3,
  LandSlope = 4,
  LandRandom = 5,
};

// Where craters, marks and new earth may be centred: far enough inside the
// int range that no sum of a position and a radius overflows.
constexpr i32 kLandCoordinateLimit = 1 << 24;

// Caps on what one call may add; see the header comment.
constexpr i32 kMaxDebrisPerCrater = 4096;
constexpr i32 kMaxGrainsPerCall = 2048;
constexpr i32 kMaxFallingPixels = 32768;
constexpr i32 kMaxFallingColumns = 8192;
constexpr i32 kMaxHazards = 16384;
// A cliff at least this many rows high crumbles one pixel per settling step.
constexpr i32 kCliffRows = 8;

// Earth colour of a grey level g: red and green fields both g >> 3.
constexpr u16 EarthColor(i32 g) {
  return static_cast<u16>(((g >> 3) << 11) | ((g >> 3) << 5));
}

class Landscape : public Surface {
 public:
  Landscape(plat::Random& random, plat::Random& fxRandom);
  ~Landscape();
  Landscape(const Landscape&) = delete;
  Landscape& operator=(const Landscape&) = delete;

  // ---- Set-up ---------------------------------------------------------------

  // Drops every falling thing and grain, makes the image width x height and
  // sizes m_tops (all H: empty columns) and m_sentHeights. With a backdrop,
  // a copy resized to W x H becomes the sky and is copied whole into the
  // image; without one the image is 0. False when the image or its arrays
  // cannot be made (the landscape is then empty).
  bool Create(i32 width, i32 height, const Surface* backdrop);
  bool AddLayer(Surface* texture, u8 depth);
  // Gives every layer texture back to the image cache and forgets them.
  void ReleaseLayers(BattleHost& host);
  // Generates (or takes the received tops as) the profile and paints the
  // layers. Nothing without layers.
  void BuildProfile(i32 minRow, i32 maxRow, i32 topLimit, bool generate);
  // Fills `out` (W entries) with a profile of m_style between m_minRow and
  // m_maxRow.
  void GenerateProfile(GrowArray<i16>& out);
  void ClearFalling();

  // ---- Queries --------------------------------------------------------------

  i32 Width() const { return width; }
  i32 Height() const { return height; }
  // Top of column x; x is clamped to the land; 0 on an empty landscape.
  i32 GetHeight(i32 x) const;
  // Mean of the normalised slopes left and right of x; (0, -1) on flat ground.
  Vec2 GetNormal(i32 x) const;

  // ---- Changes --------------------------------------------------------------

  void Crater(i32 cx, i32 cy, i32 radius, float debrisFactor);
  void CarveMask(Surface& mask, i32 x, i32 y);
  static void MarkMaskOverhangs(Surface& mask);
  void Scorch(i32 cx, i32 cy, i32 innerRadius, i32 outerRadius, i32 chancePercent);
  void AddDirt(i32 cx, i32 cy, i32 radius);
  void Irradiate(i32 cx, i32 cy, i32 radius, float density, float damageRate, float life, i32 maxRed,
                 i32 maxGreen, i32 maxBlue, Tank* owner, u16 weaponId = 0);
  void PlaceStamp(const Surface& stamp, float scale, i32 x);
  void SaveSpan(i32 cx, i32 radius);
  // first and last changed column of the span, or -1, -1 when none changed
  // (also for an empty span, where the snapshot is kept).
  void FindChangedColumns(i32 cx, i32 radius, i32& first, i32& last);

  // ---- Per frame ------------------------------------------------------------

  void Update(float dt);
  // One pass of cliff crumbling, only while m_unsettled.
  void SettleStep();
  void Draw(Surface& target, i32 sx, i32 sy) const;
  void DrawFlat(Surface& target, i32 sx, i32 sy) const;
  void DrawWireframe(Surface& target, i32 sx, i32 sy) const;
  void DrawOutline(Surface& target, i32 sx, i32 sy, u16 color) const;

  // ---- Particles ------------------------------------------------------------

  void RemoveParticlesInLand(ParticleList& list) const;
  // The integer is not used: a particle goes when it lies more than H / 30
  // rows above or below the surface of its column.
  void RemoveParticlesAwayFromSurface(ParticleList& list, i32 unused) const;
  void SlideParticlesOnLand(ParticleList& list, float keep) const;

  // ---- Network --------------------------------------------------------------

  // Tops from a host's samples. False (nothing changed) for count < 1,
  // sourceHeight < 1 or non-finite scales.
  bool SetHeights(const i16* samples, i32 count, i32 sourceHeight, float scaleX, float scaleY);
  // Applies a received span of tops. False (nothing changed) for malformed
  // input, or when no SetHeights/BuildProfile has sized the sent heights.
  bool ApplyHeightSpan(const i16* samples, i32 first, i32 end, i32 count, i32 sourceHeight, float scaleX,
                       float scaleY);
  // Columns whose top differs from what was last sent; first = W and last = 0
  // when none.
  void GetChangedSpan(u16& first, u16& last);
  // FNV-1a over the surface heights: two lands of one size with the same
  // surface give the same digest (the network's land check).
  u32 SurfaceDigest() const;

  // ---- Helpers shared by the rules -------------------------------------------

  // Cuts the part of rows topRow+1 .. bottomRow out of every falling column
  // of column x.
  void CutFallingColumns(i32 x, i32 bottomRow, i32 topRow);
  // Lifts rows t .. b-1 of column x off as a new falling column (the image
  // is not changed); the number of rows lifted.
  i32 DetachColumn(i32 x, i32 bottomRow, i32 topRow);
  // The backdrop's pixel (0 without a backdrop).
  u16 BackdropPixel(i32 x, i32 y) const;
  // Restores pixels x0..x1-1 of row y (rows y0..y1-1 of column x) from the
  // backdrop; clipped.
  void RestoreRow(i32 y, i32 x0, i32 x1);
  void RestoreColumn(i32 x, i32 y0, i32 y1);
  // Writes or reads one land pixel; clipped (0 outside).
  void PutLand(i32 x, i32 y, u16 color);
  u16 LandPixel(i32 x, i32 y) const;
  // Whoever changes m_tops directly says which columns (x0..x1 inclusive)
  // so that settling looks at them; sets m_unsettled.
  void MarkColumnsChanged(i32 x0, i32 x1);

  GrowArray<i16> m_tops;
  GrowArray<i16> m_snapshot;
  GrowArray<i16> m_sentHeights;
  bool m_unsettled = true;
  i32 m_roughness = 35;
  i32 m_smoothRadius = 10;
  i32 m_style = LandRandom;
  i32 m_minRow = 0;
  i32 m_maxRow = 0;
  i32 m_topLimit = 0;
  i32 m_backgroundIndex = 0;
  Surface m_backdrop;  // own copy, W x H; empty when there is none
  GrowArray<Surface*> m_layers;  // borrowed from the image cache
  GrowArray<u8> m_layerDepths;
  GrowArray<FallingPixel> m_fallingPixels;
  GrowArray<FallingColumn*> m_fallingColumns;  // owned
  GrowArray<HazardZone> m_hazards;
  // Columns whose tops changed since the last settling pass (inclusive;
  // empty when m_dirtyFrom > m_dirtyTo): settling visits only them and
  // their neighbours.
  static constexpr i32 kNoDirtyColumn = 1 << 30;
  i32 m_dirtyFrom = kNoDirtyColumn;
  i32 m_dirtyTo = -1;

 private:
  plat::Random& m_random;
  plat::Random& m_fxRandom;

  // Rows one cut removes from a falling column, in the column's numbering:
  // top + 1 .. bottom.
  struct CutRows {
    i32 bottom;
    i32 top;
  };
  // Cuts every falling column of columns x0 .. x1-1 by the rows rowsOf(x)
  // gives for its column, examining each column of the list once.
  template <class RowsOf>
  void CutSpan(i32 x0, i32 x1, RowsOf rowsOf);
  bool CutOneColumn(FallingColumn& column, i32 bottomRow, i32 topRow, FallingColumn*& split);
  // Settling looks again at every column.
  void ResetSettling();
  void DeleteFallingColumns();
  bool AddFallingColumn(FallingColumn* column);
  void ScorchRing(i32 cx, i32 cy, i32 r, i32 alpha, i32 chance);
  // Falling pixels and columns in one colour (useColor) or their own.
  void DrawFalling(Surface& target, i32 sx, i32 sy, bool useColor, u16 color) const;
  void TintLandPixel(i32 x, i32 y, u16 color, i32 alpha);
  void UpdateHazards(float dt);
  void UpdateFallingPixels(float dt);
  void UpdateFallingColumns(float dt);
};
