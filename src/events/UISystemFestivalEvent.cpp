#include "events/UISystemFestivalEvent.h"

#include "events/FestivalShopEntries.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/SceneManager.h"
#include "ui/framework/RegisteredScreen.h"

namespace {

constexpr const char* kFestivalScreenName = "UISystemFestivalEvent";

}  // namespace

// ---- Entries

ScrollEntry::ScrollEntry(FestivalTab type, UISystemFestivalEvent* owner, GameObject* root)
    : mEntryType(type), mOwner(owner), mRoot(root) {
  if (root) BindWidgets(*root);
}

void ScrollEntry::BindWidgets(GameObject& root) { (void)root; }
void ScrollEntry::Refresh(bool init) { (void)init; }
void ScrollEntry::Setup(std::shared_ptr<FestivalEventTable::Data> eventData,
                        std::shared_ptr<FestivalEventBundleTable::Data>) {
  mEventData = std::move(eventData);
}
void ScrollEntry::Setup(std::shared_ptr<FestivalEventTable::Data> eventData,
                        std::shared_ptr<FestivalDailyLoginTable::Data>) {
  mEventData = std::move(eventData);
}
void ScrollEntry::Setup(std::shared_ptr<FestivalEventTable::Data> eventData, std::shared_ptr<MarketshopTable::Data>) {
  mEventData = std::move(eventData);
}
void ScrollEntry::Setup(std::shared_ptr<FestivalEventTable::Data> eventData, std::shared_ptr<QuestTable::Data>) {
  mEventData = std::move(eventData);
}
void ScrollEntry::SetSubstance(GameObject& root) { (void)root; }
void ScrollEntry::Destroy() {}
void ScrollEntry::OnButtonOperate() {}
int32_t ScrollEntry::GetEventIndex() const { return mEventData ? mEventData->mIndex : 0; }
int32_t ScrollEntry::GetSubIndex() const { return mEventData ? mEventData->mSubKind : 0; }

DailyEntry::DailyEntry(UISystemFestivalEvent* owner, GameObject* root) : ScrollEntry(FestivalTab::Daily, owner, root) {}
void DailyEntry::Setup(std::shared_ptr<FestivalEventTable::Data> eventData,
                       std::shared_ptr<FestivalDailyLoginTable::Data> daily) {
  mEventData = std::move(eventData);
  mTableData = std::move(daily);
}
void DailyEntry::Refresh(bool init) { ScrollEntry::Refresh(init); }
void DailyEntry::OnButtonOperate() {}
int32_t DailyEntry::GetLoginOrder() const { return mTableData ? mTableData->mLoginOrder : 0; }

QuestEntry::QuestEntry(UISystemFestivalEvent* owner, GameObject* root) : ScrollEntry(FestivalTab::Quest, owner, root) {}
void QuestEntry::Setup(std::shared_ptr<FestivalEventTable::Data> eventData, std::shared_ptr<QuestTable::Data> quest) {
  mEventData = std::move(eventData);
  mTableData = std::move(quest);
}
void QuestEntry::Refresh(bool init) { ScrollEntry::Refresh(init); }
void QuestEntry::OnButtonOperate() {}

GroupEntry::GroupEntry(GameObject* root, int index, UISystemFestivalEvent* owner)
    : mIndex(index), mOwner(owner), mRoot(root) {}
void GroupEntry::SetLabel(const std::string& text) { (void)text; }
void GroupEntry::SetHighlighted(bool highlighted) { (void)highlighted; }

// ---- Screen

void UISystemFestivalEvent::Show() { (void)SceneManager::LoadScene(kSceneName, LoadSceneMode::Additive); }

void UISystemFestivalEvent::Register() {
  auto registration = ComponentRegistry::Register<UISystemFestivalEvent>(kFestivalScreenName);
  UISystem::AddProperties(registration)
      .Property("doTooltips", &UISystemFestivalEvent::doTooltips)
      .Property("runtimeSprites", &UISystemFestivalEvent::runtimeSprites);
  RegisteredScreen::RegisterShow(kFestivalScreenName, [](const RegisteredScreen::ShowArguments&) { Show(); });
}

void UISystemFestivalEvent::Init() {}
void UISystemFestivalEvent::PostInit() {}
void UISystemFestivalEvent::Tick(float deltaTime) { (void)deltaTime; }
void UISystemFestivalEvent::OnDestroy() {}
void UISystemFestivalEvent::RefreshPoint() {}
void UISystemFestivalEvent::RefreshEntry(Tab tab, int32_t eventIndex) {
  (void)tab;
  (void)eventIndex;
}
bool UISystemFestivalEvent::CanAcceptTabReward(const Ref<UISystemFestivalEvent>& screen, Tab tab) {
  (void)tab;
  return screen.Get() != nullptr;
}
void UISystemFestivalEvent::RefreshBanner() {}
void UISystemFestivalEvent::OnTabChange(int32_t tab) { mTab = static_cast<Tab>(tab); }
void UISystemFestivalEvent::RefreshScroll() {}
void UISystemFestivalEvent::ClearEntries() {}
ScrollEntry* UISystemFestivalEvent::CreateEntry(Tab tab) {
  (void)tab;
  return nullptr;
}
void UISystemFestivalEvent::RefreshGroups() {}
void UISystemFestivalEvent::SelectGroup(int32_t index) { mSelectedGroup = index; }
void UISystemFestivalEvent::RefreshDaily() {}
void UISystemFestivalEvent::RefreshQuests() {}
void UISystemFestivalEvent::GoOnQuest(const QuestTable::Data& quest) { (void)quest; }
bool UISystemFestivalEvent::CanAcceptDaily() { return false; }
bool UISystemFestivalEvent::CanAcceptQuest() { return false; }
bool UISystemFestivalEvent::CanGroupTabReward(const Ref<UISystemFestivalEvent>& screen, int32_t group) {
  (void)group;
  return screen.Get() != nullptr;
}
void UISystemFestivalEvent::RefreshCountdown() {}
void UISystemFestivalEvent::InstallLinks() {}
void UISystemFestivalEvent::RemoveLinks() {}
void UISystemFestivalEvent::OnButtonClose() {}
