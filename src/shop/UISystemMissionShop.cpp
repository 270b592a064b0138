/*
 * Draws a hero event shop whose texts, cards and quest rows are pushed into scene widgets found by
 * path. Init finds the widgets, hides the row templates and fixes the mission; Preparation, a tab
 * change and a return to focus then all pass through Refresh. Refresh redraws the introduction and
 * skin from the fixed mission, and the quest rows from whichever mission runs at that moment. Rows
 * are never updated in place: RefreshQuests destroys them and BuildRows clones new ones. A redeem
 * tap carries only a quest kind, which is looked up again in the current rows before a request
 * goes out, and the reply rebuilds the rows.
 */
#include "shop/UISystemMissionShop.h"

#include <algorithm>
#include <string>

#include "core/ExtensionFunctions.h"
#include "core/Localization.h"
#include "core/TextFormat.h"
#include "model/GearHelper.h"
#include "model/GearInstance.h"
#include "model/GearView.h"
#include "model/PawnHelper.h"
#include "net/NetReader.h"
#include "net/ServerProxyManager.h"
#include "net/ServerReplication.h"
#include "net/ServerRequest.h"
#include "net/StringHelper.h"
#include "net/TcpServerProxy.h"
#include "platform/Animator.h"
#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/RawImage.h"
#include "platform/RectTransform.h"
#include "platform/SceneManager.h"
#include "platform/Template.h"
#include "platform/Text.h"
#include "tables/GearTable.h"
#include "tables/PawnTable.h"
#include "ui/framework/ButtonBinding.h"
#include "ui/framework/RegisteredScreen.h"
#include "ui/framework/WidgetRefs.h"
#include "ui/widgets/UIHelper.h"
#include "ui/widgets/UIInfoFillerMerchandise.h"
#include "ui/widgets/UIModuleTabBar.h"
#include "ui/widgets/UIStateBubble.h"

namespace {

// The name the screen is registered and shown under, also the prefix of several log lines. It
// differs from kSceneName, which is what Show loads.
constexpr const char* kMissionScreenName = "UISystemMissionShop";
// Appended to both "Window/Golden/" and "Window/Silver/", so the two panels must keep the same
// inner layout.
constexpr const char* kMissionRowTemplate = "Scroll/Viewport/Content/Template";

// The default branch serves Silver. Count would land there too, but Init's loop stops below it.
std::string MissionTabCaption(UISystemMissionShop::Tab tab) {
  switch (tab) {
    case UISystemMissionShop::Tab::Intro:
      return Localization::Get("mission_shop_tab_intro");
    case UISystemMissionShop::Tab::Skin:
      return Localization::Get("mission_shop_tab_skin");
    case UISystemMissionShop::Tab::Golden:
      return Localization::Get("mission_shop_tab_golden");
    default:
      return Localization::Get("mission_shop_tab_silver");
  }
}

// Judged by server time, not the device clock. When several missions are active the first in the
// table's list wins; null means none runs, and callers have to test for it.
std::shared_ptr<MissionShopTable::Data> RunningMission() {
  const auto active = MissionShopTable::GetActiveQuest(ServerReplication::serverTime());
  return active.empty() ? nullptr : active.front();
}

}  // namespace

UISystemMissionShop::UISystemMissionShop() { needPreparation = true; }

void UISystemMissionShop::Show() { (void)SceneManager::LoadScene(kSceneName, LoadSceneMode::Additive); }

// The show callback drops its arguments, because the screen takes its mission from the table and
// not from whoever opens it.
void UISystemMissionShop::Register() {
  auto registration = ComponentRegistry::Register<UISystemMissionShop>(kMissionScreenName);
  UISystem::AddProperties(registration)
      .Property("runtimeSprites", &UISystemMissionShop::runtimeSprites)
      .Property("doTooltips", &UISystemMissionShop::doTooltips);
  RegisteredScreen::RegisterShow(kMissionScreenName, [](const RegisteredScreen::ShowArguments&) { Show(); });
}

bool UISystemMissionShop::CanAcceptReward(RechargeMissionSubType subType) {
  return MissionShopQuests::CanAcceptReward(subType);
}

// Builds a throwaway gear of this kind at level 1, so the text depends on the kind alone and not
// on any gear the player owns.
std::string UISystemMissionShop::SkinAttributesText(int32_t skinKind) {
  auto instance = std::make_shared<DataStructure::GearInstance>();
  instance->mKind = skinKind;
  instance->mLevel = 1;
  const Wrapper::Gear gear(std::move(instance));
  std::string text;
  for (int32_t slot = 0; slot < 5; ++slot) {
    const std::optional<std::string> description = GearHelper::GetAbilityDescString(gear, slot, false);
    if (!description || description->empty()) continue;
    // The test is on the slot number, not on whether text is still empty. If slot 0 has no
    // description and slot 1 does, the text starts with a tab; AttributeLines drops the empty
    // piece this makes.
    if (slot > 0) text += '\t';
    text += StringHelper::ColorString(*description, kAttributeColor);
  }
  return text;
}

// Splits at tabs and joins the pieces that are not empty with newlines. "\tA\tB" gives an empty
// piece at 0, which is skipped, then "A", then "B", so the result is "A\nB". An empty text gives
// an empty result.
std::string UISystemMissionShop::AttributeLines(const std::string& attributesText) {
  std::string lines;
  std::size_t start = 0;
  while (start <= attributesText.size()) {
    // A failed find returns npos, which min turns into the text's length. Without that, end + 1
    // would wrap round to 0 and the loop would never finish.
    const std::size_t end = std::min(attributesText.find('\t', start), attributesText.size());
    if (end > start) {
      if (!lines.empty()) lines += '\n';
      lines.append(attributesText, start, end - start);
    }
    start = end + 1;
  }
  return lines;
}

// Runs before any refresh, as the other methods rely on the references gathered here. A widget
// that is missing leaves its reference empty, and the code using it has to cope with that.
void UISystemMissionShop::Init() {
  GameObject& root = gameObject();
  mTitle = WidgetRefs::At<Text>(root, "Window/Title");
  mPortrait = WidgetRefs::At<RawImage>(root, "Window/Portrait/Image");
  // The caption names the skin the portrait wears; it shows on the skin tab only.
  mPortraitCaption = WidgetRefs::Child(root, "Window/Portrait/Caption");
  mPortraitCaptionLabel = WidgetRefs::At<Text>(root, "Window/Portrait/Caption/Label");
  WidgetRefs::SetShown(mPortraitCaption, false);
  mIntro = WidgetRefs::Child(root, "Window/Intro");
  mSkin = WidgetRefs::Child(root, "Window/Skin");
  mGoldenPanel = WidgetRefs::Child(root, "Window/Golden");
  mSilverPanel = WidgetRefs::Child(root, "Window/Silver");
  mGoldenTemplate = WidgetRefs::Child(root, std::string("Window/Golden/") + kMissionRowTemplate);
  mSilverTemplate = WidgetRefs::Child(root, std::string("Window/Silver/") + kMissionRowTemplate);
  // The stamp's caption is set on the templates, before any row is cloned, so that each row gets
  // it by copying and SetUpRow need not touch it.
  WidgetRefs::SetCaption(mGoldenTemplate.Get(), "Claimed/Stamp/Label", "mission_shop_claimed");
  WidgetRefs::SetCaption(mSilverTemplate.Get(), "Claimed/Stamp/Label", "mission_shop_claimed");
  // A template is only a source for clones and stays hidden itself; BuildRows switches each clone
  // on.
  WidgetRefs::SetShown(mGoldenTemplate, false);
  WidgetRefs::SetShown(mSilverTemplate, false);
  if (!mGoldenTemplate || !mSilverTemplate) Log::Error("{0}: a quest list has no row template", kMissionScreenName);
  mHeroName = WidgetRefs::At<Text>(root, "Window/Intro/Name");
  mDescription = WidgetRefs::At<Text>(root, "Window/Intro/Description");
  mTraitLabel = WidgetRefs::At<Text>(root, "Window/Intro/TraitName");
  mSkinName = WidgetRefs::At<Text>(root, "Window/Skin/Name");
  mSkinAttributes = WidgetRefs::At<Text>(root, "Window/Skin/Attributes");
  mSkinDescription = WidgetRefs::At<Text>(root, "Window/Skin/Description");
  mTraitViewer = WidgetRefs::Child(root, "TraitViewer");
  mTraitWindow = WidgetRefs::Child(root, "TraitViewer/Window");
  mTraitName = WidgetRefs::At<Text>(root, "TraitViewer/Window/Name");
  mTraitDesc = WidgetRefs::At<Text>(root, "TraitViewer/Window/Description");
  WidgetRefs::SetShown(mTraitViewer, false);
  WidgetRefs::SetCaption(&root, "Window/Intro/SuitsTitle", "mission_shop_suits");
  WidgetRefs::SetCaption(&root, "Window/Intro/ButtonTrait/Label", "mission_shop_trait");
  WidgetRefs::SetCaption(&root, "Window/Skin/AttributesTitle", "mission_shop_skin_attributes");
  WidgetRefs::SetCaption(&root, "Window/Skin/DescriptionTitle", "mission_shop_skin_about");
  WidgetRefs::SetCaption(&root, "TraitViewer/Window/ButtonOK/Label", "ok");
  (void)ButtonBinding::Bind(*this, &root, "Window/Intro/ButtonTrait", &UISystemMissionShop::OnButtonTrait,
                            kMissionScreenName);
  (void)ButtonBinding::Bind(*this, &root, "TraitViewer/Background", &UISystemMissionShop::OnButtonCloseTraitViewer,
                            kMissionScreenName);
  (void)ButtonBinding::Bind(*this, &root, "TraitViewer/Window/ButtonOK", &UISystemMissionShop::OnButtonCloseTraitViewer,
                            kMissionScreenName);
  (void)ButtonBinding::Bind(*this, &root, "Window/ButtonClose", &UISystemMissionShop::OnButtonClose,
                            kMissionScreenName);
  (void)ButtonBinding::Bind(*this, &root, "Background", &UISystemMissionShop::OnButtonClose, kMissionScreenName);

  mTabBar = WidgetRefs::At<UIModuleTabBar>(root, "Window/TabBar");
  if (UIModuleTabBar* bar = mTabBar.Get()) {
    bar->Init();
    // Buttons are added in the order of the enum, so a button's index is its Tab value.
    // OnTabChange casts the index straight back and depends on this.
    for (int32_t i = 0; i < static_cast<int32_t>(Tab::Count); ++i) {
      GameObject* tab = bar->AddButton(MissionTabCaption(static_cast<Tab>(i)));
      if (!tab) continue;
      tab->SetName(TextFormat::Format("Tab_{0}", i));
      if (i == static_cast<int32_t>(Tab::Golden) || i == static_cast<int32_t>(Tab::Silver)) {
        const RechargeMissionSubType subType =
            i == static_cast<int32_t>(Tab::Golden) ? RechargeMissionSubType::Golden : RechargeMissionSubType::Silver;
        // The condition captures the sub type by value and calls a static method, so it holds no
        // pointer to the screen.
        UIStateBubble::AddBubble(tab->Find("BubbleRoot"), {[subType] { return CanAcceptReward(subType); }});
      }
    }
    // The listener goes through a Ref and tests it on each call instead of capturing this, so a
    // change that arrives after the screen is gone does nothing.
    const Ref<UISystemMissionShop> self(this);
    bar->OnTabChange.AddListener(Ref<Object>(this), [self](int index) {
      if (UISystemMissionShop* screen = self.Get()) screen->OnTabChange(index);
    });
  } else {
    Log::Error("{0}: no tab bar at Window/TabBar", kMissionScreenName);
  }

  // Set once and not changed later. The portrait is drawn only here, so it keeps matching the
  // introduction and skin tabs, which read mMission too.
  mMission = RunningMission();
  if (mMission) {
    if (const auto hero = PawnTable::Get(mMission->mPawn))
      UIHelper::SetupHalfPortrait(*hero, mMission->mSkin, mPortrait.Get(), nullptr);
    else Log::Error("{0}: no hero {1} for mission {2}", kMissionScreenName, mMission->mPawn, mMission->mID);
  }
  // No cache reads the claim's reply: the screen holds the only subscription.
  ServerProxyManager::worldServerProxy().Subscribe(PlayerMessage::MissionShopAcceptReward, this,
                                                   &UISystemMissionShop::HandleMisionShopAcceptReward);
}

// The base preparation comes first, then one frame passes before the first full draw.
Routine UISystemMissionShop::Preparation() {
  co_await UISystem::Preparation();
  co_await NextFrame();
  Refresh();
}

void UISystemMissionShop::TransitionIn() {
  AnimatedScreen::TransitionIn();
  if (UIModuleTabBar* bar = mTabBar.Get()) bar->SetTab(static_cast<int>(Tab::Intro));
}

void UISystemMissionShop::BackToFocus(UISystem* prev) {
  AnimatedScreen::BackToFocus(prev);
  Refresh();
}

// The only place that changes mTab. An index outside 0 to 3 is dropped, which also keeps out Count
// (4), the value mTab holds until the first change; no panel belongs to it.
void UISystemMissionShop::OnTabChange(int32_t tab) {
  if (tab < 0 || tab >= static_cast<int32_t>(Tab::Count)) return;
  mTab = static_cast<Tab>(tab);
  WidgetRefs::SetShown(mIntro, mTab == Tab::Intro);
  WidgetRefs::SetShown(mSkin, mTab == Tab::Skin);
  WidgetRefs::SetShown(mGoldenPanel, mTab == Tab::Golden);
  WidgetRefs::SetShown(mSilverPanel, mTab == Tab::Silver);
  WidgetRefs::SetShown(mPortraitCaption, mTab == Tab::Skin);
  // Redraws everything, not just the tab now shown, so each change of tab also rebuilds both quest
  // lists.
  Refresh();
}

// With no mission running it returns before touching a widget, so the last texts and rows stay on
// screen. RefreshQuests called by itself behaves differently: it clears the rows first.
void UISystemMissionShop::Refresh() {
  const auto running = RunningMission();
  if (!running) {
    Log::Info("No active recharge mission");
    return;
  }
  WidgetRefs::SetText(mTitle, Localization::Get(running->mNameKey));
  RefreshIntro();
  RefreshSkin();
  RefreshQuests();
}

void UISystemMissionShop::RefreshIntro() {
  if (!mMission) return;
  // The card's number is the index into kSuitKinds: Suit_2 shows kind 1466. A card absent from the
  // scene is skipped without shifting the others.
  for (std::size_t i = 0; i < kSuitKinds.size(); ++i) {
    GameObject* card = gameObject().Find(TextFormat::Format("Window/Intro/Suits/Suit_{0}", i));
    if (!card) continue;
    UIInfoFiller::Merchandise filler(card, doTooltips);
    if (const UIRuntimeSpriteHolder* sprites = runtimeSprites.Get())
      filler.Refresh(MerchInfo::Of(MerchType::Gear, kSuitKinds[i], 0), false, *sprites);
  }
  WidgetRefs::SetText(mDescription, Localization::Get(mMission->mPawnDescKey));
  // The hero's name heads the tab; the trait bar names the trait its button shows.
  const auto hero = PawnTable::Get(mMission->mPawn);
  // A hero or trait that is not in its table blanks its label, so no placeholder from the scene is
  // left showing.
  WidgetRefs::SetText(mHeroName, hero ? Localization::Get(hero->mNameID) : std::string());
  const auto trait = hero ? GearTable::Get(hero->mTrait) : nullptr;
  WidgetRefs::SetText(mTraitLabel, trait ? TextFormat::Format(Localization::Get("mission_shop_trait_name"),
                                                              Localization::Get(trait->mNameID))
                                         : std::string());
}

void UISystemMissionShop::RefreshSkin() {
  if (!mMission) return;
  // A skin is a row of the gear table, as is a trait. If it is missing, the return leaves the
  // tab's texts and the portrait caption as they were.
  const auto skin = GearTable::Get(mMission->mSkin);
  if (!skin) {
    Log::Error("can not find skin({0}) for pawn {1}", mMission->mSkin, mMission->mPawn);
    return;
  }
  const std::string name = Localization::Get(skin->mNameID);
  WidgetRefs::SetText(mSkinName, name);
  WidgetRefs::SetText(mPortraitCaptionLabel, name);
  WidgetRefs::SetText(mSkinAttributes, AttributeLines(SkinAttributesText(mMission->mSkin)));
  WidgetRefs::SetText(mSkinDescription, Localization::Get(mMission->mSkinDescKey));
}

// Rows are destroyed and cleared before the mission is looked up, so the lists end up empty when
// none runs. References to rows from golden() or silver() do not survive this call.
void UISystemMissionShop::RefreshQuests() {
  for (auto* rows : {&mGolden, &mSilver}) {
    for (QuestEntry& row : *rows)
      if (GameObject* go = row.root.Get()) Object::Destroy(go);
    rows->clear();
  }
  const auto running = RunningMission();
  if (!running) return;
  const MissionShopQuests::Lists lists = MissionShopQuests::Build(running->mID);
  BuildRows(lists.mGolden, mGoldenTemplate.Get(), mGolden);
  BuildRows(lists.mSilver, mSilverTemplate.Get(), mSilver);
}

// Appends one row for each quest, in the order given. Without a template the list simply stays
// empty; Init has already logged that.
void UISystemMissionShop::BuildRows(const std::vector<MissionShopQuests::Entry>& quests, GameObject* source,
                                    std::vector<QuestEntry>& rows) {
  if (!source) return;
  // Rows become siblings of the template. The content's height is set at the end to quests ×
  // (template height + 12), its width unchanged: 5 quests with a template 100 high give 5 × 112 =
  // 560, and no quests give 0.
  GameObject* content = source->parent();
  for (const MissionShopQuests::Entry& quest : quests) {
    GameObject* root = Instantiate(*source, content);
    if (!root) continue;
    root->SetName(TextFormat::Format("Quest_{0}", quest.mRow->mKind));
    root->SetActive(true);
    QuestEntry row;
    row.quest = quest;
    row.root = Ref<GameObject>(root);
    row.name = WidgetRefs::At<Text>(*root, "Name");
    row.buttonLabel = WidgetRefs::At<Text>(*root, "ButtonRedeem/Label");
    row.buttonMask = WidgetRefs::Child(*root, "ButtonRedeem/Mask");
    row.progressText = WidgetRefs::At<Text>(*root, "Progress/Text");
    row.progressBar = WidgetRefs::At<Image>(*root, "Progress/Fill");
    row.claimedMask = WidgetRefs::Child(*root, "Claimed");
    // The listener keeps the kind, not the row: row is a local that is moved into the vector
    // below, and the vector may move its elements as it grows.
    const int32_t kind = quest.mRow->mKind;
    const Ref<UISystemMissionShop> self(this);
    if (Button* button = root->GetComponentAt<Button>("ButtonRedeem"))
      button->onClick().AddListener(Ref<Object>(this), [self, kind] {
        if (UISystemMissionShop* screen = self.Get()) screen->OnBtnRedeemClick(kind);
      });
    // Has to come before the move on the next line, which leaves row emptied.
    SetUpRow(row);
    rows.push_back(std::move(row));
  }
  // The list scrolls over its rows: the content is as tall as they are.
  if (auto* rect = content ? content->GetComponent<RectTransform>() : nullptr)
    if (const auto* sourceRect = source->GetComponent<RectTransform>())
      rect->SetSizeDelta(
          {rect->sizeDelta().x, static_cast<float>(quests.size()) * (sourceRect->sizeDelta().y + 12.0f)});
}

void UISystemMissionShop::SetUpRow(QuestEntry& row) {
  const QuestTable::Data& data = *row.quest.mRow;
  WidgetRefs::SetText(row.name, Localization::Get(data.mDescKey));
  // Present rewards fill the cards from the first: an empty slot leaves no gap.
  std::vector<const MerchInfo*> rewards;
  // Keeps pointers into the quest row's own rewards, used only within this call. If the first slot
  // is empty and the next two hold A and B, cards 0 and 1 show A and B.
  for (const auto& reward : data.mRewards)
    if (reward && reward->mType != MerchType::Nothing) rewards.push_back(reward.get());
  if (GameObject* root = row.root.Get())
    for (std::size_t i = 0; i < QuestTable::kRewardSlots; ++i) {
      GameObject* card = root->Find(TextFormat::Format("Rewards/Reward_{0}", i));
      if (!card) continue;
      // Cards past the last reward are switched off: with two rewards, Reward_0 and Reward_1 stay
      // on and the rest are hidden.
      card->SetActive(i < rewards.size());
      if (i >= rewards.size()) continue;
      UIInfoFiller::Merchandise filler(card, doTooltips);
      if (const UIRuntimeSpriteHolder* sprites = runtimeSprites.Get()) filler.Refresh(*rewards[i], true, *sprites);
    }
  WidgetRefs::SetText(row.progressText, TextFormat::Format(Localization::Get("mission_progress"),
                                                           row.quest.shownProgress(), data.mConditionReq));
  if (Image* bar = row.progressBar.Get()) bar->SetFillAmount(std::clamp(row.quest.fill(), 0.0f, 1.0f));
  // Decides the button's state, its mask and its label together; the claimed stamp is separate. A
  // claimed quest that still counts as complete keeps an open button under the stamp, and
  // OnBtnRedeemClick ignores its tap.
  const bool complete = row.quest.complete();
  // The mask shows through the button's presentation, which follows its interactable
  // state: an incomplete quest's button is shut, as its tap does nothing.
  if (GameObject* root = row.root.Get())
    ExtensionFunctions::SetInteractable(root->GetComponentAt<Button>("ButtonRedeem"), complete);
  WidgetRefs::SetShown(row.buttonMask, !complete);
  WidgetRefs::SetText(row.buttonLabel, Localization::Get(complete ? "mission_redeem" : "mission_not_complete"));
  WidgetRefs::SetShown(row.claimedMask, row.quest.claimed());
}

// Searches both lists for the kind and sends at most one request a tap. The quest must have
// progress, be unclaimed and be complete; progress is tested before the other two. Nothing is
// redrawn here, as the row changes only when the lists are rebuilt.
void UISystemMissionShop::OnBtnRedeemClick(int32_t kind) {
  if (closing()) return;
  for (const auto* rows : {&mGolden, &mSilver})
    for (const QuestEntry& row : *rows)
      if (row.quest.mRow->mKind == kind && row.quest.mProgress && !row.quest.claimed() && row.quest.complete()) {
        ServerRequest::MissionShopAcceptReward(kind);
        return;
      }
}

void UISystemMissionShop::HandleMisionShopAcceptReward(NetReader& reader) {
  // The kind is a 32-bit integer, so fewer than 4 bytes cannot hold it. Such a reply is dropped
  // before the lists are rebuilt.
  if (reader.Remaining() < 4) {
    Log::Error("{0}: a claim reply without its quest kind", kMissionScreenName);
    return;
  }
  // Used for the log line only; the rebuild covers both lists whichever quest was claimed.
  const int32_t kind = reader.ReadI32();
  // The quest's update came before this reply: the lists show it claimed at once.
  RefreshQuests();
  // The rewards reach the account through their own updates; the claimed row says it.
  Log::Info("mission shop accept reward success, quest kind {0}", kind);
}

void UISystemMissionShop::OnButtonTrait() {
  if (!mMission) return;
  const auto hero = PawnTable::Get(mMission->mPawn);
  const auto trait = hero ? GearTable::Get(hero->mTrait) : nullptr;
  // A trait is looked up only through a hero, so past this test hero is not null either and can be
  // used below.
  if (!trait) return;
  WidgetRefs::SetText(mTraitName, Localization::Get(trait->mNameID));
  WidgetRefs::SetText(mTraitDesc, PawnHelper::GetSkillDesc(hero->mTrait));
  WidgetRefs::SetShown(mTraitViewer, true);
  if (GameObject* viewer = mTraitViewer.Get())
    if (Animator* animator = viewer->GetComponent<Animator>()) animator->SetTrigger("TransitionIn");
  // Sized after the description is set, because the preferred height depends on the text. A
  // description 240 high gives a window of 240 + 360 = 600; the width is kept.
  if (GameObject* window = mTraitWindow.Get())
    if (auto* rect = window->GetComponent<RectTransform>())
      if (const Text* desc = mTraitDesc.Get())
        rect->SetSizeDelta({rect->sizeDelta().x, desc->preferredHeight() + kTraitViewerMargin});
}

// Serves both the viewer's OK button and its background. The trigger starts the closing animation
// while the viewer is still active; hiding it is left to the routine, 0.3 seconds later, since
// hiding it at once would cut the animation off.
void UISystemMissionShop::OnButtonCloseTraitViewer() {
  GameObject* viewer = mTraitViewer.Get();
  if (!viewer || !viewer->activeSelf()) return;
  if (Animator* animator = viewer->GetComponent<Animator>()) animator->SetTrigger("TransitionOut");
  StartRoutine(HideTraitViewerLater());
}

Routine UISystemMissionShop::HideTraitViewerLater() {
  co_await WaitSeconds(kTraitViewerHideDelay);
  WidgetRefs::SetShown(mTraitViewer, false);
}

// Serves the close button and the background outside the window. Taps are ignored once closing has
// begun, and the portrait is switched off before Close is called.
void UISystemMissionShop::OnButtonClose() {
  if (closing()) return;
  if (RawImage* portrait = mPortrait.Get()) {
    portrait->SetTexture(std::string());
    portrait->SetEnabled(false);
  }
  Close(kCloseLinger);
}
