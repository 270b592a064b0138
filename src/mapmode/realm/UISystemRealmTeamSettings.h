#pragma once
// UISystemRealmTeamSettings: the battle strategy editor of the Realm run's party, the
// additive scene "RealmTeamSettings", opened from the run barracks. It shows the four
// party slots and, for the selected hero, that hero's own strategy (preset 0): three
// target policies, one ultra policy and one support policy, each with its secondary
// value, picked from the full policy lists through the option picker and the secondary
// pickers of StrategyHelper.
//
//   UISystemRealmTeamSettings::Show();
//
// Policies a hero's gear or the party no longer allows are rewritten as soon as the hero
// is shown. The entries are written into the hero's strategy when another slot is
// selected and when the screen closes; on closing, when anything changed, every party
// hero's strategy is sent (RealmPartyStrategyUpdate), nothing otherwise. The party is
// taken once when the screen opens. Main thread only.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "model/BattleUltraPolicy.h"
#include "platform/Ref.h"
#include "ui/framework/AnimatedScreen.h"

class Button;
class GameObject;
class Image;
class Text;
class UIModuleGridAnimation;
class UIRuntimeSpriteHolder;
namespace MapModeWrapper {
class Loadout;
}
namespace RealmWrapper {
class Pawn;
}
namespace UIInfoFiller {
class Pawn;
}

class UISystemRealmTeamSettings : public AnimatedScreen {
 public:
  using PawnPtr = std::shared_ptr<RealmWrapper::Pawn>;

  static constexpr const char* kSceneName = "RealmTeamSettings";
  static constexpr int16_t presetIndex = 0;
  static constexpr int kSlots = 4;
  static constexpr int kTargetPolicies = 3;
  static constexpr float closeLinger = 2.0f;
  static constexpr float highlightFade = 0.2f;

  // One party slot: the hero's card, the hero's ultra icon and the selection highlight.
  class PawnEntry {
   public:
    PawnEntry(UISystemRealmTeamSettings& owner, GameObject& root, int32_t index);
    ~PawnEntry();
    PawnEntry(const PawnEntry&) = delete;
    PawnEntry& operator=(const PawnEntry&) = delete;

    void Refresh(PawnPtr pawn);
    // Fades the highlight in when the hero is this entry's, out otherwise.
    void TweenHighlight(const RealmWrapper::Pawn* selected);
    void Destroy();

    const PawnPtr& pawn() const { return mPawn; }
    GameObject* root() const { return mRoot.Get(); }
    bool ultraShown() const;

   private:
    void OnButtonSelect();

    UISystemRealmTeamSettings& mOwner;
    Ref<GameObject> mRoot;
    Ref<GameObject> mUltraRoot;
    Ref<Image> mUltraIcon;
    Ref<Image> mHighlight;
    Ref<Text> mName;
    std::unique_ptr<UIInfoFiller::Pawn> mFiller;
    int32_t mIndex = 0;
    PawnPtr mPawn;
  };

  // One policy of the current hero: its label and its change button.
  class PolicyEntry {
   public:
    PolicyEntry(UISystemRealmTeamSettings& owner, GameObject* root);
    virtual ~PolicyEntry() = default;
    PolicyEntry(const PolicyEntry&) = delete;
    PolicyEntry& operator=(const PolicyEntry&) = delete;

    virtual void RefreshPawnAndEquipment(RealmWrapper::Pawn* pawn) { (void)pawn; }
    virtual void PerformValidationScreen() {}
    virtual void RefreshLabel() {}
    virtual void OnButtonChange() {}

    // Stores the policy and its data; a negative policy shows "-", any other is
    // validated and described.
    void Fill(int16_t policy, int32_t policyData);

    int16_t policy() const { return mPolicy; }
    int32_t policyData() const { return mPolicyData; }
    GameObject* root() const { return mRoot.Get(); }
    std::string label() const;
    bool changeShown() const;

   protected:
    void SetLabel(const std::string& text);
    void ShowChange(bool shown);
    // The pickers' answer: stored and described, if the screen is still open.
    std::function<void(int16_t, int32_t)> PickCallback();
    void OnPicked(int16_t policy, int32_t policyData);

    UISystemRealmTeamSettings& mOwner;
    Ref<GameObject> mRoot;
    Ref<Button> mButtonChange;
    Ref<Text> mLabel;
    int16_t mPolicy = -1;
    int32_t mPolicyData = 0;
  };

  class TargetPolicyEntry : public PolicyEntry {
   public:
    using PolicyEntry::PolicyEntry;
    void RefreshPawnAndEquipment(RealmWrapper::Pawn* pawn) override;
    void RefreshLabel() override;
    void OnButtonChange() override;
  };

  class UltraPolicyEntry : public PolicyEntry {
   public:
    using PolicyEntry::PolicyEntry;
    void RefreshPawnAndEquipment(RealmWrapper::Pawn* pawn) override;
    void PerformValidationScreen() override;
    void RefreshLabel() override;
    void OnButtonChange() override;

    const std::vector<BattleUltraPolicy>& validPolicies() const { return mValidPolicies; }
    bool hasUltra() const { return mHasUltra; }

   private:
    std::vector<BattleUltraPolicy> mValidPolicies;
    bool mHasUltra = false;
  };

  class SupportPolicyEntry : public PolicyEntry {
   public:
    using PolicyEntry::PolicyEntry;
    void RefreshPawnAndEquipment(RealmWrapper::Pawn* pawn) override;
    void PerformValidationScreen() override;
    void RefreshLabel() override;
    void OnButtonChange() override;

    bool hasHeal() const { return mHasHeal; }

   private:
    bool mHasHeal = false;
  };

  UISystemRealmTeamSettings();
  ~UISystemRealmTeamSettings() override;

  // Loads the screen's scene.
  static void Show();
  static void Register();

  // The names of the cached party's heroes in slot order, empty slots skipped, and the
  // current hero skipped unless includeSelf.
  std::vector<std::string> GenerateTeamMemberOptions(bool includeSelf) const;
  // The id of the hero at that position of the same list; 0 when there is none.
  int32_t ConvertPickedTeamMemberFromIndexToID(int32_t index, bool includeSelf) const;
  // Whether the id (above 0) is that of a hero in the cached party.
  bool InParty(int32_t pawnID) const;

  // Selects a slot, first writing the entries into the hero shown; a slot already
  // selected is ignored.
  void SelectSlot(int32_t index);
  void OnButtonClose();

  int32_t currentPawnIndex() const { return mCurrentPawnIndex; }
  const PawnPtr& currentPawn() const { return mCurrentPawn; }
  bool strategyDirty() const { return mStrategyDirty; }
  const PawnEntry* pawnEntry(int32_t index) const;
  TargetPolicyEntry* targetPolicyEntry(int32_t index) const;
  UltraPolicyEntry* ultraPolicyEntry() const { return mUltraPolicyEntries[0].get(); }
  SupportPolicyEntry* supportPolicyEntry() const { return mSupportPolicyEntries[0].get(); }

  // The run-time sprites the hero cards draw with.
  Ref<UIRuntimeSpriteHolder> runtimeSprites;

 protected:
  void Init() override;
  void PostInit() override;
  void AboutToClose() override;

 private:
  std::vector<PolicyEntry*> AllPolicyEntries() const;
  void FillPolicies();
  void CommitCurrentPawn();
  void SendIfDirty();
  // The ally list and its conversion, as the secondary pickers take them.
  std::function<std::vector<std::string>(bool includeSelf)> AllyNames();
  std::function<int32_t(int32_t index, bool includeSelf)> AllyIds();
  // The current hero's loadout, its gear views rebuilt from the run's pool.
  MapModeWrapper::Loadout* currentLoadout() const { return mCurrentLoadout.get(); }

  std::array<std::unique_ptr<PawnEntry>, kSlots> mPawnEntries;
  std::array<std::unique_ptr<TargetPolicyEntry>, kTargetPolicies> mTargetPolicyEntries;
  std::array<std::unique_ptr<UltraPolicyEntry>, 1> mUltraPolicyEntries;
  std::array<std::unique_ptr<SupportPolicyEntry>, 1> mSupportPolicyEntries;
  std::array<PawnPtr, kSlots> mPartyCache{};
  PawnPtr mCurrentPawn;
  std::shared_ptr<MapModeWrapper::Loadout> mCurrentLoadout;
  int32_t mCurrentPawnIndex = -1;
  bool mStrategyDirty = false;
  bool mSaved = false;
  Ref<UIModuleGridAnimation> mStrategyAnimation;
};
