// The golden-image kit (tests/support/GoldenImage.h): its tolerance, its failures and
// what it leaves behind for a reviewer.

#include <gtest/gtest.h>

#include <cstdlib>

#include "support/GoldenImage.h"
#include "support/TempFolder.h"

namespace {

// Frames are 8 x 4 pixels of four bytes, 128 bytes in all, so pixel p starts at byte 4 * p; the
// tests index channels by hand on that basis.
constexpr int kGoldenW = 8;
constexpr int kGoldenH = 4;

std::vector<uint8_t> GreyFrame(uint8_t level) {
  std::vector<uint8_t> f(kGoldenW * kGoldenH * 4, level);
  // Every fourth byte from index 3 is alpha: it stays opaque whatever the grey level.
  for (size_t i = 3; i < f.size(); i += 4) f[i] = 255;
  return f;
}

TEST(GoldenImage, ToleranceBoundsTheChannelDifferenceAndTheDifferingPixels) {
  TempFolder folder("golden");
  const std::string goldenPath = folder / "grey.png";
  ASSERT_TRUE(golden::WritePng(goldenPath, kGoldenW, kGoldenH, GreyFrame(100)));
  struct Case {
    const char* name;
    int changedPixels;
    int delta;
    golden::ImageTolerance tolerance;
    bool matches;
  };
  const std::vector<Case> cases = {
      {"identical", 0, 0, {}, true},
      {"within the channel bound", 5, 2, {.channel = 2, .pixels = 0}, true},
      {"one pixel past it", 1, 3, {.channel = 2, .pixels = 0}, false},
      {"pixels within the count", 3, 40, {.channel = 2, .pixels = 3}, true},
      {"one more than the count", 4, 40, {.channel = 2, .pixels = 3}, false},
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> frame = GreyFrame(100);
    // Only the green byte of the first changedPixels pixels moves. With delta 3 it goes from 100
    // to 103, one past a channel bound of 2, and with no differing pixels allowed that single
    // pixel fails the match.
    for (int p = 0; p < c.changedPixels; ++p)
      frame[static_cast<size_t>(p) * 4 + 1] = static_cast<uint8_t>(100 + c.delta);
    // A folder per case keeps the diff of a failing case from being found by the check of another.
    const std::string out = folder / c.name;
    EXPECT_EQ(static_cast<bool>(golden::ImageMatchesGolden(goldenPath, kGoldenW, kGoldenH, frame, out, c.tolerance)),
              c.matches)
        << c.name;
    EXPECT_EQ(Files::Exists(Files::Join(out, "grey.diff.png")), !c.matches) << c.name << ": diff only on failure";
  }
}

TEST(GoldenImage, FailuresSayWhyAndLeaveTheFrameAndItsDiff) {
  TempFolder folder("golden");
  const std::string out = folder / "out";
  auto missing = golden::ImageMatchesGolden(folder / "none.png", kGoldenW, kGoldenH, GreyFrame(1), out);
  EXPECT_FALSE(missing);
  EXPECT_NE(std::string(missing.message()).find("missing"), std::string::npos) << missing.message();
  EXPECT_TRUE(Files::Exists(Files::Join(out, "none.actual.png")));

  // 2 x 2 pixels of four bytes make the 16 bytes; the message expected below names the golden's
  // size, not the frame's 8 x 4.
  ASSERT_TRUE(golden::WritePng(folder / "small.png", 2, 2, std::vector<uint8_t>(16, 255)));
  auto size = golden::ImageMatchesGolden(folder / "small.png", kGoldenW, kGoldenH, GreyFrame(1), out);
  EXPECT_NE(std::string(size.message()).find("size 2 x 2"), std::string::npos) << size.message();

  ASSERT_TRUE(golden::WritePng(folder / "grey.png", kGoldenW, kGoldenH, GreyFrame(100)));
  std::vector<uint8_t> frame = GreyFrame(100);
  // Byte 20 is pixel 5's red, dropped from 100 to 0, so the 255 read from the diff below is a mark
  // and not the frame's own value.
  frame[4 * 5] = 0;  // pixel 5 differs
  EXPECT_FALSE(golden::ImageMatchesGolden(folder / "grey.png", kGoldenW, kGoldenH, frame, out));
  std::vector<uint8_t> diffPng;
  ASSERT_TRUE(Files::ReadBytes(Files::Join(out, "grey.diff.png"), diffPng));
  auto diff = Texture2D::FromPng("diff", {reinterpret_cast<const char*>(diffPng.data()), diffPng.size()});
  ASSERT_TRUE(diff);
  EXPECT_EQ(diff->pixels()[4 * 5], 255);
  EXPECT_EQ(diff->pixels()[4 * 5 + 1], 0) << "the differing pixel is red";
  EXPECT_EQ(diff->pixels()[4 * 4 + 1], diff->pixels()[4 * 4]) << "the others grey";
}

TEST(GoldenImage, UpdateGoldensRewritesTheGolden) {
  TempFolder folder("golden");
  const std::string goldenPath = folder / "new.png";
  // The variable holds for the whole process, so it is unset before the second call, which has to
  // compare against the file just written.
  setenv("UPDATE_GOLDENS", "1", 1);
  const bool written = golden::ImageMatchesGolden(goldenPath, kGoldenW, kGoldenH, GreyFrame(7), folder / "out");
  unsetenv("UPDATE_GOLDENS");
  EXPECT_TRUE(written);
  EXPECT_TRUE(golden::ImageMatchesGolden(goldenPath, kGoldenW, kGoldenH, GreyFrame(7), folder / "out"));
}

}  // namespace
