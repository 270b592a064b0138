#include "core/Events.h"

#include <algorithm>
#include <map>
#include <vector>

#include <fmt/format.h>

namespace {

// One type's handlers. The version counts structural changes, so a raise can tell that
// its list changed under it. A raise holds its own share of the list, so the list
// outlives a Clear made from inside a handler.
struct HandlerList {
  std::vector<Events::HandlerPtr> items;
  uint64_t version = 0;
};

// mHandlers: a list per type, created by the first subscription to the type.
std::map<EventEnum, std::shared_ptr<HandlerList>>& Handlers() {
  static std::map<EventEnum, std::shared_ptr<HandlerList>> handlers;
  return handlers;
}

HandlerList* Find(EventEnum type) {
  auto& handlers = Handlers();
  auto it = handlers.find(type);
  return it == handlers.end() ? nullptr : it->second.get();
}

// Drops every handler that is no longer valid, keeping the order of the others.
void Sweep(HandlerList& list) {
  size_t removed = std::erase_if(list.items, [](const Events::HandlerPtr& h) { return !h->valid(); });
  if (removed > 0) ++list.version;
}

}  // namespace

Events::HandlerPtr Events::Add(EventEnum type, HandlerPtr handler) {
  auto& slot = Handlers()[type];
  if (!slot) slot = std::make_shared<HandlerList>();
  slot->items.push_back(handler);
  ++slot->version;
  return handler;
}

void Events::Unsubscribe(EventEnum type, const HandlerPtr& handler) {
  HandlerList* list = Find(type);
  if (!list || !handler) return;
  auto it = std::find(list->items.begin(), list->items.end(), handler);
  if (it == list->items.end()) return;
  list->items.erase(it);
  ++list->version;
}

void Events::Raise(EventEnum type, const Arg* args, int count, bool transient) {
  auto& handlers = Handlers();
  auto found = handlers.find(type);
  if (found == handlers.end()) return;
  std::shared_ptr<HandlerList> list = found->second;
  Sweep(*list);
  const uint64_t version = list->version;

  // Pointers the bus cannot watch leave the slots of every handler they reached once
  // this raise ends, however it ends.
  std::vector<HandlerPtr> reached;
  struct ReleaseOnExit {
    std::vector<HandlerPtr>& handlers;
    ~ReleaseOnExit() {
      for (auto& h : handlers) h->ReleaseTransient();
    }
  } release{reached};

  for (size_t i = 0; i < list->items.size(); ++i) {
    // Our own share keeps the record alive while its callback runs, even when the
    // callback unsubscribes it and drops the last other reference.
    HandlerPtr handler = list->items[i];
    if (transient) reached.push_back(handler);
    for (int k = 0; k < count; ++k) handler->SetParam(k, *args[k].type, args[k].value);
    handler->Invoke();
    if (list->version != version)
      throw HandlersChanged(fmt::format("Events: the handlers of {0} changed while it was raised", Name(type)));
  }
}

void Events::Block(EventEnum type, bool status) {
  if (HandlerList* list = Find(type))
    for (auto& h : list->items) h->SetBlocked(status);
}

int Events::HandlerCount(EventEnum type) {
  HandlerList* list = Find(type);
  return list ? static_cast<int>(list->items.size()) : 0;
}

void Events::Clear() {
  auto& handlers = Handlers();
  // A raise still walking one of these lists sees it change and stops.
  for (auto& [type, list] : handlers) {
    list->items.clear();
    ++list->version;
  }
  handlers.clear();
}

const char* Events::Name(EventEnum type) {
  switch (type) {
    case EventEnum::BattleStateChange:
      return "BattleStateChange";
    case EventEnum::BattlePaused:
      return "BattlePaused";
    case EventEnum::SkirmishEnter:
      return "SkirmishEnter";
    case EventEnum::SkirmishExit:
      return "SkirmishExit";
    case EventEnum::PawnSpawn:
      return "PawnSpawn";
    case EventEnum::PawnDespawn:
      return "PawnDespawn";
    case EventEnum::PawnDeath:
      return "PawnDeath";
    case EventEnum::Damage:
      return "Damage";
    case EventEnum::UltraActivate:
      return "UltraActivate";
    case EventEnum::BattleEffect:
      return "BattleEffect";
    case EventEnum::BattleEffectOverTime:
      return "BattleEffectOverTime";
    case EventEnum::PostBattleUI:
      return "PostBattleUI";
    case EventEnum::BattleStartFailed:
      return "BattleStartFailed";
    case EventEnum::CastleSessionStart:
      return "CastleSessionStart";
    case EventEnum::UISystemStart:
      return "UISystemStart";
    case EventEnum::UISystemPostInit:
      return "UISystemPostInit";
    case EventEnum::UISystemEnd:
      return "UISystemEnd";
    case EventEnum::UICastleLoaded:
      return "UICastleLoaded";
    case EventEnum::UIModuleStart:
      return "UIModuleStart";
    case EventEnum::CastleSceneShow:
      return "CastleSceneShow";
    case EventEnum::BattleEntrance:
      return "BattleEntrance";
    case EventEnum::PawnRemove:
      return "PawnRemove";
    case EventEnum::SpecialChapterPurchased:
      return "SpecialChapterPurchased";
    case EventEnum::IdleRewardReceiveTimeUpdate:
      return "IdleRewardReceiveTimeUpdate";
    case EventEnum::LeaveGuild:
      return "LeaveGuild";
    case EventEnum::RealmStateChange:
      return "RealmStateChange";
    case EventEnum::RealmZoneResetStart:
      return "RealmZoneResetStart";
    case EventEnum::RealmZoneResetFinish:
      return "RealmZoneResetFinish";
    case EventEnum::RealmControlInterupt:
      return "RealmControlInterupt";
    case EventEnum::RealmTriggerEnter:
      return "RealmTriggerEnter";
    case EventEnum::RealmModeStart:
      return "RealmModeStart";
    case EventEnum::RealmPassportAcquired:
      return "RealmPassportAcquired";
    case EventEnum::MazeGroupUpdate:
      return "MazeGroupUpdate";
    case EventEnum::GuideStepEnd:
      return "GuideStepEnd";
    case EventEnum::GuideStepUpdate:
      return "GuideStepUpdate";
    case EventEnum::Login:
      return "Login";
    case EventEnum::Logout:
      return "Logout";
    case EventEnum::CreateRole:
      return "CreateRole";
    case EventEnum::RenameSuccess:
      return "RenameSuccess";
    case EventEnum::RoleLevelUp:
      return "RoleLevelUp";
    case EventEnum::VipLevelUp:
      return "VipLevelUp";
    case EventEnum::UpdateRoleInfo:
      return "UpdateRoleInfo";
    case EventEnum::BattleStart:
      return "BattleStart";
    case EventEnum::BattleSuccess:
      return "BattleSuccess";
    case EventEnum::BattleFail:
      return "BattleFail";
    case EventEnum::XarenaBattleEnd:
      return "XarenaBattleEnd";
  }
  return "Unknown";
}
