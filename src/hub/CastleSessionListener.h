#pragma once
// CastleSessionListener: hands the castle session's start (its origin and destination as
// their numbers) to a handler below the hub, such as a mode cache that reopens its entrance
// after a run. A plain object held by its installer for the process's life: the castle
// scene comes and goes, the listener stays; installing again replaces it (the bus drops
// the one whose owner is gone). Main thread only.

#include <cstdint>
#include <memory>

#include "core/Events.h"
#include "hub/CastleSession.h"

class CastleSessionListener {
 public:
  using Handler = void (*)(int32_t from, int32_t toDest);

  static void Install(std::shared_ptr<CastleSessionListener>& slot, Handler handler) {
    slot = std::make_shared<CastleSessionListener>(handler);
    Events::Subscribe(EventEnum::CastleSessionStart, slot, &CastleSessionListener::OnCastleSessionStart);
  }

  explicit CastleSessionListener(Handler handler) : mHandler(handler) {}

  void OnCastleSessionStart(CastleSession::FromSessionType from, CastleSession::ToDestinationType toDest) {
    if (mHandler) mHandler(static_cast<int32_t>(from), static_cast<int32_t>(toDest));
  }

 private:
  Handler mHandler;
};
