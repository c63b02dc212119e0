/*
 * Builds the pak builder's member list. First come the manifest entries placed in data.pak, each
 * found under the folder its maker writes to; then come the other regular files in the stage. Each
 * line is a pak name, a tab and an absolute source path. A set of listed names keeps the stage
 * scan from listing a file twice. A missing manifest file goes into error and is left out of the
 * text.
 */
#include "content/pak/pak_list.h"

#include <algorithm>
#include <filesystem>
#include <set>
#include <vector>

#include "content/common/file_output.h"
#include "content/manifest/resource_manifest.h"

namespace content {

namespace fs = std::filesystem;

PakListResult MakePakList(const std::string& stageDir, const std::string& fontDir, const std::string& widgetDir) {
  PakListResult result;
  std::set<std::string> listed;
  auto add = [&](const std::string& name, const std::string& source) {
    result.text += name + "\t" + source + "\n";
    listed.insert(name);
  };
  for (const ResourceEntry& entry : ResourceManifest()) {
    if (entry.place != ResourcePlace::DataPak) continue;
    const std::string name(entry.name);
    std::string source;
    switch (MakerOf(entry)) {
      // Font strips are looked up flat, by leaf name alone. Widget art and stage files keep their
      // full pak path.
      case ResourceMaker::FontStrips: source = HostPathUnder(fontDir, LeafName(entry.name)); break;
      case ResourceMaker::WidgetArt: source = HostPathUnder(widgetDir, entry.name); break;
      case ResourceMaker::Content:
      case ResourceMaker::Land: source = HostPathUnder(stageDir, entry.name); break;
    }
    if (!fs::is_regular_file(source)) {
      result.error += "missing " + source + "\n";
      continue;
    }
    add(name, fs::absolute(source).string());
  }
  // Anything else in the stage, in a fixed order.
  std::vector<std::string> extra;
  std::error_code error;
  // The error_code form ends the scan at the first filesystem error rather than throwing, so an
  // absent stage adds no extras.
  for (auto it = fs::recursive_directory_iterator(stageDir, error); !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
    if (!it->is_regular_file()) continue;
    std::string name = fs::relative(it->path(), stageDir).generic_string();
    // Backslashes make the name match the manifest's spelling, so files already listed are
    // skipped.
    std::replace(name.begin(), name.end(), '/', '\\');
    if (!listed.count(name)) extra.push_back(name);
  }
  // Sorted so the output does not depend on the directory iteration order.
  std::sort(extra.begin(), extra.end());
  for (const std::string& name : extra) add(name, fs::absolute(HostPathUnder(stageDir, name)).string());
  return result;
}

}  // namespace content
