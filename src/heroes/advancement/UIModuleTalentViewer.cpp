/*
 * Lists the account's talents in one group per class and sizes each group to its rows. Opening the
 * viewer shows the object, runs the one-time setup and then rebuilds every row from the talent
 * records, so the list is current each time. The group index doubles as the class number
 * throughout, with the groups, templates and counts kept in step. Closing stops input at once but
 * hides the object only after a short delay.
 */
#include "heroes/advancement/UIModuleTalentViewer.h"

#include <memory>
#include <string>

#include "model/GearHelper.h"
#include "model/GearInstance.h"
#include "model/GearView.h"
#include "model/PawnHelper.h"
#include "platform/Animator.h"
#include "platform/Button.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/RectTransform.h"
#include "platform/Template.h"
#include "platform/Text.h"
#include "state/LocalTalentTree.h"
#include "tables/ClassTable.h"
#include "tables/TalentTable.h"

namespace {

// The common talent's four lines show abilities 1, 0, 2 and 3.
constexpr const char* kCommonDescPaths[] = {"Desc", "Desc1", "Desc2", "Desc3"};
// Paired by position with kCommonDescPaths: the line at "Desc1" shows ability 0. The fill loop
// takes its length from the paths, so both arrays must stay the same length.
constexpr int32_t kCommonDescAbilities[] = {1, 0, 2, 3};

}  // namespace

void UIModuleTalentViewer::Register() {
  auto r = ComponentRegistry::Register<UIModuleTalentViewer>("UIModuleTalentViewer");
  UIModule::AddProperties(r);
}

void UIModuleTalentViewer::Init() { EnsureInit(); }

void UIModuleTalentViewer::EnsureInit() {
  if (mInitialized) return;
  mInitialized = true;
  GameObject& root = gameObject();
  mAnimator = Ref<Animator>(root.GetComponent<Animator>());
  // The bound is inclusive because group 0 comes before the classes: 5 classes give Group0 to
  // Group5.
  for (int32_t i = 0; i <= ClassTable::GetClassCount(); ++i) {
    GameObject* group = root.Find("Window/Scroll/Viewport/Content/Group" + std::to_string(i));
    GameObject* entry = group ? group->Find("Template") : nullptr;
    if (entry) entry->SetActive(false);
    // A group missing from the scene is still stored, as an empty reference; skipping it would
    // shift every later class to the wrong index.
    mGroups.emplace_back(group);
    mTemplates.emplace_back(entry);
  }
  if (Button* close = root.GetComponentAt<Button>("Window/ButtonClose"))
    close->onClick().AddListener(Ref<Object>(this), [this] { TransitionOut(); });
}

// Throws away the old rows and builds new ones, counting rows per group on the way; the counts
// then set each group's height or its empty notice. The groups must already have been collected by
// EnsureInit, or every record is skipped.
void UIModuleTalentViewer::Refresh() {
  for (const Ref<GameObject>& entry : mEntries)
    if (GameObject* object = entry.Get()) Object::DestroyImmediate(object);
  mEntries.clear();
  std::vector<int32_t> counts(mGroups.size(), 0);

  for (const auto& record : LocalTalentTree::GetAll()) {
    const auto data = TalentTable::Get(record->mKind);
    // A record is left out when it has no table row or its class has no group, which also keeps
    // the index below in range.
    if (!data || data->mClass < 0 || static_cast<std::size_t>(data->mClass) >= mGroups.size()) continue;
    const auto index = static_cast<std::size_t>(data->mClass);
    GameObject* group = mGroups[index].Get();
    GameObject* entryTemplate = mTemplates[index].Get();
    if (!group || !entryTemplate) continue;
    GameObject* entry = Instantiate(*entryTemplate, group);
    if (!entry) continue;
    entry->SetActive(true);
    // The talent's effects are described through gear, so a temporary gear of the talent's gear
    // kind and level is built just to produce the text.
    auto instance = std::make_shared<DataStructure::GearInstance>();
    instance->mKind = data->mGearKind;
    instance->mLevel = record->mLevel;
    const auto gear = std::make_shared<Wrapper::Gear>(instance);
    if (data->mKind == 0) {
      for (std::size_t i = 0; i < std::size(kCommonDescPaths); ++i)
        if (Text* line = entry->GetComponentAt<Text>(kCommonDescPaths[i]))
          line->SetText(GearHelper::GetAbilityDescString(*gear, kCommonDescAbilities[i], false).value_or(""));
    } else if (Text* text = entry->GetComponentAt<Text>("Desc")) {
      text->SetText(PawnHelper::GetSkillDesc(gear));
    }
    mEntries.emplace_back(entry);
    ++counts[index];
  }

  for (std::size_t i = 0; i < mGroups.size(); ++i) {
    GameObject* group = mGroups[i].Get();
    if (!group) continue;
    GameObject* empty = group->Find("EmptyTips");
    if (counts[i] == 0) {
      if (empty) empty->SetActive(true);
      continue;
    }
    if (empty) empty->SetActive(false);
    group->SetActive(true);
    if (RectTransform* rect = group->GetComponent<RectTransform>()) {
      // One common talent gives 150 + 49 = 199; three talents of a class give 101 + 3 * 49 = 248.
      const float base = i == 0 ? kCommonGroupHeight : kClassGroupHeight;
      rect->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical,
                                      base + kEntryHeight * static_cast<float>(counts[i]));
    }
  }
}

void UIModuleTalentViewer::TransitionIn() {
  gameObject().SetActive(true);
  EnsureInit();
  Refresh();
  if (Animator* animator = mAnimator.Get()) animator->SetTrigger("TransitionIn");
  PlayOpenSound();
  SetInteractable(true);
}

void UIModuleTalentViewer::TransitionOut() {
  if (Animator* animator = mAnimator.Get()) animator->SetTrigger("TransitionOut");
  // The object stays active for kHideDelay so that the closing animation can be seen; hiding it
  // here would cut that off.
  StartRoutine(HideLater());
  PlayCloseSound();
  SetInteractable(false);
}

Routine UIModuleTalentViewer::HideLater() {
  co_await WaitSeconds(kHideDelay);
  gameObject().SetActive(false);
}
