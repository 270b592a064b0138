#pragma once
// GearTools: the designers' gear, ability and suit editor, the component of the scene
// "GearTools" (developer builds). It imports the gear, ability and suit map tables
// (with the faction, random ability group and growth group tables as references) from
// the designer data folder, lists and filters the gear, edits one or several rows at
// once, adds, duplicates, reorders, removes and marks gear obsolete, and exports the
// three edited tables as text. Everything is edited in the tables' in-memory rows;
// nothing is sent to a server.
//
// GearTools.cpp holds the start-up, the list with its filters, the selection, the order
// numbers, the whole-row operations and the files; GearToolsPanels.cpp the gear and
// ability panels with their field edits and option lists. The small widgets it builds
// its lists and fields from are nested classes, defined in GearToolsWidgets.h.
//
// The editor's state belongs to its scene: it starts with no registered table and an
// empty list. The tables are the process-wide static tables. Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <glm/vec4.hpp>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "tables/AbilityTable.h"
#include "tables/GearTable.h"

struct BattleAbilityDesc;
class Button;
class Dropdown;
class EventTrigger;
class GameObject;
class Image;
class InputField;
class ScrollRect;
class Table;
class Text;
class Toggle;
struct PointerEventData;

class GearTools : public Component {
 public:
  class MainEntry;
  class AbilityEntry;
  class RandomAbilityEntry;
  class IDInputPopup;
  class IntSlider;
  class ParameterEntry;
  class TextEdit;
  class BundleInput;

  static void Register();

  // The rarity colour of a rarity (index 0: the all-rarities filter value); rarities
  // outside 0..5 clamp.
  static glm::vec4 RarityColor(int32_t rarity);

  // The fixed caption lists. Gear types pair a GearType value with its caption; the
  // last entry (-1 "全部") of each list means "all" in the filters.
  static const std::vector<std::pair<int32_t, std::string>>& GearTypeString();
  static const std::vector<std::string>& ClassString();
  static const std::vector<std::string>& WeaponTypeString();
  static const std::vector<std::string>& ArmorTypeString();
  static const std::vector<std::string>& SkillTypeString();
  static const std::vector<std::string>& GemTypeString();
  static const std::vector<std::string>& FractionString();
  static const std::vector<std::string>& JewelleryTypeString();
  static std::vector<std::string> WithoutLastEntry(const std::vector<std::string>& list);

  // Called by the widgets.
  void SetGear(MainEntry* entry, bool multi);
  void RemoveGear(MainEntry* entry);
  void MoveEntryUp(MainEntry* entry);
  void MoveEntryDown(MainEntry* entry);
  void SetObsolete(bool obsolete);
  void SetAbility(AbilityEntry* entry);
  void RemoveMainAbility(AbilityEntry* entry);
  void ApplyParameterChange(int index);
  void ApplyParameterScale(int index, float factor);
  bool atSetGear() const { return mAtSetGear; }
  bool atSetAbility() const { return mAtSetAbility; }

  // The scene's buttons (entry points of the component).
  void OnButtonExport();
  void OnButtonImport();
  void OnButtonConfirmImport();
  void OnButtonCancelImport();
  void BeginWithEmptyTables();
  void OnButtonAddGear();
  void OnButtonFilterRarity();
  void OnButtonAddMainAbility();
  void OnButtonAddRandomAbility() {}

  // The gear list and its filters.
  void ReloadMainEntries();
  void OnButtonFilterType(PointerEventData& data);
  void OnButtonFilterWeaponType();
  void OnButtonFilterArmorType();
  void OnButtonFilterSkillType();
  void OnStringFilterChanged(const std::string& text);
  void OnToggleShowObsolete(bool show);

  // Whole gear rows.
  bool ValidateGearID(int32_t kind) const;
  bool ValidateAbilityID(int32_t kind) const;
  void AddGear(int32_t kind);
  void GenerateGearKindSeed();
  void GenerateAbilityKindSeed();
  // After an import or an empty start: one above the largest kind of each table, 1 when
  // it holds none above 0.
  void SeedKindsFromRows();
  // Gives row an order number that places it after `after` (null: after the last row).
  static void InsertGearDataAfter(const std::shared_ptr<GearTable::Data>& row,
                                  const std::shared_ptr<GearTable::Data>& after);
  void OnButtonDuplicate();
  static void CopyAbilityData(AbilityTable::Data& destination, const AbilityTable::Data& source);
  void ClearExpanded();
  void RefreshMultiEditNotice();
  void AddMainAbility(int32_t kind);

  // Read by the tests and the widgets.
  const std::vector<std::shared_ptr<MainEntry>>& mainEntries() const { return mMainEntries; }
  const std::vector<std::shared_ptr<MainEntry>>& selection() const { return mSelection; }
  MainEntry* editGear() const { return mEditGear.get(); }
  AbilityEntry* editAbility() const { return mEditAbility.get(); }
  const std::vector<std::shared_ptr<AbilityEntry>>& mainAbilityEntries() const { return mMainAbilityEntries; }
  const std::vector<std::shared_ptr<Table>>& tableList() const { return mTableList; }
  int32_t gearKindSeed() const { return mGearKindSeed; }
  int32_t abilityKindSeed() const { return mAbilityKindSeed; }
  const std::vector<std::string>& suitGearOptions() const { return mSuitGearOptions; }

 protected:
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  using GearPtr = std::shared_ptr<GearTable::Data>;
  using AbilityPtr = std::shared_ptr<AbilityTable::Data>;

  // Start-up.
  void FindWidgets();
  void BindPanelWidgets();
  void InitFilters();
  void InitDropdownOptions();
  void InitAbilityOptions();
  void InitParameterEntries();

  // The list.
  bool PassesFilters(const GearTable::Data& gear) const;
  std::shared_ptr<MainEntry> CreateMainEntry(const GearPtr& gear);
  std::shared_ptr<MainEntry> Shared(MainEntry* entry) const;
  std::shared_ptr<AbilityEntry> SharedAbility(AbilityEntry* entry) const;
  void SortMainEntries();
  void PlaceNewEntry(const std::shared_ptr<MainEntry>& entry, const std::shared_ptr<MainEntry>& after);
  void RebuildListLayout();
  void DestroyEntry(const std::shared_ptr<MainEntry>& entry);
  bool IsSelected(const MainEntry* entry) const;
  void RefreshTypeFilterButtons();
  void ShowFileNotice(const std::string& text);
  std::string DataFolder() const;
  // Every selected gear row, in selection order.
  std::vector<GearPtr> SelectedGear() const;
  GearPtr FocusedGear() const;

  // The gear panel (GearToolsPanels.cpp).
  void FillGearPanel();
  void RefreshApplicableClassText();
  void RefreshRequiredWeaponText();
  void RefreshGemSection();
  void RefreshSkinSection();
  void RefreshSuitSection();
  void RefreshJewellerySection();
  void RefreshExternSuitInfo();
  void RebuildSuitOptions();
  void RefreshSuitOptions();
  void LoadFactionOptions();
  void InitUltraPolicyOptions();
  static std::string SkillTypeSliderTextConverter(int32_t value);
  void RefreshGearMainAbilities();
  void RefreshMainAbilityAddButton();
  void RefreshGearRandomAbilities();
  void DestroyAbilityEntries(std::vector<std::shared_ptr<AbilityEntry>>& entries);
  void RefreshMainEntryRows();
  bool GearGuard() const;
  bool AbilityGuard() const;
  std::vector<AbilityPtr> EditGroup() const;
  void RefreshEditAbilityCaption();
  void RefreshAbilityParameters(const AbilityTable::Data& ability, const BattleAbilityDesc& desc);
  void RefreshAbilitySuperSection();
  void DisplayGrowthComment(int32_t group);

  // Gear field edits.
  void OnGearNameEdit(const std::string& key);
  void OnGearDescEdit(const std::string& key);
  void OnApplicableClassSelect(int index);
  void OnSkillTypeOrSkillLoadChange(int32_t value);
  void OnRequiredWeaponSelect(int index);
  void OnIconBundleEdit(const std::string& bundle, const std::string& asset);
  void OnModelBundleEdit(const std::string& bundle, const std::string& asset);
  void OnButtonAdjustRarity();
  void OnRandomAbilityGroupChange(const std::string& text);
  void OnNumRandomAbilityForRefineChange(int32_t value);
  void OnNumRandomAbilityForDropWeightChange(const std::string& text);
  void OnCommentEdit(const std::string& text);
  void OnWeaponDamageTypeToggle(bool magic);
  void OnWeaponMinRangeEdit(const std::string& text);
  void OnWeaponMaxRangeEdit(const std::string& text);
  void OnWeaponPreferredRangeEdit(const std::string& text);
  void OnWeaponTypeSelect(int index);
  void OnArmorTypeSelect(int index);
  void OnGemTypeSelect(int index);
  void OnButtonGemElement();
  void OnGemElementalBoostEdit(const std::string& text);
  void OnGemHarmonicEdit(const std::string& key);
  void OnGemHarmonicRequirementEdit(const std::string& text);
  void OnSkinPawnEdit(const std::string& text);
  void OnSuitNumberEdit(const std::string& text);
  void OnSuitTypeSelect(int index);
  void OnJewelleryTypeSelect(int index);

  // Ability field edits.
  void OnAbilityNameEdit(const std::string& key);
  void OnAbilityDescEdit(const std::string& key);
  void OnAbilityDescFullEdit(const std::string& key);
  void OnAbilityTypeSelect(int index);
  void OnAbilityTypeVariantEdit(const std::string& text);
  void OnAbilityEffectSelect(int index);
  void OnAbilityFactionSelect(int index);
  void OnAbilityGrowthGroupEdit(const std::string& text);
  void OnAbilityGrowthGroupValueChanged(const std::string& text);
  void OnAbilityUltraPolicySelect(int index);
  void OnAbilityUnlockLevelEdit(const std::string& text);
  void OnAbilityAISelect(int index);
  void OnAbilityAnimationDurationEdit(const std::string& text);
  void OnAbilitySPConsumptionEdit(const std::string& text);

  // Tables and list.
  std::vector<std::shared_ptr<Table>> mTableList;
  std::vector<std::shared_ptr<MainEntry>> mMainEntries;
  std::vector<std::shared_ptr<MainEntry>> mSelection;
  std::shared_ptr<MainEntry> mEditGear;
  std::shared_ptr<AbilityEntry> mEditAbility;
  std::vector<std::shared_ptr<AbilityEntry>> mMainAbilityEntries;
  std::vector<std::shared_ptr<AbilityEntry>> mRandomAbilityEntries;
  bool mAtSetGear = false;
  bool mAtSetAbility = false;
  int32_t mGearKindSeed = 1;
  int32_t mAbilityKindSeed = 1;

  // Filters.
  int32_t mTypeFilter = 0;
  int32_t mRarityFilter = 0;
  int32_t mWeaponTypeFilter = 6;
  int32_t mArmorTypeFilter = 3;
  int32_t mSkillTypeFilter = 2;
  std::string mStringFilter;
  bool mShowObsolete = false;

  // Option lists of the panels: captions and their keys.
  std::vector<std::string> mAbilityTypeOptions;
  std::vector<int32_t> mAbilityTypeOptionKeys;
  std::vector<std::string> mAbilityEffectOptions;
  std::vector<int32_t> mAbilityEffectOptionKeys;
  std::vector<std::string> mAbilityFactionOptions;
  std::vector<int32_t> mAbilityFactionOptionKeys;
  std::vector<std::string> mAbilityUltraPolicyOptions;
  std::vector<int32_t> mAbilityUltraPolicyOptionKeys;
  std::vector<std::string> mSuitGearOptions;
  std::vector<int32_t> mSuitGearOptionKeys;
  std::vector<std::shared_ptr<ParameterEntry>> mParameters;

  // Popups, notices and the list.
  Ref<GameObject> mReloadPopup;
  std::shared_ptr<IDInputPopup> mAddGearPopup;
  std::shared_ptr<IDInputPopup> mAddAbilityPopup;
  Ref<GameObject> mListContent;
  Ref<GameObject> mMainEntryTemplate;
  Ref<ScrollRect> mListScroll;
  Ref<Text> mTypeFilterText;
  Ref<Image> mRarityFilterImage;
  Ref<GameObject> mButtonFilterWeaponType;
  Ref<GameObject> mButtonFilterArmorType;
  Ref<GameObject> mButtonFilterSkillType;
  Ref<Text> mWeaponFilterText;
  Ref<Text> mArmorFilterText;
  Ref<Text> mSkillFilterText;
  Ref<GameObject> mExportNotice;
  Ref<Text> mExportNoticeText;
  std::string mExportNoticeCaption;
  Ref<GameObject> mMultiEditNotice;
  Ref<Text> mMultiEditNoticeText;
  Ref<GameObject> mButtonAddGear;
  Ref<GameObject> mButtonDuplicate;
  Ref<InputField> mStringFilterInput;
  Ref<Toggle> mToggleShowObsolete;
  Ref<GameObject> mSecondSection;
  Ref<GameObject> mLastSection;

  // The gear panel.
  Ref<GameObject> mMainAbilityLayout;
  Ref<GameObject> mMainAbilityTemplate;
  Ref<GameObject> mRandomAbilityContent;
  Ref<GameObject> mRandomAbilityTemplate;
  std::shared_ptr<TextEdit> mGearNameEdit;
  std::shared_ptr<TextEdit> mGearDescEdit;
  Ref<Text> mClassText;
  Ref<Dropdown> mClassDropdown;
  std::shared_ptr<BundleInput> mIconBundle;
  std::shared_ptr<BundleInput> mModelBundle;
  Ref<Image> mRarityButtonImage;
  Ref<InputField> mRandomGroupInput;
  std::shared_ptr<IntSlider> mRefineSlider;
  Ref<InputField> mDropWeightInputs[4];
  Ref<InputField> mCommentInput;
  Ref<GameObject> mSkillInfo;
  std::shared_ptr<IntSlider> mSkillSlider;
  Ref<Text> mRequiredWeaponText;
  Ref<Dropdown> mRequiredWeaponDropdown;
  Ref<GameObject> mWeaponInfo;
  Ref<Dropdown> mWeaponTypeDropdown;
  Ref<Toggle> mDamageTypeToggle;
  Ref<InputField> mMinRangeInput;
  Ref<InputField> mMaxRangeInput;
  Ref<InputField> mPreferredRangeInput;
  Ref<GameObject> mButtonAddMainAbility;
  Ref<GameObject> mArmorInfo;
  Ref<Dropdown> mArmorTypeDropdown;
  Ref<GameObject> mGemInfo;
  Ref<Dropdown> mGemTypeDropdown;
  Ref<Text> mGemElementText;
  Ref<InputField> mGemBoostInput;
  Ref<GameObject> mCoreGemInfo;
  std::shared_ptr<TextEdit> mHarmonicEdits[3];
  Ref<InputField> mHarmonicRequirementInputs[3];
  Ref<GameObject> mSkinInfo;
  Ref<InputField> mSkinPawnInput;
  Ref<GameObject> mSuitInfo;
  Ref<InputField> mSuitNumberInput;
  Ref<GameObject> mExternSuitInfo;
  Ref<Dropdown> mSuitDropdown;
  Ref<GameObject> mJewelleryInfo;
  Ref<Dropdown> mJewelleryDropdown;

  // The ability panel.
  Ref<Dropdown> mAbilityTypeDropdown;
  Ref<InputField> mAbilityVariantInput;
  Ref<GameObject> mEffectPanel;
  Ref<Dropdown> mEffectDropdown;
  Ref<Dropdown> mFactionDropdown;
  Ref<InputField> mGrowthGroupInput;
  Ref<Text> mGrowthGroupComment;
  Ref<Dropdown> mUltraPolicyDropdown;
  Ref<InputField> mUnlockLevelInput;
  Ref<Dropdown> mAIDropdown;
  Ref<GameObject> mSuperSection;
  Ref<InputField> mAnimDurationInput;
  Ref<InputField> mSPConsumptionInput;
  std::shared_ptr<TextEdit> mAbilityNameEdit;
  std::shared_ptr<TextEdit> mAbilityDescEdit;
  std::shared_ptr<TextEdit> mAbilityDescFullEdit;
  Ref<GameObject> mParametersRoot;
};
