// The gear editor's detail panels: the gear panel of the focused gear (edits go to every
// selected gear), its main and random ability lists, and the ability panel of the
// focused ability (edits go to the ability row's edit group), with their option lists.

#include <algorithm>
#include <set>

#include <fmt/format.h>

#include "core/Localization.h"
#include "platform/Button.h"
#include "platform/Dropdown.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/InputField.h"
#include "platform/LayoutGroup.h"
#include "platform/Log.h"
#include "platform/Template.h"
#include "platform/Text.h"
#include "platform/TextParse.h"
#include "platform/Toggle.h"
#include "platform/ToggleGroup.h"
#include "tables/FactionTable.h"
#include "tables/GearRandomAbilityGroupTable.h"
#include "tables/GrowthGroupTable.h"
#include "tables/SuitMapTable.h"
#include "tools/GearTools.h"
#include "tools/GearToolsCatalogue.h"
#include "tools/GearToolsText.h"
#include "tools/GearToolsWidgets.h"

namespace {

// Both prefixes end in a slash, because BindPanelWidgets appends child paths to them directly.
constexpr std::string_view kGearPanel = "SecondSection/Scroll/Viewport/Content/";
constexpr std::string_view kAbilityPanel = "LastSection/Scroll/Viewport/Fields/";
// The class entries sit at 0 to 2 and the required-weapon entries at 0 to 5, so each resting index
// is the first position after the real choices. The select handlers use it as their upper bound as
// well, which makes choosing the resting entry a no-op.
constexpr int kClassRestingIndex = 3;
constexpr int kRequiredWeaponRestingIndex = 6;
// This is compared with the number of filled ability slots on the focused gear to decide whether
// the add button shows.
constexpr size_t kAbilitySlots = 5;

// An empty list gives an empty string. The separator goes in only once something has been written,
// so there is no leading comma: two names give "a,b".
std::string Join(const std::vector<std::string>& parts) {
  std::string out;
  for (const std::string& part : parts) {
    if (!out.empty()) out += ",";
    out += part;
  }
  return out;
}

// The position of a key among the option keys; the first option when none matches.
int OptionIndex(const std::vector<int32_t>& keys, int32_t key) {
  const auto at = std::find(keys.begin(), keys.end(), key);
  // A value the options don't offer is shown as the first entry, not as an error. Only the display
  // falls back; the stored value changes when the user picks something. With keys {0, 4, 7}, key 7
  // gives 2 and key 5 gives 0.
  return at == keys.end() ? 0 : static_cast<int>(at - keys.begin());
}

// This helper and the ones below do nothing when the reference is empty, so a panel whose scene
// lacks a node still fills its remaining widgets.
void SetActive(const Ref<GameObject>& object, bool active) {
  if (GameObject* o = object.Get()) o->SetActive(active);
}

// Text is set without notification, so showing a stored value doesn't come back through the
// value-changed listeners.
void SetInput(const Ref<InputField>& input, const std::string& text) {
  if (InputField* field = input.Get()) field->SetTextWithoutNotify(text);
}

// The silent setter matters here: the dropdowns' listeners write to every selected gear or grouped
// ability, and merely displaying a value must not trigger them.
void SetDropdown(const Ref<Dropdown>& dropdown, int value) {
  if (Dropdown* d = dropdown.Get()) d->SetValueWithoutNotify(value);
}

// The class and required-weapon pickers flip one entry of a mask and go back to their
// resting entry; at rest they read "切换" (the mask itself is the label beside them),
// never the resting entry's own caption ("法球" for the weapons).
void RestPicker(const Ref<Dropdown>& dropdown, int restingIndex) {
  Dropdown* d = dropdown.Get();
  if (!d) return;
  // The value goes first and the caption second, so that "切换" is what remains on the label after
  // the dropdown has taken its resting value.
  d->SetValueWithoutNotify(restingIndex);
  if (Text* caption = d->captionText().Get()) caption->SetText("切换");
}

void SetOptions(const Ref<Dropdown>& dropdown, const std::vector<std::string>& options) {
  if (Dropdown* d = dropdown.Get()) d->SetOptions(options);
}

}  // namespace

// Looks up each node by path, attaches the listeners and keeps references for the fill methods.
// Listeners are added on each call, so a second call on the same widgets would make one edit run
// its handler twice. It fills in no values; the option lists and parameter rows come from the Init
// methods.
void GearTools::BindPanelWidgets() {
  GameObject& self = gameObject();
  const std::string s2(kGearPanel);
  const std::string l(kAbilityPanel);
  // A missing node is logged with its full path and returned as null. The lookups built on this
  // one turn that null into an empty reference, so a renamed node costs one widget and leaves the
  // others bound.
  auto node = [&](const std::string& path) {
    GameObject* found = self.Find(path);
    if (!found) Log::Warning("GearTools: no node {0}", path);
    return found;
  };
  auto object = [&](const std::string& path) { return Ref<GameObject>(node(path)); };
  auto text = [&](const std::string& path) {
    GameObject* found = node(path);
    return Ref<Text>(found ? found->GetComponent<Text>() : nullptr);
  };
  auto image = [&](const std::string& path) {
    GameObject* found = node(path);
    return Ref<Image>(found ? found->GetComponent<Image>() : nullptr);
  };
  // The listener runs when editing ends, not on each keystroke, so handlers parse a finished text.
  // The member pointer is captured by value, which lets one helper serve every input handler of
  // this signature.
  auto endEdit = [&](const std::string& path, void (GearTools::*handler)(const std::string&)) {
    GameObject* found = node(path);
    InputField* input = found ? found->GetComponent<InputField>() : nullptr;
    if (input)
      input->onEndEdit().AddListener(Ref<Object>(this), [this, handler](const std::string& t) { (this->*handler)(t); });
    return Ref<InputField>(input);
  };
  // The dropdown passes its position, not a stored id. Handlers whose list has its own ids
  // translate the position through the matching key vector.
  auto dropdown = [&](const std::string& path, void (GearTools::*handler)(int)) {
    GameObject* found = node(path);
    Dropdown* d = found ? found->GetComponent<Dropdown>() : nullptr;
    if (d) d->onValueChanged().AddListener(Ref<Object>(this), [this, handler](int i) { (this->*handler)(i); });
    return Ref<Dropdown>(d);
  };
  auto button = [&](const std::string& path, void (GearTools::*handler)()) {
    GameObject* found = node(path);
    if (Button* b = found ? found->GetComponent<Button>() : nullptr)
      b->onClick().AddListener(Ref<Object>(this), [this, handler] { (this->*handler)(); });
  };
  const Ref<GearTools> owner(this);
  // Widget callbacks reach the editor through its handle.
  auto keyCallback = [owner](void (GearTools::*handler)(const std::string&)) {
    // The handle is resolved on every call, so a callback that outlives the editor finds null and
    // does nothing instead of calling into a destroyed object.
    return [owner, handler](const std::string& key) {
      if (GearTools* tools = owner.Get()) (tools->*handler)(key);
    };
  };
  auto bundleCallback = [owner](void (GearTools::*handler)(const std::string&, const std::string&)) {
    return [owner, handler](const std::string& bundle, const std::string& asset) {
      if (GearTools* tools = owner.Get()) (tools->*handler)(bundle, asset);
    };
  };
  auto intCallback = [owner](void (GearTools::*handler)(int32_t)) {
    return [owner, handler](int32_t value) {
      if (GearTools* tools = owner.Get()) (tools->*handler)(value);
    };
  };

  // Both ability lists hold a template child that is cloned for each row. It is hidden here so
  // that only the clones are visible.
  mMainAbilityLayout = object(s2 + "MainAbility/Layout");
  if (GameObject* layout = mMainAbilityLayout.Get()) {
    mMainAbilityTemplate = Ref<GameObject>(layout->Find("Template"));
    SetActive(mMainAbilityTemplate, false);
  }
  mRandomAbilityContent = object(s2 + "RandomAbility/Scroll View/Viewport/Content");
  if (GameObject* content = mRandomAbilityContent.Get()) {
    mRandomAbilityTemplate = Ref<GameObject>(content->Find("Template"));
    SetActive(mRandomAbilityTemplate, false);
  }
  // Only the root is taken here; InitParameterEntries later clones its three rows from a template
  // below it.
  mParametersRoot = object(l + "Parameters");

  if (GameObject* root = node(s2 + "GearNameEdit"))
    mGearNameEdit = TextEdit::Create(root, keyCallback(&GearTools::OnGearNameEdit));
  if (GameObject* root = node(s2 + "GearDescEdit"))
    mGearDescEdit = TextEdit::Create(root, keyCallback(&GearTools::OnGearDescEdit));
  mClassText = text(s2 + "ApplicableClass/DisplayBg/DisplayText");
  mClassDropdown = dropdown(s2 + "ApplicableClass/ClassDropdown", &GearTools::OnApplicableClassSelect);
  if (GameObject* root = node(s2 + "Misc/IconBundle"))
    mIconBundle = BundleInput::Create(root, bundleCallback(&GearTools::OnIconBundleEdit), "图标资源");
  if (GameObject* root = node(s2 + "Misc/Model"))
    mModelBundle = BundleInput::Create(root, bundleCallback(&GearTools::OnModelBundleEdit), "模型资源");
  button(s2 + "Misc/ButtonAdjustRarity", &GearTools::OnButtonAdjustRarity);
  mRarityButtonImage = image(s2 + "Misc/ButtonAdjustRarity/Image");
  mRandomGroupInput = endEdit(s2 + "RandomAbility/GroupEdit", &GearTools::OnRandomAbilityGroupChange);
  // The empty string is the slider's caption, and 0 to 3 is the range it offers.
  if (GameObject* root = node(s2 + "RandomAbility/AmountSlider"))
    mRefineSlider = IntSlider::Create(root, intCallback(&GearTools::OnNumRandomAbilityForRefineChange), "", 0, 3);
  // Num0 to Num3 share one handler. It can't tell which field changed, so it reads all four again.
  for (int k = 0; k < 4; ++k)
    mDropWeightInputs[k] = endEdit(fmt::format("{0}RandomAbility/DropNumWeights/Num{1}/Field", s2, k),
                                   &GearTools::OnNumRandomAbilityForDropWeightChange);
  mCommentInput = endEdit(s2 + "Comment/Input", &GearTools::OnCommentEdit);

  mSkillInfo = object(s2 + "SkillInfo");
  if (GameObject* root = node(s2 + "SkillInfo/EquipLoad")) {
    // The same 0 to 3 range is why FillGearPanel clamps the subtype before showing it, and the
    // converter below supplies a text for each of these values.
    mSkillSlider = IntSlider::Create(root, intCallback(&GearTools::OnSkillTypeOrSkillLoadChange), "类型", 0, 3);
    mSkillSlider->SetTextConverter(&GearTools::SkillTypeSliderTextConverter);
  }
  mRequiredWeaponText = text(s2 + "SkillInfo/RequiredWeapon/DisplayBg/DisplayText");
  mRequiredWeaponDropdown = dropdown(s2 + "SkillInfo/RequiredWeapon/Dropdown", &GearTools::OnRequiredWeaponSelect);

  mWeaponInfo = object(s2 + "WeaponInfo");
  mWeaponTypeDropdown = dropdown(s2 + "WeaponInfo/Type", &GearTools::OnWeaponTypeSelect);
  if (GameObject* found = node(s2 + "WeaponInfo/DamageType")) {
    mDamageTypeToggle = Ref<Toggle>(found->GetComponent<Toggle>());
    if (Toggle* toggle = mDamageTypeToggle.Get())
      toggle->onValueChanged().AddListener(Ref<Object>(this), [this](bool on) { OnWeaponDamageTypeToggle(on); });
  }
  mMinRangeInput = endEdit(s2 + "WeaponInfo/Range/Min", &GearTools::OnWeaponMinRangeEdit);
  mMaxRangeInput = endEdit(s2 + "WeaponInfo/Range/Max", &GearTools::OnWeaponMaxRangeEdit);
  mPreferredRangeInput = endEdit(s2 + "WeaponInfo/Range/Preferred", &GearTools::OnWeaponPreferredRangeEdit);
  mButtonAddMainAbility = object(s2 + "MainAbility/ButtonAdd");

  mArmorInfo = object(s2 + "ArmorInfo");
  mArmorTypeDropdown = dropdown(s2 + "ArmorInfo/Type", &GearTools::OnArmorTypeSelect);
  mGemInfo = object(s2 + "GemInfo");
  mGemTypeDropdown = dropdown(s2 + "GemInfo/Type", &GearTools::OnGemTypeSelect);
  button(s2 + "GemInfo/ButtonAdjustElement", &GearTools::OnButtonGemElement);
  mGemElementText = text(s2 + "GemInfo/ButtonAdjustElement/Text");
  mGemBoostInput = endEdit(s2 + "GemInfo/Boost", &GearTools::OnGemElementalBoostEdit);
  mCoreGemInfo = object(s2 + "CoreGemInfo");
  // Node names count from 1 while the arrays count from 0: k = 0 binds Harmonic1 and k = 2 binds
  // Harmonic3.
  for (int k = 0; k < 3; ++k) {
    const std::string harmonic = fmt::format("{0}CoreGemInfo/Harmonic{1}/", s2, k + 1);
    if (GameObject* root = node(harmonic + "Harmonic")) {
      mHarmonicEdits[k] = TextEdit::Create(root, keyCallback(&GearTools::OnGemHarmonicEdit));
      // The edit holds a gear kind as its key. The replacer turns that number into the harmonic
      // gear's display text, so the field shows a name while the data stays numeric.
      mHarmonicEdits[k]->SetStringReplacer(&GearToolsCatalogue::GemHarmonicStringReplacer);
    }
    mHarmonicRequirementInputs[k] = endEdit(harmonic + "Requirement", &GearTools::OnGemHarmonicRequirementEdit);
  }
  mSkinInfo = object(s2 + "SkinInfo");
  mSkinPawnInput = endEdit(s2 + "SkinInfo/PawnKind", &GearTools::OnSkinPawnEdit);
  mSuitInfo = object(s2 + "SuitInfo");
  mSuitNumberInput = endEdit(s2 + "SuitInfo/SuitNumber", &GearTools::OnSuitNumberEdit);
  mExternSuitInfo = object(s2 + "ExternSuitInfo");
  mSuitDropdown = dropdown(s2 + "ExternSuitInfo/Type", &GearTools::OnSuitTypeSelect);
  mJewelleryInfo = object(s2 + "JewelleryInfo");
  mJewelleryDropdown = dropdown(s2 + "JewelleryInfo/Type", &GearTools::OnJewelleryTypeSelect);

  mAbilityTypeDropdown = dropdown(l + "Type/Dropdown", &GearTools::OnAbilityTypeSelect);
  mAbilityVariantInput = endEdit(l + "Type/Variant", &GearTools::OnAbilityTypeVariantEdit);
  mEffectPanel = object(l + "Effect");
  mEffectDropdown = dropdown(l + "Effect/Dropdown", &GearTools::OnAbilityEffectSelect);
  mFactionDropdown = dropdown(l + "Faction/Dropdown", &GearTools::OnAbilityFactionSelect);
  mGrowthGroupInput = endEdit(l + "GrowthGroup/InputField", &GearTools::OnAbilityGrowthGroupEdit);
  // This input has two listeners: ending the edit stores the group, while each change of the text
  // only updates the comment beside it, so a designer can preview a group before committing it.
  if (InputField* input = mGrowthGroupInput.Get())
    input->onValueChanged().AddListener(Ref<Object>(this),
                                        [this](const std::string& t) { OnAbilityGrowthGroupValueChanged(t); });
  mGrowthGroupComment = text(l + "GrowthGroup/Comment");
  mUltraPolicyDropdown = dropdown(l + "UltraPolicy/Dropdown", &GearTools::OnAbilityUltraPolicySelect);
  mUnlockLevelInput = endEdit(l + "UnlockLevel/InputField", &GearTools::OnAbilityUnlockLevelEdit);
  mAIDropdown = dropdown(l + "AI/Dropdown", &GearTools::OnAbilityAISelect);
  mSuperSection = object(l + "Super");
  mAnimDurationInput = endEdit(l + "Super/AnimDuration", &GearTools::OnAbilityAnimationDurationEdit);
  mSPConsumptionInput = endEdit(l + "Super/SPConsumption", &GearTools::OnAbilitySPConsumptionEdit);
  if (GameObject* root = node(l + "Name/TextEdit"))
    mAbilityNameEdit = TextEdit::Create(root, keyCallback(&GearTools::OnAbilityNameEdit));
  if (GameObject* root = node(l + "Desc/TextEdit"))
    mAbilityDescEdit = TextEdit::Create(root, keyCallback(&GearTools::OnAbilityDescEdit));
  if (GameObject* root = node(l + "DescFull/TextEdit"))
    mAbilityDescFullEdit = TextEdit::Create(root, keyCallback(&GearTools::OnAbilityDescFullEdit));
}

// Run this after BindPanelWidgets, since it fills the dropdowns bound there. The gear-side lists
// need no key vectors except the suit list, because their positions are the stored subtypes or
// mask bits.
void GearTools::InitDropdownOptions() {
  SetOptions(mClassDropdown, ClassString());
  // The options are set before resting the picker, because the resting index has to exist in the
  // list and the caption must be overwritten last.
  RestPicker(mClassDropdown, kClassRestingIndex);
  SetOptions(mRequiredWeaponDropdown, WeaponTypeString());
  RestPicker(mRequiredWeaponDropdown, kRequiredWeaponRestingIndex);
  SetOptions(mWeaponTypeDropdown, WeaponTypeString());
  // The last caption of these three lists is left off the dropdown. Cutting at the end keeps the
  // positions of the others, so an index can still be stored directly as the subtype.
  SetOptions(mArmorTypeDropdown, WithoutLastEntry(ArmorTypeString()));
  SetOptions(mGemTypeDropdown, WithoutLastEntry(GemTypeString()));
  SetOptions(mJewelleryDropdown, WithoutLastEntry(JewelleryTypeString()));
  RebuildSuitOptions();
}

void GearTools::InitAbilityOptions() {
  // Completion has to come before the loops: a type or effect missing from the options would be
  // displayed as the first entry by OptionIndex.
  GearToolsCatalogue::Complete();
  // Options and keys are parallel vectors, cleared and filled together. Position i in the dropdown
  // stands for key i, so anything that reorders or filters one has to do the same to the other.
  mAbilityTypeOptions.clear();
  mAbilityTypeOptionKeys.clear();
  for (const auto& [type, desc] : GearToolsCatalogue::AbilityDesc()) {
    mAbilityTypeOptions.push_back(GearToolsCatalogue::AbilityTypeOptionText(type, desc));
    mAbilityTypeOptionKeys.push_back(static_cast<int32_t>(type));
  }
  mAbilityEffectOptions.clear();
  mAbilityEffectOptionKeys.clear();
  for (const auto& [type, caption] : GearToolsCatalogue::EffectString()) {
    mAbilityEffectOptions.push_back(caption);
    mAbilityEffectOptionKeys.push_back(static_cast<int32_t>(type));
  }
  SetOptions(mAbilityTypeDropdown, mAbilityTypeOptions);
  SetOptions(mEffectDropdown, mAbilityEffectOptions);
  LoadFactionOptions();
  InitUltraPolicyOptions();
  // The AI list has no keys: the module string itself is what the ability stores, and it is looked
  // up by text.
  SetOptions(mAIDropdown, GearToolsCatalogue::AIModuleString());
}

void GearTools::InitParameterEntries() {
  // If the template is missing the list stays empty. RefreshAbilityParameters and
  // ApplyParameterChange check its size for that reason.
  mParameters.clear();
  GameObject* root = mParametersRoot.Get();
  GameObject* source = root ? root->Find("Template") : nullptr;
  if (!source) return;
  // The template is hidden before cloning and stays out of use afterwards; the three clones carry
  // the data.
  source->SetActive(false);
  for (int i = 0; i < 3; ++i) {
    GameObject* row = Instantiate(*source, root);
    row->SetName(fmt::format("Parameter{0}", i));
    row->SetActive(false);
    // The entry keeps its index, which is also the index into the ability's bounds and base
    // values, so the order of this list must match the order of the parameters.
    mParameters.push_back(ParameterEntry::Create(this, row, i));
  }
}

void GearTools::LoadFactionOptions() {
  // Faction 0 is put first by hand, so it is also what OptionIndex falls back to for an unknown
  // faction. The table's ids follow in table order, so a position isn't an id and has to go
  // through the keys.
  mAbilityFactionOptions = {GearToolsCatalogue::FactionString(0)};
  mAbilityFactionOptionKeys = {0};
  for (const auto& [id, row] : FactionTable::AllData()) {
    mAbilityFactionOptions.push_back(GearToolsCatalogue::FactionString(id));
    mAbilityFactionOptionKeys.push_back(id);
  }
  SetOptions(mFactionDropdown, mAbilityFactionOptions);
}

void GearTools::InitUltraPolicyOptions() {
  mAbilityUltraPolicyOptions.clear();
  mAbilityUltraPolicyOptionKeys.clear();
  for (const auto& [group, caption] : GearToolsCatalogue::PolicyGroupString()) {
    // The option text comes from PolicyString, not from the caption in the pair; the pair supplies
    // the group number and the order.
    mAbilityUltraPolicyOptions.push_back(GearToolsCatalogue::PolicyString(group));
    mAbilityUltraPolicyOptionKeys.push_back(group);
  }
  SetOptions(mUltraPolicyDropdown, mAbilityUltraPolicyOptions);
}

// Called again when a suit's comment changes, because the comments are the captions of this list.
void GearTools::RebuildSuitOptions() {
  mSuitGearOptions = {"0-无套装"};
  mSuitGearOptionKeys = {0};
  for (const auto& [kind, gear] : GearTable::GetAll()) {
    // Kinds of 0 and below are left out, which keeps key 0 free for the "no suit" entry at the
    // top.
    if (gear->mType != GearType::Suit || kind <= 0) continue;
    // Comments are free text, so they are escaped to show markup characters literally. Suit kind
    // 120 with comment "abc" becomes "120-abc".
    mSuitGearOptions.push_back(fmt::format("{0}-{1}", kind, TextParse::EscapeRichText(gear->mMeta.mComment)));
    mSuitGearOptionKeys.push_back(kind);
  }
  RefreshSuitOptions();
}

void GearTools::RefreshSuitOptions() { SetOptions(mSuitDropdown, mSuitGearOptions); }

std::string GearTools::SkillTypeSliderTextConverter(int32_t value) {
  // For example, 0 gives "奥义" and 2 gives "2槽被动".
  return value == 0 ? std::string("奥义") : fmt::format("{0}槽被动", value);
}

// The gear panel.

void GearTools::FillGearPanel() {
  // Fills the panel from the focused gear, although later edits go to the whole selection. Where
  // the selected gears differ, the user sees the focused one's value until an edit makes them
  // equal.
  const GearPtr focused = FocusedGear();
  if (!focused) return;
  SetActive(mSecondSection, true);
  const auto selected = SelectedGear();
  // The type sections appear only when all selected gears share a type. Otherwise common becomes
  // -1, no comparison below succeeds and every type section is hidden, leaving the fields that all
  // gears have.
  int32_t common = static_cast<int32_t>(focused->mType);
  for (const auto& gear : selected)
    if (gear->mType != focused->mType) common = -1;
  const auto is = [common](GearType type) { return common == static_cast<int32_t>(type); };

  // Weapons and armour share this section, so it is hidden once up front and shown again below,
  // instead of in the else branch of either type, where one would undo the other.
  SetActive(mExternSuitInfo, false);
  if (is(GearType::Weapon)) {
    SetActive(mWeaponInfo, true);
    SetDropdown(mWeaponTypeDropdown, focused->mSubType);
    if (Toggle* toggle = mDamageTypeToggle.Get()) toggle->SetIsOnWithoutNotify(focused->mDealMagicDamage);
    SetInput(mMinRangeInput, GearToolsText::Float(focused->mMinRange));
    SetInput(mMaxRangeInput, GearToolsText::Float(focused->mMaxRange));
    SetInput(mPreferredRangeInput, GearToolsText::Float(focused->mPreferredRange));
  } else {
    SetActive(mWeaponInfo, false);
  }
  if (is(GearType::Armor)) {
    SetActive(mArmorInfo, true);
    SetDropdown(mArmorTypeDropdown, focused->mSubType);
  } else {
    SetActive(mArmorInfo, false);
  }
  if (is(GearType::Weapon) || is(GearType::Armor)) {
    SetActive(mExternSuitInfo, true);
    // The options are set before the value, since RefreshExternSuitInfo selects a position in that
    // list.
    RefreshSuitOptions();
    RefreshExternSuitInfo();
  }
  if (is(GearType::Skill)) {
    SetActive(mSkillInfo, true);
    // The stored subtype can lie outside the slider's range. Clamping affects the display only: a
    // subtype of 7 shows as 3 and stays 7 until the slider is moved.
    if (mSkillSlider) mSkillSlider->Refresh(std::clamp(focused->mSubType, 0, 3));
    RefreshRequiredWeaponText();
  } else {
    SetActive(mSkillInfo, false);
  }
  if (is(GearType::Gem)) {
    SetActive(mGemInfo, true);
    RefreshGemSection();
  } else {
    SetActive(mGemInfo, false);
    SetActive(mCoreGemInfo, false);
  }
  SetActive(mSkinInfo, is(GearType::Skin));
  if (is(GearType::Skin)) RefreshSkinSection();
  SetActive(mSuitInfo, is(GearType::Suit));
  if (is(GearType::Suit)) RefreshSuitSection();
  SetActive(mJewelleryInfo, is(GearType::Jewellery));
  if (is(GearType::Jewellery)) RefreshJewellerySection();

  if (mGearNameEdit) mGearNameEdit->Refresh(focused->mNameID, "没有名字");
  if (mGearDescEdit) mGearDescEdit->Refresh(focused->mDescID, "没有描述");
  if (mIconBundle) mIconBundle->Refresh(focused->mIconBundleName, focused->mIconBundleAssetName);
  if (mModelBundle) mModelBundle->Refresh(focused->mModelBundleName, focused->mModelBundleAssetName);
  SetInput(mRandomGroupInput, std::to_string(focused->mAbilityGroup));
  if (mRefineSlider) mRefineSlider->Refresh(focused->mNumRolledAbilitiesForGearRefine);
  for (int k = 0; k < 4; ++k)
    SetInput(mDropWeightInputs[k], std::to_string(focused->mNumRolledAbilitiesForGearDropWeight[k]));
  if (Image* image = mRarityButtonImage.Get()) image->SetColor(RarityColor(focused->mRarity));
  SetInput(mCommentInput, focused->mMeta.mComment);
  RefreshApplicableClassText();
  // The ability lists are rebuilt from scratch here, which also drops the ability selected for
  // editing if it belonged to one of the old rows.
  RefreshGearMainAbilities();
  RefreshGearRandomAbilities();
}

void GearTools::RefreshApplicableClassText() {
  Text* label = mClassText.Get();
  if (!label) return;
  const GearPtr gear = FocusedGear();
  if (!gear) {
    label->SetText("");
    return;
  }
  std::vector<std::string> names;
  // Class i occupies bit i + 1, so bit 0 is never read here. A mask of 6 has bits 1 and 2 set and
  // lists the first two classes. OnApplicableClassSelect uses the same offset, and the two must
  // stay in step.
  for (int i = 0; i < 3; ++i)
    if (gear->mApplicableClass & (1 << (i + 1))) names.push_back(ClassString()[i]);
  label->SetText(Join(names));
}

void GearTools::RefreshRequiredWeaponText() {
  Text* label = mRequiredWeaponText.Get();
  if (!label) return;
  const GearPtr gear = FocusedGear();
  if (!gear) {
    label->SetText("");
    return;
  }
  // An empty mask means no restriction and gets its own text, where an empty class mask would
  // simply leave the label blank.
  if (gear->mRequiredWeapon < 1) {
    label->SetText("不限");
    return;
  }
  std::vector<std::string> names;
  // Weapon type k occupies bit k, without the offset the class mask has: a mask of 5 lists entries
  // 0 and 2.
  for (int k = 0; k < 6; ++k)
    if (gear->mRequiredWeapon & (1 << k)) names.push_back(WeaponTypeString()[k]);
  label->SetText(Join(names));
}

void GearTools::RefreshGemSection() {
  const GearPtr gear = FocusedGear();
  // The type is checked again because handlers call this directly, not only FillGearPanel after
  // its own check.
  if (!gear || gear->mType != GearType::Gem) return;
  if (Text* label = mGemElementText.Get()) label->SetText(GearToolsCatalogue::FactionString(gear->mFaction));
  SetInput(mGemBoostInput, std::to_string(gear->mFactionBoost));
  SetDropdown(mGemTypeDropdown, gear->mSubType);
  for (int k = 0; k < 3; ++k) {
    // The kind is passed as text because the edit works on string keys; OnGemHarmonicEdit parses
    // it back to a number.
    if (mHarmonicEdits[k]) mHarmonicEdits[k]->Refresh(std::to_string(gear->mHarmonicKind[k]), "");
    SetInput(mHarmonicRequirementInputs[k], std::to_string(gear->mHarmonicRequirement[k]));
  }
  SetActive(mCoreGemInfo, false);
}

void GearTools::RefreshSkinSection() {
  const GearPtr gear = FocusedGear();
  // For skins the subtype holds the pawn kind, not a position in a list, so it is edited as a
  // number.
  if (gear && gear->mType == GearType::Skin) SetInput(mSkinPawnInput, std::to_string(gear->mSubType));
}

void GearTools::RefreshSuitSection() {
  const GearPtr gear = FocusedGear();
  // For suits the same subtype field holds the number of pieces.
  if (gear && gear->mType == GearType::Suit) SetInput(mSuitNumberInput, std::to_string(gear->mSubType));
}

// The jewellery dropdown has a single option: nothing to show.
void GearTools::RefreshJewellerySection() {}

void GearTools::RefreshExternSuitInfo() {
  const GearPtr gear = FocusedGear();
  if (!gear) return;
  // Suit membership is kept in a separate table keyed by gear kind, not on the gear. A gear
  // without a row counts as suit 0 and shows the first option.
  const auto row = SuitMapTable::Get(gear->mKind);
  SetDropdown(mSuitDropdown, OptionIndex(mSuitGearOptionKeys, row ? row->mSuitKind : 0));
}

void GearTools::RefreshMainEntryRows() {
  // Only the rows of selected gears are redrawn, which is enough after edits that change nothing
  // outside the selection.
  for (const auto& entry : mSelection) entry->Refresh();
}

// Main and random ability lists.

std::shared_ptr<GearTools::AbilityEntry> GearTools::SharedAbility(AbilityEntry* entry) const {
  // Turns a row's raw pointer into shared ownership by finding it in the two lists. A pointer
  // found in neither gives null, so a caller can't act on a row that has already been removed.
  for (const auto& e : mMainAbilityEntries)
    if (e.get() == entry) return e;
  for (const auto& e : mRandomAbilityEntries)
    if (e.get() == entry) return e;
  return nullptr;
}

void GearTools::DestroyAbilityEntries(std::vector<std::shared_ptr<AbilityEntry>>& entries) {
  for (const auto& entry : entries) {
    // The edited entry is released along with its row. With it gone AbilityGuard fails, so inputs
    // still on screen can't write to an ability whose row no longer exists.
    if (entry == mEditAbility) mEditAbility.reset();
    // Immediate destruction takes the old rows out of the parent before their replacements are
    // added and the layout is rebuilt.
    if (GameObject* root = entry->root()) Object::DestroyImmediate(root);
  }
  entries.clear();
}

void GearTools::RefreshGearMainAbilities() {
  // Old rows go first, ahead of the early return, so losing the focused gear leaves an empty list
  // and not a stale one.
  DestroyAbilityEntries(mMainAbilityEntries);
  const GearPtr focused = FocusedGear();
  GameObject* source = mMainAbilityTemplate.Get();
  GameObject* layout = mMainAbilityLayout.Get();
  if (!focused || !source || !layout) return;
  // Abilities already placed in a group, across all rows. It keeps one ability from belonging to
  // two rows, where edits to either row would change it.
  std::set<const AbilityTable::Data*> grouped;
  for (int32_t kind : focused->mAbilityKind) {
    // Slots below 1 are empty and get no row. Gaps between filled slots are allowed.
    if (kind < 1) continue;
    GameObject* root = Instantiate(*source, layout);
    root->SetName(fmt::format("Ability {0}", kind));
    root->SetActive(true);
    auto entry = AbilityEntry::Create(this, root);
    const AbilityPtr ability = AbilityTable::Get(kind);
    entry->Refresh(ability);
    // A kind missing from the table still gets a row, so the reference stays visible, but its edit
    // group remains empty.
    if (ability) {
      // One ability of each selected gear that matches this one joins its edit group.
      for (const auto& gear : SelectedGear()) {
        for (int32_t slotKind : gear->mAbilityKind) {
          const AbilityPtr candidate = slotKind > 0 ? AbilityTable::Get(slotKind) : nullptr;
          if (!candidate || grouped.contains(candidate.get())) continue;
          // Type, effect and variant must all match. Say gears A and B each hold two abilities of
          // the same type, effect and variant: the first row takes A1 and B1, and the second row
          // finds those already grouped and takes A2 and B2. A gear without a match contributes
          // nothing.
          if (candidate->mType != ability->mType || candidate->mEffectType != ability->mEffectType ||
              candidate->mTypeVariant != ability->mTypeVariant)
            continue;
          entry->editGroup().push_back(candidate);
          grouped.insert(candidate.get());
          // Stopping at the first match limits each gear to one ability per row and leaves its
          // further matches for later rows.
          break;
        }
      }
    }
    mMainAbilityEntries.push_back(std::move(entry));
  }
  if (LayoutGroup* group = layout->GetComponent<LayoutGroup>()) group->Rebuild();
  RefreshMainAbilityAddButton();
}

void GearTools::RefreshMainAbilityAddButton() {
  const GearPtr focused = FocusedGear();
  // Counts filled slots on the focused gear alone. Other selected gears may be full while the
  // button shows, and AddMainAbility passes over those.
  const auto used = focused ? std::count_if(focused->mAbilityKind.begin(), focused->mAbilityKind.end(),
                                            [](int32_t kind) { return kind > 0; })
                            : 0;
  SetActive(mButtonAddMainAbility, focused && used < static_cast<long>(kAbilitySlots));
}

void GearTools::RefreshGearRandomAbilities() {
  DestroyAbilityEntries(mRandomAbilityEntries);
  const GearPtr focused = FocusedGear();
  GameObject* source = mRandomAbilityTemplate.Get();
  GameObject* content = mRandomAbilityContent.Get();
  // Group 0 means the gear has no random abilities, so the list stays empty without a table
  // lookup.
  if (!focused || !source || !content || focused->mAbilityGroup == 0) return;
  auto rows = GearRandomAbilityGroupTable::GetGroup(focused->mAbilityGroup);
  if (!rows) return;
  // Sorting by exclusion set puts members of the same set next to each other. The stable sort
  // keeps the group's own order within a set.
  std::stable_sort(rows->begin(), rows->end(),
                   [](const auto& a, const auto& b) { return a.mExclusionSet < b.mExclusionSet; });
  for (const auto& info : *rows) {
    const AbilityPtr ability = AbilityTable::Get(info.mAbilityKind);
    // Unlike the main list, a row whose ability doesn't exist is skipped altogether.
    if (!ability) continue;
    GameObject* root = Instantiate(*source, content);
    root->SetName(fmt::format("Ability {0}", info.mAbilityKind));
    root->SetActive(true);
    auto entry = RandomAbilityEntry::Create(this, root);
    entry->Refresh(ability);
    entry->SetRandomAbilityGroupInfo(info);
    // The group holds just this one ability. The rows come from the shared group table, so there
    // is no counterpart on the other selected gears to edit along with it.
    entry->editGroup().push_back(ability);
    mRandomAbilityEntries.push_back(std::move(entry));
  }
  if (LayoutGroup* group = content->GetComponent<LayoutGroup>()) group->Rebuild();
}

void GearTools::OnButtonAddMainAbility() {
  // The popup opens with the seed as its proposed kind. The abilities themselves are created in
  // AddMainAbility.
  if (mAddAbilityPopup) mAddAbilityPopup->Show(mAbilityKindSeed);
}

// Creates one new ability for every selected gear with a free slot and joins them all in a single
// row, so the first edits apply to each of them. Gears without a slot holding 0 are passed over.
void GearTools::AddMainAbility(int32_t kind) {
  if (mSelection.empty()) return;
  std::shared_ptr<AbilityEntry> entry;
  int32_t nextKind = kind;
  for (const auto& gear : SelectedGear()) {
    const auto slot = std::find(gear->mAbilityKind.begin(), gear->mAbilityKind.end(), 0);
    if (slot == gear->mAbilityKind.end()) continue;
    // The first ability takes the confirmed kind, the others the next free kinds after it.
    while (AbilityTable::Contains(nextKind)) ++nextKind;
    // The text keys start as "0", the variant as 1 and the clip duration as 1 second-unit of the
    // stored field; everything else keeps the defaults of the data type.
    auto ability = std::make_shared<AbilityTable::Data>();
    // The counter moves on after each use. With kind 500 confirmed, 501 taken and three gears with
    // room, the new abilities get 500, 502 and 503.
    ability->mKind = nextKind++;
    ability->mMeta.mGearKind = gear->mKind;
    ability->mNameID = "0";
    ability->mDescID = "0";
    ability->mDescFullID = "0";
    ability->mTypeVariant = 1;
    ability->mAnimClipDuration = 1.0f;
    AbilityTable::Put(ability);
    *slot = ability->mKind;
    // Only the first created ability gets a row; the later ones just join its edit group below.
    if (!entry) {
      GameObject* source = mMainAbilityTemplate.Get();
      GameObject* layout = mMainAbilityLayout.Get();
      if (!source || !layout) continue;
      GameObject* root = Instantiate(*source, layout);
      root->SetName(fmt::format("Ability {0}", ability->mKind));
      root->SetActive(true);
      entry = AbilityEntry::Create(this, root);
      entry->Refresh(ability);
    }
    entry->editGroup().push_back(ability);
  }
  // A new seed is needed because kinds have just been used up, and the popup would otherwise
  // propose the same one again.
  GenerateAbilityKindSeed();
  if (!entry) {
    SetAbility(nullptr);
    return;
  }
  // The entry has to be in the list before SetAbility runs, because SetAbility resolves the
  // pointer through SharedAbility and would treat an unlisted row as no selection.
  mMainAbilityEntries.push_back(entry);
  if (GameObject* layout = mMainAbilityLayout.Get())
    if (LayoutGroup* group = layout->GetComponent<LayoutGroup>()) group->Rebuild();
  SetAbility(entry.get());
  RefreshMainAbilityAddButton();
}

// Works in three steps: clear the slots that refer to the row's group, decide which abilities
// nothing else lists, then drop those from the table along with the row.
void GearTools::RemoveMainAbility(AbilityEntry* raw) {
  // The shared pointer keeps the entry alive to the end of the method, after it has left both
  // mEditAbility and the list, so its root can still be destroyed.
  const std::shared_ptr<AbilityEntry> entry = SharedAbility(raw);
  if (!entry || mSelection.empty()) return;
  std::set<int32_t> removed;
  for (const auto& gear : SelectedGear()) {
    for (int32_t& slot : gear->mAbilityKind) {
      const bool inGroup = slot > 0 && std::any_of(entry->editGroup().begin(), entry->editGroup().end(),
                                                   [slot](const auto& a) { return a->mKind == slot; });
      if (!inGroup) continue;
      removed.insert(slot);
      slot = 0;
      // One slot per gear is cleared. If a gear lists the same kind twice, the second slot still
      // refers to it, and the check below then keeps the ability in the table.
      break;
    }
  }
  // An ability another gear still lists stays in the table.
  for (const auto& [kind, gear] : GearTable::GetAll())
    for (int32_t ability : gear->mAbilityKind) removed.erase(ability);
  // This relies on the slots having been zeroed first. Otherwise the selected gears would count as
  // still listing the abilities and nothing would ever be removed.
  for (int32_t ability : removed) AbilityTable::Remove(ability);
  // The panel is closed while the entry is still listed, so it doesn't go on showing an ability
  // that was just removed.
  if (entry == mEditAbility) SetAbility(nullptr);
  std::erase(mMainAbilityEntries, entry);
  if (GameObject* root = entry->root()) Object::DestroyImmediate(root);
  RefreshMainAbilityAddButton();
}

// The ability panel.

void GearTools::SetAbility(AbilityEntry* raw) {
  // Null, an unlisted row and a row without ability data all end the same way: the panel is
  // hidden.
  const std::shared_ptr<AbilityEntry> entry = raw ? SharedAbility(raw) : nullptr;
  // Set before the edited entry changes. An input that ends its edit during the switch is then
  // rejected by AbilityGuard instead of writing its old text into the newly selected ability. Both
  // exits have to clear the flag, or the panel would stop accepting edits.
  mAtSetAbility = true;
  // The old highlight goes before the new one is set, so selecting the same row again leaves it
  // highlighted.
  if (mEditAbility) mEditAbility->SetHighlight(false);
  mEditAbility = entry;
  const AbilityPtr ability = entry ? entry->data() : nullptr;
  if (!ability) {
    SetActive(mLastSection, false);
    mAtSetAbility = false;
    return;
  }
  entry->SetHighlight(true);
  const BattleAbilityDesc desc = GearToolsCatalogue::Find(ability->mType);
  SetActive(mLastSection, true);
  // The effect choice appears only for types whose parameter pattern contains an effect magnitude.
  SetActive(mEffectPanel, desc.mHasEffect);
  // The widgets take positions, so each stored id is converted through the key vector of its list;
  // the silent setters keep this from coming back as an edit.
  SetDropdown(mAbilityTypeDropdown, OptionIndex(mAbilityTypeOptionKeys, static_cast<int32_t>(ability->mType)));
  SetInput(mAbilityVariantInput, std::to_string(ability->mTypeVariant));
  SetDropdown(mEffectDropdown, OptionIndex(mAbilityEffectOptionKeys, static_cast<int32_t>(ability->mEffectType)));
  SetDropdown(mFactionDropdown, OptionIndex(mAbilityFactionOptionKeys, ability->mRequiredFaction));
  SetInput(mGrowthGroupInput, std::to_string(ability->mGrowthGroup));
  DisplayGrowthComment(ability->mGrowthGroup);
  SetDropdown(mUltraPolicyDropdown, OptionIndex(mAbilityUltraPolicyOptionKeys, ability->mUltraPolicyGroup));
  SetInput(mUnlockLevelInput, std::to_string(ability->mUnlockLevelWithStarStone));
  const auto& modules = GearToolsCatalogue::AIModuleString();
  const auto module = std::find(modules.begin(), modules.end(), ability->mBehaviorModule);
  // The module is matched by text, and one that isn't in the list shows as position 0.
  SetDropdown(mAIDropdown, module == modules.end() ? 0 : static_cast<int>(module - modules.begin()));
  if (mAbilityNameEdit) mAbilityNameEdit->Refresh(ability->mNameID, "没有名字");
  if (mAbilityDescEdit) mAbilityDescEdit->Refresh(ability->mDescID, "没有描述");
  if (mAbilityDescFullEdit) mAbilityDescFullEdit->Refresh(ability->mDescFullID, "没有描述");
  RefreshAbilityParameters(*ability, desc);
  RefreshAbilitySuperSection();
  mAtSetAbility = false;
}

// Shows, hides and captions the three parameter rows. The type's description decides which rows
// are used, and for an effect magnitude the ability's effect supplies the caption. Callers hold
// mAtSetAbility meanwhile, so filling a row isn't taken for an edit.
void GearTools::RefreshAbilityParameters(const AbilityTable::Data& ability, const BattleAbilityDesc& desc) {
  for (int i = 0; i < 3; ++i) {
    if (i >= static_cast<int>(mParameters.size())) break;
    ParameterEntry& row = *mParameters[i];
    const std::string& caption = desc.mParameterCaption[i];
    const auto& bounds = ability.mParameterBounds[i];
    const std::string percent = desc.mParameterAsPercentage[i] ? "(%)" : "";
    // An empty caption means the type doesn't use this parameter. Its stored bounds are kept, so
    // switching back to the earlier type shows them again.
    if (caption.empty()) {
      if (GameObject* root = row.root()) root->SetActive(false);
    } else if (caption == "EFFECT") {
      // Such effects have no magnitude to edit, so the row is hidden even though the type reserves
      // a parameter for it.
      if (GearToolsCatalogue::IsNoParameterEffect(ability.mEffectType)) {
        if (GameObject* root = row.root()) root->SetActive(false);
      } else if (ability.mEffectType == BattleEffectType(11) && !desc.mParameterAsPercentage[i] && i + 1 < 3 &&
                 i + 1 < static_cast<int>(mParameters.size())) {
        // Weapon attack up: the minimum and the maximum increase are two parameters.
        row.Set(bounds[0], bounds[1], GearToolsCatalogue::EffectCaption(BattleEffectType(13)));
        const auto& next = ability.mParameterBounds[i + 1];
        mParameters[i + 1]->Set(next[0], next[1], GearToolsCatalogue::EffectCaption(BattleEffectType(15)));
        // The next row has been filled already, so its own catalogue caption is skipped. With
        // "EFFECT" at 0, rows 0 and 1 take the two captions and the loop goes on at 2. With
        // "EFFECT" in the last position there is no next row, and the single-caption branch
        // applies.
        ++i;
      } else {
        row.Set(bounds[0], bounds[1], GearToolsCatalogue::EffectCaption(ability.mEffectType) + percent);
      }
    } else {
      row.Set(bounds[0], bounds[1], caption + percent);
    }
  }
}

// Reads the type from the ability itself, so a type change has to be stored before this is called.
void GearTools::RefreshAbilitySuperSection() {
  const AbilityPtr ability = mEditAbility ? mEditAbility->data() : nullptr;
  if (!ability || !GearToolsCatalogue::Find(ability->mType).mIsSuper) {
    SetActive(mSuperSection, false);
    return;
  }
  SetActive(mSuperSection, true);
  SetInput(mAnimDurationInput, GearToolsText::Float(ability->mAnimClipDuration));
  SetInput(mSPConsumptionInput, GearToolsText::Float(ability->mSuperChargeRequirement));
}

void GearTools::DisplayGrowthComment(int32_t group) {
  Text* label = mGrowthGroupComment.Get();
  if (!label) return;
  const auto row = GrowthGroupTable::Get(group);
  // A group without a row shows "没有成长", while a row's comment is escaped because it is free text.
  label->SetText(row ? TextParse::EscapeRichText(row->mComment) : std::string("没有成长"));
}

void GearTools::ApplyParameterChange(int index) {
  // Three checks on the index: it must fit the ability's three-element arrays as well as the list
  // of rows, which can be shorter or empty.
  if (!AbilityGuard() || index < 0 || index > 2 || index >= static_cast<int>(mParameters.size())) return;
  const auto lower = mParameters[index]->lowerValue();
  const auto upper = mParameters[index]->upperValue();
  // Both bounds must be readable before anything is written, so a half-typed range leaves the
  // abilities as they were.
  if (!lower || !upper) return;
  for (const auto& ability : EditGroup()) {
    ability->mParameterBounds[index] = {*lower, *upper};
    // The base value follows the range as its midpoint: bounds 10 and 20 give 15.
    ability->mParameterBaseValue[index] = (*lower + *upper) / 2.0f;
  }
  RefreshEditAbilityCaption();
}

void GearTools::ApplyParameterScale(int index, float factor) {
  if (!AbilityGuard() || index < 0 || index > 2) return;
  for (const auto& ability : EditGroup()) {
    // Each ability is scaled from its own values, so members of the group that differ stay
    // different, whereas ApplyParameterChange makes them equal. Scaling the base along with the
    // bounds keeps its place between them: 10, 20 and base 15 times 2 become 20, 40 and 30.
    ability->mParameterBounds[index][0] *= factor;
    ability->mParameterBounds[index][1] *= factor;
    ability->mParameterBaseValue[index] *= factor;
  }
  RefreshEditAbilityCaption();
}

// Guards and groups.

bool GearTools::GearGuard() const { return !mSelection.empty() && !mAtSetGear; }

// Ability edits need a selected row and must not arrive while SetAbility or a parameter refresh is
// filling the widgets. GearGuard applies the same rule to the gear panel.
bool GearTools::AbilityGuard() const { return mEditAbility && !mAtSetAbility; }

std::vector<GearTools::AbilityPtr> GearTools::EditGroup() const {
  // The list is copied but its pointers are shared, so callers change the real abilities. With no
  // row selected it is empty and loops over it do nothing.
  return mEditAbility ? mEditAbility->editGroup() : std::vector<AbilityPtr>{};
}

void GearTools::RefreshEditAbilityCaption() {
  if (mEditAbility) mEditAbility->Refresh();
}

// Gear field edits: every selected gear, in selection order.

void GearTools::OnGearNameEdit(const std::string& key) {
  if (!GearGuard()) return;
  // What is stored is the localisation key, not the text. The rows are redrawn afterwards to
  // reflect the new key.
  for (const auto& gear : SelectedGear()) gear->mNameID = key;
  RefreshMainEntryRows();
}

void GearTools::OnGearDescEdit(const std::string& key) {
  if (!GearGuard()) return;
  for (const auto& gear : SelectedGear()) gear->mDescID = key;
}

void GearTools::OnApplicableClassSelect(int index) {
  if (!GearGuard() || index < 0 || index >= kClassRestingIndex) return;
  const GearPtr focused = FocusedGear();
  if (!focused) return;
  // The new mask is computed once from the focused gear and written to all, so the others take
  // over its whole mask instead of flipping their own bit. A focused mask of 2 with index 1 picked
  // becomes 2 ^ 4 = 6; picking it again gives 2.
  const int32_t mask = focused->mApplicableClass ^ (1 << (index + 1));
  for (const auto& gear : SelectedGear()) gear->mApplicableClass = mask;
  // The picker is reset silently, so returning to rest doesn't arrive as another choice.
  RestPicker(mClassDropdown, kClassRestingIndex);
  RefreshApplicableClassText();
}

void GearTools::OnSkillTypeOrSkillLoadChange(int32_t value) {
  if (!GearGuard()) return;
  for (const auto& gear : SelectedGear()) gear->mSubType = value;
}

void GearTools::OnRequiredWeaponSelect(int index) {
  if (!GearGuard() || index < 0 || index >= kRequiredWeaponRestingIndex) return;
  const GearPtr focused = FocusedGear();
  if (!focused) return;
  // Same scheme with bit k for entry k: mask 1 and index 2 give 5. Clearing the last bit gives 0,
  // which the label shows as "不限".
  const int32_t mask = focused->mRequiredWeapon ^ (1 << index);
  for (const auto& gear : SelectedGear()) gear->mRequiredWeapon = mask;
  RestPicker(mRequiredWeaponDropdown, kRequiredWeaponRestingIndex);
  RefreshRequiredWeaponText();
}

void GearTools::OnIconBundleEdit(const std::string& bundle, const std::string& asset) {
  if (!GearGuard()) return;
  for (const auto& gear : SelectedGear()) {
    gear->mIconBundleName = bundle;
    gear->mIconBundleAssetName = asset;
  }
}

void GearTools::OnModelBundleEdit(const std::string& bundle, const std::string& asset) {
  if (!GearGuard()) return;
  for (const auto& gear : SelectedGear()) {
    gear->mModelBundleName = bundle;
    gear->mModelBundleAssetName = asset;
  }
}

void GearTools::OnButtonAdjustRarity() {
  const GearPtr focused = FocusedGear();
  if (!GearGuard() || !focused) return;
  // Rarity cycles 1 to 5 and starts over, and anything at 5 or above goes to 1. It is taken from
  // the focused gear, so a mixed selection ends up with one common rarity.
  const int32_t rarity = focused->mRarity >= 5 ? 1 : focused->mRarity + 1;
  for (const auto& gear : SelectedGear()) gear->mRarity = rarity;
  if (Image* image = mRarityButtonImage.Get()) image->SetColor(RarityColor(rarity));
  RefreshMainEntryRows();
}

void GearTools::OnRandomAbilityGroupChange(const std::string& text) {
  if (GearGuard()) {
    if (const auto group = GearToolsText::ParseInt(text))
      for (const auto& gear : SelectedGear()) gear->mAbilityGroup = *group;
  }
  // The list is refreshed even when nothing was stored, and so always reflects the focused gear's
  // actual group and not the typed text.
  RefreshGearRandomAbilities();
}

void GearTools::OnNumRandomAbilityForRefineChange(int32_t value) {
  if (!GearGuard()) return;
  for (const auto& gear : SelectedGear()) gear->mNumRolledAbilitiesForGearRefine = value;
}

void GearTools::OnNumRandomAbilityForDropWeightChange(const std::string&) {
  if (!GearGuard()) return;
  // All four fields are read again and written to every selected gear, so editing one weight also
  // makes the other three equal across the selection. The first unreadable field stops the loop;
  // the weights before it have already been stored.
  for (int k = 0; k < 4; ++k) {
    InputField* input = mDropWeightInputs[k].Get();
    const auto weight = input ? GearToolsText::ParseInt(input->text()) : std::nullopt;
    if (!weight) return;
    for (const auto& gear : SelectedGear()) gear->mNumRolledAbilitiesForGearDropWeight[k] = *weight;
  }
}

void GearTools::OnCommentEdit(const std::string& text) {
  // The comment is the focused gear's own; filling the panel never writes it.
  const GearPtr focused = FocusedGear();
  if (!focused || mAtSetGear) return;
  // All spaces, tabs and line breaks are removed, also those inside the text: "a b" becomes "ab".
  // Only these ASCII bytes are compared, so the bytes of multi-byte characters pass through
  // untouched.
  std::string cleaned;
  for (char c : text)
    if (c != ' ' && c != '\t' && c != '\n' && c != '\r') cleaned += c;
  focused->mMeta.mComment = cleaned;
  // The cleaned text is put back, so the field shows what was actually stored.
  SetInput(mCommentInput, cleaned);
  if (mEditGear) mEditGear->Refresh();
  // A suit's comment is its caption in the suit dropdown, so the options have to be built anew.
  if (focused->mType == GearType::Suit) RebuildSuitOptions();
}

void GearTools::OnWeaponDamageTypeToggle(bool magic) {
  if (!GearGuard()) return;
  for (const auto& gear : SelectedGear()) gear->mDealMagicDamage = magic;
}

void GearTools::OnWeaponMinRangeEdit(const std::string& text) {
  const auto value = GearToolsText::ParseFloat(text);
  if (!GearGuard() || !value) return;
  for (const auto& gear : SelectedGear()) gear->mMinRange = *value;
}

void GearTools::OnWeaponMaxRangeEdit(const std::string& text) {
  const auto value = GearToolsText::ParseFloat(text);
  if (!GearGuard() || !value) return;
  for (const auto& gear : SelectedGear()) gear->mMaxRange = *value;
}

void GearTools::OnWeaponPreferredRangeEdit(const std::string& text) {
  const auto value = GearToolsText::ParseFloat(text);
  if (!GearGuard() || !value) return;
  for (const auto& gear : SelectedGear()) gear->mPreferredRange = *value;
}

void GearTools::OnWeaponTypeSelect(int index) {
  // The weapon list has a seventh entry that only serves as the resting caption of the
  // required-weapon picker, so index 6 isn't accepted as a weapon type.
  if (!GearGuard() || index < 0 || index >= 6) return;
  for (const auto& gear : SelectedGear())
    if (gear->mType == GearType::Weapon) gear->mSubType = index;
}

void GearTools::OnArmorTypeSelect(int index) {
  if (!GearGuard() || index < 0) return;
  for (const auto& gear : SelectedGear())
    if (gear->mType == GearType::Armor) gear->mSubType = index;
}

void GearTools::OnGemTypeSelect(int index) {
  if (!GearGuard() || index < 0) return;
  for (const auto& gear : SelectedGear())
    if (gear->mType == GearType::Gem) gear->mSubType = index;
  // Read back from the focused gem, so the section shows stored values.
  RefreshGemSection();
}

void GearTools::OnButtonGemElement() {
  const GearPtr focused = FocusedGear();
  if (!GearGuard() || !focused) return;
  // The element steps through 1 to 5 and wraps: 3 gives 4, and 5 gives 6, which becomes 1. A gem
  // at 0 enters the cycle at 2, and the button never returns to 0.
  int32_t element = focused->mFaction == 0 ? 2 : focused->mFaction + 1;
  if (element >= 6) element = 1;
  for (const auto& gear : SelectedGear()) gear->mFaction = element;
  // The caption list starts at element 1, hence the offset.
  if (Text* label = mGemElementText.Get()) label->SetText(FractionString()[element - 1]);
}

void GearTools::OnGemElementalBoostEdit(const std::string& text) {
  const auto value = GearToolsText::ParseInt(text);
  if (!GearGuard() || !value) return;
  for (const auto& gear : SelectedGear()) gear->mFactionBoost = *value;
}

void GearTools::OnGemHarmonicEdit(const std::string&) {
  if (!GearGuard()) return;
  // The callback doesn't say which of the three edits changed, so all are read and written. A key
  // that isn't a number stores 0, which clears that harmonic. The type check keeps other gears in
  // a mixed selection unchanged.
  for (int k = 0; k < 3; ++k) {
    const auto kind = mHarmonicEdits[k] ? GearToolsText::ParseInt(mHarmonicEdits[k]->key()) : std::nullopt;
    for (const auto& gear : SelectedGear())
      if (gear->mType == GearType::Gem) gear->mHarmonicKind[k] = kind.value_or(0);
  }
}

void GearTools::OnGemHarmonicRequirementEdit(const std::string&) {
  if (!GearGuard()) return;
  for (int k = 0; k < 3; ++k) {
    InputField* input = mHarmonicRequirementInputs[k].Get();
    // Unlike the drop weights, an unreadable requirement doesn't stop the loop; it is stored as 0.
    const auto value = input ? GearToolsText::ParseInt(input->text()) : std::nullopt;
    for (const auto& gear : SelectedGear())
      if (gear->mType == GearType::Gem) gear->mHarmonicRequirement[k] = value.value_or(0);
  }
}

// The skin and suit inputs are guarded like the rest, so that filling the panel never
// writes the value of a focused input into every selected gear.
void GearTools::OnSkinPawnEdit(const std::string& text) {
  if (!GearGuard()) return;
  // Text that isn't a number sets the pawn kind to 0; most other numeric inputs ignore such text.
  const int32_t kind = GearToolsText::ParseInt(text).value_or(0);
  for (const auto& gear : SelectedGear())
    if (gear->mType == GearType::Skin) gear->mSubType = kind;
}

void GearTools::OnSuitNumberEdit(const std::string& text) {
  if (!GearGuard()) return;
  const int32_t pieces = GearToolsText::ParseInt(text).value_or(0);
  for (const auto& gear : SelectedGear())
    if (gear->mType == GearType::Suit) gear->mSubType = pieces;
}

void GearTools::OnSuitTypeSelect(int index) {
  // No separate check for an empty selection is needed, since the loop below then has nothing to
  // visit. The bound is the key vector, which is what the index is used on.
  if (mAtSetGear || index < 0 || index >= static_cast<int>(mSuitGearOptionKeys.size())) return;
  const int32_t suit = mSuitGearOptionKeys[index];
  // Every selected weapon and armour piece: a piece without a row and no suit chosen is
  // passed over, and the walk goes on.
  for (const auto& gear : SelectedGear()) {
    if (gear->mType != GearType::Weapon && gear->mType != GearType::Armor) continue;
    if (const auto row = SuitMapTable::Get(gear->mKind)) {
      // An existing row is changed in place. Choosing the first option stores suit 0 in it and
      // leaves the row in the table, and RefreshExternSuitInfo displays that the same way as a
      // missing row.
      row->mSuitKind = suit;
    } else if (index >= 1) {
      auto added = std::make_shared<SuitMapTable::Data>();
      added->mGearKind = gear->mKind;
      added->mSuitKind = suit;
      SuitMapTable::AddData(added);
    }
  }
}

void GearTools::OnJewelleryTypeSelect(int index) {
  if (!GearGuard() || index < 0) return;
  for (const auto& gear : SelectedGear())
    if (gear->mType == GearType::Jewellery) gear->mSubType = index;
}

// Ability field edits: every ability of the focused row's edit group.

void GearTools::OnAbilityNameEdit(const std::string& key) {
  if (!AbilityGuard()) return;
  // The group takes the key as a whole, so matching abilities on the other selected gears share
  // the new name.
  for (const auto& ability : EditGroup()) ability->mNameID = key;
  RefreshEditAbilityCaption();
}

void GearTools::OnAbilityDescEdit(const std::string& key) {
  if (!AbilityGuard()) return;
  for (const auto& ability : EditGroup()) ability->mDescID = key;
  RefreshEditAbilityCaption();
}

void GearTools::OnAbilityDescFullEdit(const std::string& key) {
  if (!AbilityGuard()) return;
  for (const auto& ability : EditGroup()) ability->mDescFullID = key;
  RefreshEditAbilityCaption();
}

void GearTools::OnAbilityTypeSelect(int index) {
  if (!AbilityGuard() || index < 0 || index >= static_cast<int>(mAbilityTypeOptionKeys.size())) return;
  const auto type = static_cast<BattleAbilityType>(mAbilityTypeOptionKeys[index]);
  // The type is stored before the refreshes below, because the caption and the super section both
  // read it back from the ability.
  for (const auto& ability : EditGroup()) ability->mType = type;
  RefreshEditAbilityCaption();
  RefreshAbilitySuperSection();
  const BattleAbilityDesc desc = GearToolsCatalogue::Find(type);
  SetActive(mEffectPanel, desc.mHasEffect);
  if (const AbilityPtr ability = mEditAbility->data()) {
    // The flag covers only the row refresh. Without it, values set into the rows could come back
    // through ApplyParameterChange as edits to the whole group.
    mAtSetAbility = true;
    RefreshAbilityParameters(*ability, desc);
    mAtSetAbility = false;
  }
}

void GearTools::OnAbilityTypeVariantEdit(const std::string& text) {
  // Parsed before the guard, but stored only if both succeed; unreadable text leaves the variant
  // as it was.
  const auto value = GearToolsText::ParseInt(text);
  if (!AbilityGuard() || !value) return;
  for (const auto& ability : EditGroup()) ability->mTypeVariant = *value;
  RefreshEditAbilityCaption();
}

void GearTools::OnAbilityEffectSelect(int index) {
  if (!AbilityGuard() || index < 0 || index >= static_cast<int>(mAbilityEffectOptionKeys.size())) return;
  const auto effect = static_cast<BattleEffectType>(mAbilityEffectOptionKeys[index]);
  for (const auto& ability : EditGroup()) ability->mEffectType = effect;
  RefreshEditAbilityCaption();
  // A new effect can change the captions, hide a row or split the magnitude over two rows, so the
  // parameters are laid out again under the same flag as in OnAbilityTypeSelect.
  if (const AbilityPtr ability = mEditAbility->data()) {
    mAtSetAbility = true;
    RefreshAbilityParameters(*ability, GearToolsCatalogue::Find(ability->mType));
    mAtSetAbility = false;
  }
}

void GearTools::OnAbilityFactionSelect(int index) {
  if (!AbilityGuard() || index < 0 || index >= static_cast<int>(mAbilityFactionOptionKeys.size())) return;
  // The position is translated to a faction id through the keys, which were built in the same
  // order as the options.
  for (const auto& ability : EditGroup()) ability->mRequiredFaction = mAbilityFactionOptionKeys[index];
  RefreshEditAbilityCaption();
}

void GearTools::OnAbilityGrowthGroupEdit(const std::string& text) {
  const auto value = GearToolsText::ParseInt(text);
  if (!AbilityGuard() || !value) return;
  for (const auto& ability : EditGroup()) ability->mGrowthGroup = *value;
  RefreshEditAbilityCaption();
}

void GearTools::OnAbilityGrowthGroupValueChanged(const std::string& text) {
  // No guard is needed because this only changes the label. Text that isn't a number yet, such as
  // an emptied field, leaves the previous comment standing.
  if (const auto value = GearToolsText::ParseInt(text)) DisplayGrowthComment(*value);
}

void GearTools::OnAbilityUltraPolicySelect(int index) {
  if (!AbilityGuard() || index < 0 || index >= static_cast<int>(mAbilityUltraPolicyOptionKeys.size())) return;
  for (const auto& ability : EditGroup()) ability->mUltraPolicyGroup = mAbilityUltraPolicyOptionKeys[index];
  RefreshEditAbilityCaption();
}

void GearTools::OnAbilityUnlockLevelEdit(const std::string& text) {
  const auto value = GearToolsText::ParseInt(text);
  if (!AbilityGuard() || !value) return;
  for (const auto& ability : EditGroup()) ability->mUnlockLevelWithStarStone = *value;
  RefreshEditAbilityCaption();
}

void GearTools::OnAbilityAISelect(int index) {
  const auto& modules = GearToolsCatalogue::AIModuleString();
  if (!AbilityGuard() || index < 0 || index >= static_cast<int>(modules.size())) return;
  // The list's text is stored as the module, so the captions of this dropdown are data: changing
  // one would also change what gets written to the abilities.
  for (const auto& ability : EditGroup()) ability->mBehaviorModule = modules[index];
}

void GearTools::OnAbilityAnimationDurationEdit(const std::string& text) {
  const auto value = GearToolsText::ParseFloat(text);
  if (!AbilityGuard() || !value) return;
  for (const auto& ability : EditGroup()) ability->mAnimClipDuration = *value;
  RefreshEditAbilityCaption();
}

void GearTools::OnAbilitySPConsumptionEdit(const std::string& text) {
  const auto value = GearToolsText::ParseInt(text);
  if (!AbilityGuard() || !value) return;
  for (const auto& ability : EditGroup()) ability->mSuperChargeRequirement = static_cast<float>(*value);
  RefreshEditAbilityCaption();
}
