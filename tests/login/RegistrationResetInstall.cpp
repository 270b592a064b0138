// Every login test starts from the registrations of none before it.
#include "support/RegistrationReset.h"

namespace {
const bool kInstalled = RegistrationReset::Install();
}  // namespace
