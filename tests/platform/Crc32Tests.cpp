#include <gtest/gtest.h>

#include <string>

#include "platform/Crc32.h"

// The published check value of CRC-32 (zip, PNG) and the incremental form agreeing
// with the one-shot form at every split point.
TEST(Crc32, CheckValueAndIncrementalForm) {
  EXPECT_EQ(Crc32::Of(""), 0u);
  EXPECT_EQ(Crc32::Of("123456789"), 0xCBF43926u);
  const std::string text = "The quick brown fox jumps over the lazy dog";
  EXPECT_EQ(Crc32::Of(text), 0x414FA339u);
  for (size_t cut = 0; cut <= text.size(); ++cut) {
    const uint32_t state = Crc32::Update(Crc32::Update(Crc32::Start(), text.substr(0, cut)), text.substr(cut));
    EXPECT_EQ(Crc32::Finish(state), Crc32::Of(text)) << cut;
  }
}
