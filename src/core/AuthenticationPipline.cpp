/*
 * Converts between login pipelines and their names through one table used in both directions.
 */
#include "core/AuthenticationPipline.h"

#include <array>
#include <utility>

#include "platform/TextParse.h"

namespace {

// The size is fixed at 7, so a new pipeline needs both its entry and a larger count. Without an
// entry it prints as a number and cannot be found by name.
constexpr std::array<std::pair<AuthenticationPipline, std::string_view>, 7> kNames{{
    {AuthenticationPipline::Default, "Default"},
    {AuthenticationPipline::Debug, "Debug"},
    {AuthenticationPipline::SMS, "SMS"},
    {AuthenticationPipline::Anysdk, "Anysdk"},
    {AuthenticationPipline::Quicksdk, "Quicksdk"},
    {AuthenticationPipline::OrsalinSDK, "OrsalinSDK"},
    {AuthenticationPipline::Serverless, "Serverless"},
}};

}  // namespace

std::string AuthenticationPiplineName(AuthenticationPipline value) {
  for (const auto& [pipeline, name] : kNames) {
    if (pipeline == value) return std::string(name);
  }
  return std::to_string(static_cast<int32_t>(value));
}

bool TryParseAuthenticationPipline(std::string_view name, AuthenticationPipline& out) {
  for (const auto& [pipeline, pipelineName] : kNames) {
    // ASCII letters only fold, so a non-ASCII name can never match a pipeline name.
    if (TextParse::EqualsIgnoreAsciiCase(name, pipelineName)) {
      // Written only on a match, so a caller can preset its fallback in out.
      out = pipeline;
      return true;
    }
  }
  return false;
}
