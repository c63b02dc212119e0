// Message boxes. On a desktop session with a real video driver a real dialog
// is shown (it blocks, as on the handheld). Headless (see IsHeadless) no
// dialog ever appears: the box prints one line on stderr and returns the
// recorded answer: the next scripted one, else PLAT_MESSAGE_BOX, else the
// box's default button. Every box is recorded for tests.
#pragma once

#include "platform/types.h"

constexpr UINT MB_OK = 0x0;
constexpr UINT MB_OKCANCEL = 0x1;
constexpr UINT MB_ABORTRETRYIGNORE = 0x2;
constexpr UINT MB_YESNOCANCEL = 0x3;
constexpr UINT MB_YESNO = 0x4;
constexpr UINT MB_RETRYCANCEL = 0x5;
constexpr UINT MB_ICONHAND = 0x10;
constexpr UINT MB_ICONQUESTION = 0x20;
constexpr UINT MB_ICONEXCLAMATION = 0x30;
constexpr UINT MB_ICONASTERISK = 0x40;
constexpr UINT MB_DEFBUTTON2 = 0x100;
constexpr UINT MB_DEFBUTTON3 = 0x200;
constexpr UINT MB_SETFOREGROUND = 0x10000;
constexpr UINT MB_TOPMOST = 0x40000;
constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDABORT = 3;
constexpr int IDRETRY = 4;
constexpr int IDIGNORE = 5;
constexpr int IDYES = 6;
constexpr int IDNO = 7;

extern "C" int MessageBoxW(HWND owner, const wchar_t* text, const wchar_t* caption, UINT type);

namespace plat {

// Clears the records (message_box_records.h) and the scripted answers.
void ResetMessageBoxes();
// Answers for the next headless boxes, in order.
void ScriptMessageBoxAnswer(int answer);

// The button chosen by default (the buttons themselves: message_box_records.h).
int DefaultMessageBoxAnswer(UINT type);

// A real dialog over SDL without a backend window; -1 when none could be shown.
int ShowSdlMessageBox(const wchar_t* text, const wchar_t* caption, UINT type);

}  // namespace plat
