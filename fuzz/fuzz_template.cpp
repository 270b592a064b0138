// Templates (and scenes, which share the template parser): a template document parsed
// into its node tree.
// Input: the template's JSON text.
#include "FuzzInput.h"
#include "platform/Template.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (const auto parsed = Template::Parse(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.json")) {
    parsed->name();
  }
  return 0;
}
