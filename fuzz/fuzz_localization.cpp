// Localisation texts: one language file loaded, then every key it holds looked up, so
// that each text passes the server-time tokens' replacement ("[time=H:M]").
// Input: the text file.
#include <algorithm>
#include <string>
#include <vector>

#include "FuzzInput.h"
#include "core/Localization.h"
#include "net/StringHelper.h"

extern "C" void FuzzSetUp() { FuzzPrivatePreferences(); }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Localization::Reset();
  Localization::SetServerTimeTagFilter(&StringHelper::ReplaceServerTimeString);
  FuzzInput input(data, size);
  std::vector<std::string_view> keys;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  Localization::Load(text);
  while (!input.empty()) {
    const std::string_view line = input.Line();
    const std::size_t start = std::min(line.find_first_not_of(Localization::separator), line.size());
    const std::string_view rest = line.substr(start);
    keys.push_back(rest.substr(0, rest.find_first_of(Localization::separator)));
  }
  for (const std::string_view key : keys) Localization::Get(key);
  Localization::Reset();
  return 0;
}
