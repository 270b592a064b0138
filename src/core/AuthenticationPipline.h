#pragma once
// The login pipelines a build can run. The start-up configuration names one by its
// channel ("channel=Quicksdk"), and the login flow, the entrance and localisation
// branch on the chosen value held in Defines::AuthPipeline.

#include <cstdint>
#include <string>
#include <string_view>

enum class AuthenticationPipline : int32_t {
  Default = 0,
  Debug = 1,
  SMS = 2,
  Anysdk = 3,
  Quicksdk = 4,
  OrsalinSDK = 5,
  Serverless = 6,
};

// The value's name as written in the enumeration ("Default", "OrsalinSDK", ...).
// A value outside the enumeration gives its decimal number, as the start-up log
// would print it.
std::string AuthenticationPiplineName(AuthenticationPipline value);

// Finds the pipeline whose name equals `name` without regard to ASCII case
// ("quicksdk", "QUICKSDK" and "Quicksdk" all give Quicksdk). The name must match
// whole: no trimming, no numbers. Returns false and leaves `out` untouched when no
// pipeline has that name, the empty name included.
bool TryParseAuthenticationPipline(std::string_view name, AuthenticationPipline& out);
