/*
 * Runs one tower's floor list, from building the floors to handing the chosen battle to the team
 * entry screen. The static Show functions store the tower kind, the floor just cleared and the
 * entrance flag before the scene loads; Init then trims the templates and PostInit builds the
 * first batch, places the list and starts the climb or clears the fog. Tick adds batches as the
 * list is scrolled and moves the enemy models to their second loading step. Both a button press
 * and an automatic entrance end in PressChallenge, which hides this screen until the team entry
 * closes.
 */
#include "modes/tower/UISystemChallengeTower.h"

#include <algorithm>
#include <string>
#include <utility>

#include "battle/presentation/AnimationHolder.h"
#include "battle/presentation/PawnModelLayout.h"
#include "battle/presentation/PedestalModel.h"
#include "battle/screens/UISystemBattleEntrance2.h"
#include "core/ABM.h"
#include "core/Localization.h"
#include "core/TextFormat.h"
#include "model/BattleMode.h"
#include "model/PawnView.h"
#include "modes/tower/ChallengeTowerFloors.h"
#include "modes/tower/UISystemChallengeTowerSelection.h"
#include "platform/AnimationClipAsset.h"
#include "platform/Animator.h"
#include "platform/AudioSource.h"
#include "platform/Button.h"
#include "platform/Camera.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/GameObjectLayers.h"
#include "platform/Image.h"
#include "platform/LayoutGroup.h"
#include "platform/Light.h"
#include "platform/Log.h"
#include "platform/RawImage.h"
#include "platform/RectTransform.h"
#include "platform/RenderTexture.h"
#include "platform/SceneManager.h"
#include "platform/ScrollRect.h"
#include "platform/Template.h"
#include "platform/TemplateAsset.h"
#include "platform/Text.h"
#include "platform/Time.h"
#include "state/ChallengeTowerSystem.h"
#include "tables/ChapterLayoutTable.h"
#include "tables/GearTable.h"
#include "tables/PawnTable.h"
#include "ui/framework/RegisteredScreen.h"
#include "ui/framework/UIRenderTextureView.h"
#include "ui/framework/UISystemInputBlocker.h"
#include "ui/framework/UISystemPopupBox.h"
#include "ui/framework/WidgetRefs.h"
#include "ui/widgets/UIRuntimeSpriteHolder.h"

namespace challenge_tower {

namespace floors = ChallengeTowerFloors;
using WidgetRefs::At;
using WidgetRefs::Child;
using WidgetRefs::SetShown;

// The tower kinds run from 0 to 4 and are the number at the end of each variant's name.
constexpr int kTowerKinds = 5;
constexpr float kNudge = 5.0f;

// Keeps the one floor-scene variant of the tower kind among the children named
// prefix0..prefix4 below root: it is activated and named prefix, the others go at once.
void KeepFloorScene(GameObject* root, const std::string& prefix, int16_t kind) {
  // A kind outside 0 to 4 matches no variant, so all of those found would be removed.
  if (!root) return;
  for (int i = 0; i < kTowerKinds; ++i) {
    GameObject* variant = root->Find(prefix + std::to_string(i));
    if (!variant) continue;
    if (i == kind) {
      variant->SetActive(true);
      // The name alone, without the parent path the prefix may carry.
      const size_t slash = prefix.rfind('/');
      // "Canvas/FloorScene" becomes "FloorScene". The plain name matters for the floor templates,
      // because each entry looks for its gate animator under "FloorScene".
      variant->SetName(slash == std::string::npos ? prefix : prefix.substr(slash + 1));
    } else {
      // Removed at once rather than at the end of the frame, so that copies made from the template
      // right afterwards do not carry the unwanted variants.
      Object::DestroyImmediate(variant);
    }
  }
}

bool HasFog(const GameObject* fog) { return fog && fog->activeSelf(); }

}  // namespace challenge_tower

namespace ct = challenge_tower;

// ---- Display pawn ---------------------------------------------------------------------------

void UISystemChallengeTower::DisplayPawn::Step(Component& owner) {
  // Loading takes two calls: the first asks for the model, the second, once OnModel has set
  // ModelLoaded, for its standby clip. A call in any other state does nothing, so no request is
  // made twice.
  if (mState == State::Nothing && mPawn) {
    const auto& row = mPawn->data();
    if (!row) return;
    // The state moves on before the request is made. Were it set afterwards, a callback that ran
    // within Prepare would have its new state overwritten.
    mState = State::PrepareModel;
    // The callback holds the pawn weakly, since the lists that own it may be cleared while the
    // bundle loads. A late result then finds no pawn, or no rig once the stage is destroyed, and
    // is dropped.
    std::weak_ptr<DisplayPawn> weak = weak_from_this();
    ABM::RequestFinishCallback callback{Ref<Object>(&owner), [weak](const std::shared_ptr<Asset>& loaded) {
                                          const auto self = weak.lock();
                                          const auto model = std::dynamic_pointer_cast<TemplateAsset>(loaded);
                                          GameObject* rig = self ? self->mRig.Get() : nullptr;
                                          if (!self || !rig) return;
                                          // After a failed load the state stays at PrepareModel,
                                          // which Tick does not step, so the pedestal remains
                                          // empty and the load is not retried.
                                          if (!model || !model->get()) {
                                            Log::Warning("challenge tower: no model for hero {0}", self->mPawn->kind());
                                            return;
                                          }
                                          self->OnModel(Instantiate(model->get(), rig));
                                        }};
    if (!ABM::Prepare<TemplateAsset>(row->mModelBundleName, mPawn->GetModelAssetName(), std::move(callback)))
      Log::Warning("challenge tower: no model bundle {0}", row->mModelBundleName);
    return;
  }
  if (mState == State::ModelLoaded) {
    mState = State::PrepareClip;
    std::weak_ptr<DisplayPawn> weak = weak_from_this();
    ABM::RequestFinishCallback callback{Ref<Object>(&owner), [weak](const std::shared_ptr<Asset>&) {
                                          if (const auto self = weak.lock()) self->OnClip();
                                        }};
    // When the request cannot be made, OnClip is called directly, so that the model is still posed
    // and the state still reaches Loaded.
    if (!ABM::Prepare<AnimationClipAsset>(mClipBundle, mClipAsset, std::move(callback))) OnClip();
  }
}

// Places the loaded model on its pedestal with the hero's default weapon, then decides whether a
// standby clip has to be loaded before the model is posed.
void UISystemChallengeTower::DisplayPawn::OnModel(GameObject* model) {
  if (!model) return;
  const auto& row = mPawn->data();
  const auto weapon = row ? GearTable::Get(row->mDefaultWeapon) : nullptr;
  PawnModelLayout* layout = PedestalModel::Place(*model, mPawn.get(), weapon.get());
  mModel = Ref<PawnModelLayout>(layout);
  const auto clip = layout ? layout->GetStandbyClipAssetName() : std::nullopt;
  const AnimationHolder* holder = layout ? layout->animationHolder() : nullptr;
  // Without a clip name or an animation holder there is nothing to wait for, so the model is posed
  // now and the second step is skipped.
  if (!clip || clip->empty() || !holder) {
    mState = State::Loaded;
    if (layout) PedestalModel::Pose(*layout);
    return;
  }
  // The clip is only noted here. Its request needs the owning component, which Step receives from
  // the screen's next Tick.
  mClipAsset = *clip;
  mClipBundle = holder->bundleName;
  mState = State::ModelLoaded;
}

// Ends the loading whether the clip arrived, failed or could not be requested. The model is looked
// up again because it may have been destroyed during the wait.
void UISystemChallengeTower::DisplayPawn::OnClip() {
  mState = State::Loaded;
  if (PawnModelLayout* layout = mModel.Get()) PedestalModel::Pose(*layout);
}

// ---- Entry ----------------------------------------------------------------------------------

UISystemChallengeTower::Entry::Entry(UISystemChallengeTower& owner, GameObject& root, int16_t towerKind, int32_t floor)
    : mOwner(&owner), mOwnerRef(&owner), mRoot(&root), mTowerKind(towerKind), mTowerFloor(floor) {
  mTitleText = ct::At<Text>(root, "Title/Text");
  mPassedObj = ct::Child(root, "Passed");
  mButtonChallenge = ct::At<Button>(root, "ButtonChallenge");
  mButtonChapterInfo = ct::At<Button>(root, "ButtonChapterInfo");
  mEnemiesRoot = ct::Child(root, "EnemiesDesc");
  mEnemyImages = ct::At<RawImage>(root, "EnemyImages");
  mFog = ct::Child(root, "Effect_Fog");
  if (GameObject* fog = mFog.Get()) mAnimatorFog = Ref<Animator>(fog->GetComponent<Animator>());
  mEffectLightL = ct::Child(root, "BG/BGComponent/Effect_Torch_Left");
  mEffectLightR = ct::Child(root, "BG/BGComponent/Effect_Torch_Right");
  mAnimatorOpenGate = ct::At<Animator>(root, "FloorScene");
  // The monsters are read once, from the same chapter that the challenge and the chapter info
  // screen are opened with.
  monsters = ChapterMonsterTable::GetMonsters(chapter());
  WidgetRefs::SetCaption(root, "Passed/Label", "challenge_tower_passed");
  WidgetRefs::SetCaption(root, "ButtonChallenge/Label", "challenge_tower_challenge");
  // The listeners capture this entry by address. That address stays valid as batches are added,
  // because the map holds entries through unique pointers.
  if (Button* button = mButtonChallenge.Get())
    button->onClick().AddListener(mOwnerRef, [this] { OnClickButtonChallenge(); });
  if (Button* button = mButtonChapterInfo.Get())
    button->onClick().AddListener(mOwnerRef, [this] { OnButtonChapterInfo(); });
}

int32_t UISystemChallengeTower::Entry::chapter() const {
  return ChapterLayoutTable::GetChallengeTowerChapter(mTowerFloor, mTowerKind);
}

void UISystemChallengeTower::Entry::Setup(int32_t currentFloor, int32_t lastPassed) {
  mCurrentChallengeFloor = currentFloor;
  // With floor 11 next and floor 10 just cleared, floor 10 counts as both passed and just passed:
  // it shows "Passed" but was built from "Template", so its gate can still open.
  const ChallengeTowerFloors::FloorSetup setup = ChallengeTowerFloors::SetupOf(mTowerFloor, currentFloor, lastPassed);
  mIsPassed = setup.passed;
  mIsCurrent = setup.current;
  mIsJustPassed = setup.justPassed;
  WidgetRefs::SetText(mTitleText, TextFormat::Format(Localization::Get("challenge_tower_level_title"), mTowerFloor));
  ct::SetShown(mPassedObj, mIsPassed);
  if (Button* button = mButtonChallenge.Get()) button->gameObject().SetActive(mIsCurrent);
  ct::SetShown(mEnemiesRoot, mIsCurrent);
  // The enemy image stays hidden until SetupDisplayPawns has attached a texture to it.
  if (RawImage* images = mEnemyImages.Get()) images->gameObject().SetActive(false);
  if (mIsJustPassed) ct::SetShown(mFog, false);
}

// Gives the floor its own copy of the stage, films it into a texture shown on the floor's image
// and creates one display pawn per usable monster. No model is requested here; ShowEnemies takes
// the first loading step afterwards.
void UISystemChallengeTower::Entry::SetupDisplayPawns(GameObject& stageTemplate, GameObject& container, int layer) {
  GameObject* stage = Instantiate(stageTemplate, &container);
  if (!stage) return;
  stage->SetName(TextFormat::Format("Stage_{0}", mTowerFloor));
  stage->SetActive(true);
  mStage = Ref<GameObject>(stage);
  const std::vector<GameObject*> slots = stage->FindAll("Enemy");
  std::vector<GameObject*> descs;
  if (GameObject* enemies = mEnemiesRoot.Get()) {
    enemies->SetActive(mIsCurrent);
    descs = enemies->FindAll("Desc");
  }
  // The mask has the layer's bit alone, so layer 5 would give 32. Camera and light then affect
  // just the objects on the layer that the stage is put on below.
  const int mask = 1 << layer;
  if (GameObject* camera = stage->FindDeep("PortraitCamera"))
    mEnemyCamera = Ref<Camera>(camera->GetComponent<Camera>());
  if (Camera* camera = mEnemyCamera.Get()) camera->SetCullingMask(mask);
  if (GameObject* light = stage->FindDeep("Light"))
    if (Light* l = light->GetComponent<Light>()) l->SetCullingMask(mask);
  SetLayerInChildren(*stage, layer);
  // The texture takes the size of "EnemyImages" (900 x 400 in the scene).
  Camera* camera = mEnemyCamera.Get();
  if (RawImage* images = mEnemyImages.Get(); images && camera) {
    mRenderTexture = UIRenderTextureView::Attach(*camera, *images, kTextureDepth,
                                                 TextFormat::Format("ChallengeTowerEnemies_{0}", mTowerFloor));
    images->gameObject().SetActive(true);
  }

  // All descriptions are hidden first and those with a monster are shown again below, so a floor
  // with two monsters leaves the remaining rows hidden.
  for (GameObject* desc : descs) desc->SetActive(false);
  if (!monsters) return;
  const UIRuntimeSpriteHolder* sprites = mOwner->runtimeSprites.Get();
  // The index ties monster, pedestal and description together. If monster 1 has no hero row,
  // monsters 0, 2 and 3 keep their own places and place 1 stays empty.
  for (size_t i = 0; i < monsters->size() && i < 4; ++i) {
    const auto& monster = (*monsters)[i];
    if (!monster || !PawnTable::Get(monster->mPawnkind)) continue;
    auto pawn =
        std::make_shared<Wrapper::Pawn>(monster->mPawnkind, 0, monster->GetRarityForMonsterLv(), monster->mLevel);
    if (i < slots.size())
      if (GameObject* pedestal = slots[i]->Find("Pedestal")) {
        auto display = std::make_shared<DisplayPawn>(*pedestal, pawn);
        // The pawn is shared by two lists: the entry's, cleared when its stage is released, and
        // the screen's, which steps the loading. Both must let go before the pawn is freed.
        mDisplayPawns.push_back(display);
        mOwner->mDisplayPawns.push_back(display);
      }
    // Floors above the next one show their models but no faction or level.
    if (mIsCurrent && i < descs.size()) {
      GameObject* desc = descs[i];
      desc->SetActive(true);
      if (Image* icon = desc->GetComponentAt<Image>("FactionIcon"))
        if (sprites)
          if (auto sprite = sprites->GetFactionSprite(static_cast<int>(pawn->data()->mFaction)))
            icon->SetSprite(*sprite);
      // The level shown is the row's mUIDispLevel, whereas the pawn above is built with mLevel;
      // the two are separate fields.
      if (Text* level = desc->GetComponentAt<Text>("Level"))
        level->SetText(TextFormat::Format(Localization::Get("level_expression_1"), monster->mUIDispLevel));
    }
  }
}

// Opened by name, as the other screens' buttons open theirs, so that the opening is logged.
void UISystemChallengeTower::Entry::OnButtonChapterInfo() {
  (void)RegisteredScreen::OpenScene("UISystemChallengeTowerChapterInfo", "ChallengeTowerChapterInfo",
                                    {chapter(), 0, 0});
}

void UISystemChallengeTower::Entry::OnClickButtonChallenge() {
  // The reference tells whether the screen still exists, and must be tested before the plain
  // pointer is used.
  if (mOwnerRef.Get()) mOwner->PressChallenge(*this);
}

// Undoes RecordAndHideDecorations: both torches come back, but the fog returns only if it was on
// when recorded.
void UISystemChallengeTower::Entry::ShowDecorations() {
  ct::SetShown(mEffectLightL, true);
  ct::SetShown(mEffectLightR, true);
  ct::SetShown(mFog, mFogActived);
}

void UISystemChallengeTower::Entry::RecordAndHideDecorations() {
  // The fog must be read before it is hidden. For the same reason a second call without
  // ShowDecorations between would record it as off and lose it; the screen's mDecorationsHidden
  // prevents that.
  mFogActived = ct::HasFog(mFog.Get());
  ct::SetShown(mFog, false);
  ct::SetShown(mEffectLightL, false);
  ct::SetShown(mEffectLightR, false);
}

void UISystemChallengeTower::Entry::Release() {
  // The camera is stopped and detached, and the image emptied, before the texture is released, so
  // that neither still uses it. On a floor that never had a stage these steps find nothing to do.
  if (Camera* camera = mEnemyCamera.Get()) {
    camera->SetEnabled(false);
    camera->SetTargetTexture(nullptr);
  }
  if (RawImage* images = mEnemyImages.Get()) images->SetRenderTexture(nullptr);
  if (mRenderTexture) mRenderTexture->Release();
  mRenderTexture.reset();
  if (GameObject* stage = mStage.Get()) Object::Destroy(stage);
  mStage = Ref<GameObject>();
  mDisplayPawns.clear();
}

// ---- Screen ---------------------------------------------------------------------------------

void UISystemChallengeTower::Register() {
  auto registration = ComponentRegistry::Register<UISystemChallengeTower>("UISystemChallengeTower");
  UISystem::AddProperties(registration);
  registration.Property("runtimeSprites", &UISystemChallengeTower::runtimeSprites)
      .Property("enemyModelsContainer", &UISystemChallengeTower::enemyModelsContainer);
  // Arguments: the tower kind, the entrance flag (0 or 1) and the floor just cleared.
  RegisteredScreen::RegisterShow("UISystemChallengeTower", [](const RegisteredScreen::ShowArguments& arguments) {
    ShowFloors(static_cast<int16_t>(arguments.value0), arguments.value1 != 0, arguments.value2);
  });
}

void UISystemChallengeTower::ShowFloors(int16_t kind, bool openEntrance, int32_t passedFloor) {
  // The scene load carries no arguments, so these values must be set before it; Init and PostInit
  // read them from there.
  mTowerKind = kind;
  lastPassedFloor = passedFloor;
  mOpenEntrance = openEntrance;
  (void)SceneManager::LoadScene(kSceneName, LoadSceneMode::Additive);
}

// Reopens the list after a battle for the tower kind of the last ShowFloors, which it leaves as it
// was, and without the automatic entrance.
void UISystemChallengeTower::Show(int32_t passedFloor) {
  lastPassedFloor = passedFloor;
  mOpenEntrance = false;
  (void)SceneManager::LoadScene(kSceneName, LoadSceneMode::Additive);
}

// Null for a floor that no batch has built yet or that lies above the list, so callers must test
// the result.
UISystemChallengeTower::Entry* UISystemChallengeTower::entry(int32_t floor) const {
  const auto found = mEntries.find(floor);
  return found == mEntries.end() ? nullptr : found->second.get();
}

void UISystemChallengeTower::Init() {
  GameObject* root = &gameObject();
  mTitle = ct::At<Text>(root, "Title");
  mScrollView = ct::At<ScrollRect>(root, "Towers");
  mEntryContainer = ct::Child(root, "Towers/Viewport/Content");
  mTemplate = ct::Child(mEntryContainer.Get(), "Template");
  mTemplatePassed = ct::Child(mEntryContainer.Get(), "TemplatePassed");
  mVictoriesLimitTips = ct::Child(root, "VictoriesLimitTips");
  mAudioOpenGate = ct::At<AudioSource>(root, "Towers");
  mEntryHeight = ChallengeTowerFloors::kEntryHeight;

  // The templates are trimmed before PostInit copies them, so each floor gets just its tower's
  // scene. They stay hidden themselves and serve only as sources.
  for (const Ref<GameObject>& floorTemplate : {mTemplate, mTemplatePassed}) {
    ct::KeepFloorScene(floorTemplate.Get(), "FloorScene", mTowerKind);
    ct::SetShown(floorTemplate, false);
  }
  if (GameObject* container = enemyModelsContainer.Get()) {
    mStageTemplate = ct::Child(container, "Template");
    ct::KeepFloorScene(mStageTemplate.Get(), "Canvas/FloorScene", mTowerKind);
    ct::SetShown(mStageTemplate, false);
  }

  const Ref<Object> self(this);
  if (Button* button = root->GetComponentAt<Button>("ButtonClose"))
    button->onClick().AddListener(self, [this] { OnButtonClose(); });
  if (Button* button = root->GetComponentAt<Button>("ButtonRankingList"))
    button->onClick().AddListener(self, [this] { OnButtonRankingList(); });
  WidgetRefs::SetCaption(root, "ButtonRankingList/Label", "challenge_tower_rankings");

  // Tower 0 has no victory limit to announce, so the tip is shown for the other kinds alone.
  const bool factionTower = mTowerKind != 0;
  ct::SetShown(mVictoriesLimitTips, factionTower);
  if (factionTower)
    if (Text* tips = root->GetComponentAt<Text>("VictoriesLimitTips/Text"))
      tips->SetText(ChallengeTowerSystem::GetVictoriesRemain(mTowerKind));
}

// Builds the first floors and then sets the list in motion. The order matters: the offset and the
// enemy stages both need floors that exist.
void UISystemChallengeTower::PostInit() {
  WidgetRefs::SetText(mTitle, Localization::Get("challenge_tower_title_" + std::to_string(mTowerKind)));
  const int32_t reached = ChallengeTowerSystem::GetFloor(mTowerKind);
  // With floor 10 reached this gives 14, so the first batch builds floors 13 to 5 and floor 11 is
  // the one to challenge.
  mLoadedMinFloor = ChallengeTowerFloors::FirstLoadedMinFloor(reached);
  mCurrentChallengeFloor = reached + 1;
  BuildNextBatch();
  // The time of this batch is noted so that Tick keeps the minimum interval before the next one.
  mBatches.Built(Time::time());
  SetContentOffset(ChallengeTowerFloors::StartOffset(mCurrentChallengeFloor, lastPassedFloor));
  ShowEnemies();
  // After a victory the climb itself clears the fog and opens the entrance if asked. Otherwise the
  // fog goes at once and the entrance follows after a delay, so just one of the two paths presses
  // the challenge.
  if (lastPassedFloor > 0) {
    StartRoutine(Climb());
  } else if (Entry* next = entry(mCurrentChallengeFloor)) {
    ct::SetShown(next->fog(), false);
    if (mOpenEntrance) StartRoutine(PressChallengeLater(mCurrentChallengeFloor, kEntranceDelay));
  }
}

void UISystemChallengeTower::BuildNextBatch() {
  GameObject* container = mEntryContainer.Get();
  if (!container) return;
  // The floors come top down, so the copies enter the container in the order in which the list
  // shows them.
  for (const int32_t floor : ChallengeTowerFloors::NextBatch(mLoadedMinFloor)) {
    const ChallengeTowerFloors::FloorSetup setup =
        ChallengeTowerFloors::SetupOf(floor, mCurrentChallengeFloor, lastPassedFloor);
    GameObject* source = setup.fromPassedTemplate ? mTemplatePassed.Get() : mTemplate.Get();
    if (!source) continue;
    GameObject* copy = Instantiate(*source, container);
    copy->SetName("Tower_" + std::to_string(floor));
    copy->SetActive(true);
    auto made = std::make_unique<Entry>(*this, *copy, mTowerKind, floor);
    made->Setup(mCurrentChallengeFloor, lastPassedFloor);
    mEntries[floor] = std::move(made);
    // Lowered with each floor built, so that the next batch continues directly below the last one.
    mLoadedMinFloor = floor;
  }
  ResizeContent();
}

void UISystemChallengeTower::ResizeContent() {
  GameObject* container = mEntryContainer.Get();
  RectTransform* rect = container ? container->GetComponent<RectTransform>() : nullptr;
  if (!rect) return;
  glm::vec2 size = rect->sizeDelta();
  // The height follows from the floors built, not from the whole tower: nine floors give 9 x 405 =
  // 3645. The hidden templates are not counted.
  size.y = static_cast<float>(mEntries.size()) * mEntryHeight;
  rect->SetSizeDelta(size);
  if (LayoutGroup* group = container->GetComponent<LayoutGroup>()) group->Rebuild();
}

float UISystemChallengeTower::contentOffset() const {
  const GameObject* container = mEntryContainer.Get();
  const RectTransform* rect = container ? container->GetComponent<RectTransform>() : nullptr;
  return rect ? rect->anchoredPosition().y : 0.0f;
}

void UISystemChallengeTower::SetContentOffset(float offset) {
  GameObject* container = mEntryContainer.Get();
  RectTransform* rect = container ? container->GetComponent<RectTransform>() : nullptr;
  if (!rect) return;
  glm::vec2 position = rect->anchoredPosition();
  position.y = offset;
  rect->SetAnchoredPosition(position);
}

// Returns true only if the list was moved; a floor not built yet and a floor already in view both
// give false. With floors 13 to 5 built, a viewport of 900 and offset 0, floor 11 spans 810 to
// 1215, so the list moves to 315.
bool UISystemChallengeTower::ScrollFloorIntoView(int32_t floor) {
  const ScrollRect* scroll = mScrollView.Get();
  const RectTransform* viewport = scroll ? scroll->viewport() : nullptr;
  if (!viewport || mEntries.empty() || !entry(floor)) return false;
  const float offset = contentOffset();
  const float wanted =
      ChallengeTowerFloors::OffsetShowingFloor(floor, mEntries.rbegin()->first, offset, viewport->rect().height);
  // Exact comparison works here because OffsetShowingFloor hands back the very offset it was given
  // when no move is needed.
  if (wanted == offset) return false;
  SetContentOffset(wanted);
  return true;
}

// Builds enemy stages for the next floor and those directly above it, enemyDisplayLevelsCount in
// all where they exist. With a count of 2 and floor 11 next, these are floors 11 and 12.
void UISystemChallengeTower::ShowEnemies() {
  mDisplayPawns.clear();
  GameObject* container = enemyModelsContainer.Get();
  GameObject* stageTemplate = mStageTemplate.Get();
  for (int32_t i = 0; i < enemyDisplayLevelsCount; ++i) {
    Entry* shown = entry(mCurrentChallengeFloor + i);
    if (!shown || !container || !stageTemplate) continue;
    shown->SetupDisplayPawns(*stageTemplate, *container, kDisplayLayer);
  }
  // This is the step that requests the models. Tick does not step a pawn still in its first state,
  // so without this loop nothing would load.
  for (const auto& pawn : mDisplayPawns) pawn->Step(*this);
  StartRoutine(NudgeList());
}

// The list is moved up a little and back so that it lays the new texture out again.
Routine UISystemChallengeTower::NudgeList() {
  co_await NextFrame();
  SetContentOffset(contentOffset() + ct::kNudge);
  co_await NextFrame();
  // The offset is read again instead of restored from a saved value, so scrolling done by the
  // player or the climb between the two frames is kept.
  SetContentOffset(contentOffset() - ct::kNudge);
}

void UISystemChallengeTower::Tick(float) {
  // A lowest floor of 2 or more means that floor 1 is still to be built; below that there is
  // nothing left to add.
  if (mBatches.Due(mScrollView.Get(), Time::time()) && mLoadedMinFloor >= 2) {
    BuildNextBatch();
    mBatches.Built(Time::time());
  }
  // Pawns in other states are waiting for a callback or finished, so they need no step.
  for (const auto& pawn : mDisplayPawns)
    if (pawn->state() == DisplayPawn::State::ModelLoaded) pawn->Step(*this);
}

// Starts a further climb without stopping one that still runs; the serial taken in Climb tells
// them apart.
void UISystemChallengeTower::FinishLevelEffect() { StartRoutine(Climb()); }

// Plays the return from a victory in order: the gate opens, the list climbs one floor, the next
// floor's fog clears and, if asked for, the team entry opens. Without a cleared floor the gate,
// climb and fog are skipped.
Routine UISystemChallengeTower::Climb() {
  const uint64_t serial = ++mClimbSerial;
  mClimbing = true;
  // Also null when the cleared floor is not in the list, in which case the gate and the scrolling
  // are left out.
  Entry* passed = lastPassedFloor > 0 ? entry(lastPassedFloor) : nullptr;
  if (passed) {
    co_await WaitSeconds(kGateDelay);
    if (AudioSource* gateSound = mAudioOpenGate.Get()) gateSound->Play();
    if (Animator* gate = passed->gateAnimator()) gate->SetTrigger("OpenGate");
    Log::Info("challenge tower: the gate of floor {0} opens", lastPassedFloor);
    co_await WaitSeconds(kGateOpening);
  }

  // Input is blocked only from here on, after the gate has opened. The reference turns empty if
  // the blocker is destroyed before the climb ends.
  Ref<UISystemInputBlocker> blocker(UISystemInputBlocker::Show(false, kClimbBlockerVisibleAfter));
  if (passed) {
    // Read after the gate's waits, so the climb begins wherever the list stands by then.
    const float start = contentOffset();
    Log::Info("challenge tower: the list climbs from {0}", start);
    float elapsed = 0.0f;
    for (;;) {
      co_await NextFrame();
      elapsed += Time::deltaTime();
      // Each frame is computed from the start and the total time, not from the previous offset, so
      // rounding does not add up. From 810 the list is at 610 after half a second and stops at
      // 405.
      const ChallengeTowerFloors::ClimbStep step = ChallengeTowerFloors::ClimbScroll(start, elapsed);
      SetContentOffset(step.offset);
      if (step.done) break;
    }
    Log::Info("challenge tower: the list has climbed to {0}", contentOffset());
  }
  if (Entry* next = entry(mCurrentChallengeFloor); next && lastPassedFloor > 0) {
    if (Animator* fog = next->fogAnimator()) fog->SetTrigger("ClearFog");
    Log::Info("challenge tower: the fog of floor {0} clears", mCurrentChallengeFloor);
    co_await WaitSeconds(kFogClearing);
  }
  // The entrance opens before the blocker closes, so no press can slip in between.
  if (mOpenEntrance)
    if (Entry* next = entry(mCurrentChallengeFloor)) PressChallenge(*next);
  if (UISystemInputBlocker* open = blocker.Get()) open->Close(0.0f);
  // Only the newest climb may clear the flag; an older one ending first would report the list as
  // still while the other is moving it.
  if (serial == mClimbSerial) mClimbing = false;
}

Routine UISystemChallengeTower::PressChallengeLater(int32_t floor, float delay) {
  co_await WaitSeconds(delay);
  // The floor is looked up by number after the wait, so no entry pointer is held across it.
  if (Entry* next = entry(floor)) PressChallenge(*next);
}

// Opens the team entry for the floor's chapter, or a popup when no further victory counts in this
// tower. The limit is tested first, so a refused press leaves the team entry's settings untouched.
void UISystemChallengeTower::PressChallenge(Entry& pressed) {
  if (!ChallengeTowerSystem::CheckLimitVictories(mTowerKind)) {
    if (UISystemPopupBox* box = UISystemPopupBox::Show(Localization::Get("challenge_tower_victory_hitcap_tip")))
      box->SetButtonLayout(1);
    return;
  }
  // The team entry's settings are static and outlive a visit, so old ones are cleared before this
  // tower's are set, and all are in place before it is shown.
  UISystemBattleEntrance2::ClearOldParams();
  UISystemBattleEntrance2::SetTeamID(ChallengeTowerSystem::GetTeamID(mTowerKind));
  UISystemBattleEntrance2::SetAllowSwitchTeam(false);
  UISystemBattleEntrance2::SetAllowedFactions(ChallengeTowerFloors::AllowedFactions(mTowerKind));
  UISystemBattleEntrance2::ShowForChallengeTower(BattleMode::ChallengeTower, pressed.chapter(), mTowerKind);
  StepAsideForTeamEntry(true);
  // Brings this screen back when the team entry closes, as the counterpart of stepping aside
  // above.
  UISystemBattleEntrance2::WhenClosed(*this, [this] { StepAsideForTeamEntry(false); });
}

void UISystemChallengeTower::StepAsideForTeamEntry(bool aside) {
  // Looked up on each call, as the selection screen may have closed while the team entry was open.
  UISystemChallengeTowerSelection* selection = UISystem::Get<UISystemChallengeTowerSelection>();
  if (aside) {
    TransitionOut();
    // Remembers whether there was a selection to hide, so that the return shows it again only if
    // this screen had hidden it.
    mSelectionSteppedAside = selection != nullptr;
    if (selection) selection->SetVisible(false);
    return;
  }
  TransitionIn();
  if (selection && mSelectionSteppedAside) selection->SetVisible(true);
  mSelectionSteppedAside = false;
}

void UISystemChallengeTower::TransitionIn() {
  AnimatedScreen::TransitionIn();
  // A record still pending from the last transition out is dropped, and only what was
  // recorded and hidden comes back: coming in before the record leaves every fog as it is.
  ++mTransitionSerial;
  // Nothing was recorded if the screen comes back before the delay is over, and showing the
  // decorations then would apply an outdated fog state.
  if (!mDecorationsHidden) return;
  mDecorationsHidden = false;
  for (const auto& [floor, shown] : mEntries) shown->ShowDecorations();
}

void UISystemChallengeTower::TransitionOut() {
  AnimatedScreen::TransitionOut();
  // The routine gets the serial of this transition. Any later transition, in or out, raises the
  // number and makes the pending record stale.
  StartRoutine(RecordDecorationsLater(++mTransitionSerial));
}

Routine UISystemChallengeTower::RecordDecorationsLater(uint64_t serial) {
  co_await WaitSeconds(kFogRecordDelay);
  // If the screen goes out with serial 1 and returns before the delay ends, the serial is 2 and
  // the record is dropped. The second test keeps decorations that are already hidden from being
  // recorded as off.
  if (serial != mTransitionSerial || mDecorationsHidden) co_return;
  for (const auto& [floor, shown] : mEntries) shown->RecordAndHideDecorations();
  mDecorationsHidden = true;
}

void UISystemChallengeTower::OnButtonRankingList() {
  (void)RegisteredScreen::OpenScene("UISystemChallengeTowerRankings", "ChallengeTowerRankings", {mTowerKind, 0, 0});
}

void UISystemChallengeTower::OnButtonClose() {
  // A second press while the screen is closing is ignored.
  if (!closing()) Close(0.0f);
}

void UISystemChallengeTower::AboutToClose() {
  // The entries let go of their cameras and textures while the stages still exist; the container
  // that holds those stages is destroyed afterwards.
  for (const auto& [floor, shown] : mEntries) shown->Release();
  mDisplayPawns.clear();
  if (GameObject* container = enemyModelsContainer.Get()) Object::Destroy(container);
  enemyModelsContainer = Ref<GameObject>();
}
