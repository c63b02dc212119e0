// Build step: draws the art of the widget kit.
//
//   widget_art <legend font strip> <output folder>
//
// Writes, under the output folder, gui/vesk/dialog.bmp, button.bmp,
// "tt arrow up.bmp" and "tt arrow down.bmp", and gui/lc keyboard.bmp and
// gui/uc keyboard.bmp (content/widgets/CMakeLists.txt lists the same names).
// The keyboards are checked against the keyboard widget before anything is
// written.
#include <cstdio>
#include <string>

#include "content/fonts/strip_loader.h"
#include "content/widgets/art_canvas.h"
#include "content/widgets/keyboard_art.h"
#include "content/widgets/popup_skin_art.h"

namespace {

int Fail(const std::string& message) {
  std::fprintf(stderr, "widget_art: %s\n", message.c_str());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s <legend font strip> <output folder>\n", argv[0]);
    return 2;
  }
  const std::string outDir = argv[2];
  std::string error;
  BitmapFont legends;
  if (!content::LoadFontStripFile(argv[1], legends)) return Fail(std::string("cannot load the font strip ") + argv[1]);
  legends.SetCharSpacing(1);  // as the game sets every font

  Surface dialog, button, tailUp, tailDown, lower, upper;
  content::DrawDialogSkin(dialog);
  content::DrawButtonSkin(button);
  content::DrawTail(tailUp, true);
  content::DrawTail(tailDown, false);
  content::DrawKeyboard(lower, legends, false);
  content::DrawKeyboard(upper, legends, true);
  if (!content::CheckKeyboard(lower, false, error)) return Fail("lower-case keyboard: " + error);
  if (!content::CheckKeyboard(upper, true, error)) return Fail("upper-case keyboard: " + error);

  const struct {
    const char* name;
    const Surface* picture;
  } files[] = {
      {"gui/vesk/dialog.bmp", &dialog},
      {"gui/vesk/button.bmp", &button},
      {"gui/vesk/tt arrow up.bmp", &tailUp},
      {"gui/vesk/tt arrow down.bmp", &tailDown},
      {"gui/lc keyboard.bmp", &lower},
      {"gui/uc keyboard.bmp", &upper},
  };
  for (const auto& f : files)
    if (!content::WritePicture(outDir + "/" + f.name, *f.picture, error)) return Fail(error);
  return 0;
}
