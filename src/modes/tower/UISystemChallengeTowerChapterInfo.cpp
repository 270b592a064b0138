/*
 * Turns a chapter id into a filled pop-up in stages. Show instantiates the template and stores the
 * id on the new screen, Init binds the widgets and the close listeners, and PostInit derives
 * floor, tower kind and drops from the id and writes them into those widgets. PostInit therefore
 * relies on both the stored id and the bindings made in Init.
 */
#include "modes/tower/UISystemChallengeTowerChapterInfo.h"

#include <memory>
#include <span>
#include <string>

#include "core/Localization.h"
#include "core/TextFormat.h"
#include "platform/Button.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/Template.h"
#include "platform/Text.h"
#include "tables/ChapterLayoutTable.h"
#include "tables/ChapterLootTable.h"
#include "ui/framework/RegisteredScreen.h"
#include "ui/framework/WidgetRefs.h"
#include "ui/widgets/UIModuleMerchandiseListing.h"

void UISystemChallengeTowerChapterInfo::Register() {
  auto registration =
      ComponentRegistry::Register<UISystemChallengeTowerChapterInfo>("UISystemChallengeTowerChapterInfo");
  UISystem::AddProperties(registration);
  registration.EntryPoint("OnBtnCloseClick", &UISystemChallengeTowerChapterInfo::OnBtnCloseClick);
  RegisteredScreen::RegisterShow("UISystemChallengeTowerChapterInfo",
                                 [](const RegisteredScreen::ShowArguments& a) { (void)Show(a.value0); });
}

UISystemChallengeTowerChapterInfo* UISystemChallengeTowerChapterInfo::Show(int32_t chapter) {
  const std::shared_ptr<const Template> source = Resources::Load(kTemplate);
  GameObject* object = source ? Instantiate(source) : nullptr;
  UISystemChallengeTowerChapterInfo* screen =
      object ? object->GetComponent<UISystemChallengeTowerChapterInfo>() : nullptr;
  // A template that did not load and an object without this component both end here; in the second
  // case the object already exists and is destroyed, so no ownerless pop-up stays behind.
  if (!screen) {
    Log::Error("UISystemChallengeTowerChapterInfo: template {0} cannot be built", kTemplate);
    if (object) Object::Destroy(object);
    return nullptr;
  }
  object->SetName(kObjectName);
  // Read when the screen initialises, which is after this frame's wake.
  screen->mChapter = chapter;
  return screen;
}

void UISystemChallengeTowerChapterInfo::Init() {
  GameObject& root = gameObject();
  const Ref<Object> self(this);
  mButtonClose = WidgetRefs::At<Button>(root, "Window/ButtonClose");
  for (const char* path : {"Window/ButtonClose", "Background"})
    if (Button* button = root.GetComponentAt<Button>(path))
      button->onClick().AddListener(self, [this] { OnBtnCloseClick(); });
  mUIModuleMerchandiseListing = WidgetRefs::At<UIModuleMerchandiseListing>(root, "Window/Drops");
  mTitle = WidgetRefs::At<Text>(root, "Window/Title");
  mFloorLabel = WidgetRefs::At<Text>(root, "Window/Floor");
  WidgetRefs::SetCaption(root, "Window/DropsCaption", "challenge_tower_chapter_drops");
}

void UISystemChallengeTowerChapterInfo::PostInit() {
  mFloor = ChapterLayoutTable::GetChallengeTowerFloor(mChapter);
  mTowerKind = ChapterLayoutTable::GetChallengeTowerKind(mChapter);
  mDrops.clear();
  // Null entries are skipped and the rest copied by value, so mDrops keeps the table's order.
  for (const auto& drop : ChapterLootTable::GetChallengeTowerChapterDrops(mFloor, mTowerKind))
    if (drop) mDrops.push_back(*drop);
  // The kind picks the key, so kind 2 looks up "challenge_tower_title_2". The floor label works
  // the other way round: its localized text is the pattern that receives the number.
  WidgetRefs::SetText(mTitle, Localization::Get(TextFormat::Format("challenge_tower_title_{0}", mTowerKind)));
  WidgetRefs::SetText(mFloorLabel, TextFormat::Format(Localization::Get("challenge_tower_chapter_info_floor"), mFloor));
  // The span only views mDrops, which is a member and so outlives this call. An empty list is
  // passed on too.
  if (UIModuleMerchandiseListing* listing = mUIModuleMerchandiseListing.Get())
    listing->Setup(std::span<const MerchInfo>(mDrops), true);
}

void UISystemChallengeTowerChapterInfo::OnBtnCloseClick() {
  // Button and background both lead here, so a second click during the linger must not start
  // another close.
  if (!closing()) Close(kCloseLinger);
}
