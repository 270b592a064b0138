#pragma once
// What the Legion screen tests start with: the test clock installed and the replicated
// server clock at a given second, the widget and Legion components, the sample tables and
// the test's own texts.

#include <cstdint>
#include <memory>
#include <string_view>

#include "ModeScreenStart.h"
#include "modes/legion/LegionComponents.h"
#include "platform/FakeClock.h"

inline void StartLegionScreens(const std::shared_ptr<FakeClock>& clock, int64_t serverTime, std::string_view texts) {
  StartModeScreens(clock, serverTime, &RegisterLegionComponents, texts);
}
