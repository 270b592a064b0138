/*
 * Keeps a filtered, sorted list of gear rows in step with the static tables and lets a designer
 * select, add, copy, reorder, remove, import and save them. Start finds the nodes and wires the
 * filters; a filter change rebuilds the list from GearTable and drops the selection. mSelection
 * holds the picked entries and mEditGear the focused one, after which new and copied rows are
 * placed. Order numbers in the rows decide the list order, so a change to them is followed by a
 * sort of the entries and a move of nodes. Saving needs mTableList filled first, by an import or
 * an empty start.
 */
#include "tools/GearTools.h"

#include <algorithm>
#include <iterator>
#include <map>
#include <set>

#include <fmt/format.h>

#include "core/ExtensionFunctions.h"
#include "core/Localization.h"
#include "platform/Button.h"
#include "platform/ComponentRegistry.h"
#include "platform/Dropdown.h"
#include "platform/EventTrigger.h"
#include "platform/Files.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Input.h"
#include "platform/InputField.h"
#include "platform/LayoutGroup.h"
#include "platform/Log.h"
#include "platform/Screen.h"
#include "platform/ScrollRect.h"
#include "platform/Template.h"
#include "platform/Text.h"
#include "platform/Toggle.h"
#include "platform/ToggleGroup.h"
#include "tables/FactionTable.h"
#include "tables/GearRandomAbilityGroupTable.h"
#include "tables/GrowthGroupTable.h"
#include "tables/SuitMapTable.h"
#include "tables/Table.h"
#include "tools/DesignerFolder.h"
#include "tools/GearDesignerFiles.h"
#include "tools/GearToolsCatalogue.h"
#include "tools/GearToolsText.h"
#include "tools/GearToolsWidgets.h"
#include "ui/widgets/ShowcaseSetup.h"

namespace {

constexpr float kExportNoticeSeconds = 2.0f;
// Gap left between neighbouring order numbers so that a row can go between two others without
// renumbering: between 10 and 20 there is room for 15.
constexpr int32_t kOrderStep = 10;
constexpr int kWindowWidth = 1280;
constexpr int kWindowHeight = 720;

// The gear rows of the table sorted by order number (equal numbers keep the table's order).
std::vector<std::shared_ptr<GearTable::Data>> SortedGear() {
  // The vector is a snapshot of the order, but its pointers are the table's own rows: an order
  // number changed through them is changed in the table.
  std::vector<std::shared_ptr<GearTable::Data>> rows;
  for (const auto& [kind, row] : GearTable::GetAll()) rows.push_back(row);
  std::stable_sort(rows.begin(), rows.end(),
                   [](const auto& a, const auto& b) { return a->mMeta.mOrder < b->mMeta.mOrder; });
  return rows;
}

}  // namespace

void GearTools::Register() {
  ComponentRegistry::Register<GearTools>("GearTools")
      .EntryPoint("OnButtonExport", &GearTools::OnButtonExport)
      .EntryPoint("OnButtonImport", &GearTools::OnButtonImport)
      .EntryPoint("OnButtonConfirmImport", &GearTools::OnButtonConfirmImport)
      .EntryPoint("OnButtonCancelImport", &GearTools::OnButtonCancelImport)
      .EntryPoint("BeginWithEmptyTables", &GearTools::BeginWithEmptyTables)
      .EntryPoint("OnButtonAddGear", &GearTools::OnButtonAddGear)
      .EntryPoint("OnButtonFilterRarity", &GearTools::OnButtonFilterRarity)
      .EntryPoint("OnButtonAddMainAbility", &GearTools::OnButtonAddMainAbility)
      .EntryPoint("OnButtonAddRandomAbility", &GearTools::OnButtonAddRandomAbility);
}

glm::vec4 GearTools::RarityColor(int32_t rarity) {
  static constexpr int kColors[6][3] = {{90, 90, 90},   {250, 250, 250}, {100, 120, 192},
                                        {211, 95, 192}, {222, 160, 93},  {128, 192, 128}};
  const int index = std::clamp(rarity, 0, 5);
  return {kColors[index][0] / 255.0f, kColors[index][1] / 255.0f, kColors[index][2] / 255.0f, 1.0f};
}

const std::vector<std::pair<int32_t, std::string>>& GearTools::GearTypeString() {
  // The number in a pair is the GearType value, while mTypeFilter holds the position in this list:
  // position 2 stands for type 0. The entry for all types has to stay last, because the filter
  // code recognises it by size - 1 and not by its -1.
  static const std::vector<std::pair<int32_t, std::string>> list = {
      {1, "武器"},  {8, "防具"},  {0, "技能"},  {9, "星石"},  {10, "特性"}, {11, "共鸣+"},
      {12, "天赋"}, {13, "皮肤"}, {14, "套装"}, {15, "首饰"}, {16, "羁绊"}, {-1, "全部"}};
  return list;
}

const std::vector<std::string>& GearTools::ClassString() {
  static const std::vector<std::string> list = {"骑士", "游侠", "贤者", ""};
  return list;
}

const std::vector<std::string>& GearTools::WeaponTypeString() {
  static const std::vector<std::string> list = {"全部", "单手", "双手", "弓箭", "匕首", "法杖", "法球"};
  return list;
}

const std::vector<std::string>& GearTools::ArmorTypeString() {
  static const std::vector<std::string> list = {"身体", "头部", "下身", "全部"};
  return list;
}

const std::vector<std::string>& GearTools::SkillTypeString() {
  static const std::vector<std::string> list = {"奥义", "被动", "全"};
  return list;
}

const std::vector<std::string>& GearTools::GemTypeString() {
  static const std::vector<std::string> list = {"核心", "红普通", "绿普通", "蓝普通", "黄普通", "紫普通", "全部"};
  return list;
}

const std::vector<std::string>& GearTools::FractionString() {
  static const std::vector<std::string> list = {"红(1)", "绿(2)", "蓝(3)", "黄(4)", "紫(5)"};
  return list;
}

const std::vector<std::string>& GearTools::JewelleryTypeString() {
  static const std::vector<std::string> list = {"项链", "全部"};
  return list;
}

std::vector<std::string> GearTools::WithoutLastEntry(const std::vector<std::string>& list) {
  if (list.empty()) return {};
  return std::vector<std::string>(list.begin(), list.end() - 1);
}

// Start-up.

void GearTools::Start() {
  Screen::SetResolution(kWindowWidth, kWindowHeight, false);
  // The editor's scene is entered directly: the art its panels use is opened here.
  ShowcaseSetup::OpenBundles(false);
  // Set before InitFilters, which uses it as an index for the label and the buttons. FindWidgets
  // in turn must run before the filters are set up, since they reach the nodes through the handles
  // it fills.
  mTypeFilter = static_cast<int32_t>(GearTypeString().size()) - 1;
  FindWidgets();
  BindPanelWidgets();
  if (GameObject* notice = mExportNotice.Get()) notice->SetActive(false);
  if (GameObject* notice = mMultiEditNotice.Get()) notice->SetActive(false);
  if (GameObject* section = mSecondSection.Get()) section->SetActive(false);
  if (GameObject* section = mLastSection.Get()) section->SetActive(false);
  InitFilters();
  InitDropdownOptions();
  InitAbilityOptions();
  InitParameterEntries();
}

void GearTools::OnDestroy() {
  // The widgets hold listeners on nodes of this scene; drop them with it.
  mMainEntries.clear();
  mSelection.clear();
  mEditGear.reset();
  mEditAbility.reset();
  mMainAbilityEntries.clear();
  mRandomAbilityEntries.clear();
}

void GearTools::FindWidgets() {
  GameObject& self = gameObject();
  // A missing node gives a warning and an empty handle, not a failure, so code using these handles
  // tests Get() first. The text lookup below does the same without the warning.
  auto object = [&](std::string_view path) {
    GameObject* found = self.Find(path);
    if (!found) Log::Warning("GearTools: no node {0}", path);
    return Ref<GameObject>(found);
  };
  auto text = [&](std::string_view path) {
    GameObject* found = self.Find(path);
    return Ref<Text>(found ? found->GetComponent<Text>() : nullptr);
  };

  mReloadPopup = object("ReloadPopup");
  if (GameObject* popup = mReloadPopup.Get()) popup->SetActive(false);
  const Ref<GearTools> owner(this);
  if (GameObject* root = object("AddGearPopup").Get()) {
    mAddGearPopup = IDInputPopup::Create(root);
    // The popup callbacks capture a handle and not this: once the editor is destroyed the handle
    // yields null, the checker refuses the kind and the confirm does nothing.
    mAddGearPopup->SetChecker([owner](int32_t kind) {
      GearTools* tools = owner.Get();
      return tools && tools->ValidateGearID(kind);
    });
    mAddGearPopup->SetConfirmCallBack([owner](int32_t kind) {
      if (GearTools* tools = owner.Get()) tools->AddGear(kind);
    });
    mAddGearPopup->Close();
  }
  if (GameObject* root = object("AddAbilityPopup").Get()) {
    mAddAbilityPopup = IDInputPopup::Create(root);
    mAddAbilityPopup->SetChecker([owner](int32_t kind) {
      GearTools* tools = owner.Get();
      return tools && tools->ValidateAbilityID(kind);
    });
    mAddAbilityPopup->SetConfirmCallBack([owner](int32_t kind) {
      if (GearTools* tools = owner.Get()) tools->AddMainAbility(kind);
    });
    mAddAbilityPopup->Close();
  }

  mListContent = object("TopSection/Scroll View/Viewport/Content");
  if (GameObject* content = mListContent.Get()) {
    mMainEntryTemplate = Ref<GameObject>(content->Find("Template"));
    if (GameObject* row = mMainEntryTemplate.Get()) row->SetActive(false);
  }
  if (GameObject* scroll = self.Find("TopSection/Scroll View"))
    mListScroll = Ref<ScrollRect>(scroll->GetComponent<ScrollRect>());
  mTypeFilterText = text("TopSection/ButtonLayoutSmall/ButtonFilterType/Text");
  if (GameObject* image = self.Find("TopSection/ButtonLayoutSmall/ButtonFilterRarity/Image"))
    mRarityFilterImage = Ref<Image>(image->GetComponent<Image>());
  mButtonFilterWeaponType = object("TopSection/ButtonLayoutSmall/ButtonFilterWeaponType");
  mButtonFilterArmorType = object("TopSection/ButtonLayoutSmall/ButtonFilterArmorType");
  mButtonFilterSkillType = object("TopSection/ButtonLayoutSmall/ButtonFilterSkillType");
  mWeaponFilterText = text("TopSection/ButtonLayoutSmall/ButtonFilterWeaponType/Text");
  mArmorFilterText = text("TopSection/ButtonLayoutSmall/ButtonFilterArmorType/Text");
  mSkillFilterText = text("TopSection/ButtonLayoutSmall/ButtonFilterSkillType/Text");
  mExportNotice = object("NoticeLayout/ExportFinishNotice");
  if (GameObject* notice = mExportNotice.Get()) {
    Text* label = notice->GetComponent<Text>();
    if (!label) label = notice->GetComponentInChildren<Text>(true);
    mExportNoticeText = Ref<Text>(label);
    // The label is reused for the failure text of an import, so the caption from the scene is kept
    // for the next successful save.
    if (label) mExportNoticeCaption = label->text();
  }
  mMultiEditNotice = object("NoticeLayout/MultiEditNotice");
  if (GameObject* notice = mMultiEditNotice.Get()) {
    Text* label = notice->GetComponent<Text>();
    if (!label) label = notice->GetComponentInChildren<Text>(true);
    mMultiEditNoticeText = Ref<Text>(label);
  }
  mButtonAddGear = object("TopSection/ButtonAddGear");
  mButtonDuplicate = object("TopSection/ButtonDuplicate");
  if (GameObject* input = self.Find("TopSection/StringFilter"))
    mStringFilterInput = Ref<InputField>(input->GetComponent<InputField>());
  if (GameObject* toggle = self.Find("TopSection/ToggleShowObsolete"))
    mToggleShowObsolete = Ref<Toggle>(toggle->GetComponent<Toggle>());
  mSecondSection = object("SecondSection");
  mLastSection = object("LastSection");
}

void GearTools::InitFilters() {
  GameObject& self = gameObject();
  if (Text* label = mTypeFilterText.Get()) label->SetText(GearTypeString()[mTypeFilter].second);
  if (Image* image = mRarityFilterImage.Get()) image->SetColor(RarityColor(mRarityFilter));

  // 6, 3 and 2 are the values at which PassesFilters leaves weapons, armour and skills
  // unrestricted.
  mWeaponTypeFilter = 6;
  if (Text* label = mWeaponFilterText.Get()) label->SetText("全");
  mArmorTypeFilter = 3;
  if (Text* label = mArmorFilterText.Get()) label->SetText(ArmorTypeString().back());
  mSkillTypeFilter = 2;
  if (Text* label = mSkillFilterText.Get()) label->SetText("全");

  // Each subtype button starts hidden, and RefreshTypeFilterButtons below shows the one that fits
  // the type filter, if there is one. A missing node is skipped.
  auto bind = [this](const Ref<GameObject>& object, void (GearTools::*handler)()) {
    GameObject* node = object.Get();
    if (!node) return;
    if (Button* button = node->GetComponent<Button>())
      button->onClick().AddListener(Ref<Object>(this), [this, handler] { (this->*handler)(); });
    node->SetActive(false);
  };
  bind(mButtonFilterWeaponType, &GearTools::OnButtonFilterWeaponType);
  bind(mButtonFilterArmorType, &GearTools::OnButtonFilterArmorType);
  bind(mButtonFilterSkillType, &GearTools::OnButtonFilterSkillType);

  // The type filter steps on pointer-down, forward with the left button, back with the right.
  if (GameObject* node = self.Find("TopSection/ButtonLayoutSmall/ButtonFilterType")) {
    EventTrigger* trigger = node->GetOrAddComponent<EventTrigger>();
    trigger->Add(EventTriggerType::PointerDown).AddListener(Ref<Object>(this), [this](PointerEventData& data) {
      OnButtonFilterType(data);
    });
  }
  if (InputField* input = mStringFilterInput.Get())
    input->onValueChanged().AddListener(Ref<Object>(this),
                                        [this](const std::string& text) { OnStringFilterChanged(text); });
  if (Toggle* toggle = mToggleShowObsolete.Get()) {
    toggle->onValueChanged().AddListener(Ref<Object>(this), [this](bool on) { OnToggleShowObsolete(on); });
    mShowObsolete = toggle->isOn();
  }
  RefreshTypeFilterButtons();
  if (GameObject* duplicate = mButtonDuplicate.Get()) {
    if (Button* button = duplicate->GetComponent<Button>())
      button->onClick().AddListener(Ref<Object>(this), [this] { OnButtonDuplicate(); });
    duplicate->SetActive(false);
  }
}

void GearTools::Update() {
  // Control+S saves; only the left Control counts.
  if (Input::GetKey(KeyCode::LeftControl) && Input::GetKeyDown(KeyCode::S)) OnButtonExport();
}

std::string GearTools::DataFolder() const { return DesignerFolder::DataFolder(); }

// The gear list.

bool GearTools::PassesFilters(const GearTable::Data& gear) const {
  // A row has to pass the tests one after another. The subtype tests touch just the rows of their
  // own type and stay in force while their buttons are hidden: a weapon subtype picked earlier
  // still narrows the weapons when all types are shown.
  if (gear.mMeta.mObsolete && !mShowObsolete) return false;
  const auto& types = GearTypeString();
  const bool allTypes = mTypeFilter >= static_cast<int32_t>(types.size()) - 1;
  if (!allTypes && static_cast<int32_t>(gear.mType) != types[mTypeFilter].first) return false;
  if (mRarityFilter != 0 && gear.mRarity != mRarityFilter) return false;
  if (gear.mType == GearType::Weapon && mWeaponTypeFilter < 6 && gear.mSubType != mWeaponTypeFilter) return false;
  if (gear.mType == GearType::Armor && mArmorTypeFilter < 3 && gear.mSubType != mArmorTypeFilter) return false;
  if (gear.mType == GearType::Skill && mSkillTypeFilter != 2) {
    // Skills fall into two groups: a subtype below 1 must equal the filter, and one of 1 or more
    // needs filter 1. Subtype 3 thus passes with filter 1 and is dropped with filter 0.
    if (gear.mSubType < 1 ? gear.mSubType != mSkillTypeFilter : mSkillTypeFilter != 1) return false;
  }
  if (!mStringFilter.empty()) {
    // The text matches part of the localised name or the whole kind: "12" finds kind 12 and a name
    // containing 12, but not kind 120 by its number.
    const bool byName = Localization::Get(gear.mNameID).find(mStringFilter) != std::string::npos;
    const auto kind = GearToolsText::ParseInt(mStringFilter);
    if (!byName && !(kind && *kind == gear.mKind)) return false;
  }
  return true;
}

std::shared_ptr<GearTools::MainEntry> GearTools::CreateMainEntry(const GearPtr& gear) {
  GameObject* source = mMainEntryTemplate.Get();
  GameObject* content = mListContent.Get();
  // Returns null without a template or content node; the callers then leave the gear in the table
  // with no listed row. Adding the entry to mMainEntries is the caller's task.
  if (!source || !content) return nullptr;
  GameObject* root = Instantiate(*source, content);
  root->SetName(fmt::format("Gear {0}", gear->mKind));
  root->SetActive(true);
  auto entry = MainEntry::Create(this, root);
  entry->Refresh(gear);
  return entry;
}

void GearTools::ReloadMainEntries() {
  // Goes first, while the selected entries still have their nodes, because it switches their
  // highlights off. A rebuild therefore ends the current selection.
  ClearExpanded();
  for (const auto& entry : mMainEntries) DestroyEntry(entry);
  mMainEntries.clear();
  for (const auto& gear : SortedGear()) {
    if (!PassesFilters(*gear)) continue;
    if (auto entry = CreateMainEntry(gear)) mMainEntries.push_back(std::move(entry));
  }
  RebuildListLayout();
}

void GearTools::DestroyEntry(const std::shared_ptr<MainEntry>& entry) {
  // Destroyed at once and not at the end of the frame, so that a layout rebuild right afterwards
  // no longer counts the node.
  if (GameObject* root = entry->root()) Object::DestroyImmediate(root);
}

void GearTools::SortMainEntries() {
  // Sorts the entries and not their nodes, so callers set the sibling index themselves. Relies on
  // each entry having a row, which CreateMainEntry gives it.
  std::stable_sort(mMainEntries.begin(), mMainEntries.end(),
                   [](const auto& a, const auto& b) { return a->data()->mMeta.mOrder < b->data()->mMeta.mOrder; });
}

// Puts the new row's node directly after `after` (at the end without one) and sorts the list.
void GearTools::PlaceNewEntry(const std::shared_ptr<MainEntry>& entry, const std::shared_ptr<MainEntry>& after) {
  mMainEntries.push_back(entry);
  SortMainEntries();
  GameObject* root = entry->root();
  GameObject* before = after ? after->root() : nullptr;
  if (root && before) {
    root->SetSiblingIndex(before->GetSiblingIndex() + 1);
  } else if (root) {
    root->SetAsLastSibling();
    if (ScrollRect* scroll = mListScroll.Get()) scroll->SetNormalizedPosition({0.0f, 0.0f});
  }
  RebuildListLayout();
}

void GearTools::RebuildListLayout() {
  if (GameObject* content = mListContent.Get())
    if (LayoutGroup* layout = content->GetComponent<LayoutGroup>()) layout->Rebuild();
}

void GearTools::OnButtonFilterType(PointerEventData& data) {
  const int32_t count = static_cast<int32_t>(GearTypeString().size());
  if (data.button == InputButton::Left) {
    mTypeFilter = (mTypeFilter + 1) % count;
  } else if (data.button == InputButton::Right) {
    // Adding count - 1 steps back without going negative: with 12 entries, 0 becomes 11.
    mTypeFilter = (mTypeFilter + count - 1) % count;
  } else {
    return;
  }
  if (Text* label = mTypeFilterText.Get()) label->SetText(GearTypeString()[mTypeFilter].second);
  RefreshTypeFilterButtons();
  ReloadMainEntries();
}

void GearTools::RefreshTypeFilterButtons() {
  const auto& types = GearTypeString();
  const int32_t key = types[mTypeFilter].first;
  // AddGear takes the new gear's type from this filter, so the button is hidden while it stands at
  // all types.
  if (GameObject* add = mButtonAddGear.Get()) add->SetActive(mTypeFilter != static_cast<int32_t>(types.size()) - 1);
  if (GameObject* b = mButtonFilterWeaponType.Get()) b->SetActive(key == static_cast<int32_t>(GearType::Weapon));
  if (GameObject* b = mButtonFilterArmorType.Get()) b->SetActive(key == static_cast<int32_t>(GearType::Armor));
  if (GameObject* b = mButtonFilterSkillType.Get()) b->SetActive(key == static_cast<int32_t>(GearType::Skill));
}

void GearTools::OnButtonFilterWeaponType() {
  mWeaponTypeFilter = mWeaponTypeFilter >= 6 ? 0 : mWeaponTypeFilter + 1;
  if (Text* label = mWeaponFilterText.Get())
    label->SetText(mWeaponTypeFilter == 6 ? std::string("全") : WeaponTypeString()[mWeaponTypeFilter]);
  ReloadMainEntries();
}

void GearTools::OnButtonFilterArmorType() {
  // Runs 0, 1, 2, 3 and back to 0. The 3 is the last label and also the value PassesFilters treats
  // as no restriction, so a new armour type changes both places.
  mArmorTypeFilter = mArmorTypeFilter >= 3 ? 0 : mArmorTypeFilter + 1;
  if (Text* label = mArmorFilterText.Get()) label->SetText(ArmorTypeString()[mArmorTypeFilter]);
  ReloadMainEntries();
}

void GearTools::OnButtonFilterSkillType() {
  mSkillTypeFilter = mSkillTypeFilter >= 2 ? 0 : mSkillTypeFilter + 1;
  if (Text* label = mSkillFilterText.Get()) label->SetText(SkillTypeString()[mSkillTypeFilter]);
  ReloadMainEntries();
}

void GearTools::OnButtonFilterRarity() {
  mRarityFilter = mRarityFilter >= 5 ? 0 : mRarityFilter + 1;
  if (Image* image = mRarityFilterImage.Get()) image->SetColor(RarityColor(mRarityFilter));
  ReloadMainEntries();
}

void GearTools::OnStringFilterChanged(const std::string& text) {
  mStringFilter = text;
  ReloadMainEntries();
}

void GearTools::OnToggleShowObsolete(bool show) {
  mShowObsolete = show;
  ReloadMainEntries();
}

// Selection.

std::shared_ptr<GearTools::MainEntry> GearTools::Shared(MainEntry* entry) const {
  // Compares addresses without reading through the pointer, so an entry that has left the list
  // just finds nothing. The shared pointer returned keeps the entry alive while a caller takes it
  // out of the lists.
  for (const auto& e : mMainEntries)
    if (e.get() == entry) return e;
  return nullptr;
}

bool GearTools::IsSelected(const MainEntry* entry) const {
  return std::any_of(mSelection.begin(), mSelection.end(), [entry](const auto& e) { return e.get() == entry; });
}

std::vector<GearTools::GearPtr> GearTools::SelectedGear() const {
  std::vector<GearPtr> rows;
  for (const auto& entry : mSelection)
    if (entry->data()) rows.push_back(entry->data());
  return rows;
}

GearTools::GearPtr GearTools::FocusedGear() const { return mEditGear ? mEditGear->data() : nullptr; }

// Changes selection and focus in one of three ways, then redraws the affected rows by comparing
// with copies of the old selection and focus. Without multi or a modifier key the entry replaces
// the selection; Control adds or removes it; Shift extends the selection to it. While the
// selection is not empty, the focused entry is part of it.
void GearTools::SetGear(MainEntry* raw, bool multi) {
  const std::shared_ptr<MainEntry> entry = Shared(raw);
  if (!entry) return;
  // Held until stop runs, so SetObsolete ignores calls made while the panel is being filled. A
  // return from here on must go through stop, or SetObsolete would stay switched off.
  mAtSetGear = true;
  const std::vector<std::shared_ptr<MainEntry>> oldSelection = mSelection;
  const std::shared_ptr<MainEntry> oldFocus = mEditGear;
  const bool control = Input::GetKey(KeyCode::LeftControl) || Input::GetKey(KeyCode::RightControl);
  const bool shift = Input::GetKey(KeyCode::LeftShift) || Input::GetKey(KeyCode::RightShift);
  auto stop = [this] {
    RefreshMultiEditNotice();
    mAtSetGear = false;
  };

  if (!multi || mSelection.empty() || (!control && !shift)) {
    // A single selected row clicked again changes nothing and leaves the panel as it is. With two
    // or more selected, a plain click on the focused row reduces the selection to it.
    if (entry == mEditGear && mSelection.size() < 2) return stop();
    mSelection = {entry};
    mEditGear = entry;
  } else if (control) {
    const auto at = std::find(mSelection.begin(), mSelection.end(), entry);
    if (at != mSelection.end()) {
      mSelection.erase(at);
      // The focus passes to the first of the remaining entries; removing an unfocused one leaves
      // it where it was. An emptied selection is handled below by ClearExpanded.
      if (entry == mEditGear) mEditGear = mSelection.empty() ? nullptr : mSelection.front();
    } else {
      mSelection.push_back(entry);
      mEditGear = entry;
    }
  } else {
    if (IsSelected(entry.get())) {
      if (entry == mEditGear) return stop();
      mEditGear = entry;
    } else {
      const auto from = std::find(mMainEntries.begin(), mMainEntries.end(), mEditGear);
      const auto to = std::find(mMainEntries.begin(), mMainEntries.end(), entry);
      if (from == mMainEntries.end() || to == mMainEntries.end()) return stop();
      // The range runs from the focused row to the clicked one in list order, both ends included
      // and in either direction: with the focus on row 5, a click on row 2 takes rows 2 to 5. Rows
      // selected outside the range stay selected.
      const auto first = std::min(from, to);
      const auto last = std::max(from, to);
      for (auto it = first; it <= last; ++it)
        if (!IsSelected(it->get())) mSelection.push_back(*it);
      mEditGear = entry;
    }
  }

  // Highlights.
  const bool multiSelection = mSelection.size() > 1;
  auto wasSelected = [&](const std::shared_ptr<MainEntry>& e) {
    return std::find(oldSelection.begin(), oldSelection.end(), e) != oldSelection.end();
  };
  // Rows that left the selection are switched off first, then the old focus is lowered to a plain
  // selected row, and the new focus and the newly selected rows are lit.
  for (const auto& e : oldSelection)
    if (!IsSelected(e.get())) e->SetHighlight(false, multiSelection, false);
  const bool focusMoved = oldFocus != mEditGear;
  if (oldFocus && focusMoved && IsSelected(oldFocus.get())) oldFocus->SetHighlight(true, multiSelection, false);
  if (mEditGear && focusMoved) mEditGear->SetHighlight(true, multiSelection, true);
  for (const auto& e : mSelection)
    if (!wasSelected(e) && e != mEditGear) e->SetHighlight(true, multiSelection, false);
  // A selection that grew to several rows: the rows already highlighted keep their
  // buttons until unhighlighted; the focused row is re-highlighted with the new count.
  if (mEditGear && !focusMoved) mEditGear->SetHighlight(true, multiSelection, true);

  SetAbility(nullptr);
  if (GameObject* duplicate = mButtonDuplicate.Get()) duplicate->SetActive(mSelection.size() == 1);
  if (mSelection.empty()) {
    ClearExpanded();
  } else {
    FillGearPanel();
  }
  stop();
}

void GearTools::ClearExpanded() {
  DestroyAbilityEntries(mMainAbilityEntries);
  DestroyAbilityEntries(mRandomAbilityEntries);
  if (GameObject* section = mSecondSection.Get()) section->SetActive(false);
  if (GameObject* section = mLastSection.Get()) section->SetActive(false);
  for (const auto& e : mSelection) e->SetHighlight(false, false, false);
  mEditGear.reset();
  mEditAbility.reset();
  mSelection.clear();
  if (GameObject* duplicate = mButtonDuplicate.Get()) duplicate->SetActive(false);
  RefreshMultiEditNotice();
}

void GearTools::RefreshMultiEditNotice() {
  GameObject* notice = mMultiEditNotice.Get();
  if (!notice) return;
  if (mSelection.empty()) {
    notice->SetActive(false);
    return;
  }
  notice->SetActive(true);
  if (Text* label = mMultiEditNoticeText.Get()) label->SetText(fmt::format("选中条目数 {0}", mSelection.size()));
}

// Order numbers.

void GearTools::InsertGearDataAfter(const GearPtr& row, const GearPtr& after) {
  // Gives row an order number that sorts it directly after the given one, changing other rows only
  // when no number is free between the two neighbours. The row may be in the table already, as in
  // a move, or not yet, as for new gear. The search covers the whole table, so rows hidden by the
  // filters count too.
  const auto rows = SortedGear();
  const auto found = after ? std::find(rows.begin(), rows.end(), after) : rows.end();
  if (found == rows.end()) {
    // With no other row the new one starts the numbering; otherwise it goes last.
    const auto last = std::find_if(rows.rbegin(), rows.rend(), [&](const auto& r) { return r != row; });
    // An empty table starts at 0; with 40 as the highest number, the new row gets 50.
    row->mMeta.mOrder = last == rows.rend() ? 0 : (*last)->mMeta.mOrder + kOrderStep;
    return;
  }
  const int32_t base = after->mMeta.mOrder;
  const auto next = std::next(found);
  if (next == rows.end()) {
    row->mMeta.mOrder = base + kOrderStep;
    return;
  }
  if (*next == row) return;
  const int32_t nextOrder = (*next)->mMeta.mOrder;
  // Uses the middle of the gap when a whole number fits in: 10 and 20 give 15, while 10 and 11
  // leave no room. The 64-bit arithmetic keeps large or far-apart numbers from overflowing.
  if (static_cast<int64_t>(nextOrder) - base > 1) {
    row->mMeta.mOrder = static_cast<int32_t>((static_cast<int64_t>(base) + nextOrder) / 2);
    return;
  }
  // No room: the row takes the next step and the rows behind it are numbered anew. With base 10
  // followed by 11 and 12, the row gets 20 and the others 30 and 40. The renumbering runs to the
  // end of the table, which keeps their order among themselves.
  row->mMeta.mOrder = base + kOrderStep;
  int32_t order = base + 2 * kOrderStep;
  for (auto it = next; it != rows.end(); ++it) {
    if (*it == row) continue;
    (*it)->mMeta.mOrder = order;
    order += kOrderStep;
  }
}

// Whole gear rows.

bool GearTools::ValidateGearID(int32_t kind) const { return !GearTable::Contains(kind); }
bool GearTools::ValidateAbilityID(int32_t kind) const { return !AbilityTable::Contains(kind); }

namespace {
// One above the largest kind of the rows that is not below start; start when none is.
template <class Rows>
int32_t NextKind(const Rows& rows, int32_t start) {
  // Kinds 3 and 7 with a start of 1 give 8, in whichever order they are visited; gaps such as 4
  // are not filled. Rows below the start do not count.
  int32_t seed = start;
  for (const auto& [kind, row] : rows)
    if (kind >= seed) seed = kind + 1;
  return seed;
}
}  // namespace

void GearTools::GenerateGearKindSeed() { mGearKindSeed = NextKind(GearTable::GetAll(), -1); }
void GearTools::GenerateAbilityKindSeed() { mAbilityKindSeed = NextKind(AbilityTable::GetAll(), -1); }

void GearTools::SeedKindsFromRows() {
  mGearKindSeed = NextKind(GearTable::GetAll(), 1);
  mAbilityKindSeed = NextKind(AbilityTable::GetAll(), 1);
}

void GearTools::OnButtonAddGear() {
  if (mAddGearPopup) mAddGearPopup->Show(mGearKindSeed);
}

void GearTools::AddGear(int32_t kind) {
  // An empty start gives a later save its tables. It may rebuild the list and drop the focus, so
  // the focused entry is read after it.
  if (mTableList.empty()) BeginWithEmptyTables();
  if (GearTable::Contains(kind)) return;
  const std::shared_ptr<MainEntry> focused = mEditGear;
  auto gear = std::make_shared<GearTable::Data>();
  gear->mKind = kind;
  const auto& types = GearTypeString();
  const int32_t type = types[std::clamp(mTypeFilter, 0, static_cast<int32_t>(types.size()) - 1)].first;
  // The entry for all types has -1, which becomes type 0 here; the rarity filter's 0 for any
  // rarity becomes rarity 1.
  gear->mType = static_cast<GearType>(std::max(type, 0));
  gear->mRarity = std::max(mRarityFilter, 1);
  gear->mNameID = "0";
  gear->mDescID = "0";
  gear->mRequiredWeapon = 1;
  // The number has to be set before PlaceNewEntry sorts by it. Without a focused row the gear goes
  // to the end.
  InsertGearDataAfter(gear, focused ? focused->data() : nullptr);
  GearTable::Put(gear);
  if (gear->mType == GearType::Suit) RebuildSuitOptions();
  // The filters are not asked here, so the new row is listed even if the text filter would leave
  // it out, until the next rebuild.
  if (auto entry = CreateMainEntry(gear)) {
    PlaceNewEntry(entry, focused);
    SetGear(entry.get(), false);
  }
  GenerateGearKindSeed();
}

void GearTools::CopyAbilityData(AbilityTable::Data& destination, const AbilityTable::Data& source) {
  // The kind and the owner are left to the caller: the kind is the table key and must stay unique,
  // and the owner is the gear that lists the copy.
  destination.mType = source.mType;
  destination.mTypeVariant = source.mTypeVariant;
  destination.mEffectType = source.mEffectType;
  destination.mParameterBounds = source.mParameterBounds;
  destination.mParameterBaseValue = source.mParameterBaseValue;
  destination.mBehaviorModule = source.mBehaviorModule;
  destination.mNameID = source.mNameID;
  destination.mDescID = source.mDescID;
  destination.mDescFullID = source.mDescFullID;
  destination.mSuperChargeRequirement = source.mSuperChargeRequirement;
  destination.mAnimClipDuration = source.mAnimClipDuration;
}

void GearTools::OnButtonDuplicate() {
  if (mSelection.size() != 1 || !mEditGear || !mEditGear->data()) return;
  const std::shared_ptr<MainEntry> focused = mEditGear;
  const GearTable::Data& source = *focused->data();
  // The seeds may name kinds in use when the tables were filled outside the editor.
  while (GearTable::Contains(mGearKindSeed)) ++mGearKindSeed;
  auto gear = std::make_shared<GearTable::Data>();
  gear->mKind = mGearKindSeed;
  gear->mRarity = source.mRarity;
  gear->mType = source.mType;
  gear->mApplicableClass = source.mApplicableClass;
  gear->mSubType = source.mSubType;
  gear->mRequiredWeapon = source.mRequiredWeapon;
  gear->mMinRange = source.mMinRange;
  gear->mMaxRange = source.mMaxRange;
  gear->mPreferredRange = source.mPreferredRange;
  gear->mDealMagicDamage = source.mDealMagicDamage;
  gear->mFaction = source.mFaction;
  gear->mFactionBoost = source.mFactionBoost;
  gear->mHarmonicKind = source.mHarmonicKind;
  gear->mHarmonicRequirement = source.mHarmonicRequirement;
  gear->mNumRolledAbilitiesForGearRefine = source.mNumRolledAbilitiesForGearRefine;
  gear->mNumRolledAbilitiesForGearDropWeight = source.mNumRolledAbilitiesForGearDropWeight;
  gear->mNameID = source.mNameID;
  gear->mDescID = source.mDescID;
  gear->mIconBundleName = source.mIconBundleName;
  gear->mIconBundleAssetName = source.mIconBundleAssetName;
  gear->mModelBundleName = source.mModelBundleName;
  gear->mModelBundleAssetName = source.mModelBundleAssetName;
  gear->mAbilityGroup = source.mAbilityGroup;
  InsertGearDataAfter(gear, focused->data());
  // Each filled slot gets an ability row of its own, so that source and copy do not share one.
  // Slots keep their index: with the seed at 31 and both 31 and 32 free, abilities 5, 0 and 8 give
  // 31 in the first slot and 32 in the third. An empty slot, or a kind without a row, keeps the
  // default.
  for (size_t slot = 0; slot < source.mAbilityKind.size(); ++slot) {
    if (source.mAbilityKind[slot] <= 0) continue;
    const auto ability = AbilityTable::Get(source.mAbilityKind[slot]);
    if (!ability) continue;
    while (AbilityTable::Contains(mAbilityKindSeed)) ++mAbilityKindSeed;
    auto copy = std::make_shared<AbilityTable::Data>();
    copy->mKind = mAbilityKindSeed;
    copy->mMeta.mGearKind = gear->mKind;
    CopyAbilityData(*copy, *ability);
    AbilityTable::Put(copy);
    gear->mAbilityKind[slot] = copy->mKind;
    ++mAbilityKindSeed;
  }
  GearTable::Put(gear);
  if (gear->mType == GearType::Suit) RebuildSuitOptions();
  if (auto entry = CreateMainEntry(gear)) {
    PlaceNewEntry(entry, focused);
    SetGear(entry.get(), false);
  }
  ++mGearKindSeed;
}

void GearTools::RemoveGear(MainEntry* raw) {
  const std::shared_ptr<MainEntry> entry = Shared(raw);
  if (!entry || !entry->data()) return;
  // Removing the focused row closes the panels and ends the whole selection; another row just
  // leaves the selection below.
  if (entry == mEditGear) ClearExpanded();
  // A removed gear takes its own abilities with it, not those another gear lists too.
  const GearPtr gear = entry->data();
  // Gathers the abilities the other gears use before anything is removed: if this gear lists 5 and
  // 8 and another lists 8, then 5 is deleted and 8 stays.
  std::set<int32_t> listedElsewhere;
  for (const auto& [kind, other] : GearTable::GetAll()) {
    if (other == gear) continue;
    for (int32_t ability : other->mAbilityKind)
      if (ability > 0) listedElsewhere.insert(ability);
  }
  for (int32_t ability : gear->mAbilityKind)
    if (ability > 0 && !listedElsewhere.contains(ability)) AbilityTable::Remove(ability);
  // Taken out before the next scan, so the gear cannot be found as its own successor. The local
  // pointer keeps the row readable for the lines below.
  GearTable::Remove(gear->mKind);
  // A shared ability that named the removed gear as its owner goes to the last gear that
  // lists it, as an import would give it.
  std::map<int32_t, int32_t> newOwners;
  // The new owners are collected first and written afterwards. Writing during the scan would
  // change the owner the condition tests, so the first gear found would win and not the last.
  for (const auto& [kind, other] : GearTable::GetAll())
    for (int32_t abilityKind : other->mAbilityKind)
      if (const auto ability = abilityKind > 0 ? AbilityTable::Get(abilityKind) : nullptr;
          ability && ability->mMeta.mGearKind == gear->mKind)
        newOwners[abilityKind] = kind;
  for (const auto& [abilityKind, owner] : newOwners) AbilityTable::Get(abilityKind)->mMeta.mGearKind = owner;
  const bool hadSuitRow = SuitMapTable::Remove(gear->mKind);
  // The options are rebuilt for a suit and also for a gear of another type that had a row in the
  // suit map.
  if (gear->mType == GearType::Suit || hadSuitRow) RebuildSuitOptions();
  std::erase(mSelection, entry);
  if (entry == mEditGear) mEditGear.reset();
  std::erase(mMainEntries, entry);
  // The entry has left both lists before its node goes, so a later sort or highlight does not meet
  // it there; the local pointer holds it until the end.
  DestroyEntry(entry);
  if (GameObject* duplicate = mButtonDuplicate.Get()) duplicate->SetActive(mSelection.size() == 1);
  RefreshMultiEditNotice();
  RebuildListLayout();
}

void GearTools::MoveEntryUp(MainEntry* raw) {
  const std::shared_ptr<MainEntry> entry = Shared(raw);
  const auto at = std::find(mMainEntries.begin(), mMainEntries.end(), entry);
  if (!entry || at == mMainEntries.end() || at == mMainEntries.begin()) return;
  const std::shared_ptr<MainEntry> above = *std::prev(at);
  // Moving up is done by putting the row above after this one, so the number that changes is that
  // row's: with 10, 20 and 30, moving 20 up turns 10 into 25.
  InsertGearDataAfter(above->data(), entry->data());
  if (GameObject* root = entry->root())
    if (GameObject* other = above->root()) root->SetSiblingIndex(other->GetSiblingIndex());
  SortMainEntries();
  RebuildListLayout();
}

void GearTools::MoveEntryDown(MainEntry* raw) {
  const std::shared_ptr<MainEntry> entry = Shared(raw);
  const auto at = std::find(mMainEntries.begin(), mMainEntries.end(), entry);
  if (!entry || at == mMainEntries.end() || std::next(at) == mMainEntries.end()) return;
  const std::shared_ptr<MainEntry> below = *std::next(at);
  // Here the moved row itself gets the new number: with 10, 20 and 30, moving 10 down gives it 25.
  InsertGearDataAfter(entry->data(), below->data());
  if (GameObject* root = below->root())
    if (GameObject* other = entry->root()) root->SetSiblingIndex(other->GetSiblingIndex());
  SortMainEntries();
  RebuildListLayout();
}

void GearTools::SetObsolete(bool obsolete) {
  if (mSelection.empty() || mAtSetGear) return;
  // The list is not filtered again, so a row marked obsolete stays in view until the next rebuild,
  // even with obsolete rows hidden.
  for (const auto& entry : mSelection) {
    if (entry->data()) entry->data()->mMeta.mObsolete = obsolete;
    entry->Refresh();
  }
}

// Files.

void GearTools::OnButtonExport() {
  // Without tables Export would write nothing and still return true, so the success notice is kept
  // from showing here.
  if (mTableList.empty()) return;
  if (!GearDesignerFiles::Export(DataFolder(), mTableList)) return;
  ShowFileNotice(mExportNoticeCaption);
}

void GearTools::ShowFileNotice(const std::string& text) {
  GameObject* notice = mExportNotice.Get();
  if (!notice) return;
  if (Text* label = mExportNoticeText.Get()) label->SetText(text);
  notice->SetActive(true);
  // A handle, because the node may be destroyed before the delay has run out.
  const Ref<GameObject> shown(notice);
  ExtensionFunctions::DelayedExecution(
      this,
      [shown] {
        if (GameObject* n = shown.Get()) n->SetActive(false);
      },
      kExportNoticeSeconds);
}

void GearTools::OnButtonImport() {
  // An import replaces the rows being edited, so it asks first when tables are loaded; without the
  // popup node it goes straight on.
  if (!mTableList.empty()) {
    if (GameObject* popup = mReloadPopup.Get()) {
      popup->SetActive(true);
      return;
    }
  }
  OnButtonConfirmImport();
}

void GearTools::OnButtonCancelImport() {
  if (GameObject* popup = mReloadPopup.Get()) popup->SetActive(false);
}

void GearTools::OnButtonConfirmImport() {
  if (GameObject* popup = mReloadPopup.Get()) popup->SetActive(false);
  const std::string folder = DataFolder();
  if (!Files::CreateDirectories(folder)) Log::Error("GearTools: cannot create the designer folder {0}", folder);
  // Works on a copy of the list: mTableList is replaced after a successful import, so a failed
  // first import leaves it empty and saving stays off.
  std::vector<std::shared_ptr<Table>> tables = mTableList;
  if (tables.empty()) {
    // Gear, ability and suit map stand first because Export looks at the first three places.
    tables = {std::make_shared<GearTable>(),
              std::make_shared<AbilityTable>(),
              std::make_shared<SuitMapTable>(),
              std::make_shared<FactionTable>(),
              std::make_shared<GearRandomAbilityGroupTable>(),
              std::make_shared<GrowthGroupTable>()};
  } else if (tables.size() < 6) {
    // After an empty start: the reference tables join the edited ones.
    auto has = [&](std::string_view asset) {
      return std::any_of(tables.begin(), tables.end(), [&](const auto& t) { return t->assetname() == asset; });
    };
    // Absent tables are appended, which keeps the edited ones in the places Export reads; the test
    // prevents a second object for the same asset.
    if (!has(SuitMapTable::kAsset)) tables.push_back(std::make_shared<SuitMapTable>());
    if (!has(FactionTable::kAsset)) tables.push_back(std::make_shared<FactionTable>());
    if (!has(GearRandomAbilityGroupTable::kAsset)) tables.push_back(std::make_shared<GearRandomAbilityGroupTable>());
    if (!has(GrowthGroupTable::kAsset)) tables.push_back(std::make_shared<GrowthGroupTable>());
  }
  if (!GearDesignerFiles::Import(folder, tables)) {
    // Nothing was loaded: the list is rebuilt from the unchanged tables.
    Log::Error("GearTools: the import from {0} failed; the tables are as they were", folder);
    if (!mTableList.empty()) ReloadMainEntries();
    ShowFileNotice("导入失败，表格未改动（详见日志）");
    return;
  }
  mTableList = std::move(tables);
  // The seeds are taken from the loaded rows, so this follows the import; the reload comes last
  // and builds entries for those rows.
  SeedKindsFromRows();
  RebuildSuitOptions();
  LoadFactionOptions();
  ReloadMainEntries();
}

void GearTools::BeginWithEmptyTables() {
  const std::string folder = DataFolder();
  if (!Files::CreateDirectories(folder)) Log::Error("GearTools: cannot create the designer folder {0}", folder);
  // Tables registered earlier stay, so a second call does not replace the list.
  if (mTableList.empty()) {
    // The suit map is registered too, so that a save after an empty start writes all three files.
    mTableList = {std::make_shared<GearTable>(), std::make_shared<AbilityTable>(), std::make_shared<SuitMapTable>()};
  }
  if (!GearDesignerFiles::LoadLocalization(folder)) {
    Log::Error("GearTools: no {0} in {1}", GearDesignerFiles::kLocalizationFile, folder);
    return;
  }
  // The seeds follow the rows the tables already hold, so no new gear or ability reuses a kind.
  SeedKindsFromRows();
  ReloadMainEntries();
}
