/*
 * Implements MessageBoxW with a backend dialog, an SDL dialog or a headless answer, and records
 * every box. When not headless, it tries the open backend's dialog, or the SDL one if there is no
 * backend. If there is no dialog, or it returns a negative answer, the answer is the next scripted
 * one, then a PLAT_MESSAGE_BOX setting that names one of the box's buttons, then the default
 * button, and one line goes to stderr. Records and scripted answers live in one Boxes object that
 * ResetMessageBoxes clears.
 */
#include "platform/message_box.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>

#include "platform/backend.h"
#include "platform/message_box_records.h"
#include "platform/settings.h"
#include "platform/text_convert.h"

namespace {

struct Boxes {
  std::vector<plat::MessageBoxRecord> records;
  std::deque<int> scripted;
};

// Allocated once and never freed, so a box shown during static destruction still finds it.
Boxes& B() {
  static Boxes* boxes = new Boxes;
  return *boxes;
}

struct Named {
  const char* name;
  int id;
};
constexpr Named kAnswers[] = {{"IDOK", IDOK},         {"IDCANCEL", IDCANCEL}, {"IDABORT", IDABORT}, {"IDRETRY", IDRETRY},
                              {"IDIGNORE", IDIGNORE}, {"IDYES", IDYES},       {"IDNO", IDNO}};

// PLAT_MESSAGE_BOX, when it names one of the box's buttons.
int ConfiguredAnswer(UINT type) {
  const char* text = plat::GetSetting(plat::Setting::MessageBoxAnswer);
  if (!text) return 0;
  // A number is taken as a button id; a name from kAnswers, compared without case, overrides it.
  // So "idyes" gives IDYES, because atoi yields 0, and "6" gives 6.
  int id = std::atoi(text);
  for (const Named& n : kAnswers)
    if (strcasecmp(text, n.name) == 0) id = n.id;
  for (int button : plat::MessageBoxButtons(type))
    if (button == id) return id;
  return 0;
}

// One line: the box's line breaks become " / ".
std::string OneLine(const wchar_t* text) {
  const std::string utf8 = plat::WideToUtf8(text ? text : L"");
  std::string out;
  for (char c : utf8) {
    if (c == '\r') continue;
    if (c == '\n') {
      out += " / ";
      continue;
    }
    out += c;
  }
  return out;
}

}  // namespace

namespace plat {

std::vector<int> MessageBoxButtons(UINT type) {
  // The low four bits choose the button set, and the icon and default-button bits above them are
  // ignored; any unknown value gives OK alone.
  switch (type & 0xF) {
    case MB_OKCANCEL: return {IDOK, IDCANCEL};
    case MB_ABORTRETRYIGNORE: return {IDABORT, IDRETRY, IDIGNORE};
    case MB_YESNOCANCEL: return {IDYES, IDNO, IDCANCEL};
    case MB_YESNO: return {IDYES, IDNO};
    case MB_RETRYCANCEL: return {IDRETRY, IDCANCEL};
    default: return {IDOK};
  }
}

int DefaultMessageBoxAnswer(UINT type) {
  const std::vector<int> buttons = MessageBoxButtons(type);
  // DEFBUTTON3 is tested first; a default past the last button, such as DEFBUTTON3 on MB_YESNO,
  // falls back to the first button.
  const size_t which = (type & MB_DEFBUTTON3) ? 2 : (type & MB_DEFBUTTON2) ? 1 : 0;
  return buttons[which < buttons.size() ? which : 0];
}

const std::vector<MessageBoxRecord>& MessageBoxRecords() { return B().records; }

void ResetMessageBoxes() {
  B().records.clear();
  B().scripted.clear();
}

void ScriptMessageBoxAnswer(int answer) { B().scripted.push_back(answer); }

}  // namespace plat

int MessageBoxW(HWND owner, const wchar_t* text, const wchar_t* caption, UINT type) {
  int answer = -1;
  if (!plat::IsHeadless()) {
    plat::Backend* backend = plat::OpenBackend();
    answer = backend ? backend->ShowMessageBox(text, caption, type) : plat::ShowSdlMessageBox(text, caption, type);
  }
  if (answer < 0) {
    if (!B().scripted.empty()) {
      answer = B().scripted.front();
      B().scripted.pop_front();
    } else if (const int configured = ConfiguredAnswer(type)) {
      answer = configured;
    } else {
      answer = plat::DefaultMessageBoxAnswer(type);
    }
    std::fprintf(stderr, "message box \"%s\": %s [answer %d]\n", OneLine(caption).c_str(), OneLine(text).c_str(),
                 answer);
  }
  // A null text or caption is recorded as an empty string.
  B().records.push_back(plat::MessageBoxRecord{owner, text ? text : L"", caption ? caption : L"", type, answer});
  return answer;
}
