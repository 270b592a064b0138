/*
 * Fills the map scene with its regions, places the avatar marker and, when a static flag asks for
 * it, plays the unlock sequence. Init finds the scene's objects, PostInit centres the map, and
 * TransitionIn starts UnlockEffectProcess, which launches MoveOnProcess as a second routine and
 * waits for its finished flag. The path clock advances in Tick, and only once the layout has
 * reported its dots as laid; MoveOnProcess just reads it. The unlock flag belongs to the class,
 * not the screen, so it can be raised before the scene exists, and while it stands OnButtonClose
 * does nothing.
 */
#include "hub/UISystemWorldMap.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/Localization.h"
#include "core/TextFormat.h"
#include "hub/UISystemCastle.h"
#include "hub/WorldMapLayout.h"
#include "model/AccountInfo.h"
#include "platform/Animator.h"
#include "platform/Button.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/RawImage.h"
#include "platform/RectTransform.h"
#include "platform/SceneManager.h"
#include "platform/Text.h"
#include "state/LocalPlayer.h"
#include "tables/AvatarTable.h"
#include "tables/CampaignCatalogTable.h"
#include "tables/ChapterCategory.h"
#include "tables/ChapterLayoutTable.h"
#include "ui/framework/RegisteredScreen.h"
#include "ui/framework/UISystemPopupBox.h"
#include "ui/widgets/UIHelper.h"

namespace {

// The two lists are parallel: child k of either one belongs to catalog k + 1, so the order of the
// children in the scene matters.
constexpr const char* kRegionsPath = "Window/Viewport/Map/Regions/Chapters";
constexpr const char* kLandscapesPath = "Window/Viewport/Map/RegionLandscapes/Chapters";

// Gives 0 while there is no account, so callers can pass the result on without a null test.
int32_t CurrentChapter() {
  const DataStructure::AccountInfo* account = LocalPlayer::accountInfo();
  return account ? account->mCurrentChapter : 0;
}

// Both the arming of the unlock effect and the choice made by the challenge-next button rest on
// this test.
bool NextCampaignChapterExists() {
  return ChapterLayoutTable::IsValidChapter(ChapterLayoutTable::GetNextCampaignChapter(CurrentChapter()),
                                            ChapterCategory::Campaign);
}

void ShowIfAny(GameObject* object, bool shown) {
  if (object) object->SetActive(shown);
}

// The map covers the hub (both are exclusive): once it has closed, the hub comes back
// into view, as it does when the tray returns to it.
void ReturnToHub() {
  if (UISystemCastle* hub = UISystem::Get<UISystemCastle>()) hub->Show();
}

}  // namespace

// ---- Registration and entries --------------------------------------------------------

void UISystemWorldMap::Register() {
  auto registration = ComponentRegistry::Register<UISystemWorldMap>("UISystemWorldMap");
  UISystem::AddProperties(registration)
      .EntryPoint("OnButtonClose", &UISystemWorldMap::OnButtonClose)
      .EntryPoint("OnButtonChallengeNext", &UISystemWorldMap::OnButtonChallengeNext);
  // Opening by name drops the arguments and goes through plain Show, so it never raises the unlock
  // flag; a flag already pending still plays.
  RegisteredScreen::RegisterShow("UISystemWorldMap", [](const RegisteredScreen::ShowArguments&) { Show(); });
}

void UISystemWorldMap::Show() { (void)SceneManager::LoadScene(kSceneName, LoadSceneMode::Additive); }

void UISystemWorldMap::ShowWithUnlockEffect() {
  // The flag is read by the screen's first transition, frames after the load starts.
  if (NextCampaignChapterExists()) mIsNeedEffectUnlock = true;
  // Runs in both cases: when no campaign chapter follows, the map still opens, only without the
  // effect being requested here.
  Show();
}

WorldMapLayout* UISystemWorldMap::worldMapLayout() const { return mWorldMapLayout.Get(); }

RectTransform* UISystemWorldMap::mapRoot() const { return mMapRoot.Get(); }

RectTransform* UISystemWorldMap::battleMarker() const { return mBattleMarker.Get(); }

// ---- Creation ------------------------------------------------------------------------

void UISystemWorldMap::Init() {
  GameObject& root = gameObject();
  mMapRoot = root.GetComponentAt<RectTransform>("Window/Viewport/Map");
  mBattleMarker = root.GetComponentAt<RectTransform>("Window/AvatarFrame");
  GameObject* marker = mBattleMarker.Get() ? &mBattleMarker->gameObject() : nullptr;
  mAvatarMoveOnEffect = marker ? marker->Find("WorldMapAvatarMoveOnEffect") : nullptr;
  mEffect = root.Find("Window/Effect");
  mEffectAnimator = mEffect.Get() ? mEffect->GetComponent<Animator>() : nullptr;
  mNumCatalogLabel = root.GetComponentAt<Text>("Window/Effect/Root/NumCatalog/Words");
  mButtonChallengeNext = root.Find("Window/ButtonChallengeNext");
  mWorldMapLayout = root.GetComponentAt<WorldMapLayout>("Window/Viewport/Map/NodeRoot");
  // These four start hidden whatever the scene has saved. PostInit shows the marker, MoveOnProcess
  // the arrival effect, and UnlockEffectProcess the banner and then the button.
  ShowIfAny(marker, false);
  ShowIfAny(mAvatarMoveOnEffect.Get(), false);
  ShowIfAny(mButtonChallengeNext.Get(), false);
  ShowIfAny(mEffect.Get(), false);

  // The avatar is enabled once its texture is bound; without a row it stays as drawn.
  if (RawImage* avatar = marker ? marker->GetComponentAt<RawImage>("Avatar") : nullptr) {
    const DataStructure::AccountInfo* account = LocalPlayer::accountInfo();
    if (const auto row = account ? AvatarTable::Get(account->mAvatar) : nullptr)
      UIHelper::BindTexture(avatar, "icons/avatar", row->mAssetName);
  }

  // A path missing from the scene leaves that one button unwired and the others working.
  auto wire = [this, &root](const char* path, void (UISystemWorldMap::*handler)()) {
    if (Button* button = root.GetComponentAt<Button>(path))
      button->onClick().AddListener(Ref<Object>(this), [this, handler] { (this->*handler)(); });
  };
  wire("Background", &UISystemWorldMap::OnButtonClose);
  wire("Window/Close", &UISystemWorldMap::OnButtonClose);
  wire("Window/ButtonChallengeNext", &UISystemWorldMap::OnButtonChallengeNext);
  if (Text* label = root.GetComponentAt<Text>("Window/ButtonChallengeNext/Label"))
    label->SetText(Localization::Get("world_map_challenge_next"));
  if (Text* title = root.GetComponentAt<Text>("Window/Title/Label")) title->SetText(Localization::Get("hub_map"));
  // Set again here, so values given to these two before Init do not last; mMoveOnDuration is left
  // as it is.
  mEffectBootDuration = 0.5f;
  mEffectFinishDuration = 2.0f;

  mChapters.clear();
  GameObject* regions = root.Find(kRegionsPath);
  GameObject* landscapes = root.Find(kLandscapesPath);
  // Without the region list mChapters stays empty, RegionOfCatalog finds nothing, and PostInit
  // leaves the map uncentred and the marker hidden.
  const int count = regions ? regions->childCount() : 0;
  for (int k = 0; k < count; ++k) {
    GameObject* child = regions->GetChild(k);
    Region region;
    region.mRoot = child->GetComponent<RectTransform>();
    region.mEffectRoot = child->Find("EffectRoot");
    region.mLabel = child->GetComponentAt<Text>("Caption/Text");
    region.mLandscape = landscapes ? landscapes->GetChild(k) : nullptr;
    if (Text* label = region.mLabel.Get()) {
      // Catalogs count from 1, so child 0 takes row 1. A catalog without a row is labelled with
      // the fallback text.
      const auto row = CampaignCatalogTable::Get(k + 1);
      label->SetText(Localization::Get(row ? row->mNameID : std::string("unknown_region_name")));
    }
    mChapters.push_back(std::move(region));
  }
}

// Uses the next chapter's catalog, not the current one's: if the next chapter opens catalog 3, the
// map starts on region index 2. When the unlock effect plays, MoveOnProcess later takes map and
// marker back to the finished catalog's path.
void UISystemWorldMap::PostInit() {
  const int32_t catalog = ChapterLayoutTable::GetCatalog(ChapterLayoutTable::GetNextCampaignChapter(CurrentChapter()));
  const Region* region = RegionOfCatalog(catalog);
  RectTransform* marker = mBattleMarker.Get();
  if (!region) return;
  CenterOn(*region);
  if (!marker) return;
  marker->gameObject().SetActive(true);
  // The parent is changed before the position is zeroed, because an anchored position is relative
  // to the parent. Without an effect root the marker keeps its old parent and the zero is measured
  // there.
  if (GameObject* effectRoot = region->mEffectRoot.Get()) marker->gameObject().SetParent(effectRoot, false);
  marker->SetAnchoredPosition({0.0f, 0.0f});
}

// With 6 regions, catalogs 1 to 6 give indices 0 to 5, while 0 and 7 give null. The pointer leads
// into mChapters, so it must not be kept across a rebuild of that list.
const UISystemWorldMap::Region* UISystemWorldMap::RegionOfCatalog(int catalog) const {
  if (catalog < 1 || catalog > static_cast<int>(mChapters.size())) return nullptr;
  return &mChapters[static_cast<std::size_t>(catalog - 1)];
}

// Shifts the map by the opposite of the region's place: a region at (300, -120) puts the map at
// (-300, 120).
void UISystemWorldMap::CenterOn(const Region& region) {
  RectTransform* map = mMapRoot.Get();
  const RectTransform* root = region.mRoot.Get();
  if (map && root) map->SetAnchoredPosition(-root->anchoredPosition());
}

// ---- Frames and transitions ----------------------------------------------------------

void UISystemWorldMap::Tick(float deltaTime) {
  // The clock stands still until the dots are laid, so a slow start cannot eat into the journey.
  // It stops again when the banner lowers the flag.
  if (mIsNeedEffectUnlock && mUnlockEffectPrepared) mMoveOneElapsedTime += deltaTime;
}

void UISystemWorldMap::TransitionIn() {
  AnimatedScreen::TransitionIn();
  StartRoutine(UnlockEffectProcess());
}

Routine UISystemWorldMap::UnlockEffectProcess() {
  mMoveOneElapsedTime = 0.0f;
  // A plain opening ends here at once, with the challenge-next button still hidden.
  if (!mIsNeedEffectUnlock) {
    mEffectStage = EffectStage::Done;
    co_return;
  }
  mEffectStage = EffectStage::Boot;
  co_await WaitSeconds(mEffectBootDuration);

  mEffectStage = EffectStage::Moving;
  // MoveOnProcess also sets mMoveOnEffectFinished when the catalog has no path, so that case goes
  // straight on to the banner instead of waiting forever.
  StartRoutine(MoveOnProcess());
  co_await WaitUntil([this] { return mMoveOnEffectFinished; });

  mEffectStage = EffectStage::Banner;
  ShowIfAny(mEffect.Get(), true);
  if (Animator* animator = mEffectAnimator.Get()) animator->SetTrigger("Refresh");
  // The current chapter still belongs to the finished catalog, hence the + 1: after catalog 2 the
  // banner shows 3.
  if (Text* label = mNumCatalogLabel.Get())
    label->SetText(TextFormat::Format(Localization::Get("campaign_catalog_num"),
                                      ChapterLayoutTable::GetCatalog(CurrentChapter()) + 1));
  // Lowered before the wait, not after it: from here the map can be closed while the banner is
  // still up, and the next opening is a plain one.
  mIsNeedEffectUnlock = false;
  co_await WaitSeconds(mEffectFinishDuration);

  ShowIfAny(mEffect.Get(), false);
  ShowIfAny(mButtonChallengeNext.Get(), true);
  mEffectStage = EffectStage::Done;
}

// Example with 5 dots over 5 s: a segment lasts 5 / 4 = 1.25 s. At 3 s, 3 / 1.25 = 2.4 gives
// segment 2 and fraction (3 - 2.5) / 1.25 = 0.4, so the marker is 40% of the way from dot 2 to dot
// 3. The duration must be above zero, since the period is a divisor.
glm::vec2 UISystemWorldMap::MarkerPositionOnPath(const std::vector<glm::vec2>& dots, float elapsed, float duration,
                                                 int& segment) {
  segment = 0;
  if (dots.empty()) return glm::vec2(0.0f);
  if (dots.size() < 2) return dots.front();
  const int lastSegment = static_cast<int>(dots.size()) - 2;
  const float period = duration / static_cast<float>(dots.size() - 1);
  elapsed = std::clamp(elapsed, 0.0f, duration);
  // At the very end the division gives 4, one past the last segment. The clamp holds it at 3,
  // where the fraction becomes 1 and the result is the last dot itself.
  segment = std::clamp(static_cast<int>(std::floor(elapsed / period)), 0, lastSegment);
  const float fraction = (elapsed - static_cast<float>(segment) * period) / period;
  const glm::vec2& from = dots[static_cast<std::size_t>(segment)];
  const glm::vec2& to = dots[static_cast<std::size_t>(segment) + 1];
  return from + (to - from) * fraction;
}

Routine UISystemWorldMap::MoveOnProcess() {
  mMoveOnEffectFinished = false;
  const int32_t catalog = ChapterLayoutTable::GetCatalog(CurrentChapter());
  WorldMapLayout* layout = mWorldMapLayout.Get();
  if (!layout || !layout->GenterateNodeList(catalog)) {
    mMoveOnEffectFinished = true;
    co_return;
  }
  co_await WaitUntil([this] { return mUnlockEffectPrepared; });

  RectTransform* marker = mBattleMarker.Get();
  // Fetched again, because frames may have passed during the wait.
  layout = mWorldMapLayout.Get();
  RectTransform* pathRoot = layout ? layout->nodesRoot() : nullptr;
  if (const Region* region = RegionOfCatalog(catalog); region && marker && pathRoot) {
    CenterOn(*region);
    marker->gameObject().SetActive(true);
    // The dot positions are relative to the path root, so the marker needs the same parent for
    // those numbers to lead it over the dots.
    marker->gameObject().SetParent(&pathRoot->gameObject(), true);
    marker->SetAnchoredPosition({0.0f, 0.0f});
  }

  const float duration = mMoveOnDuration;
  // A copy, so the marker can finish its way even if the layout goes away; the dots themselves are
  // looked up anew through dotAt.
  const std::vector<glm::vec2> positions = layout ? layout->nodePositions() : std::vector<glm::vec2>{};
  const std::size_t dots = positions.size();
  auto dotAt = [this](std::size_t i) -> GameObject* {
    WorldMapLayout* alive = mWorldMapLayout.Get();
    return alive && i < alive->nodeList().size() ? alive->nodeList()[i].Get() : nullptr;
  };
  ShowIfAny(dotAt(0), false);
  // A path of n dots reaches its end at duration; the arrival shows for its last n-th.
  const float arrival = dots > 0 ? duration * static_cast<float>(dots - 1) / static_cast<float>(dots) : 0.0f;
  while (true) {
    // The only way out of the loop, and where the last dot is hidden, since segment never goes
    // beyond the last but one.
    if (mMoveOneElapsedTime > duration) {
      if (dots > 0) ShowIfAny(dotAt(dots - 1), false);
      mMoveOnEffectFinished = true;
      co_return;
    }
    int segment = 0;
    const glm::vec2 position = MarkerPositionOnPath(positions, mMoveOneElapsedTime, duration, segment);
    if (RectTransform* alive = mBattleMarker.Get()) alive->SetAnchoredPosition(position);
    // With 5 dots over 5 s, arrival is 5 * 4 / 5 = 4 s, so the effect appears for the final
    // second, when the marker is already on its last segment.
    if (mMoveOneElapsedTime >= arrival) ShowIfAny(mAvatarMoveOnEffect.Get(), true);
    // Starts from dot 0 every frame, so a long frame that skips a segment leaves no passed dot
    // visible.
    for (int i = 0; i <= segment; ++i) ShowIfAny(dotAt(static_cast<std::size_t>(i)), false);
    co_await NextFrame();
  }
}

// ---- Buttons -------------------------------------------------------------------------

void UISystemWorldMap::OnButtonClose() {
  // The unlock flag keeps the map open until the banner, and closing() keeps a second press from
  // closing it twice.
  if (mIsNeedEffectUnlock || closing()) return;
  if (WorldMapLayout* layout = mWorldMapLayout.Get()) layout->Destroy();
  Close(kCloseLinger);
  ReturnToHub();
}

void UISystemWorldMap::OnButtonChallengeNext() {
  if (NextCampaignChapterExists()) {
    // Tested inside the branch, so a press during closing is ignored and does not fall through to
    // the popup.
    if (!closing()) {
      Close(kCloseLinger);
      ReturnToHub();
    }
    return;
  }
  if (UISystemPopupBox* box = UISystemPopupBox::Show(Localization::Get("all_campaign_chapters_cleared")))
    box->SetButtonLayout(1);
}
