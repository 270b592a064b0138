// Every tools test starts from the registrations of none before it (the editors' widget
// tests load their scene without the editor component).
#include "support/RegistrationReset.h"

namespace {
const bool kInstalled = RegistrationReset::Install();
}  // namespace
