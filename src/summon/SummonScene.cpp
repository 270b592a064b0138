/*
 * Drives the summon stage between its idle and its action state. Start looks up the parts and
 * resets the stage; Wake then lifts the desaturation, and Play starts the action director, whose
 * signals come back by name to StoneInPlace, StoneHitPedestal and SkyChange. Reset undoes what
 * those steps changed and has to run before the next Play. Parts are held as Refs and checked at
 * each use, so a stage that lacks one skips that effect.
 */
#include "summon/SummonScene.h"

#include "model/PawnView.h"
#include "platform/Animator.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/ParticleSystem.h"
#include "platform/Template.h"
#include "platform/Timeline.h"
#include "platform/TimelinePlayer.h"
#include "render/PostProcessManual.h"

namespace {
// The stage loaded now (one at a time).
Ref<SummonScene> gStage;

// The action sequence a stage gets when its director brings none: the stones reach
// their places, one hits the pedestal, then the sky turns.
std::shared_ptr<const Timeline> DefaultActionSequence() {
  // Signal names must match the entry points given in Register. Their order matters too: the
  // stones are copied at 1.4, before the hit at 3.1 and the sky at 4.0. The static makes one
  // sequence that all stages share.
  static const std::shared_ptr<const Timeline> sequence = std::make_shared<Timeline>(
      "SummonAction", 5.7,
      std::vector<TimelineSignal>{{1.4, "StoneInPlace", {}}, {3.1, "StoneHitPedestal", {}}, {4.0, "SkyChange", {}}});
  return sequence;
}
// The idle loop a stage gets when its director brings none.
std::shared_ptr<const Timeline> DefaultIdleSequence() {
  static const std::shared_ptr<const Timeline> sequence =
      std::make_shared<Timeline>("SummonIdle", 4.0, std::vector<TimelineSignal>{});
  return sequence;
}
}  // namespace

SummonScene* SummonScene::Find() { return gStage.Get(); }

void SummonScene::Register() {
  ComponentRegistry::Register<SummonScene>("SummonScene")
      .EntryPoint("StoneInPlace", &SummonScene::StoneInPlace)
      .EntryPoint("StoneHitPedestal", &SummonScene::StoneHitPedestal)
      .EntryPoint("SkyChange", &SummonScene::SkyChange);
}

void SummonScene::FindParts() {
  // The lookup happens once, and parts added to the stage later are not picked up. Reset, Wake,
  // Play and SetDesatManual all call this first, so they also work before Start has run.
  if (mFound) return;
  mFound = true;
  GameObject& root = gameObject();
  mActionDirector = Ref<TimelinePlayer>(root.GetComponentAt<TimelinePlayer>("ActionDirector"));
  mIdleDirector = Ref<TimelinePlayer>(root.GetComponentAt<TimelinePlayer>("IdleDirector"));
  // Looping is forced only for the default sequence; a director that brings its own keeps its own
  // setting.
  if (TimelinePlayer* idle = mIdleDirector.Get(); idle && !idle->timeline()) {
    idle->SetTimeline(DefaultIdleSequence());
    idle->looping = true;
  }
  if (TimelinePlayer* action = mActionDirector.Get()) {
    if (!action->timeline()) action->SetTimeline(DefaultActionSequence());
    // The signals have to reach this component, which sits on the root, so the root becomes the
    // target unless the director already names one.
    if (!action->target) action->target = Ref<GameObject>(&root);
  }
  mStoneRoot = Ref<GameObject>(root.Find("Stones"));
  mOuterOrbitRoot = Ref<GameObject>(root.Find("Orbit/Outer"));
  mDustEmitter = Ref<ParticleSystem>(root.GetComponentAt<ParticleSystem>("Effects/Dust"));
  mRainbow = Ref<ParticleSystem>(root.GetComponentAt<ParticleSystem>("Effects/E_Ray/E_Ray_Rainbow"));
  mToneShifter = Ref<PostProcessManual>(root.GetComponentAt<PostProcessManual>("ToneShifter"));
  mToneShifterDesat = Ref<PostProcessManual>(root.GetComponentAt<PostProcessManual>("ToneShifterDesat"));
  mToneShifterDesat2 = Ref<PostProcessManual>(root.GetComponentAt<PostProcessManual>("ToneShifterDesat2"));
  mEventAnimator = Ref<Animator>(root.GetComponent<Animator>());
  // The children are listed once, before any copies exist, so a copy never enters mStones even
  // when there is no orbit and it stays under the stones' root.
  mStones.clear();
  if (GameObject* stones = mStoneRoot.Get())
    for (int i = 0; i < stones->childCount(); ++i) mStones.emplace_back(stones->GetChild(i));
}

void SummonScene::Start() {
  gStage = Ref<SummonScene>(this);
  FindParts();
  // Only the desaturation in use is ever applied.
  Apply(mUsingSpecialDesatManual ? mToneShifterDesat.Get() : mToneShifterDesat2.Get(), false);
  // The line above took off the desaturation not in use; Reset applies the other one.
  Reset();
}

void SummonScene::Apply(PostProcessManual* volume, bool applied) {
  if (!volume) return;
  if (applied) volume->Apply();
  else volume->Unapply();
}

bool SummonScene::Applied(const PostProcessManual* volume) const { return volume && volume->registered(); }

PostProcessManual* SummonScene::DesatInUse() const {
  // The flag picks mToneShifterDesat2 when special and mToneShifterDesat otherwise. SetDesatManual
  // has to keep to the same pairing.
  return mUsingSpecialDesatManual ? mToneShifterDesat2.Get() : mToneShifterDesat.Get();
}

void SummonScene::Reset() {
  FindParts();
  // StoneInPlace hides each original once it is copied. Without this they would stay hidden when
  // Play shows their root again.
  for (const Ref<GameObject>& stone : mStones)
    if (GameObject* s = stone.Get()) s->SetActive(true);
  for (const Ref<GameObject>& clone : mStoneClones) Object::Destroy(clone.Get());
  mStoneClones.clear();
  if (GameObject* stones = mStoneRoot.Get()) stones->SetActive(false);
  if (TimelinePlayer* action = mActionDirector.Get()) action->Stop();
  if (TimelinePlayer* idle = mIdleDirector.Get()) {
    idle->Stop();
    idle->Play();
  }
  if (Animator* animator = mEventAnimator.Get()) animator->SetBool("IsPlaying", false);
  // Takes back SkyChange, which is what applies this volume.
  Apply(mToneShifter.Get(), false);
  Apply(DesatInUse(), true);
}

// Lifts only the desaturation. Play does not do this itself, so a caller that wants the action in
// full colour calls both.
void SummonScene::Wake() {
  FindParts();
  Apply(DesatInUse(), false);
}

// Expects a stage that has been Reset: neither the originals hidden by an earlier run nor its
// copies are dealt with here.
void SummonScene::Play(const std::shared_ptr<Wrapper::Pawn>& pawn) {
  FindParts();
  if (GameObject* stones = mStoneRoot.Get()) stones->SetActive(true);
  if (TimelinePlayer* idle = mIdleDirector.Get()) idle->Stop();
  if (TimelinePlayer* action = mActionDirector.Get()) {
    action->Stop();
    action->Play();
  }
  if (Animator* animator = mEventAnimator.Get()) animator->SetBool("IsPlaying", true);
  // A null pawn hides the rainbow, as does rarity 3; rarity 4 shows it.
  if (ParticleSystem* rainbow = mRainbow.Get())
    rainbow->gameObject().SetActive(pawn && pawn->rarity() >= RainbowEffectThreshold);
}

void SummonScene::SetDesatManual(bool special) {
  FindParts();
  // Setting the current value again changes nothing, even if Wake has lifted the desaturation. A
  // real change applies the new volume at once, also after Wake, so full colour then needs another
  // Wake.
  if (special == mUsingSpecialDesatManual) return;
  mUsingSpecialDesatManual = special;
  Apply(mToneShifterDesat.Get(), !special);
  Apply(mToneShifterDesat2.Get(), special);
}

void SummonScene::StoneInPlace() {
  GameObject* orbit = mOuterOrbitRoot.Get();
  for (const Ref<GameObject>& stone : mStones) {
    GameObject* s = stone.Get();
    if (!s) continue;
    // The copy is made while the original is still active, and the original is hidden only once
    // the copy exists. A failed copy therefore leaves its stone in view.
    GameObject* copy = Instantiate(*s, s->parent(), false);
    if (!copy) continue;
    if (orbit) copy->SetParent(orbit, true);
    mStoneClones.emplace_back(copy);
    s->SetActive(false);
  }
}

void SummonScene::StoneHitPedestal() {
  if (ParticleSystem* dust = mDustEmitter.Get()) dust->Emit(1);
}

void SummonScene::SkyChange() { Apply(mToneShifter.Get(), true); }

// Developer keys to try the stage by hand.
void SummonScene::Update() {
#ifdef GAME_DEVELOPER_BUILD
  if (Input::GetKeyDown(KeyCode::Backspace)) Reset();
  // With no pawn the action plays without the rainbow.
  if (Input::GetKeyDown(KeyCode::Space)) Play(nullptr);
  if (Input::GetKeyDown(KeyCode::UpArrow)) Wake();
  if (Input::GetKeyDown(KeyCode::DownArrow)) SetDesatManual(!mUsingSpecialDesatManual);
#endif
}

ParticleSystem* SummonScene::rainbow() const { return mRainbow.Get(); }
ParticleSystem* SummonScene::dust() const { return mDustEmitter.Get(); }
TimelinePlayer* SummonScene::actionDirector() const { return mActionDirector.Get(); }
TimelinePlayer* SummonScene::idleDirector() const { return mIdleDirector.Get(); }
PostProcessManual* SummonScene::toneShifter() const { return mToneShifter.Get(); }
PostProcessManual* SummonScene::toneShifterDesat() const { return mToneShifterDesat.Get(); }
PostProcessManual* SummonScene::toneShifterDesat2() const { return mToneShifterDesat2.Get(); }
