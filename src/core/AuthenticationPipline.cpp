#include "core/AuthenticationPipline.h"

#include <array>
#include <utility>

namespace {

constexpr std::array<std::pair<AuthenticationPipline, std::string_view>, 7> kNames{{
    {AuthenticationPipline::Default, "Default"},
    {AuthenticationPipline::Debug, "Debug"},
    {AuthenticationPipline::SMS, "SMS"},
    {AuthenticationPipline::Anysdk, "Anysdk"},
    {AuthenticationPipline::Quicksdk, "Quicksdk"},
    {AuthenticationPipline::OrsalinSDK, "OrsalinSDK"},
    {AuthenticationPipline::Serverless, "Serverless"},
}};

// Lower-cases ASCII letters only; bytes of multi-byte UTF-8 sequences stay as they
// are, so a non-ASCII name can never fold onto a pipeline name.
constexpr char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool EqualsIgnoreAsciiCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (AsciiLower(a[i]) != AsciiLower(b[i])) return false;
  }
  return true;
}

}  // namespace

std::string AuthenticationPiplineName(AuthenticationPipline value) {
  for (const auto& [pipeline, name] : kNames) {
    if (pipeline == value) return std::string(name);
  }
  return std::to_string(static_cast<int32_t>(value));
}

bool TryParseAuthenticationPipline(std::string_view name, AuthenticationPipline& out) {
  for (const auto& [pipeline, pipelineName] : kNames) {
    if (EqualsIgnoreAsciiCase(name, pipelineName)) {
      out = pipeline;
      return true;
    }
  }
  return false;
}
