#pragma once
// MapEntranceScreen: what the castle-side entrances of the map modes share
// (UISystemRealmEntrance, UISystemMazeEntrance): the status line, the ticket block (held
// and maximum, the countdown to the next refill and, once the refill time has passed,
// one SyncTicketRefresh at a time), the ticket purchase (both the Realm tickets' TicketBlock), and the buttons to the
// seasons' shop, passport, leaderboard and talent viewer (opened by type name), and the
// bounded waits for the server a preparation or a participation goes through (the save
// sync, the season's time-line, the run's load reply), each given up after a limit with
// a notice so that no silent server holds the player behind the input blocker. The mode
// adds its preparation, its season line and its participation. Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "platform/SceneManager.h"
#include "tables/GuideTable.h"
#include "ui/framework/AnimatedScreen.h"
#include "ui/framework/RegisteredScreen.h"
#include "ui/framework/UISystemInputBlocker.h"
#include "ui/widgets/TicketBlock.h"

class Button;
class NetReader;
class Text;
struct ServerTimeline;
enum class PlayerMessage : int32_t;

class MapEntranceScreen : public AnimatedScreen {
 public:
  // The ticket maximum: the player module's mMaxRealmTicket plus the VIP privilege
  // RealmTicket's parameter at the player's VIP level.
  static int32_t MaxTicketCount();

  // Button handlers (bound in Init; public for the template's entry points and tests).
  virtual void OnButtonParticipate() = 0;
  void OnButtonShop();
  virtual void OnButtonProgress();
  void OnButtonLeaderboard();
  void OnButtonViewTalent();
  void OnButtonPurchaseTicket();
  void OnButtonGuide();
  void OnButtonBack();

  bool requestRefresh() const { return mTickets.requestRefresh(); }
  // Whether a bounded wait ran out: the save sync, the season's time-line; and whether a
  // run's load request still waits for its reply.
  bool syncGaveUp() const { return mSyncGaveUp; }
  bool timelineWaitGaveUp() const { return mTimelineWaitGaveUp; }
  bool loadPending() const { return mLoadPending; }

 protected:
  // Registers an entrance type with the template's entry points and its Show under its
  // type name.
  template <class S>
  static void RegisterEntrance(std::string_view typeName) {
    auto registration = ComponentRegistry::Register<S>(std::string(typeName));
    UISystem::AddProperties(registration)
        .EntryPoint("OnButtonParticipate", &S::OnButtonParticipate)
        .EntryPoint("OnButtonShop", &S::OnButtonShop)
        .EntryPoint("OnButtonProgress", &S::OnButtonProgress)
        .EntryPoint("OnButtonLeaderboard", &S::OnButtonLeaderboard)
        .EntryPoint("OnButtonViewTalent", &S::OnButtonViewTalent)
        .EntryPoint("OnButtonPurchaseTicket", &S::OnButtonPurchaseTicket)
        .EntryPoint("OnButtonGuide", &S::OnButtonGuide)
        .EntryPoint("OnButtonBack", &S::OnButtonBack);
    RegisteredScreen::RegisterShow(typeName, [](const RegisteredScreen::ShowArguments&) { S::Show(); });
  }

  // The localisation keys of the title and of the participate button's label, and the
  // help guide of the guide button (none: the button does nothing).
  MapEntranceScreen(std::string_view titleKey, std::string_view participateKey, GuideType guide = GuideType{})
      : mTitleKey(titleKey), mParticipateKey(participateKey), mGuide(guide) {}

  void Init() override;
  void TransitionIn() override;

  // The ticket lines: the refill countdown (or the one refresh request once it has
  // passed) and "held/maximum". Nothing without an account.
  void RefreshTickets();

  // Runs the mode's save sync until it ends or waitLimit unscaled seconds have passed;
  // then it is stopped, syncGaveUp() is set and timeoutKey shown.
  Routine SyncWithin(Routine sync, float waitLimit, std::string_view timeoutKey);
  // Looks the season's time-line (RealmExplorePeriod) up once a frame until it is there
  // or waitLimit unscaled seconds have passed; then timelineWaitGaveUp() is set and
  // timeoutKey shown. The time-line found, or null.
  Routine AwaitTimeline(float waitLimit, std::string_view timeoutKey, std::shared_ptr<const ServerTimeline>* found);
  // The run's load request has gone out: once waitLimit unscaled seconds pass without
  // LoadReplyArrived, every input blocker closes and timeoutKey shows.
  void WatchLoadReply(float waitLimit, std::string_view timeoutKey);
  void LoadReplyArrived() { mLoadPending = false; }

  // The season line: "explore_duration" with the time left while some is, else
  // "explore_postseason". Whether the season still runs.
  bool ShowSeasonLine(int64_t remaining);

  // ---- The participation of the seasonal map runs (Maze, Explore)
  // Subscribes the season's participation notice (RealmParticipate, read and ignored) and
  // the mode's load reply (loadReply), which is handed to onReply with the wait watch ended.
  void SubscribeRunReplies(PlayerMessage loadReply, void (*onReply)(NetReader&));
  // The checks before a run's load, in order: room in the barracks and the inventories,
  // then the save's season (seasonRuns), refused with endedKey. False when refused or a
  // load is already waiting.
  bool ParticipationAllowed(bool seasonRuns, std::string_view endedKey);
  // Runs the mode's participation (save sync, load request), takes the load reply back
  // for this screen (the participation subscribed its own) and watches it for waitLimit.
  void StartParticipation(Routine participate, PlayerMessage loadReply, void (*onReply)(NetReader&), float waitLimit,
                          std::string_view timeoutKey);

  static void ShowNotice(std::string_view key);
  static void SetLabel(const Ref<Text>& label, const std::string& text);
  static void SetInteractable(const Ref<Button>& button, bool on);

  Ref<Text> mStatus;
  Ref<Text> mTicketCount;
  Ref<Text> mRefreshTicketStatus;
  Ref<Button> mButtonParticipate;
  Ref<Button> mButtonShop;
  Ref<Button> mButtonProgress;
  Ref<Button> mButtonLeaderboard;
  Ref<Button> mButtonViewTalent;
  Ref<Button> mButtonPurchaseTicket;

 private:
  std::string_view mTitleKey;
  std::string_view mParticipateKey;
  GuideType mGuide;
  Routine LoadReplyWatch(float waitLimit, std::string_view timeoutKey);
  void SubscribeLoadReply(PlayerMessage loadReply, void (*onReply)(NetReader&));

  TicketBlock mTickets{TicketBlock::Realm};
  bool mSyncGaveUp = false;
  bool mTimelineWaitGaveUp = false;
  bool mLoadPending = false;
  RoutineHandle mLoadWatch;
};

// The seasonal entrance S of a map run (the Maze's, Explore's), over the mode's run
// controller Mode (Participate, HandleLoadBattleReply) and cache Cache (saveData,
// SyncSaveUpdate). S names kTypeName, kSceneName, its load reply kLoadReply and whether
// the guide button shows (kGuideShown). Shared: the registration, Show, the open one,
// the limits, the preparation (the save sync behind an input blocker, then the mode's
// AfterSync), the load reply's subscription and the participation (room, the save's
// season, then the mode's load with its reply watched).
template <class S, class Mode, class Cache>
class MapSeasonEntrance : public MapEntranceScreen {
 public:
  // Unscaled seconds a wait for the server (the save sync, the run's load) may last.
  static constexpr float syncWaitLimit = 10.0f;
  // Game seconds before the preparation's input blocker turns black.
  static constexpr float blockerFadeDelay = 3.0f;

  static void Register() { RegisterEntrance<S>(S::kTypeName); }
  static void Show() { (void)SceneManager::LoadScene(std::string(S::kSceneName), LoadSceneMode::Additive); }
  // The open entrance, or null.
  static S* Current() { return static_cast<S*>(sCurrent.Get()); }

  void OnButtonParticipate() override {
    if (!ParticipationAllowed(Cache::saveData().IsEffectived(), SeasonEndedKey())) return;
    StartParticipation(Mode::Participate(*this), S::kLoadReply, &Mode::HandleLoadBattleReply, syncWaitLimit,
                       TimeoutKey());
  }

  // ---- State read by tests
  const ServerTimeline* timeline() const { return mTimeline.get(); }

 protected:
  using MapEntranceScreen::MapEntranceScreen;

  // The notices: participation refused out of season; the server silent.
  virtual std::string_view SeasonEndedKey() const = 0;
  virtual std::string_view TimeoutKey() const = 0;
  // What the preparation waits for after the save, still behind the blocker.
  virtual Routine AfterSync() { co_return; }

  float tickInterval() const override { return 1.0f; }
  void Init() override {
    sCurrent = Ref<MapEntranceScreen>(this);
    MapEntranceScreen::Init();
    if (GameObject* guide = gameObject().Find("ButtonGuide"); guide && !S::kGuideShown) guide->SetActive(false);
    SubscribeRunReplies(S::kLoadReply, &Mode::HandleLoadBattleReply);
  }
  Routine Preparation() override {
    const Ref<UISystem> blocker(UISystemInputBlocker::Show(true, blockerFadeDelay));
    // The save sync waits for the server's reply; a server that never answers would hold
    // the player behind the blocker, so the wait ends after a limit and the screen opens.
    co_await SyncWithin(Cache::SyncSaveUpdate(), syncWaitLimit, TimeoutKey());
    co_await AfterSync();
    if (UISystem* b = blocker.Get(); b && !b->closing()) b->Close(kBlockerLinger);
  }

  std::shared_ptr<const ServerTimeline> mTimeline;

 private:
  static constexpr float kBlockerLinger = 2.0f;
  static inline Ref<MapEntranceScreen> sCurrent;
};
