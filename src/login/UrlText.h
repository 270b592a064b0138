#pragma once
// Texts put into the addresses of the login's HTTP requests.

#include <string>
#include <string_view>

namespace UrlText {

// Percent-encodes every byte but the unreserved ones (letters, digits, "-_.~"), for a
// value in a query.
std::string PercentEncode(std::string_view text);

}  // namespace UrlText
