#pragma once
// What a mode's screen tests start with: the test clock installed and the replicated
// server clock at a given second, the widget components and the mode library's own, the
// sample tables and the test's own texts.

#include <cstdint>
#include <memory>
#include <string_view>

#include "core/Localization.h"
#include "net/ServerReplication.h"
#include "platform/Clock.h"
#include "platform/FakeClock.h"
#include "support/SampleTables.h"
#include "ui/widgets/UIWidgetsComponents.h"

inline void StartModeScreens(const std::shared_ptr<FakeClock>& clock, int64_t serverTime, void (*registerMode)(),
                             std::string_view texts) {
  Clock::Install(clock);
  ServerReplication::Reset();
  ServerReplication::RecordServerTime(serverTime);
  RegisterUIWidgetsComponents();
  registerMode();
  LoadSampleTables();
  Localization::Load(texts);
}
