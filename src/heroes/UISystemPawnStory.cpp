/*
 * Shows a hero's story popup and lets the player claim its handbook reward. The static Show parks
 * the hero in mPawn before loading the scene, and the screen's Init and PostInit pick it up from
 * there. Init caches the widgets, the handbook row and the reward filler; PostInit draws from
 * those, so it relies on Init having run. A claim leaves through ServerRequest and comes back in
 * HandlePawnHandbookGetReward, which works from the reply and not from mPawn.
 */
#include "heroes/UISystemPawnStory.h"

#include <algorithm>
#include <vector>

#include "core/Localization.h"
#include "model/PawnHandbookRecordInfo.h"
#include "model/PawnView.h"
#include "net/NetReader.h"
#include "net/ServerProxyManager.h"
#include "net/ServerRequest.h"
#include "net/TcpServerProxy.h"
#include "platform/Button.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/LayoutGroup.h"
#include "platform/Log.h"
#include "platform/RawImage.h"
#include "platform/RectTransform.h"
#include "platform/SceneManager.h"
#include "platform/Text.h"
#include "state/LocalPlayer.h"
#include "tables/PawnTable.h"
#include "ui/framework/BubbleCondition.h"
#include "ui/framework/BubbleManager.h"
#include "ui/framework/RegisteredScreen.h"
#include "ui/widgets/UIHelper.h"
#include "ui/widgets/UIInfoFillerMerchandise.h"
#include "ui/widgets/UIRuntimeSpriteHolder.h"
#include "ui/widgets/UISystemReceiveItems.h"

namespace {

// A hero of the roster by id, else (the handbook's heroes the account does not own) a
// preview of the kind at its origin rarity.
std::shared_ptr<Wrapper::Pawn> StoryPawnFor(int32_t pawnID, int32_t pawnKind) {
  // An id that finds no hero falls through to the kind, so a call that carries both values can
  // still show a preview.
  if (pawnID != 0)
    if (auto owned = LocalPlayer::GetPawn(pawnID)) return owned;
  // The null returned here reaches Show, which logs it and loads nothing.
  if (pawnKind == 0 || !PawnTable::Get(pawnKind)) return nullptr;
  // The floor of 1 lifts an origin rarity of 0 to 1, while a rarity of 3 stays 3.
  const int16_t rarity = std::max<int16_t>(1, PawnHandbookTable::GetOriginRarity(pawnKind));
  return std::make_shared<Wrapper::Pawn>(pawnKind, 0, rarity, 1);
}

}  // namespace

UISystemPawnStory::UISystemPawnStory() = default;
// Defined here because the header only forward-declares Merchandise, and destroying mMerchFiller
// needs the full type.
UISystemPawnStory::~UISystemPawnStory() = default;

void UISystemPawnStory::Register() {
  using S = UISystemPawnStory;
  auto r = ComponentRegistry::Register<S>("UISystemPawnStory");
  UISystem::AddProperties(r).Property("runtimeSprites", &S::runtimeSprites);
  // value0: the hero's id in the roster; value1: the hero kind, shown when no owned hero
  // has that id (the handbook lists heroes the account does not own).
  RegisteredScreen::RegisterShow(
      "UISystemPawnStory", [](const RegisteredScreen::ShowArguments& a) { Show(StoryPawnFor(a.value0, a.value1)); });
}

void UISystemPawnStory::Show(std::shared_ptr<Wrapper::Pawn> pawn) {
  // A refused call leaves the hero of the previous call in mPawn.
  if (!pawn) {
    Log::Warning("UISystemPawnStory: no hero to show");
    return;
  }
  mPawn = std::move(pawn);
  (void)SceneManager::LoadScene(kSceneName, LoadSceneMode::Additive);
}

void UISystemPawnStory::Init() {
  GameObject& root = gameObject();
  if (Button* close = root.GetComponentAt<Button>("Window/ButtonClose"))
    close->onClick().AddListener(Ref<Object>(this), [this] { OnButtonClose(); });
  Button* claim = root.GetComponentAt<Button>("Window/ButtonGetReward");
  mButtonGetReward = Ref<Button>(claim);
  if (claim) claim->onClick().AddListener(Ref<Object>(this), [this] { OnButtonGetReward(); });
  mBubbleRoot = Ref<GameObject>(root.Find("Window/ButtonGetReward/BubbleRoot"));
  if (Text* label = root.GetComponentAt<Text>("Window/ButtonGetReward/Label"))
    label->SetText(Localization::Get("pawn_story_get_reward"));
  if (Text* title = root.GetComponentAt<Text>("Window/Header/Title"))
    title->SetText(Localization::Get("pawn_story_title"));
  mPawnName = Ref<Text>(root.GetComponentAt<Text>("Window/PawnName/Text"));
  mStoryText = Ref<Text>(root.GetComponentAt<Text>("Window/StoryView/Viewport/Content/StoryText"));
  mStoryContent = Ref<RectTransform>(root.GetComponentAt<RectTransform>("Window/StoryView/Viewport/Content"));
  mPortrait = Ref<RawImage>(root.GetComponentAt<RawImage>("Window/Header/PortraitMask/Portrait"));
  if (mPawn) mHandBookData = PawnHandbookTable::Get(mPawn->kind());
  // The filler exists only when the scene has the Gold node, so PostInit tests it before use.
  if (GameObject* gold = root.Find("Window/ButtonGetReward/Gold"))
    mMerchFiller = std::make_unique<UIInfoFiller::Merchandise>(gold, false);
  ServerProxyManager::worldServerProxy().Subscribe(PlayerMessage::PlayerPawnHandbookGetReward, this,
                                                   &UISystemPawnStory::HandlePawnHandbookGetReward);
}

void UISystemPawnStory::PostInit() {
  // The local copy keeps this hero alive for the whole method, even if another Show replaces the
  // static.
  const std::shared_ptr<Wrapper::Pawn> pawn = mPawn;
  if (Text* name = mPawnName.Get()) name->SetText(pawn ? pawn->name() : std::string());
  if (Text* story = mStoryText.Get())
    story->SetText(mHandBookData ? Localization::Get(mHandBookData->mDescLangId) : std::string());

  // The button starts hidden and comes back only when there is a hero, a handbook row and an
  // account record whose mReward is 0. A kind without a record therefore offers no claim, just
  // like one already claimed.
  if (Button* claim = mButtonGetReward.Get()) claim->gameObject().SetActive(false);
  if (pawn && mHandBookData) {
    const auto& records = LocalPlayer::pawnHandbook();
    const auto record = records.find(pawn->kind());
    if (record != records.end() && record->second.mReward == 0) {
      if (Button* claim = mButtonGetReward.Get()) claim->gameObject().SetActive(true);
      if (GameObject* bubble = mBubbleRoot.Get())
        BubbleManager::AddBubble(bubble, BubbleCondition::PawnHandbookRewardSpecific, pawn->kind());
      if (mMerchFiller && mHandBookData->mMerchInfo) {
        if (const UIRuntimeSpriteHolder* sprites = runtimeSprites.Get())
          mMerchFiller->Refresh(*mHandBookData->mMerchInfo, true, *sprites);
        else Log::Error("UISystemPawnStory: no runtimeSprites, the reward is left unfilled");
      }
    }
  }

  if (RawImage* portrait = mPortrait.Get()) {
    // The image is switched off before the icon is set up, so a hero without a table row leaves no
    // placeholder portrait on screen.
    portrait->SetEnabled(false);
    if (pawn && pawn->data()) {
      const PawnTable::Data& row = *pawn->data();
      UIHelper::SetupIcon(row, portrait);
      if (UIHelper::LoadPortraitInfo(row.mIconBundleName, row.mIconBundleAssetName))
        portrait->SetUvRect(UIHelper::FitUVRectForHandbookPortrait(row));
    }
  }
  // Runs after the story text is set, because the fitted height is measured from that text.
  FitStoryContent();
}

void UISystemPawnStory::FitStoryContent() {
  Text* story = mStoryText.Get();
  RectTransform* content = mStoryContent.Get();
  if (!story || !content) return;
  // The groups are rebuilt before the measurement, so that any width they give the text counts in
  // its preferred height.
  for (LayoutGroup* group : content->gameObject().GetComponents<LayoutGroup>()) group->Rebuild();
  const float height = story->preferredHeight();
  if (RectTransform* rect = story->gameObject().GetComponent<RectTransform>())
    rect->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, height);
  // The content takes exactly the height of the text, which sets the scroll range: a text 900
  // units tall gives a content of 900, with no padding added.
  content->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, height);
}

void UISystemPawnStory::OnButtonGetReward() {
  if (!mPawn) return;
  // Hiding the button before sending keeps a second tap from requesting the same reward while the
  // reply is pending. The bubble root sits under the button, so it disappears too.
  if (Button* claim = mButtonGetReward.Get()) claim->gameObject().SetActive(false);
  ServerRequest::GetPawnHandbookReward(mPawn->kind());
}

void UISystemPawnStory::HandlePawnHandbookGetReward(NetReader& reader) {
  DataStructure::PawnHandbookRecordInfo record;
  record.Read(reader);
  // The row comes from the kind in the reply, so the right reward is shown whatever hero mPawn
  // holds by then.
  const auto row = PawnHandbookTable::Get(record.mPawnKind);
  if (!row) {
    Log::Warning("UISystemPawnStory: handbook reward of kind {0}, which has no handbook row", record.mPawnKind);
    return;
  }
  std::vector<MerchInfo> rewards;
  // A row without a reward hands the popup an empty list.
  if (row->mMerchInfo) rewards.push_back(*row->mMerchInfo);
  (void)UISystemReceiveItems::Show(std::move(rewards), UISystemReceiveItems::kAutoCloseInterval);
}

void UISystemPawnStory::OnButtonClose() {
  // A tap during the closing animation must not start a second close.
  if (!closing()) Close(kCloseLinger);
}
