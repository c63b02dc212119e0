// The list of every file the program can ask for: the images, sounds and
// texts it loads from data.pak, and the music it opens from the folder
// "music" beside the program.
//
// The generators make exactly these names (each entry says which generator,
// MakerOf), and the content tests check that each one was built, decodes,
// and has the size its screen lays out for. Names are spelled as the program asks for them, backslashes and
// letter case included ("sound\missle.wav" stays misspelt); music entries
// carry the folder prefix "music\" of their place beside the program.
#pragma once

#include <span>
#include <string_view>

namespace content {

enum class ResourceFormat { Bmp, Jpeg, Wave, Text, ItModule, Mp3Stream };

enum class ResourcePlace {
  DataPak,      // a member of data.pak
  MusicFolder,  // a loose file under music\ beside the program
};

// How an image is drawn, which decides what its transparent parts hold.
enum class ImageKey {
  None,      // drawn opaque (panels, cells): no transparent parts
  Keyed,     // 0xF81F marks transparent pixels
  Black,     // black is transparent (the popup skins)
  Additive,  // added onto the screen: black adds nothing
};

struct ResourceEntry {
  std::string_view name;
  ResourcePlace place;
  ResourceFormat format;
  int width;   // images: the exact size the program lays out for; 0 = any
  int height;
  ImageKey key;
};

// Which build step makes an entry: the font strips and the widget kit's art
// (popup skins, on-screen keyboards) come from their own generators, the
// battle's land (land.txt, backgrounds, layer textures) from make_land; the
// rest from the content generators here.
enum class ResourceMaker { Content, FontStrips, WidgetArt, Land };
ResourceMaker MakerOf(const ResourceEntry& entry);

// Every entry, in a fixed order (the order the generators make them in).
std::span<const ResourceEntry> ResourceManifest();

// The entry of that exact name, or null.
const ResourceEntry* FindResource(std::string_view name);

// "sound\click.wav" -> "click.wav": the part after the last backslash.
std::string_view LeafName(std::string_view name);

}  // namespace content
