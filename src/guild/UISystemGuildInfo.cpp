/*
 * Shows the player's own guild record and lets a permitted member edit and save it. Init finds the
 * widgets, binds the buttons and seeds the shared profile controls from LocalGuild's record;
 * Refresh then redraws labels, texts and edit rights from the current record, on opening and on
 * each return to focus. OnButtonSave compares the controls with the record and either closes the
 * window, when nothing differs, or sends a request and leaves it open. CloseEditor and EditorOpen
 * let outside code close or query the open instance.
 */
#include "guild/UISystemGuildInfo.h"

#include <algorithm>

#include "core/Localization.h"
#include "core/TextFormat.h"
#include "model/GuildInfo.h"
#include "model/GuildMember.h"
#include "net/ServerRequest.h"
#include "net/StringHelper.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/SceneManager.h"
#include "platform/Text.h"
#include "state/LocalGuild.h"
#include "state/LocalPlayer.h"
#include "tables/CensorshipTable.h"
#include "tables/GuildLevelTable.h"
#include "tables/GuildOfficialTable.h"
#include "tables/GuildPermission.h"
#include "ui/framework/ButtonBinding.h"
#include "ui/framework/PlayerText.h"
#include "ui/framework/RegisteredScreen.h"
#include "ui/framework/UISystemPopupBox.h"
#include "ui/framework/WidgetRefs.h"
#include "ui/widgets/UIRuntimeSpriteHolder.h"

namespace guild_info {

constexpr const char* kName = "UISystemGuildInfo";
constexpr const char* kCaptionPaths[] = {
    "Window/Title",
    "Window/Content/top/GuildLevel/Label",
    "Window/Content/top/MemberCount/Label",
    "Window/Content/top/CreateTime/Label",
    "Window/Content/top/JoinPermission/Label",
    "Window/Content/top/LevelLimit/Label",
    "Window/Content/top/buttonChangeIcon/Label",
    "Window/Content/introduction/Label",
    "Window/Content/Announcement/Label",
    "Window/Content/buttonSave/Label",
    "Window/BadgeSelection/Title",
    "Window/BadgeSelection/buttonOK/Label",
};
constexpr const char* kCaptionKeys[] = {
    "guildinfo_title",
    "guildinfo_level",
    "guildinfo_members",
    "guildinfo_create_time",
    "guildguide_join_permission",
    "guildguide_level_limit",
    "guildguide_change_icon",
    "guildguide_introduction",
    "guildguide_announcement",
    "guildinfo_save",
    "guildguide_badge_title",
    "guildguide_badge_ok",
};
// Init pairs the two arrays by index, so a path added to one needs its key at the same position in
// the other. The assert catches a differing length, not a swapped order.
static_assert(std::size(kCaptionPaths) == std::size(kCaptionKeys));

}  // namespace guild_info

namespace gi = guild_info;

void UISystemGuildInfo::Register() {
  auto registration = ComponentRegistry::Register<UISystemGuildInfo>(gi::kName);
  UISystem::AddProperties(registration);
  registration.Property("runtimeSprites", &UISystemGuildInfo::runtimeSprites);
  RegisteredScreen::RegisterShow(gi::kName, [](const RegisteredScreen::ShowArguments&) { Show(); });
}

void UISystemGuildInfo::Show() { (void)SceneManager::LoadScene(kSceneName, LoadSceneMode::Additive); }

void UISystemGuildInfo::CloseEditor() {
  if (UISystemGuildInfo* screen = UISystem::Get<UISystemGuildInfo>()) screen->OnButtonClose();
}

// A window still found but already closing counts as not open.
bool UISystemGuildInfo::EditorOpen() {
  const UISystemGuildInfo* screen = UISystem::Get<UISystemGuildInfo>();
  return screen && !screen->closing();
}

// Null when LocalGuild has no member under the player's id; Refresh and OnButtonSave both stop in
// that case.
const DataStructure::GuildMember* UISystemGuildInfo::OwnMember() { return LocalGuild::GetMember(LocalPlayer::guid()); }

void UISystemGuildInfo::Init() {
  GameObject* root = &gameObject();
  for (const char* path : {"Background", "Window/ButtonClose"})
    (void)ButtonBinding::Bind(*this, root, path, &UISystemGuildInfo::OnButtonClose, gi::kName);
  GameObject* content = root->Find("Window/Content");
  GameObject* top = content ? content->Find("top") : nullptr;
  mProfile.Bind(
      *this,
      {top, content ? content->Find("introduction") : nullptr, content ? content->Find("Announcement") : nullptr,
       root->Find("Window/BadgeSelection"), WidgetRefs::At<Image>(top, "Icon").Get(), runtimeSprites.Get()},
      gi::kName);
  if (Button* save = ButtonBinding::Bind(*this, content, "buttonSave", &UISystemGuildInfo::OnButtonSave, gi::kName))
    mButtonSave = Ref<GameObject>(&save->gameObject());
  mGuildName = WidgetRefs::At<Text>(top, "GuildName");
  mGuildLevel = WidgetRefs::At<Text>(top, "GuildLevel/bg/Text");
  mMemberCount = WidgetRefs::At<Text>(top, "MemberCount/bg/Text");
  mCreateTime = WidgetRefs::At<Text>(top, "CreateTime/bg/Text");
  for (size_t i = 0; i < std::size(gi::kCaptionKeys); ++i)
    WidgetRefs::SetCaption(root, gi::kCaptionPaths[i], gi::kCaptionKeys[i]);
  // The controls start from the record's values because OnButtonSave compares them with the record
  // later: a permission, flag or in-range limit the player leaves alone then counts as unchanged.
  const DataStructure::GuildInfo& guild = *LocalGuild::GuildInfo();
  mProfile.needCheck = guild.mNeedCheck;
  mProfile.curFlag = guild.mIcon;
  // The record's limit is unsigned 16-bit: kept within the controls' range, a value past
  // it would show and be saved back as a negative limit.
  mProfile.curLimitLevel = static_cast<int16_t>(std::clamp<int32_t>(guild.mLimit, 0, GuildProfile::kMaxLevelLimit));
}

void UISystemGuildInfo::PostInit() {
  Refresh();
  mProfile.BuildBadges();
}

void UISystemGuildInfo::BackToFocus(UISystem* prev) {
  AnimatedScreen::BackToFocus(prev);
  Refresh();
}

// Looks the rights up anew on each call, so a change of position since the last one shows or hides
// the save button. Without an own member record nothing is touched and the earlier contents stay.
void UISystemGuildInfo::Refresh() {
  const DataStructure::GuildMember* member = OwnMember();
  if (!member) return;
  mCanModify = GuildOfficialTable::HasPermission(static_cast<int16_t>(member->mPosition), GuildPermission::ModifyInfo);
  mProfile.SetEditable(mCanModify);
  WidgetRefs::SetShown(mButtonSave, mCanModify);
  const DataStructure::GuildInfo& guild = *LocalGuild::GuildInfo();
  WidgetRefs::SetText(mGuildName, PlayerText::Name(guild.mName));
  WidgetRefs::SetText(mGuildLevel, TextFormat::Format(Localization::Get("guild_level"), guild.mLevel));
  WidgetRefs::SetText(mCreateTime, StringHelper::DateString(guild.mCreateTime));
  // The capacity comes from the level table: 12 members at a level whose count is 30 pass 12 and
  // 30 to the format. A level without a table row leaves the label as it was.
  if (const auto level = GuildLevelTable::Get(guild.mLevel))
    WidgetRefs::SetText(mMemberCount,
                        TextFormat::Format(Localization::Get("guild_member_count"), guild.mNumber, level->count));
  mProfile.ShowFlag(guild.mIcon);
  mProfile.SetTexts(CensorshipTable::Filter(guild.mIntro), CensorshipTable::Filter(guild.mPronouncement));
  mProfile.RefreshState();
}

// The checks run in order: own member record, texts, permission, then whether anything changed.
// The first one not met ends the save before a request is sent.
void UISystemGuildInfo::OnButtonSave() {
  const DataStructure::GuildMember* member = OwnMember();
  if (!member) return;
  const std::string introduction = mProfile.introduction();
  const std::string announcement = mProfile.announcement();
  if (std::string refusal = GuildProfile::CheckTexts(introduction, announcement); !refusal.empty())
    return GuildProfile::ShowMessage(refusal);
  // Permission is asked again here instead of read from mCanModify, which holds the answer of the
  // last Refresh and is out of date if the position has changed since.
  if (!GuildOfficialTable::HasPermission(static_cast<int16_t>(member->mPosition), GuildPermission::ModifyInfo)) {
    if (UISystemPopupBox* box = UISystemPopupBox::Show(Localization::Get("guild_no_permission"))) {
      box->SetButtonLayout(1);
      // The listener runs later, when the box closes, and this window may be gone by then; it
      // therefore holds a Ref and checks it before closing the editor.
      const Ref<UISystemGuildInfo> self(this);
      box->OnClose.AddListener([self] {
        if (UISystemGuildInfo* screen = self.Get()) screen->OnButtonClose();
      });
    }
    return;
  }
  const DataStructure::GuildInfo& guild = *LocalGuild::GuildInfo();
  const bool unchanged = introduction == guild.mIntro && announcement == guild.mPronouncement &&
                         mProfile.needCheck == guild.mNeedCheck &&
                         static_cast<int32_t>(mProfile.curLimitLevel) == static_cast<int32_t>(guild.mLimit) &&
                         mProfile.curFlag == guild.mIcon;
  // Nothing is sent in this case, so no reply would come to close the window; it has to be closed
  // here.
  if (unchanged) {
    OnButtonClose();
    GuildProfile::ShowMessage(Localization::Get("guild_info_saved"));
    return;
  }
  ServerRequest::ReuqestGuildModifyInfo(introduction, announcement, mProfile.needCheck, mProfile.curLimitLevel,
                                        mProfile.curFlag);
}

void UISystemGuildInfo::OnButtonClose() {
  if (!closing()) Close(0.0f);
}
