/*
 * Parses a report into locals first and writes the shared static state only when all six numbers
 * have passed, so a reader gets the values of one complete report.
 */
#include "platform/WindowInsetsListener.h"

#include <array>
#include <charconv>

#include "platform/Log.h"
#include "platform/TextParse.h"

void WindowInsetsListener::Install(const NativeObject& view, const std::string& receiverObject) {
  if (!view) {
    Log::Warning("window-insets listener: no view to install on");
    return;
  }
  (void)NativeBridge::Call(view, "setOnApplyWindowInsetsListener", {receiverObject});
  mInstalled = true;
}

void WindowInsetsListener::OnApplyWindowInsets(std::string_view report) {
  std::array<float, 6> values{};
  size_t count = 0;
  std::string_view rest = TextParse::Trim(report);
  while (!rest.empty() && count < values.size()) {
    const size_t end = std::min(rest.find(' '), rest.size());
    const std::string_view word = rest.substr(0, end);
    const auto [stop, ec] = std::from_chars(word.data(), word.data() + word.size(), values[count]);
    // The comparison is negated so that NaN, which from_chars accepts as text, fails it too. A
    // word such as "12px" stops early and also ends the loop.
    if (ec != std::errc() || stop != word.data() + word.size() || !(values[count] >= 0.0f)) break;
    ++count;
    rest = TextParse::TrimStart(rest.substr(end));
  }
  // Insets may be 0, but the width and height must be positive. A seventh word leaves rest
  // non-empty and fails the report.
  if (count != values.size() || !rest.empty() || values[4] <= 0.0f || values[5] <= 0.0f) {
    Log::Warning("window-insets report does not read; the insets stay as they were");
    return;
  }
  mInsets = {values[0], values[1], values[2], values[3]};
  mNativeWidth = values[4];
  mNativeHeight = values[5];
}

void WindowInsetsListener::Reset() {
  mInstalled = false;
  mInsets = {};
  mNativeWidth = 0.0f;
  mNativeHeight = 0.0f;
}
