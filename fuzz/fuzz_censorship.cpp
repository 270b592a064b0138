// The censorship phrases (a table text) and the checks and masking of a chat text
// against them.
// Input: the table text, a NUL byte, then the text to check.
#include "FuzzInput.h"
#include "tables/CensorshipTable.h"

extern "C" void FuzzSetUp() { FuzzPrivatePreferences(); }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzInput input(data, size);
  CensorshipTable().Load(input.UntilNul(), false);
  const std::string_view text = input.Rest();
  CensorshipTable::HasCensoredPhrase(text);
  CensorshipTable::Filter(text);
  CensorshipTable::ContainsPhrase(text);
  CensorshipTable::Mask(text);
  CensorshipTable::Clear();
  return 0;
}
