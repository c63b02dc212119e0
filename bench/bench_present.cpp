// Showing a 640 x 480 frame on the desktop at zoom 1, 2 and 3 through the SDL
// backend, on the software path (the window surface of SDL's dummy driver,
// in the desktop's 32-bit format), beside the present it replaced as the
// reference: one scaled blit that converted the 5-6-5 pixels to the
// window's format while scaling, which SDL does in its slow general blit.
//
// Goal: under 2 ms a frame at zoom 3 (release build).
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "platform/backend.h"
#include "platform/screen.h"
#include "platform/settings.h"
#include "platform/window.h"

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 480;

LRESULT Quiet(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

// The program's window at a zoom, over a screen holding a busy picture.
class Desktop {
 public:
  explicit Desktop(int zoom) {
    plat::SelectBackend(plat::BackendKind::Sdl);
    plat::SetScreenSize(kWidth, kHeight);
    plat::OverrideSetting(plat::Setting::Zoom, std::to_string(zoom).c_str());
    WNDCLASSW wc{};
    wc.lpfnWndProc = Quiet;
    wc.lpszClassName = L"Bench WndCls";
    RegisterClassW(&wc);
    m_hwnd = CreateWindowExW(0, L"Bench WndCls", L"Bench", WS_VISIBLE, 0, 0, kWidth, kHeight, nullptr, nullptr,
                             nullptr, nullptr);
    window = static_cast<SDL_Window*>(plat::SdlWindowOf(plat::OpenBackend()));
    u16* pixels = plat::ScreenPixels();
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) pixels[y * kWidth + x] = static_cast<u16>(x * 97 + y * 31 + (x ^ y));
  }
  ~Desktop() {
    if (m_hwnd) DestroyWindow(m_hwnd);
    UnregisterClassW(L"Bench WndCls", nullptr);
    plat::ResetWindowing();
  }
  Desktop(const Desktop&) = delete;
  Desktop& operator=(const Desktop&) = delete;

  SDL_Window* window = nullptr;

 private:
  HWND m_hwnd = nullptr;
};

void Report(benchmark::State& state) {
  state.SetItemsProcessed(state.iterations() * i64{kWidth} * kHeight * state.range(0) * state.range(0));
}

// The backend's present, as the game's every frame reaches it.
void BM_Present_Ours(benchmark::State& state) {
  Desktop desktop(static_cast<int>(state.range(0)));
  if (!desktop.window) {
    state.SkipWithError("no window");
    return;
  }
  for (auto _ : state) plat::FlushScreen();
  Report(state);
}

// The reference: converting while scaling, in one blit.
void BM_Present_ConvertWhileScaling(benchmark::State& state) {
  const int zoom = static_cast<int>(state.range(0));
  Desktop desktop(zoom);
  if (!desktop.window) {
    state.SkipWithError("no window");
    return;
  }
  for (auto _ : state) {
    SDL_Surface* target = SDL_GetWindowSurface(desktop.window);
    SDL_Surface* source = SDL_CreateRGBSurfaceWithFormatFrom(plat::ScreenPixels(), kWidth, kHeight, 16, kWidth * 2,
                                                             SDL_PIXELFORMAT_RGB565);
    SDL_Rect whole{0, 0, kWidth * zoom, kHeight * zoom};
    SDL_BlitScaled(source, nullptr, target, &whole);
    SDL_FreeSurface(source);
    SDL_UpdateWindowSurface(desktop.window);
  }
  Report(state);
}

BENCHMARK(BM_Present_Ours)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Present_ConvertWhileScaling)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // The software path on any machine: the dummy driver's window surface,
  // unless a driver is asked for by name.
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
