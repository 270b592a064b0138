/*
 * Binds the labels, bar and icon of an account panel once, then fills them from the local player's
 * state as often as needed. Find must run before Refresh, because Refresh writes only through the
 * stored references and skips those that are empty. Nothing is cached between calls, so a changed
 * account shows only after another Refresh.
 */
#include "ui/widgets/AccountSummary.h"

#include <cstdint>
#include <string>

#include "core/Localization.h"
#include "core/TextFormat.h"
#include "model/AccountInfo.h"
#include "net/StringHelper.h"
#include "platform/GameObject.h"
#include "platform/RawImage.h"
#include "platform/Slider.h"
#include "platform/Text.h"
#include "state/LocalPlayer.h"
#include "state/LocalVip.h"
#include "tables/MilestoneTable.h"
#include "ui/framework/PlayerText.h"
#include "ui/widgets/UIHelper.h"

void AccountSummary::Find(GameObject& frame, const std::string& milestoneIconPath,
                          const std::string& milestoneNamePath) {
  // Wraps the lookup result in a Ref, so a missing label becomes an empty reference that Refresh
  // passes over.
  auto text = [&frame](const std::string& path) { return Ref<Text>(frame.GetComponentAt<Text>(path)); };
  nickname = text("Nickname");
  id = text("ID");
  vip = text("VipFrame/VIP");
  vipLabel = text("VipFrame/VIPLabel");
  level = text("Level");
  experience = text("Exp/Value");
  experienceBar = Ref<Slider>(frame.GetComponentAt<Slider>("Exp"));
  milestoneIcon = Ref<RawImage>(frame.GetComponentAt<RawImage>(milestoneIconPath));
  milestoneName = text(milestoneNamePath);
}

void AccountSummary::Refresh() const {
  const DataStructure::AccountInfo* account = LocalPlayer::accountInfo();
  if (!account) return;
  if (Text* t = nickname.Get()) t->SetText(PlayerText::Name(account->mNickname));
  if (Text* t = id.Get()) t->SetText(TextFormat::Format("ID: {0}", LocalPlayer::guid()));
  if (Text* t = vip.Get()) t->SetText(std::to_string(LocalVip::Level()));
  if (Text* t = vipLabel.Get()) t->SetText(Localization::Get("player_vip_label"));
  if (Text* t = level.Get())
    t->SetText(TextFormat::Format(Localization::Get("level_expression_abbrev"), account->mLevel));
  const auto row = LocalPlayer::levelData();
  // Without a level row the required amount is 0, so 500 experience reads "500/0". The bar does
  // not use this value: its fill comes from levelProgress, so nothing here divides by zero.
  const int64_t full = row ? row->mExperience : 0;
  if (Text* t = experience.Get())
    t->SetText(shortExperience ? TextFormat::Format("{0}/{1}", StringHelper::ShortHandDigit(account->mExperience, ""),
                                                    StringHelper::ShortHandDigit(full, ""))
                               : TextFormat::Format("{0:N0}/{1:N0}", account->mExperience, full));
  if (Slider* bar = experienceBar.Get()) bar->SetValue(LocalPlayer::levelProgress());
  if (RawImage* icon = milestoneIcon.Get())
    UIHelper::BindTexture(icon, "icons/milestone", TextFormat::Format("T_Milestone_{0}", account->mMilestone));
  if (Text* t = milestoneName.Get()) {
    // A milestone without a table row clears the label, so a name from an earlier Refresh does not
    // linger.
    const auto milestone = MilestoneTable::Get(account->mMilestone);
    t->SetText(milestone ? Localization::Get(milestone->mNameKey) : "");
  }
}
