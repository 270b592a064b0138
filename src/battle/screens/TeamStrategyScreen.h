#pragma once
// TeamStrategyScreen: the battle strategy editor that a mode's team settings stand on. It
// shows a four-slot team and, for the selected hero, one strategy preset of that hero:
// three target policies, one ultra policy and one support policy, each with its
// secondary value, picked from the policy lists through the option picker and the
// secondary pickers of StrategyHelper.
//
//   class UISystemRealmTeamSettings : public TeamStrategyScreen { ... };
//
// A mode says which team it edits (TakeTeam), which loadout a hero fights with
// (LoadoutOf), which preset a hero uses (PresetOf) and how a hero's strategy reaches the
// server (SendStrategy). Policies the gear or the team no longer allows are rewritten as
// soon as the hero is shown. The entries are written into the hero's preset when another
// slot or preset is selected and when the screen closes; on closing, when anything
// changed, every team hero's strategy is sent, nothing otherwise. The team is taken once
// when the screen opens. Main thread only.

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "model/BattleUltraPolicy.h"
#include "platform/ComponentRegistry.h"
#include "platform/Ref.h"
#include "ui/framework/AnimatedScreen.h"
#include "ui/framework/RegisteredScreen.h"
#include "ui/widgets/UIRuntimeSpriteHolder.h"

class Button;
class GameObject;
class Image;
class Text;
class UIModuleGridAnimation;
namespace Wrapper {
class Loadout;
class Pawn;
}  // namespace Wrapper
namespace UIInfoFiller {
class Pawn;
}

class TeamStrategyScreen : public AnimatedScreen {
 public:
  using PawnPtr = std::shared_ptr<Wrapper::Pawn>;
  using LoadoutPtr = std::shared_ptr<Wrapper::Loadout>;
  static constexpr int kSlots = 4;
  using Team = std::array<PawnPtr, kSlots>;

  static constexpr int kTargetPolicies = 3;
  static constexpr float closeLinger = 2.0f;
  static constexpr float highlightFade = 0.2f;

  // One team slot: the hero's card, the hero's ultra icon and the selection highlight.
  class PawnEntry {
   public:
    PawnEntry(TeamStrategyScreen& owner, GameObject& root, int32_t index);
    ~PawnEntry();
    PawnEntry(const PawnEntry&) = delete;
    PawnEntry& operator=(const PawnEntry&) = delete;

    void Refresh(PawnPtr pawn);
    // Fades the highlight in when the hero is this entry's, out otherwise.
    void TweenHighlight(const Wrapper::Pawn* selected);

    const PawnPtr& pawn() const { return mPawn; }
    GameObject* root() const { return mRoot.Get(); }
    int32_t index() const { return mIndex; }
    // Whether the ultra (its button or its frame) shows.
    bool ultraShown() const;

   private:
    void OnButtonSelect();

    TeamStrategyScreen& mOwner;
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
    PolicyEntry(TeamStrategyScreen& owner, GameObject* root);
    virtual ~PolicyEntry() = default;
    PolicyEntry(const PolicyEntry&) = delete;
    PolicyEntry& operator=(const PolicyEntry&) = delete;

    virtual void RefreshPawnAndEquipment(Wrapper::Pawn* pawn) { (void)pawn; }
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

    TeamStrategyScreen& mOwner;
    Ref<GameObject> mRoot;
    Ref<Button> mButtonChange;
    Ref<Text> mLabel;
    int16_t mPolicy = -1;
    int32_t mPolicyData = 0;
  };

  class TargetPolicyEntry : public PolicyEntry {
   public:
    using PolicyEntry::PolicyEntry;
    void RefreshPawnAndEquipment(Wrapper::Pawn* pawn) override;
    void RefreshLabel() override;
    void OnButtonChange() override;
  };

  class UltraPolicyEntry : public PolicyEntry {
   public:
    using PolicyEntry::PolicyEntry;
    // Learns the loadout's ultra and the policies its abilities allow.
    void RefreshPawnAndEquipment(Wrapper::Pawn* pawn) override;
    // A policy outside the list, or following an ally who is not in the team, becomes
    // the list's first with its default data.
    void PerformValidationScreen() override;
    void RefreshLabel() override;
    // A grid of the allowed policies, then the secondary picker of the one picked.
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
    bool hasHeal() const { return mHasHeal; }

    // Learns whether the loadout heals; only a healer offers a change.
    void RefreshPawnAndEquipment(Wrapper::Pawn* pawn) override;
    // Supporting or avoiding an ally who is not in the team becomes the most needed ally.
    void PerformValidationScreen() override;
    void RefreshLabel() override;
    void OnButtonChange() override;

   private:
    bool mHasHeal = false;
  };

  TeamStrategyScreen();
  ~TeamStrategyScreen() override;

  // The names of the team's heroes in slot order, empty slots skipped, and the current
  // hero skipped unless includeSelf.
  std::vector<std::string> GenerateTeamMemberOptions(bool includeSelf) const;
  // The id of the hero at that position of the same list; 0 when there is none.
  int32_t ConvertPickedTeamMemberFromIndexToID(int32_t index, bool includeSelf) const;
  // Whether the id (above 0) is that of a hero in the team.
  bool InTeam(int32_t pawnID) const;

  // Selects a slot, first writing the entries into the hero shown; a slot already
  // selected is ignored.
  void SelectSlot(int32_t index);
  void OnButtonClose();

  int32_t currentPawnIndex() const { return mCurrentPawnIndex; }
  const PawnPtr& currentPawn() const { return mCurrentPawn; }
  int16_t currentPreset() const { return mCurrentPreset; }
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

  // ---- What a mode decides ---------------------------------------------------------------
  // The four slots the screen edits, null for an empty one.
  virtual Team TakeTeam() = 0;
  // The loadout the hero fights with, up to date; null without one.
  virtual LoadoutPtr LoadoutOf(const PawnPtr& pawn) = 0;
  // The preset the hero uses.
  virtual int16_t PresetOf(const Wrapper::Pawn& pawn) const = 0;
  // Sends the hero's strategy; called for every team hero on closing when anything changed.
  virtual void SendStrategy(const Wrapper::Pawn& pawn) = 0;
  // Called once the selected slot (a hero's, or slot 0 of an empty team) is shown.
  virtual void OnSelectionShown() {}
  // A tap on a hero card's ultra; only cards whose ultra is a button take it.
  virtual void OnButtonUltra(int32_t slot) { (void)slot; }
  // Whether a card shows its ultra for every hero (a button that changes it) or only for
  // a hero who has one (a frame around its icon).
  virtual bool UltraShownWithoutUltra() const { return false; }
  // Whether the heroes a policy names are the Realm run's (else the roster's).
  virtual bool NamesFromRealmRun() const { return false; }

  // ---- What a mode's own steps use -----------------------------------------------------
  // Registers a mode's screen class under its type name, with the Show that opens it.
  template <class S>
  static void RegisterAs(const char* typeName, void (*show)()) {
    auto r = ComponentRegistry::Register<S>(typeName);
    UISystem::AddProperties(r);
    r.Property("runtimeSprites", &S::runtimeSprites);
    RegisteredScreen::RegisterShow(typeName, [show](const RegisteredScreen::ShowArguments&) { show(); });
  }
  // The team of a mode's slots, in slot order.
  template <class Slots>
  static Team TeamOf(const Slots& slots) {
    Team team{};
    for (std::size_t i = 0; i < team.size() && i < slots.size(); ++i) team[i] = slots[i];
    return team;
  }
  // The card of a slot, refreshed from the team's hero.
  void RefreshPawnEntry(int32_t slot);
  // Writes the entries into the current hero's current preset; a change marks the
  // strategy dirty.
  void CommitCurrentPawn();
  // Lets the entries learn the current hero's gear again and refills them from the
  // current preset.
  void FillPolicies();
  void PlayStrategyTransition();
  void MarkStrategyDirty() { mStrategyDirty = true; }
  void SetCurrentPreset(int16_t preset) { mCurrentPreset = preset; }
  const Team& team() const { return mTeam; }
  Wrapper::Loadout* currentLoadout() const { return mCurrentLoadout.get(); }

 private:
  std::vector<PolicyEntry*> AllPolicyEntries() const;
  void SendIfDirty();
  // The ally list and its conversion, as the secondary pickers take them.
  std::function<std::vector<std::string>(bool includeSelf)> AllyNames();
  std::function<int32_t(int32_t index, bool includeSelf)> AllyIds();

  std::array<std::unique_ptr<PawnEntry>, kSlots> mPawnEntries;
  std::array<std::unique_ptr<TargetPolicyEntry>, kTargetPolicies> mTargetPolicyEntries;
  std::array<std::unique_ptr<UltraPolicyEntry>, 1> mUltraPolicyEntries;
  std::array<std::unique_ptr<SupportPolicyEntry>, 1> mSupportPolicyEntries;
  Team mTeam{};
  PawnPtr mCurrentPawn;
  LoadoutPtr mCurrentLoadout;
  int32_t mCurrentPawnIndex = -1;
  int16_t mCurrentPreset = 0;
  bool mStrategyDirty = false;
  bool mSaved = false;
  Ref<UIModuleGridAnimation> mStrategyAnimation;
};
