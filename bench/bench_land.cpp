// The battle land's costs: building a stage at the largest land size, a
// frame of land work after a large crater (the crater, falling land and
// settling, and the draw), and drawing the battle view in every detail mode.
// Also the JPEG reader on a hostile file of thousands of scans, which the
// scan limit must keep from costing seconds.
//
// Targets: a stage build under 50 ms at 5 screens of 1024 x 768; a frame's
// land work under 0.5 ms at 640 x 480.
#include <memory>
#include <vector>

#include "battle/landscape.h"
#include "bench_support.h"
#include "engine/graphics/image_codecs.h"
#include "engine/graphics/pixel_memory.h"
#include "support/image_builders.h"

namespace {

constexpr float kFrameTime = 8.0f / 30.0f;  // game seconds per frame at the default update scale

struct LandSize {
  int screenW, screenH, panel, screens;
  const char* name;
  int Width() const { return screenW * screens; }
  int Height() const { return screenH - panel; }
};

constexpr LandSize kLargest{1024, 768, 64, 5, "5x1024x768"};
constexpr LandSize kTypical{640, 480, 32, 3, "3x640x480"};

// Textures and a backdrop as the stage build gets them from the image cache.
struct StageInputs {
  Surface backdrop;  // the size of the game's backgrounds
  Surface layers[4];
  StageInputs() {
    bench::RandomImage(backdrop, 960, 360, 11);
    for (int i = 0; i < 4; ++i) bench::RandomImage(layers[i], 64, 64, 20 + i);
  }
};

const StageInputs& Inputs() {
  static const StageInputs* inputs = new StageInputs;
  return *inputs;
}

// The stage build's work on the land: the sized copy of the backdrop, four
// layers, the profile generated and painted.
void BuildStage(Landscape& land, const LandSize& size) {
  const StageInputs& in = Inputs();
  land.Create(size.Width(), size.Height(), &in.backdrop);
  const u8 depths[4] = {5, 32, 40, 0};
  for (int i = 0; i < 4; ++i) land.AddLayer(const_cast<Surface*>(&in.layers[i]), depths[i]);
  land.m_roughness = 15;
  land.m_style = LandHill;
  const int h = size.Height();
  land.BuildProfile(2 * h / 5, 5 * h / 6, h / 5, true);
  land.m_layers.Free();
  land.m_layerDepths.Free();
}

void StageBuild(benchmark::State& state, LandSize size) {
  plat::Random random(5);
  Landscape land(random, random);
  for (auto _ : state) {
    BuildStage(land, size);
    benchmark::DoNotOptimize(land.pixels);
  }
  state.SetItemsProcessed(state.iterations() * size.Width() * size.Height());
}

// The first part of a stage build: the backdrop resized to the land and
// copied in.
void StageBackdrop(benchmark::State& state, LandSize size) {
  plat::Random random(5);
  Landscape land(random, random);
  for (auto _ : state) {
    land.Create(size.Width(), size.Height(), &Inputs().backdrop);
    benchmark::DoNotOptimize(land.pixels);
  }
  state.SetItemsProcessed(state.iterations() * size.Width() * size.Height());
}

// A land in play, with a copy to put it back as it was.
struct PlayedLand {
  plat::Random random{9};
  Landscape land{random, random};
  std::vector<u16> pixels;
  std::vector<i16> tops;
  explicit PlayedLand(const LandSize& size) {
    BuildStage(land, size);
    pixels.assign(land.pixels, land.pixels + static_cast<size_t>(land.width) * land.height);
    tops.assign(land.m_tops.m_data, land.m_tops.m_data + land.m_tops.m_count);
    Settle();
  }
  bool Quiet() const { return !land.m_unsettled && land.m_fallingColumns.m_count == 0 && land.m_fallingPixels.m_count == 0; }
  void Settle() {
    for (int i = 0; i < 10000 && !Quiet(); ++i) land.Update(kFrameTime);
  }
  void Restore() {
    std::copy(pixels.begin(), pixels.end(), land.pixels);
    std::copy(tops.begin(), tops.end(), land.m_tops.m_data);
    land.ClearFalling();
    land.MarkColumnsChanged(0, land.width - 1);
    Settle();
  }
  // A 60-pixel crater under the surface with debris, as a big shell leaves.
  void BigCrater() {
    const int x = land.width / 2;
    land.Crater(x, land.GetHeight(x) + 20, 60, 0.3f);
  }
};

// One iteration: the crater, then every frame until the land is quiet.
void CraterUntilRest(benchmark::State& state, LandSize size) {
  PlayedLand played(size);
  int frames = 0;
  for (auto _ : state) {
    state.PauseTiming();
    played.Restore();
    state.ResumeTiming();
    played.BigCrater();
    while (!played.Quiet()) {
      played.land.Update(kFrameTime);
      ++frames;
    }
  }
  state.counters["frames"] = benchmark::Counter(frames, benchmark::Counter::kAvgIterations);
}

// One iteration is one frame of land work at the screen size: the update
// (falling land, settling) and the draw of the view; every time the land
// comes to rest, the next frame brings a new big crater.
void LandFrame(benchmark::State& state, LandSize size) {
  PlayedLand played(size);
  Surface screen;
  screen.Create(size.screenW, size.screenH - size.panel);
  const int sx = played.land.width / 2 - size.screenW / 2;
  for (auto _ : state) {
    if (played.Quiet()) {
      state.PauseTiming();
      played.Restore();
      state.ResumeTiming();
      played.BigCrater();
    }
    played.land.Update(kFrameTime);
    played.land.Draw(screen, sx, 0);
    benchmark::DoNotOptimize(screen.pixels);
  }
  state.SetItemsProcessed(state.iterations() * screen.width * screen.height);
}

enum class Mode { Draw, Flat, Wireframe, Outline };

void ViewDraw(benchmark::State& state, bench::Size view, Mode mode) {
  const LandSize size{view.w, view.h, view.w >= 480 ? 32 : 16, 5, view.name};
  PlayedLand played(size);
  Surface screen;
  screen.Create(view.w, view.h - size.panel);
  const int sx = played.land.width / 3;
  for (auto _ : state) {
    switch (mode) {
      case Mode::Draw: played.land.Draw(screen, sx, 0); break;
      case Mode::Flat: played.land.DrawFlat(screen, sx, 0); break;
      case Mode::Wireframe: played.land.DrawWireframe(screen, sx, 0); break;
      case Mode::Outline: played.land.DrawOutline(screen, sx, 0, 0xFFFF); break;
    }
    benchmark::DoNotOptimize(screen.pixels);
  }
  state.SetItemsProcessed(state.iterations() * screen.width * screen.height);
}

// The hostile JPEG: the largest picture allowed and scans that carry
// nothing, a few bytes each; every scan still walks the 262,144 blocks of
// the first component. With 3000 scans it is refused as scan 257 begins;
// 200 scans (under the limit) give the cost of a scan.
void JpegScanFlood(benchmark::State& state, int scans) {
  const testing_support::Bytes file = testing_support::MakeScanFloodJpeg(4096, 4096, scans);
  for (auto _ : state) {
    u16* pixels = nullptr;
    i32 w = 0, h = 0;
    const HRESULT result = DecodeJpeg(file.data(), static_cast<u32>(file.size()), &pixels, &w, &h);
    if (result == 0) FreePixels(pixels);
    benchmark::DoNotOptimize(result);
  }
  state.counters["bytes"] = static_cast<double>(file.size());
}

void Register() {
  benchmark::RegisterBenchmark("Land/StageBuild/5x1024x768", StageBuild, kLargest)->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("Land/StageBuild/3x640x480", StageBuild, kTypical)->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("Land/StageBackdrop/5x1024x768", StageBackdrop, kLargest)->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("Land/Crater60UntilRest/3x640x480", CraterUntilRest, kTypical)->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("Land/FrameAfterCrater60/640x480", LandFrame, kTypical)->Unit(benchmark::kMicrosecond);
  for (const bench::Size& view : {bench::kScreens[2], bench::kScreens[4]}) {
    const std::string at = std::string("/") + view.name;
    benchmark::RegisterBenchmark(("Land/Draw" + at).c_str(), ViewDraw, view, Mode::Draw)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark(("Land/DrawFlat" + at).c_str(), ViewDraw, view, Mode::Flat)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark(("Land/DrawWireframe" + at).c_str(), ViewDraw, view, Mode::Wireframe)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark(("Land/DrawOutline" + at).c_str(), ViewDraw, view, Mode::Outline)
        ->Unit(benchmark::kMicrosecond);
  }
  benchmark::RegisterBenchmark("Jpeg/ScanFlood200/4096x4096", JpegScanFlood, 200)->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("Jpeg/ScanFlood3000/4096x4096", JpegScanFlood, 3000)->Unit(benchmark::kMillisecond);
}

const int kRegistered = (Register(), 0);

}  // namespace
