/*
 * Runs the castle's opening sequence as coroutines. The session event stores the destination;
 * after a login Process waits, shows the bulletin and only then performs it, otherwise it is
 * performed at once. The destination stays in mToDest during the waits, and CheckToDestination
 * consumes it.
 */
#include "hub/CastlePopupChain.h"

#include <string>

#include "core/Events.h"
#include "model/AccountInfo.h"
#include "net/Addresses.h"
#include "net/NetHelper.h"
#include "platform/ComponentRegistry.h"
#include "platform/Log.h"
#include "state/LocalPlayer.h"
#include "ui/framework/ActionHelper.h"
#include "ui/framework/RegisteredScreen.h"
#include "ui/framework/UISystemFade.h"
#include "ui/framework/UISystemInputBlocker.h"
#include "ui/guidance/GuidanceManager.h"

namespace {

constexpr float kBlockerLinger = 2.0f;

// Closes the blocker however the routine ends, leaving the castle included.
struct BlockerGuard {
  Ref<UISystemInputBlocker> blocker;
  // Runs once when called by hand and again from the destructor; the emptied reference makes the
  // second run do nothing. A blocker that is already closing is left alone.
  void Close() {
    if (UISystemInputBlocker* b = blocker.Get(); b && !b->closing()) b->Close(kBlockerLinger);
    blocker = {};
  }
  ~BlockerGuard() { Close(); }
};

bool FadeOpen() { return UISystemFade::loading() || UISystem::Get<UISystemFade>() != nullptr; }

// A destination's go-to action; Nothing for the destinations the chain leaves alone.
ActionHelper::ActionType ActionOf(CastleSession::ToDestinationType toDest) {
  using T = CastleSession::ToDestinationType;
  using A = ActionHelper::ActionType;
  // There is no default label; the return after the switch catches values outside the enum.
  switch (toDest) {
    case T::Barracks:
      return A::OpenBarrack;
    case T::Summon:
      return A::Summon;
    case T::Shop:
      return A::MerchantBlackMarket;
    case T::Xarena:
      return A::Xarena;
    // The campaign cache opens the battle entrance on the same event.
    case T::BattleEntrance:
    case T::Nothing:
      return A::Nothing;
  }
  return A::Nothing;
}

}  // namespace

void CastlePopupChain::Register() { ComponentRegistry::Register<CastlePopupChain>("CastlePopupChain"); }

void CastlePopupChain::Awake() {
  Events::Subscribe(EventEnum::CastleSessionStart, this, &CastlePopupChain::OnCastleSessionStart);
}

void CastlePopupChain::OnCastleSessionStart(FromSessionType from, ToDestinationType toDest) {
  mToDest = toDest;
  if (from == FromSessionType::Login) StartRoutine(Process());
  else CheckToDestination();
}

int32_t CastlePopupChain::GuideStep() {
  if (currentGuideStep) return currentGuideStep();
  return GuidanceManager::CurrentStep();
}

Routine CastlePopupChain::Process() {
  co_await WaitSeconds(kLoginWait);
  while (FadeOpen()) co_await NextFrame();
  // Awaited, so the destination opens only after the bulletin has been dismissed or skipped.
  if (GuideStep() >= kBulletinMinimumGuideStep) co_await BulletinProcess();
  CheckToDestination();
}

Routine CastlePopupChain::BulletinProcess() {
  BlockerGuard guard{Ref<UISystemInputBlocker>(UISystemInputBlocker::Show(true, kBlockerDarkens))};
  std::string text;
  const std::string url = Addresses::bulletinUrl();
  if (url.empty()) {
    Log::Warning("no bulletin address in the server list");
  } else {
    NetHelper::Request request;
    co_await request.BeginRequest(url, kBulletinAttempts, kBulletinTimeoutMs);
    // A request without a response leaves the text empty, which ends the routine below without a
    // popup.
    text = NetHelper::lastResponse().value_or("");
    request.FinishRequest();
  }
  // Closed by hand because the guard's destructor would run only after the popup is gone, and the
  // blocker would stay up while the player reads.
  guard.Close();
  if (text.empty()) co_return;

  Ref<UISystem> popup(RegisteredScreen::OpenTemplate(kBulletinScreen, kBulletinTemplate, kBulletinEntry, text));
  if (!popup.Get()) co_return;
  // The popup can be destroyed between two frames, so the reference is read again each time. The
  // wait ends when it is gone or has begun to close.
  while (UISystem* p = popup.Get()) {
    if (p->closing()) break;
    co_await NextFrame();
  }
  co_await WaitSeconds(kAfterBulletin);
}

void CastlePopupChain::CheckToDestination() {
  const ToDestinationType toDest = mToDest;
  // Cleared before acting, so that a second call does not repeat the destination.
  mToDest = ToDestinationType::Nothing;
  const ActionHelper::ActionType action = ActionOf(toDest);
  if (action == ActionHelper::ActionType::Nothing) return;
  Log::Info("castle destination {0}: action {1}", ToDestinationTypeName(toDest), static_cast<int32_t>(action));
  ActionHelper::DoAction({action, 0, 0});
}
