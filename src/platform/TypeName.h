#pragma once
// The readable name of a C++ type, for log lines and screen dumps: the demangled name
// ("BehaviorTree::Sequence"), or the compiler's own when it cannot be demangled.

#include <string>
#include <typeinfo>

namespace TypeName {

std::string Demangled(const std::type_info& type);
// Without its namespaces and enclosing classes ("Sequence").
std::string Unqualified(const std::type_info& type);

}  // namespace TypeName
