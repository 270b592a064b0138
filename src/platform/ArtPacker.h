#pragma once
// Packs the art folder (SVG sources) into the assets of the art bundle. Layout:
//
//   <art>/<Atlas>/<sprite name>.svg   a sprite of the atlas; the name may hold '/'
//                                     ("Common/UI/Common/Button.svg" is "UI/Common/Button")
//   <art>/<Atlas>/borders.json        optional: { "<sprite name>": [l, b, r, t], ... }
//   <art>/Textures/<name>.svg         a standalone texture (a raw image's picture)
//
// Each SVG is rendered at its own size by rsvg-convert, run as a child process with a
// fixed argument vector and the SVG on its standard input, so no name reaches a command
// line. The sprites of an atlas are shelf-packed into one picture, each with 2 pixels
// of its edge repeated around it so that filtering never samples a neighbour. Assets:
//   "<Atlas>.json" (text)     the atlas JSON of platform/Sprite.h, rects from the lower left
//   "<Atlas>.png"  (texture)  its picture
//   "<name>.png"   (texture)  each standalone texture (SpriteBundle::TextureAssetName)
// The same sources give the same bytes: inputs are sorted and every PNG is re-encoded.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/AssetBundleWriter.h"

class ArtPacker {
 public:
  struct Options {
    std::filesystem::path folder;
    std::string rsvgConvert = "rsvg-convert";  // the program, looked up on PATH
  };

  static constexpr std::string_view kTexturesFolder = "Textures";
  static constexpr std::string_view kBordersFile = "borders.json";
  static constexpr int kPadding = 2;
  static constexpr int kMaxAtlasSide = 4096;

  // The bundle's assets, atlases first (by name), then the standalone textures (by
  // name). Nullopt, logged with the file at fault, for a bad name, a bad borders
  // file, an SVG that does not render, an atlas that does not fit or a missing
  // rsvg-convert.
  [[nodiscard]] static std::optional<std::vector<AssetBundleWriter::Asset>> Pack(const Options& options);

  // A sprite, atlas or texture name: a safe relative path (Files::IsSafeRelativePath)
  // without '%', the escape of the texture asset names.
  static bool IsValidName(std::string_view name);
};
