/*
 * Loads a chapter's damage ranking before the screen shows it. Show stores the chapter in a
 * static, Init builds the title from it, Preparation fetches the ranking if LocalGuildCampaign
 * does not hold it, and PostInit fills the list or reports that there are no records. A fetch that
 * times out closes the screen from within Preparation.
 */
#include "guild/UISystemGuildCampaignHistory.h"

#include "core/Events.h"
#include "core/Localization.h"
#include "core/TextFormat.h"
#include "net/ServerRequest.h"
#include "platform/Button.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/SceneManager.h"
#include "state/LocalGuild.h"
#include "state/LocalGuildCampaign.h"
#include "tables/GuildChapterTable.h"
#include "ui/framework/RegisteredScreen.h"
#include "ui/framework/UISystemPopupBox.h"
#include "ui/framework/WidgetRefs.h"
#include "ui/widgets/ServerWait.h"

// Preparation is where the ranking is fetched, so this screen asks for that step.
UISystemGuildCampaignHistory::UISystemGuildCampaignHistory() { needPreparation = true; }

void UISystemGuildCampaignHistory::Register() {
  auto registration = ComponentRegistry::Register<UISystemGuildCampaignHistory>(kTypeName);
  UISystem::AddProperties(registration);
  RegisteredScreen::RegisterShow(kTypeName,
                                 [](const RegisteredScreen::ShowArguments& arguments) { Show(arguments.value0); });
}

void UISystemGuildCampaignHistory::Show(int32_t chapter) {
  mChapter = chapter;
  (void)SceneManager::LoadScene(kSceneName, LoadSceneMode::Additive);
}

void UISystemGuildCampaignHistory::Init() {
  GameObject& root = gameObject();
  mDamageSection = GuildDamageSection(root.Find("Window"));
  const Ref<Object> self(this);
  for (const char* path : {"Window/ButtonClose", "Background"})
    if (Button* button = root.GetComponentAt<Button>(path))
      button->onClick().AddListener(self, [this] { OnButtonClose(); });
  // A chapter without a table row still gets a title, with an empty chapter name in it.
  const auto row = GuildChapterTable::Get(mChapter);
  WidgetRefs::SetText(WidgetRefs::At<Text>(root, "Window/Title"),
                      TextFormat::Format(Localization::Get("guildcamp_history_title"),
                                         row ? Localization::Get(row->mOrderKey) : std::string()));
  (void)Events::Subscribe(EventEnum::LeaveGuild, this, &UISystemGuildCampaignHistory::OnLeaveGuild);
}

Routine UISystemGuildCampaignHistory::Preparation() {
  // The chapter is copied because mChapter is static and another Show could change it during the
  // wait.
  const int32_t chapter = mChapter;
  if (LocalGuildCampaign::HasDamageHistory(chapter)) co_return;
  ServerRequest::RequestQueryGuildBossDamageHistory(chapter);
  co_await ServerWait::Await([chapter] { return LocalGuildCampaign::HasDamageHistory(chapter); },
                             "UISystemGuildCampaignHistory", &mGaveUp);
  if (!mGaveUp) co_return;
  // The player has been told; an empty ranking would be untrue.
  Close(0.0f);
  // This condition never becomes true, so the routine does not finish and the screen does not go
  // on to a second notice about missing records while it closes.
  co_await WaitUntil([] { return false; });
}

void UISystemGuildCampaignHistory::PostInit() {
  const auto records = LocalGuildCampaign::GetDamageHistory(mChapter);
  // An answer may have arrived and still hold no records, so this case is separate from the
  // timeout above.
  if (records.empty()) {
    if (UISystemPopupBox* box = UISystemPopupBox::Show(Localization::Get("guild_damage_record_missing"))) {
      box->SetButtonLayout(1);
      box->OnOK.AddListener(Ref<Object>(this), [this] { OnButtonClose(); });
    }
    return;
  }
  const DataStructure::GuildChapterRecord* record = LocalGuildCampaign::GetChapterRecord(mChapter);
  // Without a chapter record the killer is 0, and no member is marked.
  mDamageSection.Refresh(records, record ? record->mKiller : 0);
  mDamageSection.SetVisible(true);
}

void UISystemGuildCampaignHistory::OnButtonClose() {
  if (!closing()) Close(kCloseLinger);
}

void UISystemGuildCampaignHistory::OnLeaveGuild(GuildLeaveCause) { OnButtonClose(); }
