#pragma once
// UISystemPawnMerge: merges one given hero into its next rarity, the additive scene
// "PawnMerge". It shows the hero with its stars, level, experience and attributes, the
// silver and badge prices of its next merge step beside what the account holds, and one
// or two fodder slots labelled with what each takes; a slot is filled through the hero
// picker. The merge button sends PawnMerge once the slots are valid, the prices are held
// and the hero is below its highest rarity; a generic slot filled with a tier-3 hero asks
// first. The reply for this hero plays a short effect sequence in place (stars, frame,
// the model's attack) and refreshes the screen for the next step; a reply for another
// hero is ignored. Main thread only.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "heroes/HeroViewsForward.h"
#include "heroes/advancement/HeroAdvancementScreen.h"
#include "platform/Routine.h"
#include "tables/PawnMergeTable.h"

class GameObject;
class NetReader;

class UISystemPawnMerge : public HeroAdvancementScreen {
 public:
  static constexpr const char* kSceneName = "PawnMerge";
  static constexpr float kStarEffectLife = 1.0f;
  static constexpr float kEffectStepPause = 0.3f;

  // One fodder slot: the child Index of "Operation/FodderLayout".
  struct FodderEntry {
    Ref<GameObject> object;
    int32_t Index = 0;
    std::unique_ptr<UIInfoFiller::Pawn> filler;
    Ref<Text> desc;
    PawnPtr mPawn;
  };

  // ---- Scene settings -----------------------------------------------------------------
  float mergeEffectPause = 1.0f;
  float mergeEffectPause2 = 0.3f;
  std::string mergeSfxBundle;
  std::string mergeSfx;

  UISystemPawnMerge();
  ~UISystemPawnMerge() override;

  // Stores the hero id and loads the scene.
  static void Show(int32_t pawnID);
  static int32_t pawnID() { return mPawnID; }

  // ---- Controls -----------------------------------------------------------------------
  void OnTapFodder(int32_t index);
  void OnButtonMerge();
  // The picker's answer for the tapped slot: empty empties it; a hero leaves any other
  // slot it was in and fills the tapped one.
  void PawnSelectorCallback(const std::vector<PawnPtr>& selection);

  // ---- State read by tests ------------------------------------------------------------
  const std::shared_ptr<PawnMergeTable::Data>& filterSettings() const { return mFilterSettings; }
  const PawnPtr& fodder(int32_t index) const;
  bool affordable() const { return mAffordable; }
  int32_t tappedFodderIndex() const { return mTappedFodderIndex; }
  // Whether p may fill slot index (duplicates: another shown slot, not the tapped one,
  // holding a hero of p's id makes it invalid).
  bool FodderValidation(const PawnPtr& p, int32_t index, bool duplicate) const;

  static void Register();

 protected:
  void Init() override;
  void PostInit() override;

 private:
  // The number of slots the merge row asks to fill, within the two the screen has.
  int32_t FoddersNum() const;
  void RefreshFiltterSetting();
  void RefreshAttributes();
  void RefreshPrices();
  void RefreshButtonAvailability();
  void RefreshFodderFiller(FodderEntry& entry);
  void SendMerge(std::vector<int32_t> ids);
  void HandlePawnMerge(NetReader& reader);
  Routine MergeEffect();
  void PlayMergeSfx();

  static inline int32_t mPawnID = 0;

  std::shared_ptr<PawnMergeTable::Data> mFilterSettings;
  std::array<FodderEntry, 2> mFodders;
  int32_t mTappedFodderIndex = -1;
  bool mAffordable = true;
  Ref<Button> mButtonMerge;
  Ref<GameObject> mMaxOut;
  Ref<GameObject> mStarEffect;
};
