// The bundle list (list.txt: one bundle a line with its version, size, hash and CRC).
// Input: the list's text.
#include "FuzzInput.h"
#include "core/ABM.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  for (const ABM::BundleInfo& info : ABM::ParseList(std::string_view(reinterpret_cast<const char*>(data), size))) {
    if (info.mPath.empty()) FuzzFail("a listed bundle without a path");
  }
  return 0;
}
