#pragma once

// Golden images: a drawn frame (RGBA rows bottom-up) compared with a committed PNG
// within a tolerance. A pixel differs when one of its channels is off by more than
// `channel`; the comparison fails when more than `pixels` pixels differ, or the sizes do
// not match, or the golden is missing. On failure the actual frame and a diff (differing
// pixels red, the others a dimmed grey of the actual) are written to the output folder
// as <name>.actual.png and <name>.diff.png.
//
// UPDATE_GOLDENS=1 rewrites the golden from the actual frame instead of comparing (as
// tests/support/Golden.h does for text goldens); look at the new PNG before committing.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "platform/Files.h"
#include "platform/Texture2D.h"
#include "support/Golden.h"

namespace golden {

struct ImageTolerance {
  int channel = 2;  // largest channel difference that still counts as equal
  int pixels = 0;   // differing pixels allowed
};

inline bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba) {
  const std::string png = Texture2D::EncodePng(width, height, rgba.data());
  return !png.empty() && Files::WriteBytes(path, {reinterpret_cast<const uint8_t*>(png.data()), png.size()});
}

// How many pixels differ beyond the tolerance's channel bound; fills a diff image.
inline int CountDifferingPixels(const std::vector<uint8_t>& expected, const std::vector<uint8_t>& actual,
                                int channelTolerance, std::vector<uint8_t>* diff = nullptr) {
  const size_t n = std::min(expected.size(), actual.size()) / 4;
  if (diff) diff->assign(n * 4, 255);
  int differing = 0;
  for (size_t p = 0; p < n; ++p) {
    int worst = 0;
    for (size_t c = 0; c < 4; ++c) worst = std::max(worst, std::abs(int{expected[p * 4 + c]} - int{actual[p * 4 + c]}));
    const bool differs = worst > channelTolerance;
    differing += differs ? 1 : 0;
    if (!diff) continue;
    uint8_t* d = &(*diff)[p * 4];
    if (differs) {
      d[0] = 255;
      d[1] = d[2] = 0;
    } else {
      const int grey = (actual[p * 4] + actual[p * 4 + 1] + actual[p * 4 + 2]) / 12;
      d[0] = d[1] = d[2] = static_cast<uint8_t>(grey);
    }
  }
  return differing;
}

inline ::testing::AssertionResult ImageMatchesGolden(const std::string& goldenPath, int width, int height,
                                                     const std::vector<uint8_t>& rgbaBottomUp,
                                                     const std::string& outputFolder, ImageTolerance tolerance = {}) {
  const char* update = std::getenv("UPDATE_GOLDENS");
  if (update && std::string(update) == "1") {
    if (!WritePng(goldenPath, width, height, rgbaBottomUp))
      return ::testing::AssertionFailure() << "could not write golden " << goldenPath;
    return ::testing::AssertionSuccess();
  }
  const std::string name = std::filesystem::path(goldenPath).stem().string();
  const std::string actualPath = Files::Join(outputFolder, name + ".actual.png");
  const std::string diffPath = Files::Join(outputFolder, name + ".diff.png");
  auto fail = [&](const std::string& why, const std::vector<uint8_t>* diff) {
    Files::CreateDirectories(outputFolder);
    WritePng(actualPath, width, height, rgbaBottomUp);
    if (diff) WritePng(diffPath, width, height, *diff);
    return ::testing::AssertionFailure() << "golden " << goldenPath << ": " << why << "; the frame is in " << actualPath
                                         << (diff ? " and the differences in " + diffPath : std::string())
                                         << " (UPDATE_GOLDENS=1 rewrites the golden)";
  };
  const std::string bytes = ReadFile(goldenPath);
  if (bytes.empty()) return fail("missing", nullptr);
  std::shared_ptr<Texture2D> expected = Texture2D::FromPng(name, bytes);
  if (!expected) return fail("not a readable PNG", nullptr);
  if (expected->width() != width || expected->height() != height)
    return fail("size " + std::to_string(expected->width()) + " x " + std::to_string(expected->height()) +
                    ", the frame is " + std::to_string(width) + " x " + std::to_string(height),
                nullptr);
  std::vector<uint8_t> diff;
  const int differing = CountDifferingPixels(expected->pixels(), rgbaBottomUp, tolerance.channel, &diff);
  if (differing > tolerance.pixels)
    return fail(std::to_string(differing) + " pixels differ by more than " + std::to_string(tolerance.channel) + " (" +
                    std::to_string(tolerance.pixels) + " allowed)",
                &diff);
  return ::testing::AssertionSuccess();
}

}  // namespace golden
