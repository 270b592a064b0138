#pragma once

// Golden files of tests: read whole, compared, and rewritten with UPDATE_GOLDENS=1.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace golden {

inline std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// With UPDATE_GOLDENS=1 the golden is rewritten instead of compared.
inline void ExpectGolden(const std::string& path, const std::string& actual) {
  const char* update = std::getenv("UPDATE_GOLDENS");
  if (update && std::string(update) == "1") {
    std::ofstream(path, std::ios::binary) << actual;
    return;
  }
  EXPECT_EQ(ReadFile(path), actual) << "golden " << path << " differs; UPDATE_GOLDENS=1 rewrites it";
}

}  // namespace golden
