/*
 * Puts an EarlyStageQuestView on a screen of its own and supplies what the view leaves to its
 * owner. Init builds the view with callbacks for a successful go-to and for answered claims,
 * PostInit makes the first full refresh and Tick passes the periodic update on. The lock and
 * reward checks by group go straight to EarlyStageQuestRules and need no open screen;
 * CanAcceptTabReward instead asks the view of one given screen.
 */
#include "events/UISystemEventEarlyStageQuest.h"

#include <utility>

#include "core/Localization.h"
#include "events/EarlyStageQuestRules.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/SceneManager.h"
#include "ui/framework/ButtonBinding.h"
#include "ui/framework/RegisteredScreen.h"
#include "ui/framework/UISystemPopupBox.h"
#include "ui/guidance/PersistentGuides.h"

namespace {

constexpr const char* kEarlyStageScreenName = "UISystemEventEarlyStageQuest";
// The classic events screen, which opens this one and stays open under it.
constexpr const char* kEarlyStageEventsScreenName = "UISystemEvents";
constexpr const char* kEarlyStageScreenWindow = "Window";
// The popup box's layout with OK alone.
constexpr int kEarlyStageScreenOkOnly = 1;

// Common answer to a quest claim and a tier claim. The box is tested before its layout is set, as
// Show may not return one.
void ShowEarlyStageClaimed() {
  if (UISystemPopupBox* box = UISystemPopupBox::Show(Localization::Get("reward_accept_complete")))
    box->SetButtonLayout(kEarlyStageScreenOkOnly);
}

}  // namespace

UISystemEventEarlyStageQuest::UISystemEventEarlyStageQuest() = default;
UISystemEventEarlyStageQuest::~UISystemEventEarlyStageQuest() = default;

void UISystemEventEarlyStageQuest::Show() { (void)SceneManager::LoadScene(kSceneName, LoadSceneMode::Additive); }

void UISystemEventEarlyStageQuest::Register() {
  auto registration = ComponentRegistry::Register<UISystemEventEarlyStageQuest>(kEarlyStageScreenName);
  UISystem::AddProperties(registration).Property("runtimeSprites", &UISystemEventEarlyStageQuest::runtimeSprites);
  RegisteredScreen::RegisterShow(kEarlyStageScreenName, [](const RegisteredScreen::ShowArguments&) { Show(); });
}

bool UISystemEventEarlyStageQuest::CanAcceptReward() { return EarlyStageQuestRules::CanAcceptReward(); }

bool UISystemEventEarlyStageQuest::IsGroupUnlocked(int group) { return EarlyStageQuestRules::IsGroupUnlocked(group); }

bool UISystemEventEarlyStageQuest::CanAcceptReward(int group) { return EarlyStageQuestRules::CanAcceptReward(group); }

bool UISystemEventEarlyStageQuest::CanAcceptReward(int group, int tab) {
  return EarlyStageQuestRules::CanAcceptReward(group, tab);
}

bool UISystemEventEarlyStageQuest::CanAcceptTabReward(const Ref<UISystemEventEarlyStageQuest>& screen, int tab) {
  // The reference is resolved at each call, so a caller that keeps it longer than the screen lives
  // gets false rather than a dead pointer. The view pointer passed on is null until Init has run.
  const UISystemEventEarlyStageQuest* self = screen.Get();
  return self && EarlyStageQuestView::CanAcceptTabReward(self->mView.get(), tab);
}

void UISystemEventEarlyStageQuest::Init() {
  GameObject& root = gameObject();
  GameObject* window = root.Find(kEarlyStageScreenWindow);
  if (!window) {
    Log::Error("{0}: no window at {1}", kEarlyStageScreenName, kEarlyStageScreenWindow);
    // The view takes its window by reference, so some object has to stand in. With the root in its
    // place, the close and guide buttons below are looked up directly under the root.
    window = &root;
  }
  EarlyStageQuestView::Options options;
  options.ownerName = kEarlyStageScreenName;
  // The lambda captures this and is moved into the view that this screen owns. The events screen
  // underneath is closed first, if it is open and not closing yet, and then this one.
  options.onWentToQuest = [this] {
    if (UISystem* events = RegisteredScreen::FindOpen(kEarlyStageEventsScreenName); events && !events->closing())
      events->Close(kCloseLinger);
    OnButtonClose();
  };
  // Which quest or tier was claimed makes no difference to the message, so both callbacks ignore
  // their argument.
  options.onQuestClaimed = [](int32_t) { ShowEarlyStageClaimed(); };
  options.onTierClaimed = [](int16_t) { ShowEarlyStageClaimed(); };
  mView = std::make_unique<EarlyStageQuestView>(*this, *window, std::move(options));
  mView->Init();
  (void)ButtonBinding::Bind(*this, &root, "Background", &UISystemEventEarlyStageQuest::OnButtonClose,
                            kEarlyStageScreenName);
  (void)ButtonBinding::Bind(*this, window, "ButtonClose", &UISystemEventEarlyStageQuest::OnButtonClose,
                            kEarlyStageScreenName);
  (void)ButtonBinding::Bind(*this, window, "ButtonGuide", &UISystemEventEarlyStageQuest::OnButtonGuide,
                            kEarlyStageScreenName);
}

void UISystemEventEarlyStageQuest::PostInit() { mView->Refresh(); }

void UISystemEventEarlyStageQuest::Tick(float) {
  // A tick before Init has created the view does nothing.
  if (mView) mView->Tick();
}

void UISystemEventEarlyStageQuest::OnButtonClose() {
  if (!closing()) Close(kCloseLinger);
}

void UISystemEventEarlyStageQuest::OnButtonGuide() { PersistentGuides::ManuallyOpenGuide(GuideType::EarlyStageQuest); }
