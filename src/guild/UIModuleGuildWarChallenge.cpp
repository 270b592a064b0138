/*
 * Lists the rivals a player can challenge in a guild war, opens the battle entrance for the chosen
 * one and, for a price, asks the server for new rivals. TransitionIn activates the panel, sets it
 * up once and rebuilds the rows from the rivals in LocalGuildWar. Each row keeps its rival and its
 * index in that list and passes both to Challenge. Challenging and refreshing each go through a
 * verdict method first, and a verdict other than Go sends nothing and usually ends in a notice.
 */
#include "guild/UIModuleGuildWarChallenge.h"

#include <string>
#include <utility>

#include "battle/screens/UISystemBattleEntrance2.h"
#include "core/Defines.h"
#include "core/Localization.h"
#include "core/TextFormat.h"
#include "guild/GuildWarTeamSummary.h"
#include "guild/UISystemGuildWar.h"
#include "model/AccountInfo.h"
#include "model/BattleMode.h"
#include "net/ServerReplication.h"
#include "net/ServerRequest.h"
#include "platform/Button.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Template.h"
#include "platform/Text.h"
#include "state/LocalGuildWar.h"
#include "state/LocalPlayer.h"
#include "ui/framework/UISystemPopupBox.h"
#include "ui/framework/WidgetRefs.h"
#include "ui/guidance/PersistentGuides.h"
#include "ui/widgets/UIInfoFillerPlayer.h"
#include "ui/widgets/UIModuleGridAnimation.h"
#include "ui/widgets/UIRuntimeSpriteHolder.h"

namespace {

using WidgetRefs::At;
using WidgetRefs::SetShown;
using WidgetRefs::SetText;

// An OK-only notice.
void Notice(const std::string& text) {
  if (UISystemPopupBox* box = UISystemPopupBox::Show(text)) box->SetButtonLayout(1);
}

const char* VerdictKey(UIModuleGuildWarChallenge::Verdict verdict) {
  switch (verdict) {
    case UIModuleGuildWarChallenge::Verdict::NotInBattlePeriod:
      return "guild_war_not_in_battle_period";
    case UIModuleGuildWarChallenge::Verdict::NotParticipant:
      return "guild_war_not_a_battle_unit";
    case UIModuleGuildWarChallenge::Verdict::NotEnoughStamina:
      return "guild_war_not_enough_stamina";
    // Go needs no text, and NotEnoughMoney is worded by OnConfirmRefreshRival, whose message has
    // to be formatted with the currency icon.
    default:
      return "";
  }
}

}  // namespace

// ---- Rival row ------------------------------------------------------------------------------

UIModuleGuildWarChallenge::RivalEntry::RivalEntry(UIModuleGuildWarChallenge& owner, GameObject& root)
    : mOwner(owner), mRoot(&root) {
  // The template is hidden in Initialize, so a copy of it has to be switched on.
  root.SetActive(true);
  mGuildInfoFiller = std::make_shared<UIInfoFiller::Guild>(&root);
  mGuildInfoFiller->SetRuntimeSprites(owner.runtimeSprites.Get());
  // Without an InfoPlate the player filler stays null, which Bind checks before using it.
  if (GameObject* plate = root.Find("InfoPlate"))
    mPlayerInfoFiller = std::make_shared<UIInfoFiller::Player>(plate, true);
  mTeam = std::make_unique<GuildWarTeamSummary>(root, "InfoPlate/Rating", true);
  WidgetRefs::SetCaption(root, "ButtonChallenge/Label", "guild_war_challenge");
  // The listener captures this, so the row must keep its address; mRivalEntries holds it by
  // unique_ptr for that reason.
  if (Button* challenge = root.GetComponentAt<Button>("ButtonChallenge"))
    challenge->onClick().AddListener(Ref<Object>(&root), [this] { OnButtonChallenge(); });
  SetText(At<Text>(root, "Bonus/Label"),
          TextFormat::Format(Localization::Get("guild_war_hidden_team_bonus"),
                             ServerReplication::guildWarModule().mGuildWarPointsBonusForBeatHiddenTeam));
}

UIModuleGuildWarChallenge::RivalEntry::~RivalEntry() = default;

// Keeps the rival and its index before looking at the widgets, as OnButtonChallenge works from
// these two alone. The index must be the rival's position in LocalGuildWar::rivals(), because it
// is what the battle entrance receives.
void UIModuleGuildWarChallenge::RivalEntry::Bind(const DataStructure::GuildWarRival& rival, int16_t index) {
  mRivalData = rival;
  mIndex = index;
  mBinded = true;
  GameObject* root = mRoot.Get();
  if (!root) return;
  UIInfoFiller::BindGuild(mGuildInfoFiller, rival.mInfo.mGuild, root);
  const bool hidden = rival.mInfo.mHidden;
  // Every part is set for both cases, so a row can be bound again to a rival of the other kind
  // without leftovers from the first.
  SetShown(WidgetRefs::Child(root, "Team"), !hidden);
  SetShown(WidgetRefs::Child(root, "TeamMask"), hidden);
  SetShown(WidgetRefs::Child(root, "Bonus"), hidden);
  SetShown(WidgetRefs::Child(root, "SynergyIcon"), !hidden);
  SetShown(WidgetRefs::Child(root, "InfoPlate/Avatar"), !hidden);
  SetShown(WidgetRefs::Child(root, "InfoPlate/HiddenMark"), hidden);
  if (hidden) {
    // Neither the player nor the team is shown: the server keeps them from the rival.
    SetText(At<Text>(root, "InfoPlate/Nickname"), Localization::Get("guild_war_hidden_player_name"));
    SetText(At<Text>(root, "InfoPlate/Level"), Localization::Get("guild_war_hidden_player_level"));
    SetText(At<Text>(root, "InfoPlate/Rating"), Localization::Get("guild_war_hidden_team_rating"));
    // Leaves before the player and team are filled in, which would overwrite the texts just set.
    return;
  }
  if (mPlayerInfoFiller) UIInfoFiller::BindBrief(mPlayerInfoFiller, rival.mInfo.mPlayer, false);
  RefreshRivalTeam(rival);
}

void UIModuleGuildWarChallenge::RivalEntry::RefreshRivalTeam(const DataStructure::GuildWarRival& rival) {
  if (mTeam) mTeam->Show(rival);
}

// Removes the row's game object only; the RivalEntry itself ends when Refresh clears the vector.
void UIModuleGuildWarChallenge::RivalEntry::Destroy() {
  if (GameObject* root = mRoot.Get()) Object::DestroyImmediate(root);
}

void UIModuleGuildWarChallenge::RivalEntry::OnButtonChallenge() {
  // A click on a row that has not been bound yet does nothing.
  if (!mBinded || !mRivalData) return;
  UIModuleGuildWarChallenge::Challenge(*mRivalData, mIndex);
}

// ---- Panel ----------------------------------------------------------------------------------

UIModuleGuildWarChallenge::UIModuleGuildWarChallenge() = default;
UIModuleGuildWarChallenge::~UIModuleGuildWarChallenge() = default;

void UIModuleGuildWarChallenge::Register() {
  auto r = ComponentRegistry::Register<UIModuleGuildWarChallenge>("UIModuleGuildWarChallenge");
  UIModule::AddProperties(r);
  r.Property("runtimeSprites", &UIModuleGuildWarChallenge::runtimeSprites);
}

void UIModuleGuildWarChallenge::Init() { Initialize(); }

void UIModuleGuildWarChallenge::PostInit() {}

void UIModuleGuildWarChallenge::Initialize() {
  // Init, TransitionIn and Refresh all come through here, in whatever order they are called.
  // Without this check each pass would add the listeners again, and one click on the refresh
  // button would then open several boxes.
  if (mInitialized) return;
  mInitialized = true;
  GameObject& root = gameObject();
  mLayout = WidgetRefs::Child(root, "Layout");
  if (GameObject* layout = mLayout.Get()) {
    mGridAnimation = Ref<UIModuleGridAnimation>(layout->GetComponent<UIModuleGridAnimation>());
    mRivalTemplate = WidgetRefs::Child(*layout, "Template");
  }
  SetShown(mRivalTemplate, false);
  WidgetRefs::SetCaption(root, "Title", "guild_war_challenge_title");
  WidgetRefs::SetCaption(root, "ButtonRefresh/Label", "guild_war_refresh_rival");
  WidgetRefs::SetCaption(root, "ButtonReturn/Label", "guild_war_return");
  SetText(At<Text>(root, "RefreshCost/Cost"), std::to_string(Defines::GuildWarRivalRefreshPrice));
  const Ref<Object> self(this);
  if (Button* refresh = root.GetComponentAt<Button>("ButtonRefresh"))
    refresh->onClick().AddListener(self, [this] { OnButtonRefresh(); });
  if (Button* back = root.GetComponentAt<Button>("ButtonReturn"))
    back->onClick().AddListener(self, [this] { OnButtonReturn(); });
  if (Button* guide = root.GetComponentAt<Button>("GuideButton"))
    guide->onClick().AddListener(self, [] { PersistentGuides::ManuallyOpenGuide(GuideType::GuildWarBattle); });
}

void UIModuleGuildWarChallenge::TransitionIn() {
  gameObject().SetActive(true);
  Initialize();
  Refresh();
}

void UIModuleGuildWarChallenge::TransitionOut() { gameObject().SetActive(false); }

void UIModuleGuildWarChallenge::Refresh() {
  Initialize();
  // The game objects go first, while the entries their buttons call back into still exist;
  // clearing the vector then frees the entries.
  for (const auto& row : mRivalEntries) row->Destroy();
  mRivalEntries.clear();
  GameObject* layout = mLayout.Get();
  GameObject* source = mRivalTemplate.Get();
  if (layout && source) {
    const auto& rivals = LocalGuildWar::rivals();
    for (std::size_t i = 0; i < rivals.size(); ++i) {
      GameObject* copy = Instantiate(*source, layout);
      // A failed copy ends the loop but keeps the rows made so far.
      if (!copy) break;
      copy->SetName("Rival" + std::to_string(i));
      auto row = std::make_unique<RivalEntry>(*this, *copy);
      // Rows and rivals share the same numbering: "Rival0" is bound to rivals[0] and passes on
      // index 0.
      row->Bind(rivals[i], static_cast<int16_t>(i));
      mRivalEntries.push_back(std::move(row));
    }
  }
  if (UIModuleGridAnimation* grid = mGridAnimation.Get()) grid->PlayTransitionIn();
}

// The order of the tests decides which reason is reported: outside the battle period a player
// without stamina is told about the period.
UIModuleGuildWarChallenge::Verdict UIModuleGuildWarChallenge::ChallengeVerdict() {
  if (!LocalGuildWar::InBattlePeriod()) return Verdict::NotInBattlePeriod;
  if (!LocalGuildWar::IsParticipant()) return Verdict::NotParticipant;
  if (LocalGuildWar::GetStamina() <= 0) return Verdict::NotEnoughStamina;
  return Verdict::Go;
}

// Shares the first two conditions with ChallengeVerdict but then asks for money instead of
// stamina, so a player with no stamina left can still change rivals.
UIModuleGuildWarChallenge::Verdict UIModuleGuildWarChallenge::RefreshVerdict() {
  if (!LocalGuildWar::InBattlePeriod()) return Verdict::NotInBattlePeriod;
  if (!LocalGuildWar::IsParticipant()) return Verdict::NotParticipant;
  const DataStructure::AccountInfo* account = LocalPlayer::accountInfo();
  constexpr auto kMoney = static_cast<std::size_t>(Defines::MoneyTypeForGuildWarRivalRefresh);
  // Having exactly the price is enough. Missing account data counts as too little money.
  if (!account || account->mMoney[kMoney] < Defines::GuildWarRivalRefreshPrice) return Verdict::NotEnoughMoney;
  return Verdict::Go;
}

void UIModuleGuildWarChallenge::Challenge(const DataStructure::GuildWarRival& rival, int16_t index) {
  const Verdict verdict = ChallengeVerdict();
  // A player who does not take part has no business here: nothing is said.
  if (verdict == Verdict::NotParticipant) return;
  if (verdict != Verdict::Go) return Notice(Localization::Get(VerdictKey(verdict)));
  // The entrance is opened first and then given the enemy team and talents from the row's rival;
  // the index tells it which rival was chosen.
  UISystemBattleEntrance2::Show(BattleMode::GuildWar, 0, index);
  UISystemBattleEntrance2::SetEnemyPawns(rival.mTeam, rival.mTalents);
}

void UIModuleGuildWarChallenge::OnButtonRefresh() {
  // The price is written as a currency icon followed by the amount, to be set into the question.
  const std::string price =
      TextFormat::Format(" <sprite name=\"money_{0}\"> {1} ", Defines::MoneyTypeForGuildWarRivalRefresh,
                         Defines::GuildWarRivalRefreshPrice);
  UISystemPopupBox* box =
      UISystemPopupBox::Show(TextFormat::Format(Localization::Get("guild_war_refresh_rival_notice"), price));
  if (!box) return;
  // The conditions are tested when the player confirms and not when the box opens, since the
  // period or the money may change while it is on screen.
  box->OnOK.AddListener(Ref<Object>(this), [this] { OnConfirmRefreshRival(); });
}

void UIModuleGuildWarChallenge::OnConfirmRefreshRival() {
  const Verdict verdict = RefreshVerdict();
  // Only sends the request: the rows stay as they are until Refresh runs again.
  if (verdict == Verdict::Go) return ServerRequest::RequestGuildWarRivalRefresh();
  // The period and participation reasons have fixed texts. Unlike Challenge, this does tell a
  // player who is not taking part.
  if (verdict != Verdict::NotEnoughMoney) return Notice(Localization::Get(VerdictKey(verdict)));
  (void)UISystemPopupBox::Show(
      TextFormat::Format(Localization::Get("purchase_not_enough_money"),
                         TextFormat::Format("<sprite name=\"money_{0}\">", Defines::MoneyTypeForGuildWarRivalRefresh)));
}

void UIModuleGuildWarChallenge::OnButtonReturn() {
  if (UISystemGuildWar* owner = UISystemGuildWar::Get()) owner->ToEntrancePage(true);
}
