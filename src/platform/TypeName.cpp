/*
 * Turns a runtime type into readable text; Unqualified trims what Demangled returns.
 */
#include "platform/TypeName.h"

#include <cxxabi.h>

#include <cstdlib>

namespace TypeName {

std::string Demangled(const std::type_info& type) {
  int status = 0;
  char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
  std::string name = status == 0 && demangled ? demangled : type.name();
  // The demangler allocates this buffer with malloc, so it is freed here, after the copy into
  // name; freeing null does nothing.
  std::free(demangled);
  return name;
}

std::string Unqualified(const std::type_info& type) {
  std::string name = Demangled(type);
  if (const size_t colon = name.rfind("::"); colon != std::string::npos) name.erase(0, colon + 2);
  return name;
}

}  // namespace TypeName
