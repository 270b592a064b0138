#pragma once
// MapObtainablePicker: the reward choice of a cleared map encounter (the Realm's, and the
// Maze's and Explore's over the same scene "RealmObtainablePicker"). The offered
// obtainables stand in one row of selectable entries (gear, gem or general
// merchandise), the common rewards, which come whatever is chosen, in a second row; the
// player taps one offered entry and confirms. A gear obtainable whose kind is neither
// weapon, armour nor gem (or has no gear row) gets no entry, so each entry keeps the
// position of its obtainable in the offered array, and that source index is what the
// server is told: the entries' own positions would name the wrong reward once one was
// left out. Confirming after a boss first opens the mode's pending talent choice.
// A mode's class gives the arguments and its boss handling. Main thread only.
//
// Scene: "Window/Layout" and "Window/CommonReward", each with the hidden templates
// "TemplateGear", "TemplateGem" and "TemplateGeneral" (buttons; the general one with
// "Thumbnail" and "Amount", the gear ones with the gear card "Card"; each with the fader
// group "Highlight"),
// "Window/ButtonLayout/ButtonOK", and a sprite holder in "runtimeSprites".

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "model/RealmObtainable.h"
#include "platform/Ref.h"
#include "tables/MerchInfo.h"
#include "ui/framework/AnimatedScreen.h"

class Button;
class CanvasGroup;
class GameObject;
class RectTransform;
class Text;
class UIRuntimeSpriteHolder;
namespace UIInfoFiller {
class Gear;
class Merchandise;
}  // namespace UIInfoFiller
namespace Wrapper {
class Gear;
}

class MapObtainablePicker : public AnimatedScreen {
 public:
  static constexpr float closeLinger = 2.0f;
  static constexpr float highlightFade = 0.15f;

  // What the mode's Show stored.
  struct Arguments {
    int32_t encounterId = 0;
    const std::vector<DataStructure::RealmObtainable>* obtainables = nullptr;
    const std::vector<DataStructure::RealmObtainable>* commonRewards = nullptr;
  };

  // One entry; the base shows nothing of its obtainable.
  class ObtainableEntry {
   public:
    ObtainableEntry(MapObtainablePicker& owner, GameObject& root, int32_t sourceIndex);
    virtual ~ObtainableEntry();
    ObtainableEntry(const ObtainableEntry&) = delete;
    ObtainableEntry& operator=(const ObtainableEntry&) = delete;

    virtual void Refresh(const DataStructure::RealmObtainable& obtainable);
    // Fades the highlight to 1 when selected, else to 0.
    void RefreshSelection(bool selected);
    void OnTapped();
    GameObject* root() const;
    // The obtainable's position in the array it came from.
    int32_t sourceIndex() const { return mSourceIndex; }

    MapObtainablePicker* mOwner;
    Ref<RectTransform> mRoot;
    Ref<CanvasGroup> mSelectionHighlight;

   private:
    int32_t mSourceIndex;
  };

  // A weapon or armour piece, or (same filler) a gem.
  class ObtainableEntryGear : public ObtainableEntry {
   public:
    ObtainableEntryGear(MapObtainablePicker& owner, GameObject& root, int32_t sourceIndex);
    ~ObtainableEntryGear() override;
    void Refresh(const DataStructure::RealmObtainable& obtainable) override;

    std::unique_ptr<UIInfoFiller::Gear> mGearInfoFiller;
    std::shared_ptr<Wrapper::Gear> mGearWrapper;
  };
  class ObtainableEntryGem : public ObtainableEntryGear {
   public:
    using ObtainableEntryGear::ObtainableEntryGear;
  };

  // Currency, credit, energy or another merchandise, with its amount.
  class ObtainableEntryGeneral : public ObtainableEntry {
   public:
    ObtainableEntryGeneral(MapObtainablePicker& owner, GameObject& root, int32_t sourceIndex);
    ~ObtainableEntryGeneral() override;
    void Refresh(const DataStructure::RealmObtainable& obtainable) override;

    Ref<Text> mAmount;
    std::unique_ptr<UIInfoFiller::Merchandise> mInfoFiller;
    MerchInfo mMerch;
  };

  Ref<UIRuntimeSpriteHolder> runtimeSprites;

  // The merchandise a general entry shows for the obtainable, and whether its "Amount"
  // text is set.
  static MerchInfo MerchOf(const DataStructure::RealmObtainable& obtainable, bool& showsAmount);

  void SelectEntry(const ObtainableEntry* entry);
  void OnButtonConfirm();
  // Leaves without a choice.
  void OnButtonClose();

  const std::vector<std::unique_ptr<ObtainableEntry>>& entries() const { return mEntries; }
  const std::vector<std::unique_ptr<ObtainableEntry>>& commonEntries() const { return mCommonEntries; }
  int32_t selectIndex() const { return mSelectIndex; }
  // The last choice of the mode's picker was confirmed (read by the auto-run, which
  // cannot name the mode's picker class).
  virtual bool lastSelectionConfirmed() const = 0;

 protected:
  void Init() override;
  void PostInit() override;

  virtual Arguments arguments() const = 0;
  // The colour code of the gear entries' attribute texts.
  virtual const std::string& entryAttributeColor() const = 0;
  virtual void SetLastSelection(bool confirmed) const = 0;
  // Whether the mode is engaged with a boss encounter.
  virtual bool EngagedWithBoss() const = 0;
  // Opens the mode's pending talent picker; false when none is pending.
  virtual bool OpenTalentPicker() const = 0;
  // Clears the mode's battle flag that waits for the talent picker.
  virtual void ResetOpenedTalentUIFlag() const = 0;
  // The mode's gear view of a run gear record.
  virtual std::shared_ptr<Wrapper::Gear> GearView(const DataStructure::RealmGear& record) const = 0;

 private:
  struct Templates {
    Ref<RectTransform> layout;
    Ref<GameObject> gear, gem, general;
  };
  static Templates FindTemplates(GameObject* layout);
  // The entries are named name0, name1, ...
  void Fill(const Templates& templates, const std::vector<DataStructure::RealmObtainable>* obtainables,
            std::string_view name, std::vector<std::unique_ptr<ObtainableEntry>>& into);

  Templates mLayout;
  Templates mCommonRewardLayout;
  Ref<Button> mButtonConfirm;
  // The arguments as this picker opened with them.
  int32_t mEncounterId = 0;
  std::vector<DataStructure::RealmObtainable> mObtainables;
  std::vector<DataStructure::RealmObtainable> mCommonRewards;
  std::vector<std::unique_ptr<ObtainableEntry>> mEntries;
  std::vector<std::unique_ptr<ObtainableEntry>> mCommonEntries;
  int32_t mSelectIndex = -1;
};
