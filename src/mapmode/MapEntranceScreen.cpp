/*
 * Runs the common part of a map mode's entrance: binds labels and buttons by scene path, keeps the
 * ticket lines current and bounds the waits for the server. Init comes first, since the other
 * methods work on the references it stores. A participation passes ParticipationAllowed, then
 * StartParticipation, which sets mLoadPending; the load reply or the watch's limit clears it, and
 * until then a further participation is turned away. The waits share one pattern: test the
 * condition, give up with a notice at the limit, else yield a frame.
 */
#include "mapmode/MapEntranceScreen.h"

#include "core/ExtensionFunctions.h"
#include "core/Localization.h"
#include "core/TextFormat.h"
#include "model/AccountInfo.h"
#include "net/NetReader.h"
#include "net/PlayerMessage.h"
#include "net/ServerProxyManager.h"
#include "net/ServerReplication.h"
#include "net/ServerRequest.h"
#include "net/StringHelper.h"
#include "net/Timelines.h"
#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Text.h"
#include "platform/Time.h"
#include "state/LocalPlayer.h"
#include "ui/framework/RegisteredScreen.h"
#include "ui/framework/RoomCheck.h"
#include "ui/framework/UISystemInputBlocker.h"
#include "ui/framework/UISystemPopupBox.h"
#include "ui/guidance/PersistentGuides.h"
#include "ui/widgets/UIModuleResourcePanel.h"
#include "ui/widgets/UISystemTray.h"

namespace {

// Passed both to the Back button's Close and to CloseEvery when a load times out, so a change here
// alters both.
constexpr float kLinger = 2.0f;

}  // namespace

// Takes a localisation key, not finished text; the room check's messages arrive as text and open
// their box directly.
void MapEntranceScreen::ShowNotice(std::string_view key) {
  if (UISystemPopupBox* box = UISystemPopupBox::Show(Localization::Get(key))) box->SetButtonLayout(1);
}

void MapEntranceScreen::SetLabel(const Ref<Text>& label, const std::string& text) {
  if (Text* t = label.Get()) t->SetText(text);
}

void MapEntranceScreen::SetInteractable(const Ref<Button>& button, bool on) {
  // Through the presentation too, so that a locked button looks locked.
  if (Button* b = button.Get()) ExtensionFunctions::SetInteractable(b, on);
}

int32_t MapEntranceScreen::MaxTicketCount() { return TicketBlock(TicketBlock::Realm).Maximum(); }

void MapEntranceScreen::Init() {
  GameObject& root = gameObject();
  mStatus = Ref<Text>(root.GetComponentAt<Text>("Status"));
  mTicketCount = Ref<Text>(root.GetComponentAt<Text>("RealmTicket/Label"));
  mRefreshTicketStatus = Ref<Text>(root.GetComponentAt<Text>("RealmTicket/Status"));
  SetLabel(mStatus, "");
  SetLabel(mRefreshTicketStatus, "");
  mTickets.Listen(Ref<Object>(this), [this] { RefreshTickets(); });
  // Looks a button up, stores it when a slot is given and binds the handler. A missing button is
  // logged and skipped; its slot stays empty, which SetInteractable accepts. The listener copies
  // this and the member pointer alone, because the locals here are gone once Init returns. The
  // call through the member pointer still dispatches virtually, so the mode's own
  // OnButtonParticipate runs.
  const auto wire = [this, &root](const char* path, Ref<Button>* slot, void (MapEntranceScreen::*handler)()) {
    Button* button = root.GetComponentAt<Button>(path);
    if (!button) {
      Log::Warning("{0}: no button at {1}", root.name(), path);
      return;
    }
    if (slot) *slot = Ref<Button>(button);
    button->onClick().AddListener(Ref<Object>(this), [this, handler] { (this->*handler)(); });
  };
  wire("ButtonLayout/ButtonParticipate", &mButtonParticipate, &MapEntranceScreen::OnButtonParticipate);
  wire("ButtonLayout/ButtonShop", &mButtonShop, &MapEntranceScreen::OnButtonShop);
  wire("ButtonLayout/ButtonProgress", &mButtonProgress, &MapEntranceScreen::OnButtonProgress);
  wire("ButtonLeaderboard", &mButtonLeaderboard, &MapEntranceScreen::OnButtonLeaderboard);
  wire("ButtonTalent", &mButtonViewTalent, &MapEntranceScreen::OnButtonViewTalent);
  wire("RealmTicket/Icon", &mButtonPurchaseTicket, &MapEntranceScreen::OnButtonPurchaseTicket);
  wire("ButtonGuide", nullptr, &MapEntranceScreen::OnButtonGuide);
  wire("ButtonBack", nullptr, &MapEntranceScreen::OnButtonBack);
  const auto label = [&root](const char* path, std::string_view key) {
    if (Text* text = root.GetComponentAt<Text>(path)) text->SetText(Localization::Get(key));
  };
  label("Title", mTitleKey);
  label("ButtonLayout/ButtonParticipate/Label", mParticipateKey);
  label("ButtonLayout/ButtonShop/Label", "realm_entrance_shop");
  label("ButtonLayout/ButtonProgress/Label", "realm_entrance_progress");
  label("ButtonLeaderboard/Label", "realm_entrance_leaderboard");
  label("ButtonTalent/Label", "realm_entrance_talent");
  // Nothing can start before the preparation has seen the season.
  SetInteractable(mButtonParticipate, false);
}

void MapEntranceScreen::TransitionIn() {
  AnimatedScreen::TransitionIn();
  UIModuleResourcePanel::SetDropDownInvisibility(false);
}

void MapEntranceScreen::RefreshTickets() {
  if (!LocalPlayer::accountInfo()) return;
  // A positive result is the time left and rewrites the countdown; at zero or below only the count
  // is updated.
  if (const int64_t remaining = mTickets.RequestRefreshIfDue(); remaining > 0)
    SetLabel(mRefreshTicketStatus,
             TextFormat::Format(Localization::Get("realm_ticket_refresh"), StringHelper::TimeSpanString(remaining)));
  SetLabel(mTicketCount, mTickets.CountText());
}

// ---- Waits for the server ------------------------------------------------------------

Routine MapEntranceScreen::SyncWithin(Routine sync, float waitLimit, std::string_view timeoutKey) {
  // The sync runs as a routine of its own so that this one can test the limit each frame and stop
  // it from outside.
  RoutineHandle running = StartRoutine(std::move(sync));
  const double since = Time::unscaledTimeAsDouble();
  // The running test comes first, so a sync found finished in the frame the limit falls due counts
  // as done. With waitLimit 10 and a start at 50.0, the first frame at or after 60.0 gives up.
  while (running.IsRunning()) {
    if (Time::unscaledTimeAsDouble() - since >= waitLimit) {
      Log::Warning("{0}: no save came within {1} s; the entrance opens without it", gameObject().name(), waitLimit);
      StopRoutine(running);
      mSyncGaveUp = true;
      ShowNotice(timeoutKey);
      co_return;
    }
    co_await NextFrame();
  }
}

// The result is written through found on each pass, so its target must outlive the routine; it is
// null after giving up. A time-line that is already there ends the wait without a frame passing.
// timeoutKey is held as a view across frames, so its text must live as long as the wait.
Routine MapEntranceScreen::AwaitTimeline(float waitLimit, std::string_view timeoutKey,
                                         std::shared_ptr<const ServerTimeline>* found) {
  const double since = Time::unscaledTimeAsDouble();
  while (!(*found = Timelines::Get(TimelineType::RealmExplorePeriod))) {
    if (Time::unscaledTimeAsDouble() - since >= waitLimit) {
      Log::Warning("{0}: no playing period after {1} s; the season counts as ended", gameObject().name(), waitLimit);
      mTimelineWaitGaveUp = true;
      ShowNotice(timeoutKey);
      co_return;
    }
    co_await NextFrame();
  }
}

void MapEntranceScreen::WatchLoadReply(float waitLimit, std::string_view timeoutKey) {
  mLoadPending = true;
  // An earlier watch polls the same flag, which is true again by now; left running, it would give
  // up by its own older start and cut the new wait short.
  StopRoutine(mLoadWatch);
  mLoadWatch = StartRoutine(LoadReplyWatch(waitLimit, timeoutKey));
}

Routine MapEntranceScreen::LoadReplyWatch(float waitLimit, std::string_view timeoutKey) {
  const double since = Time::unscaledTimeAsDouble();
  while (mLoadPending) {
    if (Time::unscaledTimeAsDouble() - since >= waitLimit) {
      Log::Warning("{0}: the run's load went unanswered for {1} s; the input is free again", gameObject().name(),
                   waitLimit);
      // Cleared so that ParticipationAllowed accepts another try after the notice.
      mLoadPending = false;
      UISystemInputBlocker::CloseEvery(kLinger);
      ShowNotice(timeoutKey);
      co_return;
    }
    co_await NextFrame();
  }
}

// ---- Participation ------------------------------------------------------------------

bool MapEntranceScreen::ShowSeasonLine(int64_t remaining) {
  // Zero and negative values give the postseason line; 1 still counts as running.
  if (remaining < 1) {
    SetLabel(mStatus, Localization::Get("explore_postseason"));
    return false;
  }
  SetLabel(mStatus, TextFormat::Format(Localization::Get("explore_duration"), StringHelper::TimeSpanString(remaining)));
  return true;
}

void MapEntranceScreen::SubscribeRunReplies(PlayerMessage loadReply, void (*onReply)(NetReader&)) {
  auto& world = ServerProxyManager::worldServerProxy();
  world.Subscribe(PlayerMessage::RealmParticipate, this, [](NetReader&) {});
  SubscribeLoadReply(loadReply, onReply);
}

void MapEntranceScreen::SubscribeLoadReply(PlayerMessage loadReply, void (*onReply)(NetReader&)) {
  ServerProxyManager::worldServerProxy().Subscribe(loadReply, this, [this, onReply](NetReader& reader) {
    // The flag falls before the reply is handed on, so the watch ends at its next pass without a
    // notice, whatever onReply sets going.
    LoadReplyArrived();
    onReply(reader);
  });
}

bool MapEntranceScreen::ParticipationAllowed(bool seasonRuns, std::string_view endedKey) {
  // Refused without a notice: a second tap while a load is pending must not start another run.
  if (closing() || mLoadPending) return false;
  if (!RoomCheck::Passes([](const std::string& text) {
        if (UISystemPopupBox* box = UISystemPopupBox::Show(text)) box->SetButtonLayout(1);
      }))
    return false;
  // Start and end both bound the season: a save whose season has not begun is refused.
  if (!seasonRuns) {
    ShowNotice(endedKey);
    return false;
  }
  return true;
}

void MapEntranceScreen::StartParticipation(Routine participate, PlayerMessage loadReply, void (*onReply)(NetReader&),
                                           float waitLimit, std::string_view timeoutKey) {
  StartRoutine(std::move(participate));
  // The participation subscribed the reply to the run's start; the entrance's own handler
  // takes it back, so that it also knows the reply came, and hands it on to the same start.
  SubscribeLoadReply(loadReply, onReply);
  // The limit counts from here, so time the participation spends before its request goes out is
  // part of it: with a limit of 10, a save sync of 4 seconds leaves 6 for the reply.
  WatchLoadReply(waitLimit, timeoutKey);
}

// ---- Buttons ---------------------------------------------------------------------------

void MapEntranceScreen::OnButtonShop() { RegisteredScreen::OpenScene("UISystemRealmShop", "RealmShop"); }

void MapEntranceScreen::OnButtonProgress() { RegisteredScreen::OpenScene("UISystemRealmPassport", "RealmPassport"); }

void MapEntranceScreen::OnButtonLeaderboard() {
  RegisteredScreen::OpenScene("UISystemRealmLeaderboard", "RealmLeaderboard");
}

void MapEntranceScreen::OnButtonViewTalent() {
  RegisteredScreen::OpenScene("UISystemRealmTalentViewer", "RealmTalentViewer");
}

void MapEntranceScreen::OnButtonPurchaseTicket() { mTickets.Purchase(); }

void MapEntranceScreen::OnButtonGuide() {
  if (mGuide != GuideType{}) PersistentGuides::ManuallyOpenGuide(mGuide);
}

void MapEntranceScreen::OnButtonBack() {
  // A further tap during the close would otherwise store the tab and call Close again.
  if (closing()) return;
  // Reopened over the hub after a run, the entrance has no mode map below it: its Back
  // lands on the hub, so the tray leaves the adventure tab for the hub's.
  if (!RegisteredScreen::FindOpen("UISystemModeSelection")) UISystemTray::StoreTab(UISystemTray::TrayButton::Castle);
  Close(kLinger);
}
