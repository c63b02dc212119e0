/*
 * Runs windows, window classes and message queues in-process from one global State. The first
 * window created opens the desktop backend and is the only one tied to it. PeekMessageW and
 * MsgWaitForMultipleObjectsEx serve a pending quit first, then translated, posted and backend
 * input messages, then a synthesized WM_PAINT. Each window also listens on a single-instance
 * channel named from its class, title and program folder. FindWindowW can return a proxy for
 * another process's window on such a channel, and SetForegroundWindow on a proxy sends a raise
 * request over that channel.
 */
#include "platform/window.h"

#include <unistd.h>

#include <cstdlib>

#include <algorithm>
#include <cstdio>
#include <cwctype>
#include <deque>
#include <map>
#include <memory>

#include "platform/backend.h"
#include "platform/clock.h"
#include "platform/host_path.h"
#include "platform/instance_channel.h"
#include "platform/last_error.h"
#include "platform/program_path.h"
#include "platform/settings.h"
#include "platform/stop_signal.h"
#include "platform/text_convert.h"
#include "platform/window_records.h"

namespace {

constexpr DWORD kErrorInvalidWindowHandle = 1400;
constexpr DWORD kErrorCannotFindClass = 1407;
constexpr DWORD kErrorClassAlreadyExists = 1410;

// A window's handle is the address of its Window, so it stays unique while the window lives and
// Find looks it up by comparison.
struct Window {
  std::wstring className;
  std::wstring title;
  WNDPROC proc = nullptr;
  UINT classStyle = 0;
  DWORD style = 0;
  bool visible = false;
  bool minimized = false;
  // invalidRect is the bounding box of every area invalidated since the last validation, and it is
  // used only while invalid is set.
  bool invalid = false;
  RECT invalidRect{};
  // Counts every raise, including those coming from other processes, and is read back through
  // RaiseCount.
  int raises = 0;
  bool isProxy = false;  // another process's window: only a channel name
  std::string channel;
  plat::InstanceListener listener;
};

// The three deques are served in the order translated, posted, input.
struct State {
  std::map<std::wstring, WNDCLASSW> classes;  // key: lower-case name
  std::map<std::wstring, std::unique_ptr<wchar_t[]>> classNames;
  std::vector<std::unique_ptr<Window>> windows;  // live windows, then proxies
  std::deque<MSG> translated;
  std::deque<MSG> posted;
  std::deque<MSG> input;
  bool quitPosted = false;
  int quitCode = 0;
  HWND focus = nullptr;
  // The one window that owns the backend, and null while there is no backend.
  HWND backendWindow = nullptr;
  std::unique_ptr<plat::Backend> backend;
  // Every DefWindowProcW call is recorded here; only ResetWindowing empties it.
  std::vector<MSG> defCalls;
  // Atoms are pre-incremented, so the first class registered gets 0xC001.
  ATOM nextAtom = 0xC000;
  // Single-instance names taken before their window exists: name → listener.
  std::map<std::string, std::unique_ptr<plat::InstanceListener>> claims;
  bool stopDelivered = false;  // the stop request went to a window as WM_CLOSE
};

State& S() {
  static State* state = new State;  // never destroyed: reached during exit
  return *state;
}

// A null text gives an empty string, and class names are compared after this conversion.
std::wstring Lower(const wchar_t* text) {
  std::wstring out = text ? text : L"";
  for (wchar_t& c : out) c = static_cast<wchar_t>(std::towlower(static_cast<wint_t>(c)));
  return out;
}

HWND ToHandle(Window* w) { return reinterpret_cast<HWND>(w); }

// The live window (or proxy, when allowed) behind a handle, or null.
Window* Find(HWND hwnd, bool allowProxy = false) {
  // A proxy that matches but is not allowed ends the search with null, since no other window can
  // have the same address.
  for (auto& w : S().windows)
    if (ToHandle(w.get()) == hwnd) return (!w->isProxy || allowProxy) ? w.get() : nullptr;
  return nullptr;
}

// Every window's client area is the whole screen, whatever size it was created with.
RECT ClientRect() { return RECT{0, 0, plat::ScreenWidth(), plat::ScreenHeight()}; }

// Proxies have no class, so they never keep a class registered.
bool HasWindowsOfClass(const std::wstring& lowerClass) {
  for (auto& w : S().windows)
    if (!w->isProxy && Lower(w->className.c_str()) == lowerClass) return true;
  return false;
}

MSG Make(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  MSG m{};
  m.hwnd = hwnd;
  m.message = message;
  m.wParam = wParam;
  m.lParam = lParam;
  m.time = GetTickCount();
  return m;
}

// A null filter matches every message, including thread messages whose hwnd is null.
bool Matches(const MSG& m, HWND filter) { return !filter || m.hwnd == filter; }

// Returns the oldest match, and a peek without remove leaves it in place.
bool TakeFrom(std::deque<MSG>& queue, HWND filter, bool remove, MSG* out) {
  for (auto it = queue.begin(); it != queue.end(); ++it) {
    if (!Matches(*it, filter)) continue;
    *out = *it;
    if (remove) queue.erase(it);
    return true;
  }
  return false;
}

// Called before the Window is freed, so no queued message can later reach a handle whose memory is
// gone.
void DropMessagesFor(HWND hwnd) {
  for (auto* queue : {&S().translated, &S().posted, &S().input})
    queue->erase(std::remove_if(queue->begin(), queue->end(), [hwnd](const MSG& m) { return m.hwnd == hwnd; }),
                 queue->end());
}

// Every raise is counted, but only the window that owns the backend brings the desktop window
// forward.
void Raise(Window* w) {
  ++w->raises;
  if (S().backendWindow == ToHandle(w) && S().backend) S().backend->Raise();
}

void PumpBackend() {
  if (S().backend) S().backend->PumpInput();
}

// A stop asked for from outside closes the program's window, once; before
// any window exists it waits for one.
void DeliverStopRequest() {
  // stopDelivered allows one WM_CLOSE per run; only ResetWindowing clears it.
  if (S().stopDelivered || !plat::StopRequested()) return;
  // The backend's window is preferred; without one the first non-proxy window is used.
  HWND target = S().backendWindow;
  for (auto& w : S().windows)
    if (!target && !w->isProxy) target = ToHandle(w.get());
  if (!target) return;
  // The close goes into the input queue, the same as desktop input.
  S().input.push_back(Make(target, WM_CLOSE, 0, 0));
  S().stopDelivered = true;
}

// A window waiting for WM_PAINT does not count here.
bool AnythingQueued() {
  return S().quitPosted || !S().translated.empty() || !S().posted.empty() || !S().input.empty();
}

void ReleaseBackend() {
  if (S().backend) S().backend->Close();
  S().backend.reset();
  S().backendWindow = nullptr;
}

// Messages, focus and backend are let go first, because the erase below frees the Window itself.
void Forget(Window* w) {
  HWND hwnd = ToHandle(w);
  DropMessagesFor(hwnd);
  if (S().focus == hwnd) S().focus = nullptr;
  if (S().backendWindow == hwnd) ReleaseBackend();
  auto& all = S().windows;
  all.erase(std::remove_if(all.begin(), all.end(), [w](const auto& p) { return p.get() == w; }), all.end());
}

// FNV-1a: a short fixed-size tag for arbitrary class and title texts.
u64 Hash(const std::string& text) {
  u64 h = 1469598103934665603ull;
  for (unsigned char c : text) {
    h ^= c;
    h *= 1099511628211ull;
  }
  return h;
}

}  // namespace

namespace plat {

// Null until a window has opened the backend.
Backend* OpenBackend() { return S().backend.get(); }

// Input waits behind translated and posted messages in PeekMessageW.
void QueueInputMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  S().input.push_back(Make(hwnd, message, wParam, lParam));
}

void NoteMinimized(HWND hwnd, bool minimized) {
  if (Window* w = Find(hwnd)) w->minimized = minimized;
}

bool WindowIsMarkedMinimized(HWND hwnd) {
  Window* w = Find(hwnd);
  return w && w->minimized;
}

UINT WindowClassStyle(HWND hwnd) {
  Window* w = Find(hwnd);
  return w ? w->classStyle : 0;
}

// The result has the form "barrowgun-instance/<namespace>/<16 hex digits>". The class name is
// matched in lower case and the title exactly. If realpath fails, the folder keeps its unresolved
// spelling.
std::string InstanceChannelName(const wchar_t* className, const wchar_t* title) {
  std::string ns;
  if (const char* setting = GetSetting(Setting::InstanceNamespace)) {
    ns = setting;
  } else {
    ns = "uid" + std::to_string(::getuid());
  }
  // Capping the namespace keeps the channel name bounded however long the setting is.
  if (ns.size() > 48) ns.resize(48);
  // The profile is the program's folder, however it is written.
  std::string folder = HostPath(ProgramDirectory().c_str());
  if (char* real = ::realpath(folder.c_str(), nullptr)) {
    folder = real;
    std::free(real);
  }
  const std::string key =
      WideToUtf8(Lower(className).c_str()) + "\n" + WideToUtf8(title ? title : L"") + "\n" + folder;
  char tag[17];
  // Sixteen hex digits of the 64-bit hash plus the NUL fill tag exactly.
  std::snprintf(tag, sizeof tag, "%016llx", static_cast<unsigned long long>(Hash(key)));
  return "barrowgun-instance/" + ns + "/" + tag;
}

void PollInstanceRequests() {
  for (auto& w : S().windows) {
    if (w->isProxy) continue;
    // Each pending request counts as one raise of this window.
    int n = w->listener.Poll();
    // Requests to a claim wait until its window is there.
    auto claim = S().claims.find(w->channel);
    if (claim != S().claims.end()) n += claim->second->Poll();
    for (; n > 0; --n) Raise(w.get());
  }
}

InstanceClaim ClaimInstance(const wchar_t* className, const wchar_t* title) {
  const std::string channel = InstanceChannelName(className, title);
  // A second claim by this process reports Claimed again and opens no second listener.
  if (S().claims.count(channel)) return InstanceClaim::Claimed;
  auto listener = std::make_unique<InstanceListener>();
  // If listening fails, a channel answered by someone else means another instance is running;
  // otherwise the claim failed.
  if (!listener->Listen(channel)) return InstanceExists(channel) ? InstanceClaim::Running : InstanceClaim::Failed;
  S().claims[channel] = std::move(listener);
  return InstanceClaim::Claimed;
}

// Erasing the entry destroys the claim's listener; a window's own listener is not touched.
void ReleaseInstance(const wchar_t* className, const wchar_t* title) {
  S().claims.erase(InstanceChannelName(className, title));
}

// Releases the backend before clearing windows. nextAtom and quitCode keep their values.
void ResetWindowing() {
  ReleaseBackend();
  S().windows.clear();
  S().classes.clear();
  S().classNames.clear();
  S().translated.clear();
  S().posted.clear();
  S().input.clear();
  S().quitPosted = false;
  S().focus = nullptr;
  S().defCalls.clear();
  S().claims.clear();
  S().stopDelivered = false;
}

const std::vector<MSG>& DefWindowProcCalls() { return S().defCalls; }

int RaiseCount(HWND hwnd) {
  Window* w = Find(hwnd);
  return w ? w->raises : 0;
}

bool IsMinimized(HWND hwnd) { return WindowIsMarkedMinimized(hwnd); }

// Only the window that owns the backend can change full-screen mode.
bool ToggleDesktopFullScreen(HWND hwnd) {
  if (!hwnd || S().backendWindow != hwnd || !S().backend) return false;
  S().backend->SetFullScreen(!S().backend->IsFullScreen());
  return true;
}

bool IsDesktopFullScreen(HWND hwnd) {
  return hwnd && S().backendWindow == hwnd && S().backend && S().backend->IsFullScreen();
}

}  // namespace plat

// A registered class can be registered again, and replaced, as long as no window of it exists.
// Each successful call returns a new atom.
ATOM RegisterClassW(const WNDCLASSW* windowClass) {
  if (!windowClass || !windowClass->lpszClassName || !*windowClass->lpszClassName || !windowClass->lpfnWndProc) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  const std::wstring key = Lower(windowClass->lpszClassName);
  if (S().classes.count(key) && HasWindowsOfClass(key)) {
    SetLastError(kErrorClassAlreadyExists);
    return 0;
  }
  // Keep our own copy of the name: the caller's buffer may change.
  const size_t n = std::wcslen(windowClass->lpszClassName);
  // n + 1 copies the NUL as well.
  auto name = std::make_unique<wchar_t[]>(n + 1);
  std::wmemcpy(name.get(), windowClass->lpszClassName, n + 1);
  WNDCLASSW copy = *windowClass;
  copy.lpszClassName = name.get();
  // The menu name is not copied, so no pointer into the caller's memory is kept.
  copy.lpszMenuName = nullptr;
  S().classes[key] = copy;
  S().classNames[key] = std::move(name);
  return ++S().nextAtom;
}

// An unknown class and a class still used by a window fail with the same error. A null name is
// looked up as the empty name.
BOOL UnregisterClassW(const wchar_t* className, HINSTANCE) {
  const std::wstring key = Lower(className);
  if (!S().classes.count(key) || HasWindowsOfClass(key)) {
    SetLastError(kErrorCannotFindClass);
    return FALSE;
  }
  S().classes.erase(key);
  S().classNames.erase(key);
  return TRUE;
}

HICON LoadIconW(HINSTANCE, const wchar_t*) { return nullptr; }

// Position and size reach only WM_CREATE, since every window fills the screen.
HWND CreateWindowExW(DWORD exStyle, const wchar_t* className, const wchar_t* title, DWORD style, int x, int y,
                     int width, int height, HWND parent, HMENU menu, HINSTANCE instance, void* param) {
  auto found = S().classes.find(Lower(className));
  if (found == S().classes.end()) {
    SetLastError(kErrorCannotFindClass);
    return nullptr;
  }
  // Child windows are refused.
  if (parent) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  auto owned = std::make_unique<Window>();
  Window* w = owned.get();
  w->className = found->second.lpszClassName;
  w->title = title ? title : L"";
  w->proc = found->second.lpfnWndProc;
  w->classStyle = found->second.style;
  w->style = style;
  w->visible = (style & WS_VISIBLE) != 0;
  w->invalid = true;
  w->invalidRect = ClientRect();
  HWND hwnd = ToHandle(w);
  // The window is listed before WM_CREATE, so its handler can already send messages to its own
  // handle.
  S().windows.push_back(std::move(owned));
  w->channel = plat::InstanceChannelName(className, w->title.c_str());
  // A claimed name is listened on already, by the claim.
  if (!S().claims.count(w->channel)) w->listener.Listen(w->channel);

  // Only a window created while there is no backend gets one; later windows share the screen
  // without it. If opening fails, the window is removed again.
  if (!S().backend) {
    std::unique_ptr<plat::Backend> backend(plat::CreateSelectedBackend());
    if (!backend || !backend->Open(hwnd, w->title.c_str())) {
      Forget(w);
      SetLastError(ERROR_NOT_ENOUGH_MEMORY);
      return nullptr;
    }
    S().backend = std::move(backend);
    S().backendWindow = hwnd;
    if (w->visible) S().backend->Show();
  }

  CREATESTRUCTW create{};
  create.lpCreateParams = param;
  create.hInstance = instance;
  create.hMenu = menu;
  create.hwndParent = parent;
  create.cx = width;
  create.cy = height;
  create.x = x;
  create.y = y;
  create.style = static_cast<LONG>(style);
  create.lpszName = w->title.c_str();
  create.lpszClass = w->className.c_str();
  create.dwExStyle = exStyle;
  // If the handler returns -1, the window gets WM_DESTROY and is removed.
  if (w->proc(hwnd, WM_CREATE, 0, reinterpret_cast<LPARAM>(&create)) == -1) {
    DestroyWindow(hwnd);
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  return hwnd;
}

// Proxies are not found here, so they cannot be destroyed.
BOOL DestroyWindow(HWND hwnd) {
  Window* w = Find(hwnd);
  if (!w) {
    SetLastError(kErrorInvalidWindowHandle);
    return FALSE;
  }
  w->proc(hwnd, WM_DESTROY, 0, 0);
  if ((w = Find(hwnd))) Forget(w);  // the handler may have destroyed it already
  return TRUE;
}

BOOL IsWindow(HWND hwnd) { return Find(hwnd) != nullptr; }

// Returns the earlier visibility. SW_MINIMIZE leaves visible as it is and sends WM_SIZE only on
// the change from not minimized. SW_HIDE does not touch the backend.
BOOL ShowWindow(HWND hwnd, int command) {
  Window* w = Find(hwnd);
  if (!w) return FALSE;
  const BOOL wasVisible = w->visible;
  const bool owner = S().backendWindow == hwnd && S().backend;
  switch (command) {
    case SW_HIDE:
      w->visible = false;
      break;
    case SW_MINIMIZE:
      if (owner) S().backend->Minimize();
      if (!w->minimized) {
        w->minimized = true;
        SendMessageW(hwnd, WM_SIZE, SIZE_MINIMIZED, 0);
      }
      break;
    case SW_RESTORE:
    case SW_SHOWNORMAL:
      w->visible = true;
      if (owner && w->minimized) S().backend->Raise();
      w->minimized = false;
      break;
    default:
      w->visible = true;
      if (owner) S().backend->Show();
      break;
  }
  return wasVisible;
}

BOOL UpdateWindow(HWND hwnd) {
  Window* w = Find(hwnd);
  if (!w) return FALSE;
  // WM_PAINT goes straight to the window procedure, without passing through any queue.
  if (w->invalid) SendMessageW(hwnd, WM_PAINT, 0, 0);
  return TRUE;
}

HWND SetFocus(HWND hwnd) {
  HWND previous = S().focus;
  // A handle that is not known leaves focus unchanged and returns null; a null handle clears
  // focus.
  if (hwnd && !Find(hwnd)) return nullptr;
  S().focus = hwnd;
  return previous;
}

HWND GetFocus() { return S().focus; }

BOOL MoveWindow(HWND hwnd, int, int, int, int, BOOL) { return Find(hwnd) ? TRUE : FALSE; }
BOOL SetWindowPos(HWND hwnd, HWND, int, int, int, int, UINT) { return Find(hwnd) ? TRUE : FALSE; }
BOOL IsChild(HWND, HWND) { return FALSE; }
HWND GetParent(HWND) { return nullptr; }
HWND GetWindow(HWND, UINT) { return nullptr; }

// A null class or title matches any window; the class is compared case-insensitively and the title
// exactly. Only when both are given is another process looked for. A proxy for a channel is made
// once and reused, and stays listed until ResetWindowing.
HWND FindWindowW(const wchar_t* className, const wchar_t* title) {
  const std::wstring lowerClass = Lower(className);
  for (auto& w : S().windows) {
    if (w->isProxy) continue;
    if (className && Lower(w->className.c_str()) != lowerClass) continue;
    if (title && w->title != title) continue;
    return ToHandle(w.get());
  }
  if (!className || !title) return nullptr;
  const std::string channel = plat::InstanceChannelName(className, title);
  // This process's own claim: its window is still to come.
  if (S().claims.count(channel) || !plat::InstanceExists(channel)) return nullptr;
  for (auto& w : S().windows)
    if (w->isProxy && w->channel == channel) return ToHandle(w.get());
  auto proxy = std::make_unique<Window>();
  proxy->isProxy = true;
  proxy->channel = channel;
  HWND hwnd = ToHandle(proxy.get());
  S().windows.push_back(std::move(proxy));
  return hwnd;
}

BOOL SetForegroundWindow(HWND hwnd) {
  // Bit 0 is cleared before lookup, because handles never have it set.
  hwnd = reinterpret_cast<HWND>(reinterpret_cast<uintptr_t>(hwnd) & ~uintptr_t{1});
  Window* w = Find(hwnd, true);
  if (!w) return FALSE;
  if (w->isProxy) return plat::SendRaise(w->channel) ? TRUE : FALSE;
  Raise(w);
  return TRUE;
}

BOOL GetClientRect(HWND hwnd, RECT* rect) {
  if (!Find(hwnd) || !rect) return FALSE;
  *rect = ClientRect();
  return TRUE;
}

BOOL GetUpdateRect(HWND hwnd, RECT* rect, BOOL) {
  Window* w = Find(hwnd);
  if (!w) return FALSE;
  if (rect) *rect = w->invalid ? w->invalidRect : RECT{0, 0, 0, 0};
  return w->invalid ? TRUE : FALSE;
}

// The area is clipped to the client rectangle, and an empty result changes nothing. For example
// {0,0,10,10} already invalid, plus {20,20,30,30}, gives {0,0,30,30}.
BOOL InvalidateRect(HWND hwnd, const RECT* rect, BOOL) {
  Window* w = Find(hwnd);
  if (!w) return FALSE;
  const RECT client = ClientRect();
  RECT r = rect ? *rect : client;
  r.left = std::max(r.left, client.left);
  r.top = std::max(r.top, client.top);
  r.right = std::min(r.right, client.right);
  r.bottom = std::min(r.bottom, client.bottom);
  if (r.left >= r.right || r.top >= r.bottom) return TRUE;
  if (w->invalid) {
    r.left = std::min(r.left, w->invalidRect.left);
    r.top = std::min(r.top, w->invalidRect.top);
    r.right = std::max(r.right, w->invalidRect.right);
    r.bottom = std::max(r.bottom, w->invalidRect.bottom);
  }
  w->invalid = true;
  w->invalidRect = r;
  return TRUE;
}

BOOL ValidateRect(HWND hwnd, const RECT*) {
  // Only whole validation is needed: BeginPaint and DefWindowProc validate all.
  Window* w = Find(hwnd);
  if (!w) return FALSE;
  w->invalid = false;
  w->invalidRect = RECT{0, 0, 0, 0};
  return TRUE;
}

// Every message returns 0. WM_PAINT is validated here, which ends the repeated paint from
// PeekMessageW.
LRESULT DefWindowProcW(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  S().defCalls.push_back(Make(hwnd, message, wParam, lParam));
  if (message == WM_PAINT) ValidateRect(hwnd, nullptr);
  return 0;
}

BOOL PostMessageW(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  // A null handle posts a thread message; proxies and unknown handles are refused.
  if (hwnd && !Find(hwnd)) {
    SetLastError(kErrorInvalidWindowHandle);
    return FALSE;
  }
  S().posted.push_back(Make(hwnd, message, wParam, lParam));
  return TRUE;
}

// The window procedure runs at once in the caller's stack; nothing is queued.
LRESULT SendMessageW(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  Window* w = Find(hwnd);
  if (!w) {
    SetLastError(kErrorInvalidWindowHandle);
    return 0;
  }
  return w->proc(hwnd, message, wParam, lParam);
}

// A flag rather than a queue entry, so a second call only replaces the exit code.
void PostQuitMessage(int exitCode) {
  S().quitPosted = true;
  S().quitCode = exitCode;
}

// The message range is ignored and only the window filter applies. Instance requests and the stop
// request are handled first, and the backend is pumped only when no translated or posted message
// matches.
BOOL PeekMessageW(MSG* msg, HWND hwnd, UINT, UINT, UINT remove) {
  if (!msg) return FALSE;
  const bool take = (remove & PM_REMOVE) != 0;
  plat::PollInstanceRequests();
  DeliverStopRequest();
  if (S().quitPosted) {
    // Whatever the window filter: a quit always ends the caller's loop.
    *msg = Make(nullptr, WM_QUIT, static_cast<WPARAM>(S().quitCode), 0);
    if (take) S().quitPosted = false;
    return TRUE;
  }
  if (TakeFrom(S().translated, hwnd, take, msg) || TakeFrom(S().posted, hwnd, take, msg)) return TRUE;
  PumpBackend();
  if (TakeFrom(S().input, hwnd, take, msg)) return TRUE;
  for (auto& w : S().windows) {
    if (w->isProxy || !w->invalid || (hwnd && ToHandle(w.get()) != hwnd)) continue;
    *msg = Make(ToHandle(w.get()), WM_PAINT, 0, 0);  // stays until validated
    return TRUE;
  }
  // The screen is flushed only when there was nothing to return.
  plat::FlushScreenIfDue();
  return FALSE;
}

BOOL TranslateMessage(const MSG* msg) {
  if (!msg) return FALSE;
  // Only these three key codes get a WM_CHAR, and it carries the same code as its character.
  if (msg->message == WM_KEYDOWN && (msg->wParam == 8 || msg->wParam == 13 || msg->wParam == 27))
    S().translated.push_back(Make(msg->hwnd, WM_CHAR, msg->wParam, msg->lParam));
  // Any key message gives TRUE, whether or not a character was queued.
  return msg->message >= WM_KEYDOWN && msg->message <= WM_SYSKEYUP ? TRUE : FALSE;
}

LRESULT DispatchMessageW(const MSG* msg) {
  // Thread messages, WM_QUIT among them, are not dispatched; proxies give 0.
  if (!msg || !msg->hwnd) return 0;
  Window* w = Find(msg->hwnd);
  return w ? w->proc(msg->hwnd, msg->message, msg->wParam, msg->lParam) : 0;
}

DWORD MsgWaitForMultipleObjectsEx(DWORD count, const HANDLE*, DWORD ms, DWORD, DWORD) {
  // Only a wait with no handles is supported.
  if (count != 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return WAIT_FAILED;
  }
  plat::PollInstanceRequests();
  DeliverStopRequest();
  if (AnythingQueued()) return WAIT_OBJECT_0;
  PumpBackend();
  if (AnythingQueued()) return WAIT_OBJECT_0;
  if (!S().backend) {
    // Without a backend no input can arrive, so the whole time is slept.
    Sleep(ms);
    return WAIT_TIMEOUT;
  }
  // Desktop events that become no message (the pointer hovering, the window
  // being uncovered) do not end the wait.
  const DWORD start = GetTickCount();
  for (;;) {
    const DWORD spent = GetTickCount() - start;
    if (spent >= ms) return WAIT_TIMEOUT;
    const bool arrived = S().backend->WaitForInput(ms - spent);
    PumpBackend();
    if (AnythingQueued()) return WAIT_OBJECT_0;
    // The loop runs again only when input arrived but made no message; it then waits for the time
    // left.
    if (!arrived) return WAIT_TIMEOUT;
  }
}
