// pakbuild: makes data.pak from a manifest.
//
//   pakbuild <manifest> <output.pak>
//
// The archive is written next to the output under a temporary name and moved
// into place only when complete, so a failed build never leaves a damaged
// data.pak behind. Exit status 0 on success, 1 with a message otherwise.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tools/pakbuild/manifest.h"
#include "tools/pakbuild/pak_writer.h"

namespace fs = std::filesystem;

namespace {

bool ReadWhole(const fs::path& path, std::vector<u8>* bytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  bytes->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

int Fail(const std::string& message) {
  std::fprintf(stderr, "pakbuild: %s\n", message.c_str());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) return Fail("usage: pakbuild <manifest> <output.pak>");
  const fs::path manifestPath = argv[1];
  const fs::path outputPath = argv[2];

  std::vector<u8> manifestBytes;
  if (!ReadWhole(manifestPath, &manifestBytes)) return Fail("cannot read " + manifestPath.string());
  std::vector<ManifestLine> lines;
  std::string error;
  if (!ParseManifest(std::string(manifestBytes.begin(), manifestBytes.end()), &lines, &error))
    return Fail(manifestPath.string() + ": " + error);

  std::vector<PakMember> members;
  for (const ManifestLine& line : lines) {
    fs::path source = line.source;
    if (source.is_relative()) source = manifestPath.parent_path() / source;
    PakMember member{line.name, {}};
    if (!ReadWhole(source, &member.data))
      return Fail(manifestPath.string() + ":" + std::to_string(line.lineNumber) + ": cannot read " + source.string());
    members.push_back(std::move(member));
  }

  std::vector<u8> image;
  if (!BuildPakImage(std::move(members), &image, &error)) return Fail(manifestPath.string() + ": " + error);

  const fs::path temporary = outputPath.string() + ".partial";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(image.data()), static_cast<std::streamsize>(image.size()));
    out.close();
    if (!out) {
      std::error_code ignored;
      fs::remove(temporary, ignored);
      return Fail("cannot write " + temporary.string());
    }
  }
  std::error_code ec;
  fs::rename(temporary, outputPath, ec);
  if (ec) {
    fs::remove(temporary, ec);
    return Fail("cannot move the archive to " + outputPath.string());
  }
  return 0;
}
