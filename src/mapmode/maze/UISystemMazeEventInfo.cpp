/*
 * Shows one slot of the current event group and lets the player commit to it or go back. Show
 * leaves the slot and title in static members and loads the scene; the screen picks them up once
 * it exists. Init finds the widgets and hides every panel, then PostInit calls Refresh, which
 * opens the one panel that fits the slot's type in the group table.
 */
#include "mapmode/maze/UISystemMazeEventInfo.h"

#include <utility>

#include "core/Localization.h"
#include "core/TextFormat.h"
#include "mapmode/maze/UIModuleMazeEventEnemy.h"
#include "mapmode/maze/UIModuleMazeEventShop.h"
#include "net/ServerRequest.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/SceneManager.h"
#include "platform/Text.h"
#include "state/LocalMaze.h"
#include "tables/MazeGroupTable.h"
#include "ui/framework/ButtonBinding.h"

void UISystemMazeEventInfo::Register() {
  auto r = ComponentRegistry::Register<UISystemMazeEventInfo>("UISystemMazeEventInfo");
  UISystem::AddProperties(r);
}

void UISystemMazeEventInfo::Show(int32_t index, std::string title) {
  // Slot and title are stored before the load, because the scene load takes no arguments and
  // Refresh reads them from here. They stay in place until the next Show.
  mEventIndex = index;
  mTitle = std::move(title);
  (void)SceneManager::LoadScene(kSceneName, LoadSceneMode::Additive);
}

void UISystemMazeEventInfo::Init() {
  using S = UISystemMazeEventInfo;
  GameObject& root = gameObject();
  constexpr const char* kOwner = "UISystemMazeEventInfo";
  for (const char* path : {"Window/ButtonClose", "Background", "Window/ButtonGroup/ButtonReturn"})
    (void)ButtonBinding::Bind(*this, &root, path, &S::OnButtonClose, kOwner);
  (void)ButtonBinding::Bind(*this, &root, "Window/ButtonGroup/ButtonGoto", &S::OnButtonGoto, kOwner);
  if (Text* back = root.GetComponentAt<Text>("Window/ButtonGroup/ButtonReturn/Label"))
    back->SetText(Localization::Get("maze_event_return"));
  mLabelTitle = Ref<Text>(root.GetComponentAt<Text>("Window/Header/Title"));
  mLabelGoto = Ref<Text>(root.GetComponentAt<Text>("Window/ButtonGroup/ButtonGoto/Label"));
  mLabelNotice = Ref<Text>(root.GetComponentAt<Text>("Window/EventNotice/Notice1"));
  mEventNotice = Ref<GameObject>(root.Find("Window/EventNotice"));
  mModuleEventEnemy =
      Ref<UIModuleMazeEventEnemy>(root.GetComponentAt<UIModuleMazeEventEnemy>("Window/ModuleEventEnemy"));
  mModuleEventShop = Ref<UIModuleMazeEventShop>(root.GetComponentAt<UIModuleMazeEventShop>("Window/ModuleEventShop"));
  // All three parts start hidden, so Refresh only has to open the right one and a type it does not
  // know shows none.
  for (const char* path : {"Window/ModuleEventEnemy", "Window/ModuleEventShop", "Window/EventNotice"})
    if (GameObject* part = root.Find(path)) part->SetActive(false);
}

void UISystemMazeEventInfo::PostInit() { Refresh(); }

// Opens panels but never hides one, so it relies on Init having closed them all.
void UISystemMazeEventInfo::Refresh() {
  if (Text* title = mLabelTitle.Get()) title->SetText(mTitle);
  if (Text* go = mLabelGoto.Get()) go->SetText(Localization::Get("action_goto"));
  const auto row = MazeGroupTable::Get(LocalMaze::groupData().mGroupId);
  // Guards both array reads below. With an unknown group or an index such as -1, the title and the
  // go-to label are already set, but no panel opens.
  if (!row || mEventIndex < 0 || mEventIndex >= static_cast<int32_t>(MazeGroupTable::kSelections)) return;
  // The type comes from the table row and the value from the group record, both under the same
  // slot. The value's meaning follows the type: an enemy id for Enemy, the number put into the
  // notice for Recover. Shop and Revive do not use it.
  const int32_t value = LocalMaze::groupData().mSelections[mEventIndex];
  switch (row->mSelections[mEventIndex].mType) {
    case MazeSelectionType::Enemy:
      if (UIModuleMazeEventEnemy* enemy = mModuleEventEnemy.Get()) {
        enemy->TransitionIn();
        enemy->SetEnemy(value);
      }
      break;
    case MazeSelectionType::Shop:
      // Replaces the general go-to label written above, since going on from a shop means leaving
      // it.
      if (Text* go = mLabelGoto.Get()) go->SetText(Localization::Get("maze_event_shop_giveup"));
      if (UIModuleMazeEventShop* shop = mModuleEventShop.Get()) shop->TransitionIn();
      break;
    case MazeSelectionType::Recover:
      if (GameObject* notice = mEventNotice.Get()) notice->SetActive(true);
      if (Text* text = mLabelNotice.Get())
        text->SetText(TextFormat::Format(Localization::Get("maze_event_recover_notice"), value));
      break;
    case MazeSelectionType::Revive:
      if (GameObject* notice = mEventNotice.Get()) notice->SetActive(true);
      if (Text* text = mLabelNotice.Get()) text->SetText(Localization::Get("maze_event_revive_notice"));
      break;
    default:
      break;
  }
}

void UISystemMazeEventInfo::OnButtonGoto() { ServerRequest::MazeEventGoto(mEventIndex); }

void UISystemMazeEventInfo::OnButtonClose() {
  // A further tap while the screen is already closing does not start a second Close.
  if (!closing()) Close(closeLinger);
}
