// The list of what goes into data.pak, in the form the pak builder reads
// ("<name in the pak><TAB><source file>" a line): every data.pak entry of
// the resource manifest, found where its generator put it (the content
// stage, the font strips' folder, the widget art's folder laid out as in the
// pak), and any further file other generators put in the stage, under its
// path with backslashes.
#pragma once

#include <string>

namespace content {

struct PakListResult {
  std::string text;   // the list, one member a line
  std::string error;  // empty when every manifest entry was found
};

PakListResult MakePakList(const std::string& stageDir, const std::string& fontDir, const std::string& widgetDir);

}  // namespace content
