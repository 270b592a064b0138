#pragma once
// UIModuleGuildWarChallenge: the guild war screen's rival list (child "Challenge"), in
// place of the entrance. One row per rival the server matched for the player, in the
// order of LocalGuildWar's rival list: the rival's guild, the player's card, the team
// with its rating and synergy, and a Challenge button that opens the team entry for a
// guild war battle against that rival (mode GuildWar, chapter 0, the rival's index as
// sub-data, the rival's team and talents as the enemy). A hidden rival shows its guild,
// the bonus for beating a hidden team and the hidden texts, neither player nor team; its
// full team still goes to the team entry.
//
// Refresh asks, after a confirmation naming the price, for new rivals (2071, input
// blocked until the match reply 2072, which the entrance answers by opening this view
// again, so the rows are rebuilt from the list as it stands then). Periods, taking part,
// stamina and gold are read from the caches at each action; a refusal is a popup and
// sends nothing. Rows are rebuilt on every bringing-in. Main thread only.

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "model/GuildWarRival.h"
#include "platform/Ref.h"
#include "ui/framework/UIModule.h"

class GameObject;
class GuildWarTeamSummary;
class UIModuleGridAnimation;
class UIRuntimeSpriteHolder;
namespace UIInfoFiller {
class Guild;
class Player;
}  // namespace UIInfoFiller

class UIModuleGuildWarChallenge : public UIModule {
 public:
  // What a challenge or a refresh comes to.
  enum class Verdict { Go, NotInBattlePeriod, NotParticipant, NotEnoughStamina, NotEnoughMoney };

  class RivalEntry {
   public:
    RivalEntry(UIModuleGuildWarChallenge& owner, GameObject& root);
    ~RivalEntry();
    RivalEntry(const RivalEntry&) = delete;
    RivalEntry& operator=(const RivalEntry&) = delete;

    void Bind(const DataStructure::GuildWarRival& rival, int16_t index);
    void RefreshRivalTeam(const DataStructure::GuildWarRival& rival);
    void Destroy();
    void OnButtonChallenge();

    GameObject* root() const { return mRoot.Get(); }
    int16_t index() const { return mIndex; }
    bool binded() const { return mBinded; }
    const std::optional<DataStructure::GuildWarRival>& rival() const { return mRivalData; }
    const GuildWarTeamSummary* team() const { return mTeam.get(); }

   private:
    UIModuleGuildWarChallenge& mOwner;
    Ref<GameObject> mRoot;
    std::shared_ptr<UIInfoFiller::Guild> mGuildInfoFiller;
    std::shared_ptr<UIInfoFiller::Player> mPlayerInfoFiller;
    std::unique_ptr<GuildWarTeamSummary> mTeam;
    std::optional<DataStructure::GuildWarRival> mRivalData;
    int16_t mIndex = -1;
    bool mBinded = false;
  };

  UIModuleGuildWarChallenge();
  ~UIModuleGuildWarChallenge() override;

  void TransitionIn() override;
  void TransitionOut() override;
  void Refresh();

  void OnButtonRefresh();
  void OnConfirmRefreshRival();
  void OnButtonReturn();

  // The checks in the order the player hears them; nothing is sent unless Go.
  static Verdict ChallengeVerdict();
  static Verdict RefreshVerdict();
  // Opens the team entry against the rival at index, or says why it cannot.
  static void Challenge(const DataStructure::GuildWarRival& rival, int16_t index);

  // ---- Read-outs ------------------------------------------------------------------------
  bool initialized() const { return mInitialized; }
  const std::vector<std::unique_ptr<RivalEntry>>& rows() const { return mRivalEntries; }

  Ref<UIRuntimeSpriteHolder> runtimeSprites;

  static void Register();

 protected:
  void Init() override;
  void PostInit() override;

 private:
  void Initialize();

  Ref<GameObject> mLayout;
  Ref<GameObject> mRivalTemplate;
  Ref<UIModuleGridAnimation> mGridAnimation;
  std::vector<std::unique_ptr<RivalEntry>> mRivalEntries;
  bool mInitialized = false;
};
