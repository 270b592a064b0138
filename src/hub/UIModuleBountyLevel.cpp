/*
 * Fills and drives the level panel from the player's bounty level and the level table. Init finds
 * the scene objects once, and each Refresh then sets the two columns, the window height and the
 * visible parts. One flag, mShowLevelup, selects the level-up display: ShowLevelup sets it before
 * opening, and OnButtonClose clears it so that the next Refresh returns to the ordinary display.
 * Star rows and condition rows are copies of hidden template objects, thrown away and made anew
 * instead of updated.
 */
#include "hub/UIModuleBountyLevel.h"

#include "core/Localization.h"
#include "core/TextFormat.h"
#include "hub/UISystemBountyTask.h"
#include "model/BountyLevelData.h"
#include "platform/Button.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/RectTransform.h"
#include "platform/Slider.h"
#include "platform/Template.h"
#include "platform/Text.h"
#include "state/LocalPlayer.h"
#include "tables/BountyLevelTable.h"

UIModuleBountyLevel::LevelCell::LevelCell(GameObject* root) : mRoot(root) {
  if (!root) return;
  mLevelName = Ref<Text>(root->GetComponentAt<Text>("Header/Level"));
  mTaskRoot = Ref<GameObject>(root->Find("TaskGroup"));
  mTaskTemplate = Ref<GameObject>(root->Find("TaskGroup/StarGroup"));
  // The template is switched off together with its two star marks. Refresh activates only the
  // copied row itself, so each copy starts with those marks hidden.
  if (GameObject* row = mTaskTemplate.Get()) {
    for (const char* hidden : {"StarActived", "StarGray"})
      if (GameObject* star = row->Find(hidden)) star->SetActive(false);
    row->SetActive(false);
  }
}

void UIModuleBountyLevel::LevelCell::Refresh(int32_t level) {
  GameObject* root = mRoot.Get();
  if (!root) return;
  const auto row = BountyLevelTable::Get(level);
  root->SetActive(row != nullptr);
  if (!row) return;
  if (Text* name = mLevelName.Get()) {
    name->SetText(TextFormat::Format(Localization::Get("bounty_task_level_name"), Localization::Get(row->mNameKey)));
    name->SetColor(UISystemBountyTask::GetLevelColor(level));
  }
  // Rows of the previous level are hidden before Destroy, so they leave the display at once even
  // if the objects themselves go later.
  for (auto& [object, stars] : mTaskGroup)
    if (GameObject* o = object.Get()) {
      o->SetActive(false);
      Object::Destroy(o);
    }
  mTaskGroup.clear();
  GameObject* parent = mTaskRoot.Get();
  GameObject* rowTemplate = mTaskTemplate.Get();
  if (!parent || !rowTemplate) return;
  // Both ends count: a table row with mMinLevel 2 and mMaxLevel 4 gives three star rows, for 2, 3
  // and 4.
  for (int32_t s = row->mMinLevel; s <= row->mMaxLevel; ++s) {
    GameObject* copy = Instantiate(*rowTemplate, parent);
    copy->SetActive(true);
    BountyStars stars;
    stars.Build(copy);
    stars.Show(s);
    mTaskGroup.emplace_back(Ref<GameObject>(copy), std::move(stars));
  }
}

std::vector<int> UIModuleBountyLevel::LevelCell::starRows() const {
  std::vector<int> rows;
  for (const auto& [object, stars] : mTaskGroup)
    if (object.Get()) rows.push_back(stars.lit());
  return rows;
}

UIModuleBountyLevel::UIModuleBountyLevel() = default;
UIModuleBountyLevel::~UIModuleBountyLevel() = default;

void UIModuleBountyLevel::Register() {
  auto registration = ComponentRegistry::Register<UIModuleBountyLevel>("UIModuleBountyLevel");
  UIModule::AddProperties(registration)
      .Property("windowHeight", &UIModuleBountyLevel::mWindowHeight)
      .EntryPoint("OnButtonClose", &UIModuleBountyLevel::OnButtonClose);
}

void UIModuleBountyLevel::Init() {
  // Refresh comes through here every time; without the guard each pass would add another close
  // listener to the same buttons.
  if (mInitialized) return;
  mInitialized = true;
  GameObject& root = gameObject();
  for (const char* path : {"Background", "Window/ButtonClose", "Window/ButtonOK"})
    if (Button* button = root.GetComponentAt<Button>(path))
      button->onClick().AddListener(Ref<Object>(this), [this] { OnButtonClose(); });
  mButtonOK = Ref<Button>(root.GetComponentAt<Button>("Window/ButtonOK"));
  if (Text* ok = root.GetComponentAt<Text>("Window/ButtonOK/Label")) ok->SetText(Localization::Get("ok"));
  mWindows = Ref<RectTransform>(root.GetComponentAt<RectTransform>("Window"));
  mLabelTitle = Ref<Text>(root.GetComponentAt<Text>("Window/Header/Title"));
  mCondition = Ref<GameObject>(root.Find("Window/Condition"));
  mConditionGroup = Ref<GameObject>(root.Find("Window/Condition/Content"));
  mConditionTemplate = Ref<GameObject>(root.Find("Window/Condition/Content/Template"));
  if (GameObject* t = mConditionTemplate.Get()) t->SetActive(false);
  if (Text* caption = root.GetComponentAt<Text>("Window/Condition/Caption"))
    caption->SetText(Localization::Get("bounty_task_level_condition_title"));
  mLevelReach = std::make_unique<LevelCell>(root.Find("Window/LevelGroup/LevelReach"));
  mLevelNext = std::make_unique<LevelCell>(root.Find("Window/LevelGroup/LevelNext"));
}

void UIModuleBountyLevel::ShowLevelup() {
  mShowLevelup = true;
  TransitionIn();
}

void UIModuleBountyLevel::OnButtonClose() {
  TransitionOut();
  mShowLevelup = false;
}

// Appends one condition row. The count must be above zero because it divides the progress, and
// Refresh checks this before calling. With starLevel 3, count 5 and 2 finished, the description
// uses the text key num_3, the label reads 2/5 and the bar stands at 0.4; the casts keep integer
// division from turning that into 0.
void UIModuleBountyLevel::AddCondition(int32_t starLevel, int32_t count) {
  GameObject* parent = mConditionGroup.Get();
  GameObject* rowTemplate = mConditionTemplate.Get();
  if (!parent || !rowTemplate) return;
  GameObject* copy = Instantiate(*rowTemplate, parent);
  copy->SetActive(true);
  ConditionCell cell;
  cell.mObject = Ref<GameObject>(copy);
  cell.mDescribe = Ref<Text>(copy->GetComponentAt<Text>("Describe"));
  cell.mLabelValue = Ref<Text>(copy->GetComponentAt<Text>("Progress/Value"));
  cell.mProgress = Ref<Slider>(copy->GetComponentAt<Slider>("Progress"));
  const int32_t finished = LocalPlayer::bountyLevel().GetFinishCount(starLevel);
  if (Text* text = cell.mDescribe.Get())
    text->SetText(TextFormat::Format(Localization::Get("bounty_task_level_condition"),
                                     Localization::Get(TextFormat::Format("num_{0}", starLevel)), count));
  if (Text* text = cell.mLabelValue.Get()) text->SetText(TextFormat::Format("{0}/{1}", finished, count));
  if (Slider* bar = cell.mProgress.Get()) bar->SetValue(static_cast<float>(finished) / static_cast<float>(count));
  mConditionList.push_back(std::move(cell));
}

void UIModuleBountyLevel::Refresh() {
  Init();
  const int32_t level = LocalPlayer::bountyLevel().mLevel;
  if (Text* title = mLabelTitle.Get())
    title->SetText(Localization::Get(mShowLevelup ? "bounty_task_levelup_title" : "bounty_task_level_title"));
  // After a level-up the player's level is already the new one: at level 5 the columns show 4 and
  // 5, while the ordinary display asks for 5 and 6. A column whose level has no table row hides
  // itself.
  const int32_t left = mShowLevelup ? level - 1 : level;
  if (mLevelReach) mLevelReach->Refresh(left);
  if (mLevelNext) mLevelNext->Refresh(left + 1);

  auto setHeight = [this](float height) {
    if (RectTransform* window = mWindows.Get()) window->SetSizeDelta({window->sizeDelta().x, height});
  };
  // Takes a Ref to a GameObject or to a component. A component is shown or hidden through the
  // object it sits on, and an empty Ref is skipped.
  auto show = [](const auto& ref, bool shown) {
    if (auto* o = ref.Get()) {
      if constexpr (std::is_same_v<std::remove_pointer_t<decltype(o)>, GameObject>) o->SetActive(shown);
      else o->gameObject().SetActive(shown);
    }
  };
  // With the default height the window is 770 high for a level-up, 1000 with conditions and 700 at
  // the highest level. The level-up case is tested first, so a player who has just reached the
  // highest level still gets the OK button.
  if (mShowLevelup) {
    show(mCondition, false);
    show(mButtonOK, true);
    setHeight(mWindowHeight + kLevelupExtra);
  } else if (level < BountyLevelTable::GetMaxLevel()) {
    show(mCondition, true);
    show(mButtonOK, false);
    setHeight(mWindowHeight + kConditionExtra);
    for (ConditionCell& cell : mConditionList)
      if (GameObject* o = cell.mObject.Get()) {
        o->SetActive(false);
        Object::Destroy(o);
      }
    mConditionList.clear();
    if (const auto row = BountyLevelTable::Get(level)) {
      // A star level or count of zero leaves its condition out, so a level can have no rows, one
      // or two.
      if (row->mStarLv1 > 0 && row->mCount1 > 0) AddCondition(row->mStarLv1, row->mCount1);
      if (row->mStarLv2 > 0 && row->mCount2 > 0) AddCondition(row->mStarLv2, row->mCount2);
    }
  } else {
    show(mCondition, false);
    show(mButtonOK, false);
    setHeight(mWindowHeight);
  }
}
