/*
 * Keeps the events hub's early-stage panel thin by passing its calls, ticks and claim replies on
 * to one EarlyStageQuestView. Init creates that view and the panel owns it, so Init has to come
 * before the forwards, which dereference it directly.
 */
#include "events/UIModuleEventsEarlyStageQuest.h"

#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "ui/framework/UISystem.h"

namespace {

constexpr const char* kEarlyStagePanelName = "UIModuleEventsEarlyStageQuest";
// Seconds the hub lingers when a go-to closes it.
constexpr float kEarlyStageHubCloseLinger = 2.0f;

}  // namespace

// The view binds nothing before Init: the object's children are not there yet.
UIModuleEventsEarlyStageQuest::UIModuleEventsEarlyStageQuest() = default;
UIModuleEventsEarlyStageQuest::~UIModuleEventsEarlyStageQuest() = default;

void UIModuleEventsEarlyStageQuest::Register() {
  auto registration = ComponentRegistry::Register<UIModuleEventsEarlyStageQuest>(kEarlyStagePanelName);
  UIModule::AddProperties(registration).Property("runtimeSprites", &UIModuleEventsEarlyStageQuest::runtimeSprites);
}

void UIModuleEventsEarlyStageQuest::Init() {
  EarlyStageQuestView::Options options;
  options.ownerName = kEarlyStagePanelName;
  // The hub holding the panel makes way for the destination.
  options.onWentToQuest = [this] {
    // A hub that is already closing is left alone, so a second go-to does not start another close.
    // With no UISystem above the panel, nothing is closed.
    if (UISystem* hub = gameObject().GetComponentInParent<UISystem>(); hub && !hub->closing())
      hub->Close(kEarlyStageHubCloseLinger);
  };
  // The options are moved into the view, so the name and the callback must be set before this. The
  // callback captures this panel, which owns the view.
  mView = std::make_unique<EarlyStageQuestView>(*this, gameObject(), std::move(options));
  mView->Init();
}

void UIModuleEventsEarlyStageQuest::Refresh() { mView->Refresh(); }

void UIModuleEventsEarlyStageQuest::Tick(float) { mView->Tick(); }

void UIModuleEventsEarlyStageQuest::SelectGroup(int index) { mView->SelectGroup(index); }

void UIModuleEventsEarlyStageQuest::OnTabChange(int tab) { mView->OnTabChange(tab); }

void UIModuleEventsEarlyStageQuest::OnTappedTierReward(int16_t index) { mView->OnTappedTierReward(index); }

void UIModuleEventsEarlyStageQuest::OnButtonAcceptTierReward() { mView->OnButtonAcceptTierReward(); }

void UIModuleEventsEarlyStageQuest::GoOnQuest(const QuestTable::Data& data) { mView->GoOnQuest(data); }

bool UIModuleEventsEarlyStageQuest::CanAcceptTabReward(const Ref<UIModuleEventsEarlyStageQuest>& panel, int tab) {
  // A Ref whose panel is gone gives null, which ends the test before mView is read. Before Init
  // the view pointer handed on is null.
  const UIModuleEventsEarlyStageQuest* self = panel.Get();
  return self && EarlyStageQuestView::CanAcceptTabReward(self->mView.get(), tab);
}

void UIModuleEventsEarlyStageQuest::HandleEventEarlyAdopterAcceptQuestReward(NetReader& reader) {
  mView->HandleEventEarlyAdopterAcceptQuestReward(reader);
}

void UIModuleEventsEarlyStageQuest::HandleEventEarlyAdopterAcceptTierReward(NetReader& reader) {
  mView->HandleEventEarlyAdopterAcceptTierReward(reader);
}
