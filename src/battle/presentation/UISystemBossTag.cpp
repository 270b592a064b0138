/*
 * Gathers the boss pawns of a fight and shows hit point tags for them in a layout chosen by their
 * number. Add collects pawns, Tick waits for combat and a delay until TryReveal picks the layout
 * and resets its entries, and from then on each entry polls its own pawn. RemoveAll plays the tags
 * out and clears the state, so that Add can begin a new group. Timers carry the staggered steps;
 * the screen's mRevealed is separate from the entries' own flag of that name.
 */
#include "battle/presentation/UISystemBossTag.h"

#include <string>

#include <glm/common.hpp>
#include <glm/vec3.hpp>

#include "battle/BattleModeBase.h"
#include "battle/BattleState.h"
#include "battle/BattleStatics.h"
#include "core/TimerEvents.h"
#include "model/PawnView.h"
#include "platform/Animator.h"
#include "platform/CanvasGroup.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Slider.h"
#include "platform/Text.h"
#include "platform/Time.h"
#include "ui/framework/TweenerExtension.h"
#include "ui/widgets/UIRuntimeSpriteHolder.h"

namespace {

// Unscaled, so the reveal delay does not shrink at a higher play rate; 0 while there is no battle
// mode.
float BossTagBattleTime() {
  const BattleModeBase* mode = BattleStatics::battleMode();
  return mode ? mode->elapsedTimeUnscaled() : 0.0f;
}

template <class T>
Ref<T> BossTagPart(GameObject& root, const char* path) {
  GameObject* object = root.Find(path);
  return Ref<T>(object ? object->GetComponent<T>() : nullptr);
}

}  // namespace

void UISystemBossTag::Register() {
  auto registration = ComponentRegistry::Register<UISystemBossTag>("UISystemBossTag");
  UISystem::AddProperties(registration);
}

UISystemBossTag* UISystemBossTag::Instance() { return UISystem::Get<UISystemBossTag>(); }

// ---- Entry

UISystemBossTag::Entry::Entry(UISystemBossTag& owner, GameObject& root, int index)
    : mRoot(&root), mIndex(index), mOwner(&owner) {
  mCanvasGroup = Ref<CanvasGroup>(root.GetComponent<CanvasGroup>());
  mAnimator = Ref<Animator>(root.GetComponent<Animator>());
  mHpSlider = BossTagPart<Slider>(root, "HPSlider");
  mHpLabel = BossTagPart<Text>(root, "HPSlider/Number");
  mNameRoot = Ref<GameObject>(root.Find("NameTag"));
  mNameLabel = BossTagPart<Text>(root, "NameTag/Name");
  mFactionIcon = BossTagPart<Image>(root, "NameTag/Name/FactionIcon");
  mBox = Ref<GameObject>(root.Find("Box"));
  mBoxNumber = BossTagPart<Text>(root, "Box/Number");
}

// Prepares an entry for a pawn. Entries are used again by later reveals, so what the last pawn
// left must be overwritten. The tag stays transparent until Show, and its hit points start at 0,
// from where Tick lets them climb.
void UISystemBossTag::Entry::Reset(BattlePawnView& pawn) {
  mPawn = BattlePawnHandle(&pawn);
  const bool multiLife = pawn.multiLifeMonster();
  if (Slider* slider = mHpSlider.Get()) slider->SetValueWithoutNotify(1.0f);
  if (Text* name = mNameLabel.Get()) {
    const auto hero = pawn.heroView();
    name->SetText(hero ? hero->name() : std::string());
  }
  mCurHitpoints = 0.0f;
  if (Text* hp = mHpLabel.Get()) hp->SetText("0");
  if (CanvasGroup* group = mCanvasGroup.Get()) group->SetAlpha(0.0f);
  mRevealed = false;
  mCurAlive = pawn.alive();
  // With 0 here, the first count of lives other than 0 pulses the box.
  mLastBoxNumber = 0;
  const PawnTable::Data* row = pawn.heroData();
  const int faction = row ? static_cast<int>(row->mFaction) : 0;
  const UIRuntimeSpriteHolder* sprites = mOwner->runtimesprites.Get();
  const auto sprite = faction >= 1 && sprites ? sprites->GetFactionSprite(faction) : std::nullopt;
  Text* name = mNameLabel.Get();
  if (Image* icon = mFactionIcon.Get()) {
    icon->gameObject().SetActive(faction >= 1);
    if (sprite) icon->SetSprite(*sprite);
  }
  if (name) {
    // The name sits at x 13 beside a faction icon and at 0 without one. White undoes the grey to
    // which Tick fades a dead pawn's name.
    name->gameObject().transform().SetLocalPosition(glm::vec3(faction >= 1 ? 13.0f : 0.0f, 0.0f, 0.0f));
    name->SetColor(glm::vec4(1.0f, 1.0f, 1.0f, name->color().w));
  }
  // A pawn with several lives shows the counter box in place of the name tag.
  if (GameObject* box = mBox.Get()) box->SetActive(multiLife);
  if (GameObject* tag = mNameRoot.Get()) tag->SetActive(!multiLife);
}

void UISystemBossTag::Entry::Show() {
  if (CanvasGroup* group = mCanvasGroup.Get()) group->SetAlpha(1.0f);
  if (Animator* animator = mAnimator.Get()) animator->SetTrigger("TransitionIn");
}

void UISystemBossTag::Entry::TransitionOut() {
  if (Animator* animator = mAnimator.Get()) animator->SetTrigger("TransitionOut");
}

// Grows the box to twice its size in 0.3 seconds, then back to 1 in another 0.3. The timer's delay
// equals the first tween's length, so the return starts as the growth ends.
void UISystemBossTag::Entry::Pulse() {
  GameObject* box = mBox.Get();
  if (!box) return;
  Transform* transform = &box->transform();
  auto get = [transform] { return transform->localScale(); };
  auto set = [transform](glm::vec3 v) { transform->SetLocalScale(v); };
  (void)TweenerExtension::Begin(*box, get, set, glm::vec3(2.0f), 0.3f);
  Ref<GameObject> held(box);
  TimerEvents::Add(0.3f,
                   TimerEvents::Callback(mOwner,
                                         [held, get, set] {
                                           if (GameObject* o = held.Get())
                                             (void)TweenerExtension::Begin(*o, get, set, glm::vec3(1.0f), 0.3f);
                                         }),
                   false);
}

// An entry first waits until its pawn has a target, then starts the timer for Show, and follows
// the pawn's values from the next frame on. Once the pawn's object is gone, the last values stay.
void UISystemBossTag::Entry::Tick(float deltaTime) {
  BattlePawnView* pawn = mPawn.Get();
  if (!pawn) return;
  if (!mRevealed) {
    if (!pawn->hasTargetOpponent()) return;
    mRevealed = true;
    // Staggered by position: indexes 0, 1 and 2 wait one, two and three times revealInterval.
    TimerEvents::Add(static_cast<float>(mIndex + 1) * revealInterval, TimerEvents::Callback(mOwner, [this] { Show(); }),
                     false);
    return;
  }
  const float maximum = pawn->currentAttributes().mMaxHitpoints;
  // Covers a share of the remaining distance each frame: at a share of 0.1, 1000 shown and 500
  // actual give 950, then 905. The clamp keeps a long frame from overshooting.
  mCurHitpoints = glm::mix(mCurHitpoints, pawn->hitpoints(), glm::clamp(hpFollowRate * deltaTime, 0.0f, 1.0f));
  if (Slider* slider = mHpSlider.Get()) slider->SetValueWithoutNotify(maximum > 0.0f ? mCurHitpoints / maximum : 0.0f);
  if (Text* hp = mHpLabel.Get())
    hp->SetText(std::to_string(static_cast<int64_t>(mCurHitpoints)) + "/" +
                std::to_string(static_cast<int64_t>(maximum)));
  if (pawn->multiLifeMonster() && mBoxNumber.Get()) {
    // A dead pawn counts one life more than CurLife: a CurLife of 1 reads x1 while alive and x2
    // while dead.
    const int lives = pawn->CurLife() + (pawn->alive() ? 0 : 1);
    std::string count = "x";
    count += std::to_string(lives);
    mBoxNumber.Get()->SetText(count);
    if (lives != mLastBoxNumber) {
      mLastBoxNumber = lives;
      Pulse();
    }
  }
  // Acts on the change, not the state, so the fade to grey starts once per death.
  if (pawn->alive() != mCurAlive) {
    mCurAlive = pawn->alive();
    if (!mCurAlive) {
      if (Text* name = mNameLabel.Get()) {
        auto get = [name] { return glm::vec3(name->color()); };
        auto set = [name](glm::vec3 v) { name->SetColor(glm::vec4(v, name->color().w)); };
        (void)TweenerExtension::Begin(name->gameObject(), get, set, glm::vec3(0.3f), 0.4f);
      }
    }
  }
}

// ---- Screen

void UISystemBossTag::Init() {
  runtimesprites = Ref<UIRuntimeSpriteHolder>(gameObject().GetComponentInChildren<UIRuntimeSpriteHolder>(true));
  GameObject& self = gameObject();
  mSoloRoot = Ref<GameObject>(self.Find("Solo"));
  mDuoRoot = Ref<GameObject>(self.Find("Duo"));
  mTriadRoot = Ref<GameObject>(self.Find("Triad"));
  mMultiLifeRoot = Ref<GameObject>(self.Find("MultiLife"));
  AddEntry(mSoloRoot.Get(), "Boss", 0, mSolo);
  for (int i = 0; i < 2; ++i) AddEntry(mDuoRoot.Get(), ("Boss" + std::to_string(i)).c_str(), i, mDuo);
  for (int i = 0; i < 3; ++i) AddEntry(mTriadRoot.Get(), ("Boss" + std::to_string(i)).c_str(), i, mTriad);
  AddEntry(mMultiLifeRoot.Get(), "Boss", 0, mMultiLife);
  for (const Ref<GameObject>* root : {&mSoloRoot, &mDuoRoot, &mTriadRoot, &mMultiLifeRoot})
    if (GameObject* o = root->Get()) o->SetActive(false);
  AddEvent(EventEnum::SkirmishExit, &UISystemBossTag::OnSkirmishExit);
  AddEvent(EventEnum::BattleStateChange, &UISystemBossTag::OnBattleStateChange);
}

// mAllEntries owns the entries; the layout lists only point to them. Each entry is its own heap
// object, so these pointers stay valid when the vector grows. A missing object adds nothing and
// leaves the layout shorter.
void UISystemBossTag::AddEntry(GameObject* layout, const char* path, int index, std::vector<Entry*>& list) {
  GameObject* root = layout ? layout->Find(path) : nullptr;
  if (!root) return;
  mAllEntries.push_back(std::make_unique<Entry>(*this, *root, index));
  list.push_back(mAllEntries.back().get());
}

void UISystemBossTag::Add(BattlePawnView& pawn) {
  // A revived boss makes its visuals again: it is still the one boss.
  for (const BattlePawnHandle& held : mPawns)
    if (held.Is(&pawn)) return;
  // Only the first pawn starts the delay, so bosses added while it runs share one reveal.
  if (mPawns.empty()) mTimestamp = BossTagBattleTime();
  mPawns.emplace_back(&pawn);
}

void UISystemBossTag::Tick(float deltaTime) {
  (void)deltaTime;
  if (!mRevealed && !mPawns.empty()) TryReveal();
  // Unscaled, so the bars follow at the same pace at any play rate.
  const float dt = Time::unscaledDeltaTime();
  for (Entry* entry : mEntries) entry->Tick(dt);
}

void UISystemBossTag::TryReveal() {
  if (!BattleStatics::inCombat() || BossTagBattleTime() - mTimestamp < revealDelay) return;
  // Set before a layout is chosen: for no pawn or more than three there is none, and the attempt
  // is not repeated every frame.
  mRevealed = true;
  std::vector<BattlePawnView*> pawns;
  // Only pawns whose handle still resolves count: of two added, one gone since leaves a layout for
  // one.
  for (const BattlePawnHandle& handle : mPawns)
    if (BattlePawnView* pawn = handle.Get()) pawns.push_back(pawn);
  GameObject* root = nullptr;
  const std::vector<Entry*>* layout = nullptr;
  if (pawns.size() == 1) {
    const bool multiLife = pawns[0]->multiLifeMonster();
    root = multiLife ? mMultiLifeRoot.Get() : mSoloRoot.Get();
    layout = multiLife ? &mMultiLife : &mSolo;
  } else if (pawns.size() == 2) {
    root = mDuoRoot.Get();
    layout = &mDuo;
  } else if (pawns.size() == 3) {
    root = mTriadRoot.Get();
    layout = &mTriad;
  }
  if (!root || !layout) return;
  mEntryRoot = Ref<GameObject>(root);
  root->SetActive(true);
  // A layout built with fewer entries than bosses shows the ones it has.
  for (std::size_t i = 0; i < pawns.size() && i < layout->size(); ++i) {
    (*layout)[i]->Reset(*pawns[i]);
    mEntries.push_back((*layout)[i]);
  }
  if (Animator* animator = root->GetComponent<Animator>()) animator->SetTrigger("TransitionIn");
}

// Plays the tags out one after another. Three entries leave after 1, 2 and 3 times hideInterval,
// and the layout is deactivated one second after the last.
void UISystemBossTag::RemoveAll() {
  if (!mRevealed) return;
  for (std::size_t i = 0; i < mEntries.size(); ++i) {
    Entry* entry = mEntries[i];
    TimerEvents::Add(static_cast<float>(i + 1) * hideInterval,
                     TimerEvents::Callback(this, [entry] { entry->TransitionOut(); }), false);
  }
  if (GameObject* root = mEntryRoot.Get()) {
    if (Animator* animator = root->GetComponent<Animator>()) animator->SetTrigger("TransitionOut");
    Ref<GameObject> held(root);
    TimerEvents::Add(static_cast<float>(mEntries.size()) * hideInterval + 1.0f,
                     TimerEvents::Callback(this,
                                           [this, held] {
                                             // A new reveal of the same layout in the meantime keeps it up.
                                             if (GameObject* o = held.Get(); o && o != mEntryRoot.Get())
                                               o->SetActive(false);
                                           }),
                     false);
  }
  // Cleared now, not when the timers fire, so a new group can be added meanwhile. The last timer
  // relies on this too: it deactivates its layout only if mEntryRoot no longer names it.
  mEntryRoot = Ref<GameObject>();
  mPawns.clear();
  mEntries.clear();
  mRevealed = false;
}

// The tags go only while the battle is still in progress and team 1 has a living pawn.
void UISystemBossTag::OnSkirmishExit() {
  const BattleModeBase* mode = BattleStatics::battleMode();
  if (mRevealed && mode && mode->state() == BattleState::InProgress && BattleStatics::NumLivingPawnsOfTeam(1) > 0)
    RemoveAll();
}

// Only a victory takes the tags down here; with another result this handler leaves them up.
void UISystemBossTag::OnBattleStateChange(BattleState state) {
  if (state == BattleState::EndCountdown && mRevealed && BattleModeBase::result() == BattleResult::Victory) RemoveAll();
}
