/*
 * Shows one hero at a time on a full-screen card and runs the actions that start from it. Show
 * stores the hero and mode in static members and loads the scene; Init then finds the widgets, and
 * PostInit calls Refresh to fill them. Paging swaps the static hero and calls Refresh again on the
 * same widgets, so Refresh has to overwrite or hide what the previous hero left. The voice line
 * runs beside this through callbacks and a fade routine. Closing may take a detour: with the
 * auto-salvage flag set, the first press salvages the hero and the card closes after the loot
 * window does.
 */
#include "heroes/UISystemPawnHandbookDetail.h"

#include <algorithm>
#include <vector>

#include "battle/presentation/PawnVoiceHelper.h"
#include "core/ExtensionFunctions.h"
#include "core/Localization.h"
#include "core/TimerEvents.h"
#include "core/TooltipsType.h"
#include "heroes/UIModulePawnAttrPannel.h"
#include "model/PawnHelper.h"
#include "model/PawnInstance.h"
#include "model/PawnView.h"
#include "net/ServerRequest.h"
#include "platform/Animator.h"
#include "platform/AudioSource.h"
#include "platform/Button.h"
#include "platform/CanvasGroup.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/RawImage.h"
#include "platform/RectTransform.h"
#include "platform/Resources.h"
#include "platform/SceneManager.h"
#include "platform/Text.h"
#include "platform/Time.h"
#include "state/LocalPlayer.h"
#include "state/PawnHandbookHelper.h"
#include "tables/GearTable.h"
#include "tables/PawnHandbookTable.h"
#include "tables/PawnMergeTable.h"
#include "tables/PawnSalvageTable.h"
#include "tables/PawnTable.h"
#include "ui/framework/BubbleManager.h"
#include "ui/framework/ButtonBinding.h"
#include "ui/framework/RegisteredScreen.h"
#include "ui/framework/TooltipsTrigger.h"
#include "ui/framework/UIAttributePolygon.h"
#include "ui/guidance/GuidanceManager.h"
#include "ui/widgets/UIHelper.h"
#include "ui/widgets/UIModulePawnPagePortrait.h"
#include "ui/widgets/UIRuntimeSpriteHolder.h"
#include "ui/widgets/UISystemExpeditionLootCollector.h"

namespace {

constexpr const char* kLootTitle = "autosalvage_loot_title";

// Takes null so that callers can pass the result of a lookup or of Ref::Get directly; an object
// the scene lacks is skipped.
void DetailShown(GameObject* object, bool shown) {
  if (object) object->SetActive(shown);
}

void DetailLabel(Text* text, const std::string& value) {
  if (text) text->SetText(value);
}

// A skill's icon and name with the caption-and-content tooltip on the icon.
void ShowSkill(const GearTable::Data& row, RawImage* icon, Text* name) {
  // Icon and name are handled separately: a missing icon, or a tooltip that could not be
  // registered, still leaves the name set.
  if (icon) {
    UIHelper::BindTexture(icon, row.mIconBundleName, row.mIconBundleAssetName);
    if (TooltipsTrigger* tip = ExtensionFunctions::RegisterTooltips(icon, TooltipsType::ContentWithCaption)) {
      tip->SetCaption(Localization::Get(row.mNameID));
      tip->SetContent(PawnHelper::GetSkillDesc(row.mKind));
    }
  }
  DetailLabel(name, Localization::Get(row.mNameID));
}

}  // namespace

UISystemPawnHandbookDetail::UISystemPawnHandbookDetail() = default;
UISystemPawnHandbookDetail::~UISystemPawnHandbookDetail() = default;

void UISystemPawnHandbookDetail::Register() {
  using S = UISystemPawnHandbookDetail;
  // The name registered here is also the one RegisterShow uses below.
  auto r = ComponentRegistry::Register<S>("UISystemPawnHandbookDetail");
  UISystem::AddProperties(r).Property("runtimeSprites", &S::runtimeSprites);
  // Opened by name: value2 is the mode; with a rarity in value1, value0 is a hero kind
  // shown at that rarity (a hero just dropped), else value0 is the id of an owned hero.
  RegisteredScreen::RegisterShow("UISystemPawnHandbookDetail", [](const RegisteredScreen::ShowArguments& a) {
    // The number is range-checked before the cast, because a value outside 0 to 3 would give a
    // Mode that no branch here expects.
    const int32_t modeValue = a.value2;
    if (modeValue < 0 || modeValue > static_cast<int32_t>(Mode::Others)) {
      Log::Warning("UISystemPawnHandbookDetail: mode {0} is unknown", modeValue);
      return;
    }
    PawnPtr pawn;
    // Example: value0 = 12, value1 = 4, value2 = 1 shows kind 12 at rarity 4 in AddPawn mode,
    // while value0 = 12, value1 = 0 looks up the owned hero whose id is 12. The same number is a
    // kind in one case and an id in the other.
    if (a.value1 > 0) {
      if (!PawnTable::Get(a.value0)) {
        Log::Warning("UISystemPawnHandbookDetail: no hero kind {0}", a.value0);
        return;
      }
      // The rarity is capped before narrowing to 16 bits: 40000 becomes 32767 instead of wrapping
      // to a negative number.
      pawn = MakeDisplayPawn(a.value0, static_cast<int16_t>(std::min<int32_t>(a.value1, INT16_MAX)));
    } else {
      // The owned hero is checked here, although Show also ignores null, so that a bad id leaves a
      // warning in the log.
      pawn = LocalPlayer::GetPawn(a.value0);
      if (!pawn) {
        Log::Warning("UISystemPawnHandbookDetail: no owned hero {0}", a.value0);
        return;
      }
    }
    Show(std::move(pawn), static_cast<Mode>(modeValue));
  });
}

UISystemPawnHandbookDetail::PawnPtr UISystemPawnHandbookDetail::MakeDisplayPawn(int32_t pawnKind, int16_t rarity) {
  auto instance = std::make_shared<DataStructure::PawnInstance>();
  instance->mKind = pawnKind;
  instance->mRarity = rarity;
  return std::make_shared<Wrapper::Pawn>(std::move(instance));
}

UISystemPawnHandbookDetail::PawnPtr UISystemPawnHandbookDetail::MakeDisplayPawn(int32_t pawnKind) {
  const int32_t rarity = PawnMergeTable::GetMaxRarity(pawnKind);
  return MakeDisplayPawn(pawnKind, static_cast<int16_t>(std::clamp<int32_t>(rarity, 0, INT16_MAX)));
}

// Stores what the card will show and then loads its scene. The members are static because no
// instance exists yet; Init and PostInit read them once the scene is up, so they must be written
// before LoadScene. On an early return the previous values stay as they were.
void UISystemPawnHandbookDetail::Show(PawnPtr pawn, Mode mode) {
  if (!GuidanceManager::FirstGuidesFinished() || !pawn) return;
  mMode = mode;
  mEnableSwipe = mode == Mode::PawnHandbook;
  isNewHeroMode = mode == Mode::AddPawn;
  mPawn = std::move(pawn);
  // Cleared on each opening so that a flag meant for an earlier hero cannot salvage this one. This
  // is why SetAutoSalvageFlag has to come after Show.
  mAutoSalvage = false;
  (void)SceneManager::LoadScene(kSceneName, LoadSceneMode::Additive);
}

// ---- Building ---------------------------------------------------------------------------

void UISystemPawnHandbookDetail::Init() {
  GameObject& root = gameObject();
  mAnimator = Ref<Animator>(root.GetComponent<Animator>());
  // Binds a button by its path under the root to a member function and returns the button. Only
  // the close button is kept, since OutOfView and BackToFocus switch it on and off.
  auto bind = [this, &root](const char* path, void (UISystemPawnHandbookDetail::*handler)()) -> Button* {
    return ButtonBinding::Bind(*this, &root, path, handler, "UISystemPawnHandbookDetail");
  };
  mButtonClose = Ref<Button>(
      bind("FrontCanvas/BottomContainer/ButtonLayout/ButtonClose", &UISystemPawnHandbookDetail::OnCloseButtonClick));
  (void)bind("FrontCanvas/BottomContainer/ButtonLayout/ShareBtn", &UISystemPawnHandbookDetail::OnButtonShare);
  (void)bind("FrontCanvas/BottomContainer/ButtonLayout/PawnStory", &UISystemPawnHandbookDetail::OnButtonStoryClick);
  (void)bind("FrontCanvas/BottomContainer/ButtonLayout/PawnMergePreviewBtn",
             &UISystemPawnHandbookDetail::OnButtonPawnMergePreview);
  mBackground = Ref<GameObject>(root.Find("Background"));
  mPortrait = Ref<UIModulePawnPagePortrait>(root.GetComponentAt<UIModulePawnPagePortrait>("FrontCanvas/Portrait"));
  mPawnName = Ref<Text>(root.GetComponentAt<Text>("FrontCanvas/LeftContainer/PawnName/Text"));
  mPawnAlias = Ref<Text>(root.GetComponentAt<Text>("FrontCanvas/LeftContainer/PawnAlias"));
  mTopFlag = Ref<Image>(root.GetComponentAt<Image>("FrontCanvas/LeftContainer/TopFlag"));
  mRarityFlag = Ref<Image>(root.GetComponentAt<Image>("FrontCanvas/LeftContainer/TopFlag/RarityFlag"));
  mFactionIcon = Ref<Image>(root.GetComponentAt<Image>("FrontCanvas/LeftContainer/FactionAndCareer/FactionIcon"));
  mCareerIcon = Ref<Image>(root.GetComponentAt<Image>("FrontCanvas/LeftContainer/FactionAndCareer/CareerIcon"));
  // The caption has two switches: the object's active state says whether there is text to show,
  // and the group's alpha carries the fade. It starts inactive and transparent until
  // PlayPawnVoice's start callback runs.
  GameObject* voice = root.Find("FrontCanvas/BottomContainer/PawnVoice");
  mPawnVoice = Ref<GameObject>(voice);
  mPawnVoiceGroup = Ref<CanvasGroup>(voice ? voice->GetComponent<CanvasGroup>() : nullptr);
  mVoiceText = Ref<Text>(voice ? voice->GetComponentAt<Text>("VoiceText") : nullptr);
  if (CanvasGroup* group = mPawnVoiceGroup.Get()) group->SetAlpha(0.0f);
  DetailShown(voice, false);
  const std::string skills = "FrontCanvas/BottomContainer/SkillContainer/";
  mMainSkill = Ref<GameObject>(root.Find(skills + "MainSkill"));
  mMainSkillIcon = Ref<RawImage>(root.GetComponentAt<RawImage>(skills + "MainSkill/Icon"));
  mMainSkillName = Ref<Text>(root.GetComponentAt<Text>(skills + "MainSkill/Name/Text"));
  mTraitIcon = Ref<RawImage>(root.GetComponentAt<RawImage>(skills + "PawnTrait/Icon"));
  mTraitName = Ref<Text>(root.GetComponentAt<Text>(skills + "PawnTrait/Name/Text"));
  mAttributePannel = Ref<UIModulePawnAttrPannel>(
      root.GetComponentAt<UIModulePawnAttrPannel>("FrontCanvas/BottomContainer/AttributePannel"));
  mFrontCanvas = Ref<GameObject>(root.Find("FrontCanvas"));
  mNewHeroFlag = Ref<GameObject>(root.Find("FrontCanvas/RightContainer/NewHeroFlag"));
  // Hidden at first; Refresh decides for each hero whether the flag appears.
  DetailShown(mNewHeroFlag.Get(), false);
  const std::string buttons = "FrontCanvas/BottomContainer/ButtonLayout/";
  mButtonStory = Ref<GameObject>(root.Find(buttons + "PawnStory"));
  mStoryBubble = Ref<GameObject>(root.Find(buttons + "PawnStory/BubbleRoot"));
  mButtonSalvageInspect = Ref<GameObject>(root.Find(buttons + "SalvageInspectBtn"));
  mButtonMergePreview = Ref<GameObject>(root.Find(buttons + "PawnMergePreviewBtn"));
  GameObject* viewer = root.Find("FrontCanvas/SalvageInspectViewer");
  mSalvageInspectViewer = Ref<GameObject>(viewer);
  // These paths are relative to the viewer, not to the root. The window starts closed, and Refresh
  // fills it before OnButtonSalvageInspect can open it.
  if (viewer) {
    mSalvageSkillIcon = Ref<RawImage>(viewer->GetComponentAt<RawImage>("Window/SkillIcon/Icon"));
    mSalvageSkillName = Ref<Text>(viewer->GetComponentAt<Text>("Window/SkillIcon/Name/Text"));
    mSalvageSkillDesc = Ref<Text>(viewer->GetComponentAt<Text>("Window/SkillDesc/Text"));
    viewer->SetActive(false);
  }
  mButtonPrev = Ref<GameObject>(root.Find("FrontCanvas/BottomContainer/PawnSwitch/ButtonPrev"));
  mButtonNext = Ref<GameObject>(root.Find("FrontCanvas/BottomContainer/PawnSwitch/ButtonNext"));
  // mEnableSwipe was set by Show, so the page buttons exist for the player in PawnHandbook mode
  // only. Outside it they are hidden and get no listeners.
  DetailShown(mButtonPrev.Get(), mEnableSwipe);
  DetailShown(mButtonNext.Get(), mEnableSwipe);
  if (mEnableSwipe) {
    // Both buttons go through the same handler as a swipe: -1 asks for the previous hero, 1 for
    // the next.
    if (Button* prev = root.GetComponentAt<Button>("FrontCanvas/BottomContainer/PawnSwitch/ButtonPrev"))
      prev->onClick().AddListener(Ref<Object>(this), [this] { OnEndSwipePortrait(-1); });
    if (Button* next = root.GetComponentAt<Button>("FrontCanvas/BottomContainer/PawnSwitch/ButtonNext"))
      next->onClick().AddListener(Ref<Object>(this), [this] { OnEndSwipePortrait(1); });
  }
  mAudioSource = Ref<AudioSource>(root.GetComponentAt<AudioSource>("AudioSource"));
  if (isNewHeroMode)
    if (AudioSource* source = mAudioSource.Get()) source->Play();

  // Fixed captions are set once here because they don't depend on the hero; texts that do are set
  // in Refresh.
  auto label = [&root](const std::string& path, const char* key) {
    DetailLabel(root.GetComponentAt<Text>(path), Localization::Get(key));
  };
  label(buttons + "ButtonClose/Label", "pawn_handbook_detail_close");
  label(buttons + "ShareBtn/Label", "pawn_handbook_detail_share");
  label(buttons + "PawnStory/Label", "pawn_handbook_detail_story");
  label(buttons + "SalvageInspectBtn/Label", "pawn_handbook_detail_salvage_inspect");
  label(buttons + "PawnMergePreviewBtn/Label", "pawn_handbook_detail_merge_preview");
  label("FrontCanvas/RightContainer/NewHeroFlag/Label", "pawn_handbook_detail_new");
  label("FrontCanvas/SalvageInspectViewer/Window/Title", "pawn_handbook_detail_salvage_title");
  label(skills + "MainSkill/Caption", "pawn_handbook_detail_main_skill");
  label(skills + "PawnTrait/Caption", "pawn_handbook_detail_trait");
  label("FrontCanvas/BottomContainer/PawnSwitch/ButtonPrev/Label", "pawn_detail_prev");
  label("FrontCanvas/BottomContainer/PawnSwitch/ButtonNext/Label", "pawn_detail_next");
}

void UISystemPawnHandbookDetail::PostInit() {
  // Offset 0 marks the first fill, so the portrait is refreshed without a paging direction.
  Refresh(0);
  if (UIModulePawnPagePortrait* portrait = mPortrait.Get())
    portrait->SetupSwipe(
        mEnableSwipe, [] {}, [this](int32_t offset) { OnEndSwipePortrait(offset); });
  // The flag is tested here rather than in Show because the caller sets it after Show returns.
  // With the limit at 2, a hero of rarity 2 keeps the flag and one of rarity 3 loses it, so its
  // close button simply closes.
  if (mAutoSalvage && mPawn && mPawn->rarity() > kAutoSalvageRarityLimit) mAutoSalvage = false;
}

// Fills the whole card from mPawn; offset only tells the portrait which way the page moved, 0
// meaning no move. It runs again for each page, so every optional part needs a branch for the hero
// that lacks it. Missing table rows, sprites or widgets skip or blank their part and leave the
// rest working.
void UISystemPawnHandbookDetail::Refresh(int32_t offset) {
  // The local copy keeps the hero alive for the whole call, even if the static member is replaced
  // meanwhile.
  const PawnPtr pawn = mPawn;
  if (!pawn) return;
  const int32_t kind = pawn->instance().mKind;
  const auto handbookRow = PawnHandbookTable::Get(kind);
  mHasHandbookData = handbookRow != nullptr;
  const std::shared_ptr<PawnTable::Data>& row = pawn->data();
  const UIRuntimeSpriteHolder* sprites = runtimeSprites.Get();

  if (UIModulePawnPagePortrait* portrait = mPortrait.Get()) {
    portrait->SetUVRectIndex(kPortraitRectIndex);
    if (offset == 0) portrait->Refresh(pawn);
    else portrait->Refresh(pawn, offset);
  }
  // Faction 0 stands for a hero without a table row.
  const int32_t faction = row ? static_cast<int32_t>(row->mFaction) : 0;
  if (GameObject* background = mBackground.Get(); background && sprites)
    if (const auto texture = sprites->GetPawnBGTexture(faction)) {
      // The background may carry a RawImage or an Image, so whichever component is present
      // receives the texture.
      if (RawImage* raw = background->GetComponent<RawImage>()) raw->SetTexture(*texture);
      if (Image* image = background->GetComponent<Image>()) image->SetSprite(*texture);
    }
  DetailLabel(mPawnName.Get(), row ? Localization::Get(row->mNameID) : std::string());
  DetailLabel(mPawnAlias.Get(), PawnHelper::GetPawnAliasName(kind));

  if (sprites)
    if (const auto flags = sprites->GetStarLevelSprites(pawn->rarity())) {
      if (Image* top = mTopFlag.Get()) {
        top->SetSprite(flags->first);
        // The flag is resized to its sprite, as sprites may differ in size. If either side is not
        // positive, the current size is kept instead of collapsing the flag.
        const glm::vec2 size = sprites->SpriteSize(flags->first);
        if (RectTransform* rect = top->gameObject().GetComponent<RectTransform>();
            rect && size.x > 0.0f && size.y > 0.0f)
          rect->SetSizeDelta(size);
      }
      if (Image* flag = mRarityFlag.Get()) flag->SetSprite(flags->second);
    }

  const int32_t mainSkill = PawnTable::GetMainSkillKind(kind);
  const auto mainRow = GearTable::Get(mainSkill);
  // Without a main skill row the whole box is hidden, so the previous hero's icon and name need no
  // clearing. The trait box below stays visible and is emptied instead.
  DetailShown(mMainSkill.Get(), mainRow != nullptr);
  if (mainRow) ShowSkill(*mainRow, mMainSkillIcon.Get(), mMainSkillName.Get());

  // A trait without a row leaves the box empty rather than keep the previous hero's.
  const auto traitRow = row ? GearTable::Get(row->mTrait) : nullptr;
  if (traitRow) {
    ShowSkill(*traitRow, mTraitIcon.Get(), mTraitName.Get());
  } else {
    if (RawImage* icon = mTraitIcon.Get()) {
      icon->SetTexture(std::string());
      icon->SetEnabled(false);
      // The tooltip has to go with the icon, or it would still describe the previous hero's trait.
      ExtensionFunctions::UnRegisterTooltips(icon, TooltipsType::ContentWithCaption);
    }
    DetailLabel(mTraitName.Get(), std::string());
  }

  if (sprites && row) {
    // An icon without a sprite is hidden rather than drawn as a blank square.
    if (Image* career = mCareerIcon.Get()) {
      // The table counts from 1 and the sprite list from 0, so weapon type 3 takes the icon at
      // index 2. The faction icon below is shifted the same way.
      career->SetSprite(UIRuntimeSpriteHolder::At(sprites->classIcons, row->mLockWeaponType - 1));
      career->SetEnabled(!career->sprite().empty());
    }
    if (Image* icon = mFactionIcon.Get()) {
      icon->SetSprite(UIRuntimeSpriteHolder::At(sprites->factions, faction - 1));
      icon->SetEnabled(!icon->sprite().empty());
    }
  }
  if (UIModulePawnAttrPannel* panel = mAttributePannel.Get()) panel->SetPawn(pawn);

  // Both conditions are needed: the card was opened for a hero just obtained, and the helper
  // counts this kind as new.
  DetailShown(mNewHeroFlag.Get(), isNewHeroMode && PawnHandbookHelper::IsNewPawn(kind));
  if (GameObject* bubble = mStoryBubble.Get()) {
    // The same bubble object serves each hero paged to, so its old registration is removed before
    // one for the current kind is added.
    BubbleManager::RemoveBubble(bubble);
    BubbleManager::AddBubble(bubble, BubbleCondition::PawnHandbookRewardSpecific, kind);
  }

  const auto dropRow = row && row->mDropSkill > 0 ? GearTable::Get(row->mDropSkill) : nullptr;
  // When there is no drop skill the window's widgets are left untouched and may still hold the
  // previous hero's skill. This flag keeps OnButtonSalvageInspect from opening it then.
  mSalvageWindowFilled = dropRow != nullptr;
  if (dropRow) {
    // The description is written into the window as well as into the icon's tooltip, which
    // ShowSkill sets.
    ShowSkill(*dropRow, mSalvageSkillIcon.Get(), mSalvageSkillName.Get());
    DetailLabel(mSalvageSkillDesc.Get(), PawnHelper::GetSkillDesc(dropRow->mKind));
  }
  // One condition drives both the story and the salvage inspection buttons: the kind needs a
  // handbook row whose mOriginRarity is not 1.
  const bool hasStory = handbookRow && handbookRow->mOriginRarity != 1;
  DetailShown(mButtonStory.Get(), hasStory);
  DetailShown(mButtonSalvageInspect.Get(), hasStory);
  // Refresh runs once per page, so the listeners are added only the first time; otherwise one
  // click would run the handler once for each hero visited.
  if (GameObject* inspect = mButtonSalvageInspect.Get(); inspect && !mSalvageInspectListening) {
    mSalvageInspectListening = true;
    if (Button* button = inspect->GetComponent<Button>())
      button->onClick().AddListener(Ref<Object>(this), [this] { OnButtonSalvageInspect(); });
    if (GameObject* viewer = mSalvageInspectViewer.Get())
      if (Button* blocker = viewer->GetComponentAt<Button>("InputBlocker"))
        blocker->onClick().AddListener(Ref<Object>(this), [this] { OnButtonCloseSalvageInspect(); });
  }

  // The delay is passed on with each refresh, so after paging the new hero's line is also asked
  // for with it.
  PlayPawnVoice(kVoiceDelay);
}

// ---- Voice line -------------------------------------------------------------------------

void UISystemPawnHandbookDetail::PlayPawnVoice(float delay) {
  // Plays the hero's Obtain line after the delay, with callbacks that drive the caption: start
  // sets the text and fades it in, end fades it out, and a missing clip makes it transparent at
  // once. A hero without a table row has no line to look up.
  const PawnPtr pawn = mPawn;
  if (!pawn || !pawn->data()) return;
  const std::shared_ptr<PawnTable::Data> row = pawn->data();
  constexpr auto kObtain = PawnVoiceOverGroup::Type::Obtain;
  // The callbacks can run after the card is gone, so they hold a Ref and check it instead of
  // capturing this. The row is captured as a shared pointer, which keeps it valid until the line
  // starts.
  const Ref<UISystemPawnHandbookDetail> self(this);
  auto onStart = [self, row] {
    UISystemPawnHandbookDetail* s = self.Get();
    if (!s) return;
    // The caption is built when the clip starts, not when it is requested, because clipIndex is
    // read at that moment and the text has to match it.
    const std::string caption =
        Localization::Get(PawnVoiceHelper::GenPawnVoiceID(*row, kObtain, PawnVoiceHelper::clipIndex()));
    const std::string key = PawnVoiceHelper::GenPawnVoiceID(*row, kObtain, PawnVoiceHelper::clipIndex());
    // A key the bundle lacks comes back as the key itself: no caption then.
    const bool shown = !caption.empty() && caption != key;
    DetailLabel(s->mVoiceText.Get(), shown ? caption : std::string());
    s->SetCaptionShown(shown);
    // The fade runs even without a caption; the object is inactive then, so nothing appears.
    s->FadeVoice(0.0f, 1.0f);
  };
  auto onEnd = [self] {
    if (UISystemPawnHandbookDetail* s = self.Get()) s->FadeVoice(1.0f, 0.0f);
  };
  auto onMissing = [self] {
    if (UISystemPawnHandbookDetail* s = self.Get())
      if (CanvasGroup* group = s->mPawnVoiceGroup.Get()) group->SetAlpha(0.0f);
  };
  // Not mutable: the line of a hero just obtained plays even with voice-overs off.
  (void)PawnVoiceHelper::PlayVoiceOverClip(*this, mVoicePlay, mAudioSource.Get(), *row, kObtain, false, onStart, delay,
                                           onEnd, onMissing);
}

void UISystemPawnHandbookDetail::SetCaptionShown(bool shown) { DetailShown(mPawnVoice.Get(), shown); }

// Stops a fade still in progress before starting the next, since two routines writing the same
// alpha would fight each other. This happens when a line ends, or another starts, within the fade
// time.
void UISystemPawnHandbookDetail::FadeVoice(float from, float to) {
  if (mVoiceFade.IsRunning()) StopRoutine(mVoiceFade);
  mVoiceFade = StartRoutine(FadeProcess(from, to));
}

// Moves the caption's alpha from one value to the other over kVoiceFadeTime, shaped by
// pawnVoiceAlphaCurve. Fading out from 1 to 0, a curve value of 0.25 gives 1 + (0 - 1) * 0.25 =
// 0.75.
Routine UISystemPawnHandbookDetail::FadeProcess(float from, float to) {
  if (CanvasGroup* group = mPawnVoiceGroup.Get()) group->SetAlpha(from);
  float elapsed = 0.0f;
  while (true) {
    const float t = std::clamp(elapsed / kVoiceFadeTime, 0.0f, 1.0f);
    // The group is fetched anew on each pass because the routine sleeps between frames and the
    // object may be gone when it wakes.
    if (CanvasGroup* group = mPawnVoiceGroup.Get())
      group->SetAlpha(from + (to - from) * pawnVoiceAlphaCurve.Evaluate(t));
    // Tested after the alpha is written, so the last pass still applies the curve at t = 1 even
    // when a long frame overshoots the fade time.
    if (elapsed >= kVoiceFadeTime) co_return;
    co_await NextFrame();
    elapsed += Time::deltaTime();
  }
}

// ---- Paging -----------------------------------------------------------------------------

void UISystemPawnHandbookDetail::OnEndSwipePortrait(int32_t offset) {
  // Offset 0 is a swipe that did not turn the page: the portrait goes back to the middle and the
  // hero stays.
  if (offset == 0) {
    if (UIModulePawnPagePortrait* portrait = mPortrait.Get()) portrait->Recenter();
    return;
  }
  if (!mEnableSwipe || !mPawn) return;
  // No neighbour in that direction leaves the current hero on the card.
  const auto next = PawnHandbookTable::GetNextPawnData(mPawn->instance().mKind, offset);
  if (!next) return;
  // The page shows a display hero at the highest merge rarity, not one the player owns. It
  // replaces the static member, so shownPawn and the buttons follow the page.
  mPawn = MakeDisplayPawn(next->mPawnKind);
  Refresh(offset);
  (void)Resources::UnloadUnused();
}

// ---- Buttons ----------------------------------------------------------------------------

void UISystemPawnHandbookDetail::CloseForcefully() {
  // Works once per card. It skips the closing animation and the salvage detour, and does nothing
  // more if the card is already closing.
  if (mForcedClose) return;
  mForcedClose = true;
  if (!closing()) Close(kForcedCloseLinger);
}

void UISystemPawnHandbookDetail::OnCloseButtonClick() {
  // The flag is cleared before salvaging because WaitLootThenClose calls this method again. The
  // first press salvages; the second call finds the flag false and goes on to close.
  if (mAutoSalvage) {
    mAutoSalvage = false;
    OnButtonSalvage();
    return;
  }
  // Keeps a second press from triggering the animation and the close again while the card lingers
  // for kCloseLinger.
  if (closing()) return;
  if (Animator* animator = mAnimator.Get()) animator->SetTrigger("TransitionOut");
  Close(kCloseLinger);
}

void UISystemPawnHandbookDetail::OnButtonSalvage() {
  const PawnPtr pawn = mPawn;
  if (!pawn) return;
  // The table and the request both take lists, so the single hero is wrapped in one-element
  // vectors: rarity for the rewards, id for the server.
  const std::vector<int32_t> rarities{pawn->rarity()};
  std::vector<MerchInfo> rewards;
  // Rewards come from the local table by rarity, so the loot window can be opened in this same
  // call. Empty entries are dropped.
  for (const auto& reward : PawnSalvageTable::GetSalvagePawnRewardData(rarities))
    if (reward) rewards.push_back(*reward);
  const std::vector<int32_t> ids{pawn->id()};
  ServerRequest::PawnSalvage(ids);
  (void)UISystemExpeditionLootCollector::Show(Localization::Get(kLootTitle), &rewards, {}, true);
  // Waiting starts a little later, through a timer, and StartWaitingForLoot then starts the
  // routine.
  TimerEvents::Add(kSalvageWaitDelay, TimerEvents::Callback(this, &UISystemPawnHandbookDetail::StartWaitingForLoot),
                   false);
}

void UISystemPawnHandbookDetail::StartWaitingForLoot() { (void)StartRoutine(WaitLootThenClose()); }

Routine UISystemPawnHandbookDetail::WaitLootThenClose() {
  // The loot window may not exist yet, since it was only just requested. Without this first wait,
  // the next one would take its absence for a finished window and close the card at once.
  co_await WaitUntil([] { return UISystem::Get<UISystemExpeditionLootCollector>() != nullptr; });
  co_await WaitUntil([] {
    const UISystemExpeditionLootCollector* loot = UISystem::Get<UISystemExpeditionLootCollector>();
    // A window that is closing counts as done, so the card need not wait for it to disappear.
    return !loot || loot->closing();
  });
  OnCloseButtonClick();
}

void UISystemPawnHandbookDetail::OnButtonStoryClick() {
  if (!mPawn) return;
  (void)RegisteredScreen::OpenScene("UISystemPawnStory", "PawnStory", {mPawn->id(), mPawn->instance().mKind, 0});
  // Hides the card's front behind the story; BackToFocus shows it again.
  OutOfView();
}

void UISystemPawnHandbookDetail::OnButtonPawnMergePreview() {
  if (!mPawn) return;
  // Prevents a second preview from being stacked on an open one. The kind goes in the third
  // argument here, while the story screen takes it in the second.
  if (RegisteredScreen::FindOpen("UISystemPawnMergePreview")) return;
  (void)RegisteredScreen::OpenScene("UISystemPawnMergePreview", "PawnMergePreview",
                                    {mPawn->id(), 0, mPawn->instance().mKind});
}

void UISystemPawnHandbookDetail::OnButtonSalvageInspect() {
  GameObject* viewer = mSalvageInspectViewer.Get();
  // Opens only when Refresh found a drop skill for the current hero, so the window cannot show
  // stale contents.
  if (!viewer || !mSalvageWindowFilled) return;
  viewer->SetActive(true);
  if (Animator* animator = viewer->GetComponent<Animator>()) animator->SetTrigger("TransitionIn");
}

void UISystemPawnHandbookDetail::OnButtonCloseSalvageInspect() { DetailShown(mSalvageInspectViewer.Get(), false); }

// ---- Life -------------------------------------------------------------------------------

void UISystemPawnHandbookDetail::TransitionIn() {
  // Only a hero just obtained gets the entrance animation; in the other modes the trigger is not
  // set.
  if (mMode != Mode::AddPawn) return;
  if (Animator* animator = mAnimator.Get()) animator->SetTrigger("TransitionIn");
}

void UISystemPawnHandbookDetail::OutOfView() {
  DetailShown(mFrontCanvas.Get(), false);
  // The close button is switched on its own as well as with the front canvas, so BackToFocus has
  // to restore both.
  if (Button* close = mButtonClose.Get()) close->gameObject().SetActive(false);
}

void UISystemPawnHandbookDetail::BackToFocus(UISystem*) {
  DetailShown(mFrontCanvas.Get(), true);
  if (Button* close = mButtonClose.Get()) close->gameObject().SetActive(true);
}
