#pragma once
// UISystemChangeGem: fills one socket of a hero's gem board, the additive scene
// "ChangeGem". It shows the gem now in the socket, a preview of a gem picked from the
// fitting gems (element tabs narrow the list), and the hero's attributes that would
// change. Equip, exchange and remove change the local loadouts only and mark them for the
// next loadout sync; the reinforce and upgrade buttons open those screens for the current
// or the previewed gem. The Realm run's gem change is this screen over the run's own
// gear pool: it overrides the socket it reads, the list's source, the filter and the
// equip step, and has no reinforce, upgrade or remove buttons. Main thread only.

#include <cstdint>
#include <memory>
#include <vector>

#include "heroes/advancement/GemScreen.h"
#include "platform/Ref.h"
#include "ui/widgets/ViewsForward.h"

class Button;
class GameObject;
class PawnAttributeAggregator;
class Text;
class UIModuleGearListing;
class UIModuleTabBar;
class UIRuntimeSpriteHolder;

class UISystemChangeGem : public GemScreen {
 public:
  using GearPtr = std::shared_ptr<Wrapper::Gear>;
  static constexpr const char* kSceneName = "ChangeGem";
  static constexpr int32_t kCoreGemSubType = 0;
  static constexpr int32_t kGemSubType = 7;

  Ref<UIRuntimeSpriteHolder> runtimeSprites;

  UISystemChangeGem();
  ~UISystemChangeGem() override;

  // Stores the loadout and the socket and loads the scene.
  static void Show(std::shared_ptr<Wrapper::Loadout> loadout, int16_t place);

  // Whether a gear may go into the socket under the current tab.
  virtual bool GemFilter(const GearPtr& gear) const;
  void SelectGem(const GearPtr& gem);
  void SelectTab(int index);
  void OnButtonEquipSelectGem();
  void OnButtonRemoveCurrentGem();

  const GearPtr& currentGem() const { return mCurrentGem; }
  const GearPtr& selectedGem() const { return mSelectedGem; }
  const std::vector<int32_t>& subTypeFilters() const { return mSubTypeFilters; }

  static void Register();

 protected:
  void Init() override;
  void PostInit() override;
  void BackToFocus(UISystem* prev) override;

  // The loadout and the socket Show stored.
  virtual std::shared_ptr<Wrapper::Loadout>& displayLoadout() const { return mDisplayLoadout; }
  virtual int16_t displayPlace() const { return mPlace; }
  // The list of gems that fit the socket.
  virtual void RefreshList();
  // Puts the selected gem into the socket; false when nothing changed.
  virtual bool EquipSelected();
  // Whether the screen has the reinforce, upgrade and remove buttons.
  virtual bool offersUpgrades() const { return true; }
  UIModuleGearListing* listing() const;

  std::shared_ptr<Wrapper::Pawn> mPawn;
  GearPtr mCurrentGem;
  GearPtr mSelectedGem;

 private:
  void RefreshEntries();
  void RefreshButtons();
  void RefreshCompareAttributes();

  static inline std::shared_ptr<Wrapper::Loadout> mDisplayLoadout;
  static inline int16_t mPlace = 0;

  bool mIsCoreSocket = false;
  int32_t mApplicableElement = 0;
  std::vector<int32_t> mSubTypeFilters;
  int32_t mCurrentSubTypeFilter = -1;
  std::unique_ptr<PawnAttributeAggregator> mAttributeAggregator;
  std::vector<Ref<GameObject>> mCompareEntries;

  std::unique_ptr<UIInfoFiller::Gear> mCurrentFiller;
  std::unique_ptr<UIInfoFiller::Gear> mNewFiller;
  Ref<UIModuleGearListing> mListing;
  Ref<UIModuleTabBar> mTabBar;
};
