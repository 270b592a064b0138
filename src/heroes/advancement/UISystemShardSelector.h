#pragma once
// UISystemShardSelector: the popup in which the player picks amounts from their shard
// stacks up to a total the opener sets, made from the template
// "Prefabs/Castle/ShardSelector". A tap on a stack chooses as much of it as still fits
// and puts it under the amount slider (with minus and plus buttons); the autofill tops
// the choice up in list order; confirm hands the chosen entries to the opener's callback.
// Its entries are copies: an entry's amount is the amount chosen, never the stock's.
//
//   UISystemShardSelector::Show(onChosen, isSpendable, needed, chosenSoFar);
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "platform/Ref.h"
#include "ui/framework/AnimatedScreen.h"

class GameObject;
class ShardSlider;
class Text;
class UIModuleGearListing;
namespace DataStructure {
class ShardInstance;
}

class UISystemShardSelector : public AnimatedScreen {
 public:
  static constexpr const char* kTemplatePath = "Prefabs/Castle/ShardSelector";
  static constexpr const char* kChosenColor = "d6cc27ff";
  static constexpr float kCloseLinger = 2.0f;

  using ShardPtr = std::shared_ptr<DataStructure::ShardInstance>;
  using CallbackFunction = std::function<void(const std::vector<ShardPtr>& selection)>;
  using FilterFunction = std::function<bool(const ShardPtr&)>;

  static UISystemShardSelector* Show(CallbackFunction callback, FilterFunction filter, int32_t maxSelection,
                                     const std::vector<ShardPtr>& preselected);
  static UISystemShardSelector* Show(CallbackFunction callback, FilterFunction filter, int32_t maxSelection,
                                     std::span<const ShardPtr> preselected);

  UISystemShardSelector();
  ~UISystemShardSelector() override;

  bool InEdit(int32_t stackID) const;
  // The sum of the chosen amounts.
  int32_t Total() const;
  const std::vector<ShardPtr>& selection() const { return mSelection; }
  bool interactable() const { return mInteractable; }
  UIModuleGearListing* listing() const;
  ShardSlider* shardSlider() const { return mShardSlider.get(); }

  void OnTapShardEntry(const ShardPtr& stock);
  void OnSliderValueChange(float value);
  void OnButtonAutofill();
  void OnButtonConfirm();
  void OnPageTurned();

  static void Register();

 protected:
  void Init() override;
  void PostInit() override;

 private:
  bool Filter(const ShardPtr& stock) const;
  ShardPtr Selected(int32_t stackID) const;
  int Comparer(const ShardPtr& a, const ShardPtr& b) const;
  void SetEditShard(const ShardPtr& entry, int32_t limit);
  void RefreshCounter();
  void RefreshInteractability(bool force);
  void RefreshSelectedShardNumberLabels();
  void RefreshSelectionHighlights();
  void OnButtonClose();

  CallbackFunction mCallback;
  FilterFunction mFilterFunction;
  int32_t mMaxSelection = 0;
  std::vector<ShardPtr> mSelection;
  ShardPtr mEditShard;
  Ref<Text> mEditShardNumberLabel;
  int32_t mEditShardAmountCache = 0;
  bool mInteractable = true;
  std::vector<Ref<GameObject>> mHighlights;
  std::unique_ptr<ShardSlider> mShardSlider;

  Ref<UIModuleGearListing> mListing;
  Ref<GameObject> mHighlightTemplate;
  Ref<Text> mCounter;
};
