// The backend without a desktop: tests feed input with QueueInputMessage or
// PostMessageW and read the emulated screen directly.
#include "platform/backend.h"
#include "platform/clock.h"

namespace plat {
namespace {

constinit WaitHook g_waitHook = nullptr;
constinit void* g_waitContext = nullptr;

std::vector<u16>& ShownFrame() {
  static auto* frame = new std::vector<u16>;  // never destroyed
  return *frame;
}

class NullBackend final : public Backend {
 public:
  bool Open(HWND, const wchar_t*) override { return true; }
  void Close() override {}
  void Show() override {}
  void Minimize() override {}
  void Raise() override {}
  void SetFullScreen(bool on) override { m_fullScreen = on; }
  bool IsFullScreen() const override { return m_fullScreen; }
  void PumpInput() override {}
  // Nothing can arrive while waiting: the time passes (at once on a fake clock).
  bool WaitForInput(DWORD ms) override {
    Sleep(ms);
    if (g_waitHook) g_waitHook(ms, g_waitContext);
    return false;
  }
  void Present(const u16* pixels, int width, int height) override {
    ShownFrame().assign(pixels, pixels + static_cast<size_t>(width) * static_cast<size_t>(height));
  }
  int RefreshRate() const override { return 0; }
  int ShowMessageBox(const wchar_t*, const wchar_t*, UINT) override { return -1; }

 private:
  bool m_fullScreen = false;
};

}  // namespace

Backend* CreateNullBackend() { return new NullBackend; }

void SetNullBackendWaitHook(WaitHook hook, void* context) {
  g_waitHook = hook;
  g_waitContext = context;
}

const std::vector<u16>& NullBackendShownFrame() { return ShownFrame(); }

}  // namespace plat
