/*
 * Shows one hero in detail, pages through a list of heroes, changes gear, shares the hero and
 * levels it up. Show keeps the hero and an optional copy of the list in statics that Init and
 * PostInit read; SetPawn makes a hero current and the refresh methods redraw it. Holding the
 * level-up button raises a local copy of the hero step by step from Tick, and one request with the
 * final level goes to the server when the run ends. ShownPawn decides whether copy or real hero is
 * drawn.
 */
#include "heroes/UISystemPawn.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>

#include "battle/presentation/PawnVoiceHelper.h"
#include "battle/screens/UISystemBattleEntrance2.h"
#include "core/ABM.h"
#include "core/ExtensionFunctions.h"
#include "core/Localization.h"
#include "core/TextFormat.h"
#include "core/TimerEvents.h"
#include "core/TooltipsType.h"
#include "heroes/HeroDetailParts.h"
#include "heroes/UIModulePawnAttribute.h"
#include "heroes/UIModuleSkinViewer.h"
#include "heroes/UISystemBarracks.h"
#include "model/AccountInfo.h"
#include "model/ChatMessage.h"
#include "model/GearView.h"
#include "model/LoadoutView.h"
#include "model/PawnAttributeAggregator.h"
#include "model/PawnHelper.h"
#include "model/PawnInstance.h"
#include "model/PawnView.h"
#include "model/ServerRequestSocial.h"
#include "net/NetReader.h"
#include "net/ServerConfiguration.h"
#include "net/ServerProxyManager.h"
#include "net/ServerReplication.h"
#include "net/ServerRequest.h"
#include "net/StringHelper.h"
#include "net/TcpServerProxy.h"
#include "platform/Animator.h"
#include "platform/AudioClip.h"
#include "platform/AudioSource.h"
#include "platform/Button.h"
#include "platform/CanvasGroup.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Preferences.h"
#include "platform/RawImage.h"
#include "platform/RectTransform.h"
#include "platform/Resources.h"
#include "platform/Template.h"
#include "platform/Text.h"
#include "platform/Time.h"
#include "state/LocalPlayer.h"
#include "state/LocalResonatingCrystal.h"
#include "state/PawnHandbookHelper.h"
#include "tables/AttributeType.h"
#include "tables/AwakeningTable.h"
#include "tables/GearTable.h"
#include "tables/MerchType.h"
#include "tables/PawnLimitBreakTable.h"
#include "tables/PawnUpgradeTable.h"
#include "ui/framework/BubbleManager.h"
#include "ui/framework/ButtonBinding.h"
#include "ui/framework/PointerHandler.h"
#include "ui/framework/RegisteredScreen.h"
#include "ui/framework/TooltipsTrigger.h"
#include "ui/framework/UIStatics.h"
#include "ui/framework/UISystemPopupBox.h"
#include "ui/guidance/GuidanceManager.h"
#include "ui/widgets/UIHelper.h"
#include "ui/widgets/UIInfoFillerPawn.h"
#include "ui/widgets/UIModulePawnFaction.h"
#include "ui/widgets/UIModulePawnPagePortrait.h"
#include "ui/widgets/UIRuntimeSpriteHolder.h"
#include "ui/widgets/UIStateBubble.h"
#include "ui/widgets/UISystemRewardReceive.h"

namespace {

constexpr const char* kRedColor = "ff0000ff";
constexpr int16_t kMergePreviewRarityLimit = 10;
constexpr int32_t kOverLimitRarity = 10;
// Used both as the index into the account's badges and as the data value of the badge price line,
// so the amount checked and the resource shown stay the same kind.
constexpr size_t kBadgeKind = 2;

void ShowPawnPart(GameObject* object, bool shown) {
  if (object) object->SetActive(shown);
}
// Lets the callers pass a reference to an object or to a component alike; for a component, the
// object that carries it is switched. An empty reference is skipped, so a layout may lack the
// part.
template <class T>
void ShowPawnPart(const Ref<T>& ref, bool shown) {
  if (T* c = ref.Get()) {
    if constexpr (std::is_same_v<T, GameObject>) c->SetActive(shown);
    else c->gameObject().SetActive(shown);
  }
}
void SetPawnLabel(const Ref<Text>& label, const std::string& text) {
  if (Text* t = label.Get()) t->SetText(text);
}

UIModuleSkinViewer* SkinViewerOf(const Ref<GameObject>& object) {
  GameObject* o = object.Get();
  return o ? o->GetComponent<UIModuleSkinViewer>() : nullptr;
}

void OpenFromPawn(const char* type, const char* scene, int32_t value0 = 0, int32_t value1 = 0, int32_t value2 = 0) {
  RegisteredScreen::OpenScene(type, scene, {value0, value1, value2});
}

// This helper and the next two return 0 while there is no account data, so a step with a cost
// above 0 then counts as not affordable.
int64_t AccountPawnExp() {
  const DataStructure::AccountInfo* a = LocalPlayer::accountInfo();
  return a ? a->mPawnExp : 0;
}
int64_t AccountSilver() {
  const DataStructure::AccountInfo* a = LocalPlayer::accountInfo();
  return a ? a->mMoney[0] : 0;
}
int64_t AccountBadges() {
  const DataStructure::AccountInfo* a = LocalPlayer::accountInfo();
  return a ? a->mBadges[kBadgeKind] : 0;
}

// "<sprite>   held/cost", the held amount red when short.
std::string CostLine(MerchType type, int32_t data0, int64_t held, int64_t cost) {
  std::string have = StringHelper::ShortHandDigit(held, "N0");
  // The raw amounts are compared, not the shortened texts: 999 held against a cost of 1000 turns
  // red, 1000 against 1000 does not.
  if (held < cost) have = StringHelper::ColorString(have, kRedColor);
  return TextFormat::Format("{0}   {1}/{2}", UIHelper::GetResourceSpriteCode(type, data0), have,
                            StringHelper::ShortHandDigit(cost, "N0"));
}

}  // namespace

// The order matters. ListAttributeTexts asks for the lines in this order, the first four fill the
// page's ability labels and the level-up text, and OnButtonAbilityInfo takes entry i for the
// tooltip of line i. Moving an entry changes what the main page shows.
const std::array<AttributeType, 12> UISystemPawn::mAbilityInfoEnum = {
    AttributeType::Attack,       AttributeType::Hitpoints,          AttributeType::Defense,
    AttributeType::Resistance,   AttributeType::Accuracy,           AttributeType::Evasion,
    AttributeType::CriticalRate, AttributeType::CriticalDamageRate, AttributeType::AttackerCriticalRateReduction,
    AttributeType::BlockRate,    AttributeType::BlockDamageRate,    AttributeType::TargetBlockRateReduction};

UISystemPawn::UISystemPawn() = default;
UISystemPawn::~UISystemPawn() = default;

void UISystemPawn::Register() {
  using P = UISystemPawn;
  auto r = ComponentRegistry::Register<P>("UISystemPawn");
  UISystem::AddProperties(r)
      .Property("runtimeSprites", &P::runtimeSprites)
      .Property("audioLevelupBundle", &P::audioLevelupBundle)
      .Property("audioLevelup", &P::audioLevelup);
  // Opened by name with a hero id: the barracks pages through its filtered roster when
  // the hero is among it; every other caller opens the hero alone.
  RegisteredScreen::RegisterShow("UISystemPawn", [](const RegisteredScreen::ShowArguments& a) {
    PawnPtr pawn = LocalPlayer::GetPawn(a.value0);
    if (!pawn) {
      Log::Warning("UISystemPawn: no owned hero {0}", a.value0);
      return;
    }
    std::optional<PawnList> list;
    if (const UISystemBarracks* barracks = UISystem::Get<UISystemBarracks>()) {
      PawnList filtered = barracks->GetFilterPawn();
      // The search compares shared pointers, not ids, so the hero counts as listed when the roster
      // holds the very same object. A hero hidden by the barracks' filters is not found and opens
      // without paging.
      if (std::ranges::find(filtered, pawn) != filtered.end()) list = std::move(filtered);
    }
    (void)Show(pawn, list ? &*list : nullptr);
  });
}

// ---- Opening ----------------------------------------------------------------------------

UISystemPawn* UISystemPawn::Show(PawnPtr pawn, const PawnList* list) {
  // A detail screen that is already open is closed first. One that is on its way out is left to
  // finish, so its linger is not started again.
  if (UISystemPawn* open = UISystem::Get<UISystemPawn>(); open && !open->closing()) open->Close(kReplaceLinger);
  // Hero and list are statics and must be set before the template is instantiated, because Init
  // reads the list to set up swiping and PostInit shows the hero. The list is copied, so the
  // caller's may go away after the call.
  mDisplayPawn = std::move(pawn);
  if (list) mPawnList = *list;
  else mPawnList.reset();
  std::shared_ptr<const Template> source = Resources::Load(kTemplatePath);
  GameObject* object = source ? Instantiate(source) : nullptr;
  UISystemPawn* screen = object ? object->GetComponent<UISystemPawn>() : nullptr;
  if (!screen) {
    Log::Error("UISystemPawn: {0} has no hero detail screen", kTemplatePath);
    // Without the screen component nothing would ever close the instance, so it is destroyed here.
    if (object) Object::Destroy(object);
    return nullptr;
  }
  object->SetName(kObjectName);
  return screen;
}

UISystemPawn* UISystemPawn::Show(const PawnList* list, int32_t index) {
  if (!list || list->empty()) return nullptr;
  const auto count = static_cast<int32_t>(list->size());
  // An index outside the list picks the last hero: in a list of 5, both -1 and 7 become 4.
  const int32_t at = index < 0 || index >= count ? count - 1 : index;
  return Show((*list)[static_cast<size_t>(at)], list);
}

// ---- Building ---------------------------------------------------------------------------

Button* UISystemPawn::Bind(GameObject* under, const char* path, void (UISystemPawn::*handler)()) {
  return ButtonBinding::Bind(*this, under, path, handler, "UISystemPawn");
}

void UISystemPawn::Init() {
  GameObject& root = gameObject();
  mAnimator = Ref<Animator>(root.GetComponent<Animator>());
  (void)Bind(&root, "Content/ButtonClose", &UISystemPawn::OnButtonClose);
  GameObject* content = root.Find("Content");
  mContent = Ref<GameObject>(content);
  ShowPawnPart(content, true);
  mPawnBG = Ref<GameObject>(root.Find("Background/PawnBG"));
  BuildTraitViewer();
  BuildAbilityViewer();

  mAttributeModule = Ref<UIModulePawnAttribute>(root.GetComponentAt<UIModulePawnAttribute>("Content/Attributes"));
  if (!mAttributeModule) Log::Error("UISystemPawn: no attribute panel at Content/Attributes");
  GameObject* gearViewer = root.Find("GearViewer");
  mGearViewer = Ref<GameObject>(gearViewer);
  ShowPawnPart(gearViewer, false);
  // The attribute panel drives the gear window, which sits outside the panel in the layout, so the
  // window is handed over here, already hidden.
  if (UIModulePawnAttribute* panel = mAttributeModule.Get()) panel->InitGearViewer(gearViewer);
  mSkinViewer = Ref<GameObject>(root.Find("SkinViewer"));

  if (content) {
    if (GameObject* filler = content->Find("Attributes/Fillable"))
      mInfoFiller = std::make_unique<UIInfoFiller::Pawn>(filler, true, true, false);
    mPortrait = Ref<UIModulePawnPagePortrait>(content->GetComponentAt<UIModulePawnPagePortrait>("Portrait"));
    mEffectLevelUp = Ref<GameObject>(content->Find("Attributes/Fillable/RatingBg/EffectLevelUp"));
    mLevelUpLabel = Ref<GameObject>(content->Find("Attributes/Fillable/LevelUpLabel"));
    ShowPawnPart(mEffectLevelUp, false);
    ShowPawnPart(mLevelUpLabel, false);
    mFaction = Ref<UIModulePawnFaction>(content->GetComponentAt<UIModulePawnFaction>("Attributes/Fillable/Faction"));
    mButtonPrev = Bind(content, "Attributes/PawnSwitch/ButtonPrev", &UISystemPawn::OnButtonPrev);
    mButtonNext = Bind(content, "Attributes/PawnSwitch/ButtonNext", &UISystemPawn::OnButtonNext);
    mLevel = Ref<Text>(content->GetComponentAt<Text>("Attributes/Level"));
    for (int i = 0; i < 4; ++i) {
      const std::string line = TextFormat::Format("Attributes/AbilityInfo/Ability{0}/", i + 1);
      mAbilityValues[static_cast<size_t>(i)] = Ref<Text>(content->GetComponentAt<Text>(line + "Value"));
      mAbilityTitles[static_cast<size_t>(i)] = Ref<Text>(content->GetComponentAt<Text>(line + "Title"));
    }
    mLabelExp = Ref<Text>(content->GetComponentAt<Text>("RightButtonLayout/LabelCost/Exp"));
    mLabelSilver = Ref<Text>(content->GetComponentAt<Text>("RightButtonLayout/LabelCost/Silver"));
    mLabelBadge = Ref<Text>(content->GetComponentAt<Text>("RightButtonLayout/LabelCost/Badge"));
    mNotice = Ref<Text>(content->GetComponentAt<Text>("RightButtonLayout/LabelCost/Notice"));
    // Looked up without Bind, because this button reacts to press and release through the pointer
    // handler below. A click handler would come on top of the level that a short press already
    // gives.
    mButtonLevelUp = Ref<Button>(content->GetComponentAt<Button>("RightButtonLayout/ButtonLevelUp"));
    mButtonAwaken = Bind(content, "RightButtonLayout/ButtonAwaken", &UISystemPawn::OnButtonAwaken);
    mButtonLimitBreak = Bind(content, "RightButtonLayout/ButtonLimitBreak", &UISystemPawn::OnButtonLimitBreak);
    mButtonSkin = Bind(content, "LeftButtonLayout/ButtonSkin", &UISystemPawn::OnButtonSkin);
    (void)Bind(content, "LeftButtonLayout/ButtonInspect", &UISystemPawn::OnButtonInspect);
    mButtonWear = Bind(content, "Attributes/GearPanel/ButtonWear", &UISystemPawn::OnButtonOnetimeWear);
    (void)Bind(content, "Attributes/GearPanel/ButtonUnWear", &UISystemPawn::OnButtonOnetimeUnwear);
    (void)Bind(content, "Attributes/GearPanel/ButtonStarStone", &UISystemPawn::OnButtonStarStone);
    mButtonStory = Bind(content, "RightCenterLayout/ButtonStory", &UISystemPawn::OnButtonStory);
    mButtonMergePreview = Bind(content, "Attributes/ButtonPawnMergePreview", &UISystemPawn::OnButtonMergePreview);
    (void)Bind(content, "ButtonShared", &UISystemPawn::OnButtonSharePawn);
    (void)Bind(content, "Attributes/ButtonInfo", &UISystemPawn::OnButtonAbilityInfo);
    (void)Bind(content, "Attributes/BtnPawnVoice", &UISystemPawn::OnButtonPawnVoice);
    mAudioSource = Ref<AudioSource>(content->GetComponentAt<AudioSource>("AudioSource"));
    mPawnVoice = Ref<GameObject>(content->Find("Attributes/PawnVoice"));
    if (GameObject* voice = mPawnVoice.Get()) {
      mPawnVoiceGroup = Ref<CanvasGroup>(voice->GetComponent<CanvasGroup>());
      mVoiceText = Ref<Text>(voice->GetComponentAt<Text>("VoiceText"));
      voice->SetActive(false);
    }
  }

  // Has to follow the block above, which finds the portrait that the skin viewer works on.
  if (UIModuleSkinViewer* skins = SkinViewerOf(mSkinViewer)) skins->SetPortrait(mPortrait.Get());

  // Captions of the layout's fixed labels.
  auto label = [&root](const char* path, const char* key) {
    if (Text* text = root.GetComponentAt<Text>(path)) text->SetText(Localization::Get(key));
  };
  label("Content/Attributes/LevelCaption", "pawn_detail_level");
  label("Content/Attributes/ButtonPawnMergePreview/Label", "pawn_detail_merge_preview");
  label("Content/Attributes/ButtonInfo/Label", "pawn_detail_info");
  label("Content/Attributes/BtnPawnVoice/Label", "pawn_detail_voice");
  label("Content/Attributes/PawnSwitch/ButtonPrev/Label", "pawn_detail_prev");
  label("Content/Attributes/PawnSwitch/ButtonNext/Label", "pawn_detail_next");
  label("Content/Attributes/ButtonGroup/ButtonGear/Label", "pawn_detail_tab_gear");
  label("Content/Attributes/ButtonGroup/ButtonSkill/Label", "pawn_detail_tab_skill");
  label("Content/Attributes/GearPanel/ButtonWear/Label", "pawn_detail_wear");
  label("Content/Attributes/GearPanel/ButtonUnWear/Label", "pawn_detail_unwear");
  label("Content/Attributes/GearPanel/ButtonStarStone/Label", "pawn_detail_star_stone");
  label("Content/RightButtonLayout/ButtonLevelUp/Label", "pawn_detail_level_up");
  label("Content/RightButtonLayout/ButtonAwaken/Label", "pawn_detail_awaken");
  label("Content/RightButtonLayout/ButtonLimitBreak/Label", "pawn_detail_limit_break");
  label("Content/LeftButtonLayout/ButtonSkin/Label", "pawn_detail_skin");
  label("Content/LeftButtonLayout/ButtonInspect/Label", "pawn_detail_inspect");
  label("Content/RightCenterLayout/ButtonStory/Label", "pawn_detail_story");
  label("Content/ButtonShared/Label", "pawn_detail_share");
  label("Content/ButtonClose/Label", "pawn_detail_close");
  label("TraitViewer/Window/ButtonOK/Label", "pawn_detail_ok");
  label("AbilityViewer/Window/ButtonClose/Label", "pawn_detail_close");
  label("GearViewer/Window/ButtonClose/Label", "pawn_detail_close_mark");
  label("GearViewer/Window/MenuItem/ButtonReinforce/Label", "pawn_detail_reinforce");
  label("GearViewer/Window/MenuItem/ButtonChange/Label", "pawn_detail_change");
  label("GearViewer/Window/MenuItem/ButtonUnequip/Label", "pawn_detail_unequip");
  label("GearViewer/Window/Template/AttrSpecial/ButtonUpgrade/Label", "pawn_detail_refine");

  // AboutToClose writes this page number back, so the choice carries over to the next opening.
  mAttributePage = Preferences::GetInt(attributePagePrefString, 0);

  // Paging needs a list with at least two heroes. A hero opened alone gets neither swiping nor the
  // previous and next buttons.
  const bool enableSwipe = mPawnList && mPawnList->size() > 1;
  if (UIModulePawnPagePortrait* portrait = mPortrait.Get())
    portrait->SetupSwipe(
        enableSwipe, [this] { OnBeginSwipePortrait(); }, [this](int32_t offset) { OnEndSwipePortrait(offset); });
  ShowPawnPart(mButtonPrev, enableSwipe);
  ShowPawnPart(mButtonNext, enableSwipe);

  if (Button* levelUp = mButtonLevelUp.Get()) {
    PointerHandler* handler = PointerHandler::Get(&levelUp->gameObject());
    // The handlers belong to the button's pointer handler and hold a reference instead of a bare
    // pointer, so a call after the screen is gone finds nothing and does nothing.
    const Ref<UISystemPawn> self(this);
    handler->onPointerDown = [self](PointerEventData&) {
      if (UISystemPawn* s = self.Get()) s->OnButtonUpgradeDown();
    };
    handler->onPointerUp = [self](PointerEventData&) {
      if (UISystemPawn* s = self.Get()) s->OnButtonUpgradeUp();
    };
  }
  if (Button* limitBreak = mButtonLimitBreak.Get())
    if (GameObject* bubble = limitBreak->gameObject().Find("BubbleRoot"))
      (void)UIStateBubble::AddBubble(bubble,
                                     std::vector<UIStateBubble::ConditionCall>{[self = Ref<UISystemPawn>(this)] {
                                       const UISystemPawn* s = self.Get();
                                       // The bubble shows while limit-break points are unspent;
                                       // RefreshAttributes keeps the number up to date.
                                       return s && s->mLeftLimitBreakPoint > 0;
                                     }});

  // The server answers the request from EndQuickUpgrad with this message.
  ServerProxyManager::worldServerProxy().Subscribe(PlayerMessage::PawnUpgrade, this, &UISystemPawn::HandlePawnUpgrade);
}

void UISystemPawn::BuildTraitViewer() {
  GameObject* trait = gameObject().Find("TraitViewer");
  mTraitViewer = Ref<GameObject>(trait);
  HeroDetailParts::BindTraitViewer(*this, trait);
}

void UISystemPawn::BuildAbilityViewer() {
  GameObject* viewer = gameObject().Find("AbilityViewer");
  mAbilityViewer = Ref<GameObject>(viewer);
  // Without the viewer, mAbilityViewer stays empty and OnButtonAbilityInfo returns at once.
  if (!viewer) return;
  mAbilityTemplate = Ref<GameObject>(viewer->Find("Window/Layout/Template"));
  // The template cell stays hidden and serves as the source for the cells that OnButtonAbilityInfo
  // copies from it.
  ShowPawnPart(mAbilityTemplate, false);
  for (const char* path : {"Background", "Window/ButtonClose"})
    if (Button* b = viewer->GetComponentAt<Button>(path))
      b->onClick().AddListener(Ref<Object>(this), [this] { HideWindow(mAbilityViewer); });
  viewer->SetActive(false);
}

void UISystemPawn::HideWindow(const Ref<GameObject>& window) { HeroDetailParts::HideWindow(*this, window.Get()); }

void UISystemPawn::PostInit() {
  SetPawn(mDisplayPawn);
  // SetPawn leaves the portrait alone, so it gets its first picture here; later heroes reach it
  // through OnEndSwipePortrait, which also passes the direction. The skin viewer is hidden last
  // and comes up when OnButtonSkin asks for it.
  if (UIModulePawnPagePortrait* portrait = mPortrait.Get()) {
    portrait->SetUVRectIndex(3);
    portrait->Refresh(mDisplayPawn);
  }
  ShowPawnPart(mSkinViewer, false);
}

// ---- Showing a hero ---------------------------------------------------------------------

const UISystemPawn::PawnPtr& UISystemPawn::ShownPawn() const {
  // The copy is drawn only while a level-up run is on and the copy has been built; otherwise the
  // real hero is. The result refers to a member that EndQuickUpgrad may clear, so the callers in
  // this file keep their own shared pointer.
  return mBenginQuickUpgrade && mFakePawn ? mFakePawn : mDisplayPawn;
}

void UISystemPawn::SetPawn(const PawnPtr& pawn) {
  if (!pawn) {
    Log::Error("UISystemPawn: no hero to show");
    return;
  }
  mDisplayPawn = pawn;
  // Needed before the refreshes and the voice line below: the gear bonuses come from this loadout,
  // and its skin decides whose voice plays.
  mLoadout = pawn->activeTeamLoadout();
  // Set to the new hero's level before RefreshAttributes compares against it. Otherwise paging
  // from a level 10 hero to a level 50 one would look like a level-up and play its feedback.
  mOldLevel = static_cast<int16_t>(pawn->level());

  if (Button* b = mButtonLevelUp.Get())
    if (GameObject* bubble = b->gameObject().Find("BubbleRoot"))
      BubbleManager::AddBubble(bubble, BubbleCondition::UpgradeablePawnInActiveTeam, pawn->id());
  if (Button* b = mButtonWear.Get())
    if (GameObject* bubble = b->gameObject().Find("BubbleRoot"))
      BubbleManager::AddBubble(bubble, BubbleCondition::HasUpgradableGearOnPawnInActiveTeam, pawn->id());

  // Rarity 9 still has a merge preview, rarity 10 does not.
  ShowPawnPart(mButtonMergePreview, pawn->rarity() < kMergePreviewRarityLimit);
  ShowPawnPart(mButtonStory, PawnHandbookHelper::hasStory(pawn->kind()));

  // The aggregator has to be ready before RefreshAttributes, which reads the ability lines from
  // it.
  HeroDetailParts::ResetAggregator(mAttributeAggregator, pawn, mInfoFiller.get());

  RefreshGeneralInfo();
  RefreshAttributes();
  PlayPawnVoice(kVoiceTail);
  if (UIModulePawnAttribute* panel = mAttributeModule.Get()) panel->SetPawn(pawn, mLoadout);
  // An open skin viewer still belongs to the previous hero, so it is sent away.
  if (UIModuleSkinViewer* skins = SkinViewerOf(mSkinViewer); skins && skins->active()) skins->TransitionOut();
}

void UISystemPawn::RefreshAll() {
  RefreshGeneralInfo();
  RefreshAttributes();
  if (UIModulePawnAttribute* panel = mAttributeModule.Get()) panel->Refresh();
  if (UIModuleSkinViewer* skins = SkinViewerOf(mSkinViewer); skins && skins->active()) skins->Refresh();
}

void UISystemPawn::OnGearInfoChanged() {
  if (!mDisplayPawn) return;
  // Fetches the owned hero again by id, in case the stored pointer no longer names the current
  // object. If the hero is not found, the old pointer stays. The loadout is taken afterwards, from
  // whichever hero is then current.
  if (PawnPtr fresh = LocalPlayer::GetPawn(mDisplayPawn->id())) mDisplayPawn = fresh;
  mLoadout = mDisplayPawn->activeTeamLoadout();
  if (UIModulePawnAttribute* panel = mAttributeModule.Get()) panel->SetPawn(mDisplayPawn, mLoadout);
}

UIModulePawnAttribute* UISystemPawn::attributeModule() const { return mAttributeModule.Get(); }

void UISystemPawn::SetActived(bool active) { gameObject().SetActive(active); }

std::vector<std::pair<std::string, std::string>> UISystemPawn::ListAttributeTexts() {
  std::vector<std::pair<std::string, std::string>> lines;
  if (!mAttributeAggregator) return lines;
  // Starts the listing over, after which NextAttributeString hands out one title and value at a
  // time until it returns false. The values are those of the hero and gear last given to the
  // aggregator, so RefreshAttributes has to set these before it calls this. Without an aggregator
  // the list is empty.
  mAttributeAggregator->BeginGettingAttributeString(false, false, mAbilityInfoEnum, false);
  std::string title;
  std::string value;
  while (mAttributeAggregator->NextAttributeString(title, value)) lines.emplace_back(title, value);
  return lines;
}

void UISystemPawn::RefreshAttributes() {
  const PawnPtr h = ShownPawn();
  if (!h || !mDisplayPawn) return;
  if (mInfoFiller && runtimeSprites.Get()) mInfoFiller->Refresh(h, *runtimeSprites.Get());

  // Points left are the total for the limit-break level less those spent: 10 in total with 3 and 4
  // spent leaves 3. They are read from the real hero, because BuildFakePawn copies no limit-break
  // data.
  int32_t left = PawnLimitBreakTable::GetTotalPoints(mDisplayPawn->limitBreakLevel());
  for (int16_t spent : mDisplayPawn->limitBreakPoints()) left -= spent;
  mLeftLimitBreakPoint = static_cast<int16_t>(left);

  if (UIModulePawnFaction* faction = mFaction.Get())
    faction->SetFaction(mDisplayPawn->data() ? static_cast<int32_t>(mDisplayPawn->data()->mFaction) : 0);

  if (mAttributeAggregator) {
    // Hero first, then gear: the old pieces are cleared before the current loadout's are added, so
    // gear from an earlier refresh does not count along. The bonuses are worked out last, once the
    // set is complete.
    mAttributeAggregator->ResetPawn(h, nullptr);
    mAttributeAggregator->ClearEquipGear();
    if (mLoadout) mAttributeAggregator->AddEquipGear(mLoadout->gears());
    mAttributeAggregator->RefreshEquipGearAttributes(true);
  }

  // Must stand between the aggregator update above and the loop below. GetLevelUpText reads the
  // new values from the aggregator and the old ones from mOldAttrVal, which the loop overwrites;
  // after the loop each gain would come out as 0.
  if (mOldLevel != 0 && mOldLevel < h->level()) PlayLevelUpFeedback();
  // Keeps the level last drawn, that of the copy during a run. If a hold has drawn level 12 and
  // the hero reads 12 when the reply comes, 12 < 12 is false and the feedback does not play twice.
  mOldLevel = static_cast<int16_t>(h->level());

  const auto lines = ListAttributeTexts();
  // Four labels exist on the page, and fewer lines leave the remaining labels as they were.
  for (size_t i = 0; i < 4 && i < lines.size(); ++i) {
    SetPawnLabel(mAbilityValues[i], lines[i].second);
    SetPawnLabel(mAbilityTitles[i], lines[i].first);
    mOldAttrVal[lines[i].first] = lines[i].second;
  }
}

// ---- Paging -----------------------------------------------------------------------------

void UISystemPawn::OnBeginSwipePortrait() {
  if (Animator* animator = mAnimator.Get()) animator->SetBool("IsSwiping", true);
}

void UISystemPawn::OnEndSwipePortrait(int32_t offset) {
  if (Animator* animator = mAnimator.Get()) animator->SetBool("IsSwiping", false);
  // An offset of 0 means the drag did not reach another hero, so the portrait slides back and the
  // hero stays.
  if (offset == 0) {
    if (UIModulePawnPagePortrait* portrait = mPortrait.Get()) portrait->Recenter();
    return;
  }
  if (!mPawnList || mPawnList->size() <= 1) return;
  const PawnPtr next = HeroDetailParts::PageThrough(*mPawnList, mDisplayPawn, offset);
  SetPawn(next);
  // The offset goes along, so the portrait knows which way the page was turned.
  if (UIModulePawnPagePortrait* portrait = mPortrait.Get()) portrait->Refresh(next, offset);
}

// ---- Voice line -------------------------------------------------------------------------

void UISystemPawn::PlayPawnVoice(float tailDelay) {
  const PawnPtr pawn = mDisplayPawn;
  if (!pawn || !pawn->data()) return;
  // A worn skin with a table row brings its own voice lines; otherwise the hero's row is used.
  // Both callbacks hold the rows they need by shared pointer, so a clip that starts late still
  // names its line from the hero it was asked for.
  const std::shared_ptr<Wrapper::Gear> skin = mLoadout ? mLoadout->skin() : nullptr;
  const std::shared_ptr<GearTable::Data> skinRow = skin ? skin->data() : nullptr;
  const std::shared_ptr<PawnTable::Data> pawnRow = pawn->data();
  const Ref<UISystemPawn> self(this);
  // The clip that starts names its own subtitle: a group still loading when the line
  // was asked for answered with the previous pick, whose text would be another line's.
  auto onStart = [self, skinRow, pawnRow] {
    UISystemPawn* s = self.Get();
    if (!s) return;
    s->mVoiceStarted = true;
    s->ShowSubtitle(skinRow ? PawnVoiceHelper::GenPawnVoiceID(*skinRow, PawnVoiceOverGroup::Type::Dialogue,
                                                              PawnVoiceHelper::clipIndex())
                            : PawnVoiceHelper::GenPawnVoiceID(*pawnRow, PawnVoiceOverGroup::Type::Dialogue,
                                                              PawnVoiceHelper::clipIndex()),
                    !PawnVoiceHelper::clipIndex().empty());
    s->FadeVoice(0.0f, 1.0f);
  };
  auto onEnd = [self] {
    if (UISystemPawn* s = self.Get()) s->FadeVoice(1.0f, 0.0f);
  };
  constexpr auto kDialogue = PawnVoiceOverGroup::Type::Dialogue;
  std::string index;
  std::string key;
  // Cleared before the clip is requested, because onStart may run inside the call when the clip is
  // already loaded. Clearing it afterwards would lose that mark, and the check at the end would
  // hide the subtitle again.
  mVoiceStarted = false;
  if (skinRow) {
    index = PawnVoiceHelper::PlayVoiceOverClip(*this, mVoicePlay, mAudioSource.Get(), *skinRow, kDialogue, false,
                                               onStart, tailDelay, onEnd);
    key = PawnVoiceHelper::GenPawnVoiceID(*skinRow, kDialogue, index);
  } else {
    index = PawnVoiceHelper::PlayVoiceOverClip(*this, mVoicePlay, mAudioSource.Get(), *pawnRow, kDialogue, false,
                                               onStart, tailDelay, onEnd);
    key = PawnVoiceHelper::GenPawnVoiceID(*pawnRow, kDialogue, index);
  }
  // A clip that started at once has shown its subtitle; until one starts, the bubble
  // stays hidden rather than show the text of an earlier pick.
  if (!mVoiceStarted) ShowSubtitle(key, false);
}

void UISystemPawn::ShowSubtitle(const std::string& key, bool picked) {
  mVoiceTextKey = key;
  // A key without a text (the bundle shows the key itself) hides the bubble.
  const std::string subtitle = picked ? Localization::Get(key) : std::string();
  // Localization::Get hands back the key when there is no text, so a result equal to the key
  // counts as missing.
  const bool show = picked && !subtitle.empty() && subtitle != key;
  SetPawnLabel(mVoiceText, show ? subtitle : std::string());
  ShowPawnPart(mPawnVoice, show);
}

void UISystemPawn::FadeVoice(float from, float to) {
  // A fade still running is stopped first; otherwise two routines would write the same alpha in
  // turn, for instance when a new line starts while the last one fades out.
  if (mVoiceFade.IsRunning()) StopRoutine(mVoiceFade);
  mVoiceFade = StartRoutine(FadeProcess(from, to, kVoiceFadeTime));
}

Routine UISystemPawn::FadeProcess(float from, float to, float duration) {
  float elapsed = 0.0f;
  while (true) {
    // The share of time passed is held between 0 and 1, and a duration of 0 goes straight to 1.
    // Half-way through, t is 0.5 and the curve turns it into k; a fade from 1 to 0 then sets alpha
    // to 1 - k.
    const float t = std::clamp(duration > 0.0f ? elapsed / duration : 1.0f, 0.0f, 1.0f);
    const float k = pawnVoiceAlphaCurve.Evaluate(t);
    if (CanvasGroup* group = mPawnVoiceGroup.Get()) group->SetAlpha(from + (to - from) * k);
    // Tested after the alpha is set, so the value at the end of the curve is written before the
    // routine stops.
    if (t >= 1.0f) co_return;
    co_await NextFrame();
    elapsed += Time::deltaTime();
  }
}

// ---- Attribute viewer, trait window, art view --------------------------------------------

void UISystemPawn::OnButtonAbilityInfo() {
  GameObject* viewer = mAbilityViewer.Get();
  GameObject* cellTemplate = mAbilityTemplate.Get();
  if (!viewer || !cellTemplate) return;
  const auto lines = ListAttributeTexts();
  for (size_t i = 0; i < lines.size(); ++i) {
    // Cells are kept between openings: an existing one gets a new value, while its title and
    // background stay from when it was made. A cell that has been destroyed reads as empty and is
    // made again in its old place.
    GameObject* cell = i < mAbilityCellList.size() ? mAbilityCellList[i].Get() : nullptr;
    if (!cell) {
      cell = Instantiate(*cellTemplate, cellTemplate->parent());
      if (!cell) continue;
      cell->SetName(TextFormat::Format("Cell{0}", static_cast<int32_t>(i)));
      // The template is inactive and so is its copy, which has to be switched on.
      cell->SetActive(true);
      if (Text* title = cell->GetComponentAt<Text>("Title")) title->SetText(lines[i].first);
      // Striped rows: cells 0, 2, 4 and so on get the background.
      ShowPawnPart(cell->Find("CellBG"), i % 2 == 0);
      if (i < mAbilityCellList.size()) mAbilityCellList[i] = Ref<GameObject>(cell);
      else mAbilityCellList.emplace_back(cell);
    }
    // Done for reused cells too, so caption and help text are set afresh on each opening. The help
    // text comes from the enum entry with the same index as the line.
    if (Image* image = cell->GetComponent<Image>())
      if (TooltipsTrigger* tip = ExtensionFunctions::RegisterTooltips(image, TooltipsType::ContentWithCaption)) {
        tip->SetCaption(lines[i].first);
        tip->SetContent(UIHelper::GetAttributeHelpString(static_cast<int32_t>(mAbilityInfoEnum[i])));
        tip->SetVerticalOffset(-100.0f);
      }
    if (Text* value = cell->GetComponentAt<Text>("Value")) value->SetText(lines[i].second);
  }
  viewer->SetActive(true);
  if (Animator* animator = viewer->GetComponent<Animator>()) animator->SetTrigger("TransitionIn");
}

void UISystemPawn::OnButtonTrait() {
  if (mDisplayPawn) (void)HeroDetailParts::ShowTrait(mTraitViewer.Get(), *mDisplayPawn);
}

void UISystemPawn::OnGrowthOptionSelected(int32_t index) {
  // Option 1 needs a shown hero and is ignored without one. Other options open either way, with id
  // 0 when there is no hero.
  if (index != 1 || mDisplayPawn) HeroDetailParts::OpenGrowthOption(index, mDisplayPawn ? mDisplayPawn->id() : 0);
}

void UISystemPawn::OnButtonInspect() {
  // While the art view is open a second press does nothing; OnButtonClose leads back. The portrait
  // switches to picture section 0 here and returns to 3, the one PostInit chose, on the way out.
  if (mArtViewing) return;
  mArtViewing = true;
  if (Animator* animator = mAnimator.Get()) animator->SetTrigger("ToArtViewer");
  if (UIModulePawnPagePortrait* portrait = mPortrait.Get()) {
    portrait->SetUVRectIndex(0);
    portrait->SetInspecting(true);
  }
  if (UIModuleSkinViewer* skins = SkinViewerOf(mSkinViewer)) skins->Hide();
}

void UISystemPawn::OnButtonClose() {
  // The close button has two stages: in the art view the first press goes back to the page, and
  // the next one closes the screen.
  if (mArtViewing) {
    mArtViewing = false;
    if (Animator* animator = mAnimator.Get()) animator->SetTrigger("FromArtViewer");
    if (UIModulePawnPagePortrait* portrait = mPortrait.Get()) {
      portrait->SetInspecting(false);
      portrait->SetUVRectIndex(3);
    }
    if (UIModuleSkinViewer* skins = SkinViewerOf(mSkinViewer)) skins->StopHiding();
    return;
  }
  if (closing()) return;
  Close(kCloseLinger);
  // If the hero page was opened over the battle entrance, that screen is brought back in once this
  // one starts to leave.
  if (UISystem::Get<UISystemBattleEntrance2>()) UISystemBattleEntrance2::TransitionInFromSystemPawn();
}

// ---- Ways on ----------------------------------------------------------------------------

void UISystemPawn::OnButtonAwaken() {
  if (mDisplayPawn) OpenFromPawn("UISystemPawnUpgrade", "PawnUpgrade", mDisplayPawn->id());
}
void UISystemPawn::OnButtonLimitBreak() {
  if (mDisplayPawn) OpenFromPawn("UISystemPawnLimitBreak", "PawnLimitBreak", mDisplayPawn->id());
}
void UISystemPawn::OnButtonMergePreview() {
  if (mDisplayPawn) OpenFromPawn("UISystemPawnMergePreview", "PawnMergePreview", mDisplayPawn->id(), 1);
}
void UISystemPawn::OnButtonStarStone() {
  if (mDisplayPawn) OpenFromPawn("UISystemPawnStarStone", "PawnStarStone", mDisplayPawn->id());
}
void UISystemPawn::OnButtonStory() {
  if (mDisplayPawn) OpenFromPawn("UISystemPawnStory", "PawnStory", mDisplayPawn->id());
}
void UISystemPawn::OnButtonSkin() {
  UIModuleSkinViewer* skins = SkinViewerOf(mSkinViewer);
  // The viewer is not opened again while it is active. It gets hero and loadout before it appears,
  // since SetPawn on this screen does not hand them on.
  if (!skins || skins->active() || !mDisplayPawn) return;
  skins->SetPawn(mDisplayPawn, mLoadout);
  skins->TransitionIn();
}

// ---- One-tap wear and unwear ------------------------------------------------------------

void UISystemPawn::OnButtonOnetimeWear() {
  if (!mLoadout || !mLoadout->canChange() || !mDisplayPawn) return;
  std::shared_ptr<Wrapper::Gear> weapon;
  std::array<std::shared_ptr<Wrapper::Gear>, 3> armor;
  // Fills the weapon and up to three armor pieces and returns false when there is nothing to put
  // on. Slots with no suggestion stay empty and are skipped below, so the gear worn there is kept.
  if (mDisplayPawn->GetMostGearToEquip(weapon, armor)) {
    std::string notification;
    if (weapon) (void)mLoadout->EquipOrReplaceGear(weapon, 0, notification);
    for (const auto& piece : armor)
      if (piece) (void)mLoadout->EquipOrReplaceGear(piece, 0, notification);
    // The gear panel and the ability numbers are redrawn from the changed loadout before it is
    // synced.
    if (UIModulePawnAttribute* panel = mAttributeModule.Get()) panel->Refresh();
    RefreshAttributes();
    LocalPlayer::SyncLoadout();
  } else if (GuidanceManager::FirstGuidesFinished()) {
    (void)UISystemRewardReceive::Show(Localization::Get("oneclick_wear_failed"));
  }
}

void UISystemPawn::OnButtonOnetimeUnwear() {
  if (!mLoadout || !mLoadout->canChange()) return;
  if (UIModulePawnAttribute* panel = mAttributeModule.Get()) panel->OnetimeUnwear();
  // The panel takes the gear off; this redraws the numbers without it. The loadout is synced in
  // AboutToClose.
  RefreshAttributes();
}

// ---- Sharing ----------------------------------------------------------------------------

void UISystemPawn::OnButtonSharePawn() {
  if (!mDisplayPawn) return;
  // The stored time is a 32-bit float of the server time, truncated to whole seconds:
  // large times lose their last digits, and the limit is measured against that.
  const auto last = static_cast<int64_t>(std::trunc(Preferences::GetFloat(lastSharePawnTimePrefString, 0.0f)));
  const int64_t now = ServerReplication::serverTime();
  // A share within the interval ends here, before a message is built or a screen is closed, and it
  // does not move the stored time, so repeated tries do not lengthen the wait.
  if (now - last < kShareInterval) {
    (void)UISystemPopupBox::Show(Localization::Get("share_pawn_frequency_limit_tip"));
    return;
  }
  DataStructure::ChatMessage message;
  message.mChannel = ChatChannel::World;
  message.mServerID = 0;
  message.mSender = LocalPlayer::guid();
  message.mReceiver = 0;
  message.mSendTime = now;
  message.mExtraType = ChatMessageExtraType::SharePawn;
  auto extra = std::make_unique<DataStructure::ChatMessageExtraData_SharePawn>();
  extra->mPawnId = mDisplayPawn->id();
  // The message takes ownership of the extra data, so the hero's id has to be filled in before
  // this move.
  message.mExtraData = std::move(extra);
  ServerRequest::PlayerChat(message);

  // This screen and an open battle entrance are closed before the chat opens, so the chat does not
  // stand on top of them.
  if (!closing()) Close(kCloseLinger);
  if (UISystemBattleEntrance2* entrance = UISystem::Get<UISystemBattleEntrance2>(); entrance && !entrance->closing())
    entrance->Close(kCloseLinger);
  OpenFromPawn("UISystemChat", "Chat");
  // Stored after the message is sent. A 32-bit float holds whole numbers exactly only up to
  // 16777216; 16777217 would be stored as 16777216. The stored time can therefore differ a little
  // from the real one, to either side.
  Preferences::SetFloat(lastSharePawnTimePrefString, static_cast<float>(now));
}

// ---- Level-up by press and hold ---------------------------------------------------------

void UISystemPawn::OnButtonUpgradeDown() {
  Button* button = mButtonLevelUp.Get();
  // RefreshGeneralInfo switches the button off where levelling is closed. The pointer handler is
  // separate from the button's click, so that state has to be asked for here.
  if (!button || !button->interactable() || !mDisplayPawn) return;
  if (LocalResonatingCrystal::IsPawnInCrystalSlot(mDisplayPawn->id())) return;
  const int32_t level = mDisplayPawn->level();
  const int32_t tier = mDisplayPawn->data() ? mDisplayPawn->data()->mTier : 0;
  const auto& maxCrystal = ServerReplication::crystalModule().mMaxCrystalPawnLevel;
  // A tier outside the crystal table, or a cap the server configuration has not set
  // (0 before it arrives), caps nothing.
  const int32_t crystalCap =
      tier >= 1 && tier <= static_cast<int32_t>(maxCrystal.size()) ? maxCrystal[static_cast<size_t>(tier - 1)] : 0;
  if (crystalCap > 0 && level >= crystalCap) {
    (void)UISystemPopupBox::Show(Localization::Get("pawn_upgrade_max"));
    return;
  }
  // This is the hard cap. Between soft and hard cap, RefreshGeneralInfo hides this button while a
  // next awakening tier exists.
  if (level >= mDisplayPawn->hardLevelCap()) {
    (void)UISystemPopupBox::Show(Localization::Get("pawn_upgrade_rarity_max"));
    return;
  }
  // Checks experience and silver for the first level, from the current one to the next. Later
  // levels of the same hold are checked in QuickUpgradeStep against what the run has already used
  // up.
  if (AccountPawnExp() < PawnUpgradeTable::GetExp(level)) {
    (void)UISystemRewardReceive::Show(Localization::Get("pawn_upgrade_no_enough_exp"));
  } else if (AccountSilver() < PawnUpgradeTable::GetSilver(level)) {
    (void)UISystemRewardReceive::Show(Localization::Get("pawn_upgrade_no_enough_silver"));
  } else {
    // Pressing only raises this flag; the work happens in Tick. The first Tick builds the copy one
    // level higher, so a short press buys one level and a longer hold goes on from there.
    mBenginQuickUpgrade = true;
  }
}

void UISystemPawn::OnButtonUpgradeUp() {
  // A hero in a crystal slot never started a run in OnButtonUpgradeDown, so there is none to end.
  if (mDisplayPawn && !LocalResonatingCrystal::IsPawnInCrystalSlot(mDisplayPawn->id())) EndQuickUpgrad();
}

void UISystemPawn::BuildFakePawn() {
  // A separate instance takes the raised levels, so the real hero stays unchanged until the server
  // answers. The rarity and awakening tier are copied as well, because the level caps are asked of
  // the copy.
  mFakePawnInstance = std::make_shared<DataStructure::PawnInstance>();
  // The hero's id: the copy is rated as the hero is, with the account's talents and the
  // active team's synergies.
  mFakePawnInstance->mID = mDisplayPawn->id();
  mFakePawnInstance->mKind = mDisplayPawn->kind();
  mFakePawnInstance->mRarity = mDisplayPawn->rarity();
  mFakePawnInstance->mLevel = static_cast<int16_t>(mDisplayPawn->level());
  mFakePawnInstance->mAwakeningTier = mDisplayPawn->awakeningTier();
  // The wrapper is built on the same shared instance, and QuickUpgradeStep relies on this: it
  // writes mLevel there and reads the result through the wrapper's level().
  mFakePawn = std::make_shared<Wrapper::Pawn>(mFakePawnInstance);
  if (auto main = mDisplayPawn->mainLoadout()) mFakePawn->AddLoadout(main);
}

void UISystemPawn::QuickUpgradeStep(float deltaTime) {
  if (!mDisplayPawn) return;
  // No copy yet means this is the first step of the run. A hero at level 10 gets a copy at 11, and
  // the three sums begin with the price from 10 to 11, so leftovers of an earlier run are
  // overwritten.
  if (!mFakePawn) {
    BuildFakePawn();
    const int32_t level = mDisplayPawn->level();
    mExpCost = PawnUpgradeTable::GetExp(level);
    mSilverCost = PawnUpgradeTable::GetSilver(level);
    mCostBadge = PawnUpgradeTable::GetBadge(level);
    Log::Info("{0} to {1} cost {2}", level, level + 1, mExpCost);
    mFakePawnInstance->mLevel = static_cast<int16_t>(mFakePawnInstance->mLevel + 1);
    mQuickUpgradeTicks = 0.0f;
  }
  mQuickUpgradeTicks += deltaTime;
  // The second level waits for the minimum press time plus one interval. A step then takes off one
  // interval and leaves the press time in the counter, so the following levels come one interval
  // apart. At most one level is added per call.
  if (mQuickUpgradeTicks < mQuickUpgradeMinPressTime + mQuickUpgradeInterval) return;

  const int32_t level = mFakePawn->level();
  const bool nextTier = AwakeningTable::Get(mFakePawn->awakeningTier() + 1) != nullptr;
  // While a next awakening tier exists the run stops at the soft cap: with a soft cap of 40 the
  // copy goes from 39 to 40 and no further, since awakening comes next. Without a next tier it may
  // go on to the hard cap.
  const bool mayLevel = level < mFakePawn->softLevelCap() || (!nextTier && level < mFakePawn->hardLevelCap());
  if (mayLevel) {
    const int64_t c = PawnUpgradeTable::GetExp(level);
    const int64_t d = PawnUpgradeTable::GetSilver(level);
    const int64_t e = PawnUpgradeTable::GetBadge(level);
    // The account is not charged during the run, so the sums so far are taken off first. With 1000
    // experience, 300 used and a next price of 400, 700 is enough and the sum becomes 700; another
    // 400 finds 300 left and ends the run.
    if (AccountPawnExp() - mExpCost >= c && AccountSilver() - mSilverCost >= d && AccountBadges() - mCostBadge >= e) {
      Log::Info("{0} to {1} cost {2}", level, level + 1, c);
      mExpCost += c;
      mSilverCost += d;
      mCostBadge += e;
      mFakePawnInstance->mLevel = static_cast<int16_t>(level + 1);
      // Draws the copy's new level and what would be left of the account. RefreshAttributes also
      // plays the level-up feedback here.
      RefreshGeneralInfo();
      RefreshAttributes();
      Log::Info("total exp {0}, silver {1}, badge {3} to level {2}", mExpCost, mSilverCost, mFakePawn->level(),
                mCostBadge);
      mQuickUpgradeTicks -= mQuickUpgradeInterval;
      return;
    }
  }
  mQuickUpgradeTicks -= mQuickUpgradeInterval;
  // Reached at a cap or when a resource runs out. The levels gained so far are sent at once,
  // although the button may still be held.
  EndQuickUpgrad();
}

void UISystemPawn::EndQuickUpgrad() {
  // Ends a run from either side, on release or when no further level is possible. When both
  // happen, the second call finds no copy and sends nothing.
  mBenginQuickUpgrade = false;
  // One request carries the final level, not one per step: a run from 10 to 14 asks for 14. It has
  // to go out before the copy is dropped below.
  if (mFakePawn && mDisplayPawn && mFakePawn->level() != mDisplayPawn->level())
    ServerRequest::PawnUpgrade(mDisplayPawn->id(), mFakePawn->level());
  // The silver and badge sums may stay as they are, because QuickUpgradeStep sets all three anew
  // with the next copy.
  mExpCost = 0;
  mFakePawn.reset();
  mFakePawnInstance.reset();
}

void UISystemPawn::HandlePawnUpgrade(NetReader& reader) {
  const int32_t pawnID = reader.ReadI32();
  // A reply can arrive after the player has paged on to another hero; it is then ignored, and the
  // shown page stays as it is.
  if (!mDisplayPawn || pawnID != mDisplayPawn->id()) return;
  RefreshGeneralInfo();
  RefreshAttributes();
}

void UISystemPawn::RefreshGeneralInfo() {
  const PawnPtr h = ShownPawn();
  if (!h || !mDisplayPawn) return;
  const int32_t faction = h->data() ? static_cast<int32_t>(h->data()->mFaction) : 0;
  if (GameObject* bg = mPawnBG.Get(); bg && runtimeSprites.Get())
    if (const auto texture = runtimeSprites.Get()->GetPawnBGTexture(faction)) {
      if (RawImage* raw = bg->GetComponent<RawImage>()) raw->SetTexture(*texture);
      if (Image* image = bg->GetComponent<Image>()) image->SetSprite(*texture);
    }
  // The price lines start out hidden, and the branches below bring back the ones that apply, so
  // nothing remains from the hero or level drawn before.
  ShowPawnPart(mButtonLimitBreak, false);
  ShowPawnPart(mLabelExp, false);
  ShowPawnPart(mLabelSilver, false);
  ShowPawnPart(mLabelBadge, false);

  Button* levelUp = mButtonLevelUp.Get();
  Button* awaken = mButtonAwaken.Get();
  const int32_t level = h->level();
  const int32_t hardCap = h->hardLevelCap();
  // Heroes in a crystal slot cannot be levelled here. The button stays visible but inactive beside
  // a notice that says why, and the price lines stay hidden. OnButtonUpgradeDown makes the same
  // check.
  if (LocalResonatingCrystal::IsPawnInCrystalSlot(mDisplayPawn->id())) {
    if (levelUp) {
      levelUp->gameObject().SetActive(true);
      levelUp->SetInteractable(false);
    }
    if (awaken) {
      awaken->gameObject().SetActive(false);
      awaken->SetInteractable(false);
    }
    SetPawnLabel(mNotice, Localization::Get("crystal_slot_pawn_cant_upgrade"));
    ShowPawnPart(mNotice, true);
    SetPawnLabel(mLevel, TextFormat::Format("{0}", level));
  } else {
    ShowPawnPart(mNotice, false);
    const auto tierRow = AwakeningTable::Get(h->awakeningTier() + 1);
    const bool nextTier = tierRow != nullptr;
    // At the soft cap the next step is awakening: the lines show its price, as its screen does.
    const bool awakeningDue = nextTier && level >= h->softLevelCap();
    // With a tier to come, exactly one of the two buttons is meant to show: level-up below the
    // soft cap, awakening from the soft cap on. At a soft cap of 40, level 39 gives level-up and
    // level 40 awakening. Without a next tier, level-up stays until the hard cap and then
    // disappears.
    if (nextTier) {
      ShowPawnPart(mButtonAwaken, level >= h->softLevelCap());
      if (levelUp) {
        levelUp->gameObject().SetActive(level < h->softLevelCap());
        levelUp->SetInteractable(true);
      }
    } else {
      ShowPawnPart(mButtonAwaken, false);
      if (levelUp) {
        levelUp->gameObject().SetActive(level < hardCap);
        levelUp->SetInteractable(level < hardCap);
      }
      // At rarity 10 and above a hero at its final cap gets a notice pointing to the next way on;
      // a lower rarity gets none.
      if (h->rarity() >= kOverLimitRarity && level >= hardCap) {
        SetPawnLabel(mNotice, Localization::Get("pawn_upgrade_please_over_limit"));
        ShowPawnPart(mNotice, true);
      }
    }
    if (awaken) awaken->SetInteractable(true);

    if (awakeningDue) {
      // The two labels are borrowed for the awakening price: its first required item goes into the
      // silver line and the second into the badge line, whatever their types are.
      const std::array<Ref<Text>*, 2> lines{&mLabelSilver, &mLabelBadge};
      for (size_t i = 0; i < lines.size(); ++i) {
        const auto& cost = tierRow->mRequireMerch[i];
        // An entry that is absent, of type Nothing or with an amount of 0 hides its line.
        const bool shown = cost && cost->mType != MerchType::Nothing && cost->mData1 > 0;
        ShowPawnPart(*lines[i], shown);
        if (shown)
          SetPawnLabel(*lines[i],
                       CostLine(cost->mType, cost->mData0,
                                UIHelper::GetResourceInStockNumber(cost->mType, cost->mData0), cost->mData1));
      }
      SetPawnLabel(mLevel, TextFormat::Format("{0}", level));
    } else if (level >= hardCap) {
      SetPawnLabel(mLevel,
                   TextFormat::Format("<color=#{0}>{1}</color>", UIHelper::fontColorBrighterReachCapHashcode, level));
    } else {
      const int64_t c = PawnUpgradeTable::GetExp(level);
      const int64_t d = PawnUpgradeTable::GetSilver(level);
      const int64_t e = PawnUpgradeTable::GetBadge(level);
      int64_t exp = AccountPawnExp();
      int64_t silver = AccountSilver();
      int64_t badges = AccountBadges();
      // During a run the amounts held are shown less what the run has used so far: 1000 experience
      // with 300 used reads as 700. The prices beside them are those of the level after the
      // copy's.
      if (mBenginQuickUpgrade) {
        exp -= mExpCost;
        silver -= mSilverCost;
        badges -= mCostBadge;
      }
      SetPawnLabel(mLabelExp, CostLine(MerchType::PawnExp, 0, exp, c));
      SetPawnLabel(mLabelSilver, CostLine(MerchType::Money0, 0, silver, d));
      SetPawnLabel(mLabelBadge, CostLine(MerchType::Badge, static_cast<int32_t>(kBadgeKind), badges, e));
      ShowPawnPart(mLabelExp, true);
      ShowPawnPart(mLabelSilver, true);
      // Levels that cost no badges show no badge line.
      ShowPawnPart(mLabelBadge, e > 0);
      SetPawnLabel(mLevel, TextFormat::Format("{0}", level));
    }
  }

  bool hasSkin = false;
  // One skin made for this hero's kind is enough to show the button, whether or not the player
  // owns it.
  for (const auto& [kind, row] : GearTable::GetAllSkin())
    if (row && row->mSubType == h->kind()) hasSkin = true;
  ShowPawnPart(mButtonSkin, hasSkin);
}

// Skips to the first digit or minus sign and reads the whole number from there, so a value such as
// "+12.5%" gives 12. It serves to compare ability texts, which are the only form in which the old
// values are kept.
int64_t UISystemPawn::LeadingNumber(const std::string& text) {
  size_t at = 0;
  while (at < text.size() && !std::isdigit(static_cast<unsigned char>(text[at])) && text[at] != '-') ++at;
  const char* begin = text.c_str() + at;
  char* end = nullptr;
  const long long value = std::strtoll(begin, &end, 10);
  // If no number could be read, as with an empty text or a lone minus sign, the result is 0.
  return end == begin ? 0 : static_cast<int64_t>(value);
}

std::string UISystemPawn::GetLevelUpText() {
  std::string text;
  const auto lines = ListAttributeTexts();
  for (size_t i = 0; i < 4 && i < lines.size(); ++i) {
    // Old values are found by title, not by position. A title not seen before counts as 0, so its
    // whole value appears as the gain.
    const auto old = mOldAttrVal.find(lines[i].first);
    const int64_t now = LeadingNumber(lines[i].second);
    const int64_t before = old == mOldAttrVal.end() ? 0 : LeadingNumber(old->second);
    // Only rises get a line: from 120 to 135 adds the title with +15, while an unchanged or lower
    // value adds nothing.
    if (now > before) text += TextFormat::Format("{0} +{1}\n", lines[i].first, now - before);
  }
  return text;
}

void UISystemPawn::PlayLevelUpFeedback() {
  if (GameObject* label = mLevelUpLabel.Get()) {
    // A copy carries the text and removes itself after its time, so several quick levels can show
    // their gains side by side while the hidden original stays as the source.
    if (GameObject* copy = Instantiate(*label, label->parent())) {
      copy->SetActive(true);
      if (Text* t = copy->GetComponent<Text>()) t->SetText(GetLevelUpText());
      Object::Destroy(copy, kLevelUpLabelLife);
    }
  }
  if (GameObject* effect = mEffectLevelUp.Get()) {
    // Switching off and on again restarts an effect that is still playing from the previous level.
    effect->SetActive(false);
    effect->SetActive(true);
  }
  if (!audioLevelup.empty())
    if (const auto request = ABM::Prepare<AudioClip>(audioLevelupBundle, audioLevelup); request && request->finished())
      if (const auto clip = std::dynamic_pointer_cast<AudioClip>(request->asset()))
        if (AudioSource* menu = UIStatics::menuAudio()) menu->PlayOneShot(clip);
}

// ---- Life -------------------------------------------------------------------------------

void UISystemPawn::Tick(float deltaTime) {
#ifdef GAME_DEVELOPER_BUILD
  // Developer shortcut: the card reveal and the handbook card of the shown hero.
  if (Input::GetKeyDown(KeyCode::Space) && mDisplayPawn) {
    OpenFromPawn("UISystemSummonShowcase", "SummonShowcase", mDisplayPawn->id());
    OpenFromPawn("UISystemPawnHandbookDetail", "PawnHandbookDetail", mDisplayPawn->id());
  }
#endif
  // Outside a run this costs nothing; during one, the elapsed time drives the steps.
  if (mBenginQuickUpgrade) QuickUpgradeStep(deltaTime);
}

void UISystemPawn::TransitionOut() {
  AnimatedScreen::TransitionOut();
  // The skin viewer and the portrait have transitions of their own and are told to leave along
  // with the page.
  if (UIModuleSkinViewer* skins = SkinViewerOf(mSkinViewer)) skins->TransitionOut();
  if (UIModulePawnPagePortrait* portrait = mPortrait.Get()) portrait->TransitionOut();
  // A page without a closing animation leaves the screen at once rather than standing
  // over the screen below for the whole of its linger.
  if (!animator()) gameObject().SetActive(false);
}

// Screens opened from here, such as awakening or limit break, may have changed the hero, so the
// page is redrawn when they give way.
void UISystemPawn::BackToFocus(UISystem*) { RefreshAll(); }

void UISystemPawn::AboutToClose() {
  Preferences::SetInt(attributePagePrefString, mAttributePage);
  // Gear taken off in OnButtonOnetimeUnwear is not synced there, so this call also covers that
  // change.
  LocalPlayer::SyncLoadout();
}
