#pragma once
// UISystemGuildWar: the guild war screen, the additive scene "GuildWar". It hosts four
// panels found among its children by name: the entrance ("Entrance", always shown under
// the others), participant management ("ParticipantManage", a pop-up over the entrance),
// the rival list ("Challenge", which takes the entrance's place) and the battle history
// ("BattleHistory", a pop-up). The panels are held as UIModule, so that each panel's
// class is compiled in its own files; the entrance and participant management are
// reached through their own classes where the screen relays the guild cache's calls.
// The screen closes when the player leaves the guild and when the season finishes.
// Main thread only.
//
//   UISystemGuildWar::Show(UISystemGuildWar::SubPage::None);           // the hub's war entry
//   RegisteredScreen::OpenScene("UISystemGuildWar", "GuildWar", {3, 0, 0});  // by name: {page, 0, 0}

#include <cstdint>
#include <string_view>

#include "platform/Ref.h"
#include "ui/framework/AnimatedScreen.h"

class AudioSource;
class UIModule;
class UIModuleGuildWarEntrance;
class UIModuleGuildWarParticipantManage;
enum class GuildLeaveCause : int16_t;

namespace DataStructure {
class GuildWarParticipant;
}

class UISystemGuildWar : public AnimatedScreen {
 public:
  static constexpr std::string_view kTypeName = "UISystemGuildWar";
  static constexpr const char* kSceneName = "GuildWar";
  static constexpr float kLinger = 2.0f;
  static constexpr float kLoopFadeDuration = 1.0f;

  // The page brought in over the entrance when the screen starts.
  enum class SubPage : int32_t { None = 0, ParticipantManage = 1, Challenge = 2, BattleHistory = 3 };

  static void Show(SubPage openPage);
  // The topmost open guild war screen; null when none is open.
  static UISystemGuildWar* Get();
  static SubPage openPage() { return mOpenPage; }

  // The challenge view out, the entrance in.
  void ToEntrancePage(bool withAnimation);
  // Pop-ups over the entrance.
  void OpenParticipantManage();
  void OpenBattleHistory();
  // The challenge view in, the entrance out.
  void OpenChallengeView();

  // ---- Read-outs: the panels; null for one the scene lacks ----------------------------
  UIModuleGuildWarEntrance* entrance() const;
  UIModuleGuildWarParticipantManage* participantManage() const;
  UIModule* challengeView() const;
  UIModule* battleHistory() const;
  // One of the panels over the entrance (participant management, the rival list, the
  // battle history) is shown, until it has faded out.
  bool WindowShown() const;

  // ---- The guild cache's calls, ignored while no guild war screen is open -------------
  // Each refreshes the open entrance and participant management; the player's own
  // application is confirmed with a notice.
  static void OnGuildWarApplyRelay(const DataStructure::GuildWarParticipant& entry);
  static void OnGuildWarParticipantChange();
  // The season finished.
  static void CloseOpen();

  static void Register();

 protected:
  void Init() override;
  void PostInit() override;
  void TransitionOut() override;

 private:
  void OnLeaveGuild(GuildLeaveCause cause);
  // Entrance and participant management refreshed where active.
  void RefreshPanels();

  static inline SubPage mOpenPage = SubPage::None;

  Ref<UIModuleGuildWarEntrance> mEntrancePage;
  Ref<UIModuleGuildWarParticipantManage> mParticipantManage;
  Ref<UIModule> mChallengeView;
  Ref<UIModule> mBattleHistory;
  Ref<AudioSource> mLoop;
};
