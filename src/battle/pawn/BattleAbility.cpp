/*
 * Binds an ability to its gear slot, reads its formulas from text, moves it between idle and
 * active, counts delayed callbacks down and spawns its effects. Setup comes first, since ParseDesc
 * picks its section by the variant in mData and TryActivate reads the charge requirement from the
 * same row. TryActivate, SetupDelayedEvent and the wake calls change the state that idle() reads
 * and then call WakeAbility, so the unit hears of new work. The sound and effect players go
 * through Loaded, which turns an unfinished request or an asset of another type into null.
 */
#include "battle/pawn/BattleAbility.h"

#include <fmt/format.h>

#include "battle/BattleEffect.h"
#include "battle/pawn/BattlePawn.h"
#include "battle/presentation/PawnModelLayout.h"
#include "battle/presentation/VisualEffectHandler.h"
#include "model/GearView.h"
#include "platform/AudioClip.h"
#include "platform/AudioSource.h"
#include "platform/GameObject.h"
#include "platform/PositionalConstraint.h"
#include "platform/Template.h"
#include "platform/TemplateAsset.h"
#include "platform/TextParse.h"
#include "platform/Transform.h"

BattleAbility::ParseError::ParseError(int32_t line, const std::string& reason)
    : std::runtime_error(fmt::format("line {}: {}", line, reason)), mLine(line) {}

BattleAbility::BattleAbility() = default;
BattleAbility::~BattleAbility() = default;

void BattleAbility::Setup(std::shared_ptr<Wrapper::Gear> gear, int32_t indexInGear, BattlePawn* pawn) {
  mGear = std::move(gear);
  mIndexInGear = indexInGear;
  mPawn = pawn;
  // Cleared before the range check, so a second Setup with an index outside the slots does not
  // keep the former row.
  mData = nullptr;
  if (mGear && indexInGear >= 0 && indexInGear < Wrapper::Gear::kAbilitySlots) {
    mData = mGear->abilities()[static_cast<size_t>(indexInGear)];
  }
  mType = mData ? mData->mType : BattleAbilityType::Nothing;
  mVariant = mData ? mData->mTypeVariant : 0;
  const auto code = static_cast<int32_t>(mType);
  mIsAutoAbility = code >= 1001 && code <= 1003;
  // A virtual call: it reaches the subclass's answer because Setup runs on the finished object,
  // whereas the base constructor would get the base's false.
  mIsUltraAbility = IsUltraClass();
  ClearDelayedEvent();
}

// Count and slots are cleared together, as Update trusts the count alone. A callback may call this
// too: RunDelayedEvents then meets a count of 0 and stops.
void BattleAbility::ClearDelayedEvent() {
  for (DelayedEventInstance& slot : mEvents) {
    slot.mActive = false;
    slot.mDelayCountdown = 0;
    slot.mDelayedEvent.Reset();
  }
  mActiveEventCount = 0;
}

namespace {

// Blanks and tabs only: the text's own white space.
std::string_view TrimBlanks(std::string_view text) {
  const size_t first = text.find_first_not_of(BattleAbility::KeySeparators);
  if (first == std::string_view::npos) return {};
  const size_t last = text.find_last_not_of(BattleAbility::KeySeparators);
  return text.substr(first, last - first + 1);
}

// The pieces between commas, empty ones dropped, each as it stands.
void SplitFields(std::string_view text, std::vector<std::string_view>& out) {
  out.clear();
  size_t start = 0;
  // For "a,,b" start is 0, 2 and 3, then 5 ends the loop. The fields are a and b: the empty piece
  // is dropped, so later fields move up a place.
  while (start <= text.size()) {
    size_t comma = text.find_first_of(BattleAbility::Separators, start);
    if (comma == std::string_view::npos) comma = text.size();
    if (comma > start) out.push_back(text.substr(start, comma - start));
    start = comma + 1;
  }
}

}  // namespace

void BattleAbility::ParseDesc(std::string_view text) {
  // Lines ahead of the first variant header count as section 0, which is also what an ability
  // without a row reads.
  const int32_t ownVariant = mData ? mData->mTypeVariant : 0;
  int32_t currentVariant = 0;
  bool applied = false;
  int32_t lineNumber = 0;
  std::vector<std::string_view> fields;
  TextParse::Lines lines(text);
  std::string_view line;
  while (lines.Next(line)) {
    ++lineNumber;
    if (const size_t comment = line.find("//"); comment != std::string_view::npos) line = line.substr(0, comment);
    line = TrimBlanks(line);
    const size_t keyEnd = line.find_first_of(KeySeparators);
    const std::string_view key = TrimBlanks(line.substr(0, keyEnd));
    // Begins with the separator after the key, so the first field keeps its blank: "variant 2"
    // gives " 2", trimmed below before the parse, while SerializeLine receives its fields
    // untrimmed.
    const std::string_view fieldText = keyEnd == std::string_view::npos ? std::string_view{} : line.substr(keyEnd);
    if (key == "variant") {
      SplitFields(fieldText, fields);
      int32_t variant = 0;
      if (fields.empty()) throw ParseError(lineNumber, "variant without a number");
      if (!TextParse::TryParseInt32(TrimBlanks(fields.front()), variant)) {
        throw ParseError(lineNumber, fmt::format("variant \"{}\" is no integer", fields.front()));
      }
      currentVariant = variant;
      // The own section has been read, so the rest of the text is not looked at. This header was
      // parsed first, and a malformed one throws even here.
      if (applied) return;
      continue;
    }
    if (currentVariant != ownVariant) continue;
    SplitFields(fieldText, fields);
    try {
      SerializeLine(key, fields);
    } catch (const ParseError&) {
      // The handler must stand before the one for std::exception, which would otherwise take this
      // error too and put a second line prefix on its message.
      throw;
    } catch (const std::exception& e) {
      throw ParseError(lineNumber, e.what());
    }
    applied = true;
  }
}

void BattleAbility::SerializeLine(std::string_view key, const std::vector<std::string_view>& fields) {
  Formula* formula = FindParam(key);
  if (!formula) return;
  if (fields.empty()) throw std::runtime_error(fmt::format("formula \"{}\" without a value", key));
  formula->Read(fields.front());
}

Formula* BattleAbility::FindParam(std::string_view name) const {
  for (const auto& formula : mParams) {
    if (formula->Name() == name) return formula.get();
  }
  return nullptr;
}

Formula& BattleAbility::AddParam(std::string name) {
  // Each formula has its own heap block, so growth of the vector moves the pointers and not the
  // formulas behind the references handed out.
  mParams.push_back(std::make_unique<Formula>(std::move(name)));
  return *mParams.back();
}

bool BattleAbility::TryActivate() {
  // Tested before the charge, so an active ability does not ask the unit to pay again.
  if (mActivated) return false;
  if (mPawn && !mPawn->ConsumeSuperCharge(mData ? mData->mSuperChargeRequirement : 0.0f)) return false;
  // Set before the calls below: idle() is then false when the unit is woken, and a TryActivate
  // from within OnActivate is refused.
  mActivated = true;
  if (mPawn) mPawn->WakeAbility(*this);
  OnActivate();
  if (mPawn) mPawn->BattleAbilityActivate(*this);
  return true;
}

void BattleAbility::Deactivate(bool abort) {
  if (!mActivated) return;
  // Cleared before the hook, so a Deactivate from within OnDeactivate returns at once and the unit
  // is told once.
  mActivated = false;
  mActEnded = true;
  OnDeactivate(abort);
  if (mPawn) mPawn->BattleAbilityDeactivate(*this);
}

void BattleAbility::Release() {
  ClearVisualEffects();
  OnRelease();
}

void BattleAbility::TickWhileAlive(float timeslice) {
  if (mPawn && mPawn->BattlePawn::alive()) Tick(timeslice);
}

void BattleAbility::WakeTick() {
  mTickRests = false;
  if (mPawn) mPawn->WakeAbility(*this);
}

void BattleAbility::WakeDeadTick() {
  mDeadTickRests = false;
  if (mPawn) mPawn->WakeAbility(*this);
}

void BattleAbility::EndActWhileUnableToMove() {
  // Ends the act only: mActivated stays set until Deactivate is called.
  if (mPawn && mPawn->BattlePawn::cannotMove()) mActEnded = true;
}

// Due callbacks run in slot order, not by due time, and the overshoot is not handed on: a delay of
// 0.1 at steps of 0.04 goes 0.06, 0.02, -0.02 and runs at the third step.
void BattleAbility::RunDelayedEvents(float timeslice) {
  for (DelayedEventInstance& slot : mEvents) {
    if (mActiveEventCount == 0) break;  // no slot further on is in use
    if (!slot.mActive) continue;
    slot.mDelayCountdown -= timeslice;
    if (slot.mDelayCountdown <= 0.0f) {
      // The callback leaves the slot and the slot is freed before the call, so the callback may
      // schedule again. A new event in this or an earlier slot waits for the next Update; one in a
      // later slot is counted down in this same pass.
      DelayedEvent callback = std::move(slot.mDelayedEvent);
      slot.mActive = false;
      --mActiveEventCount;
      slot.mDelayedEvent.Reset();
      if (callback) callback();
    }
  }
}

void BattleAbility::SetTarget(BattlePawn* pawn) { mTarget = pawn; }

BattlePawn* BattleAbility::target() const { return mTarget.Get(); }

void BattleAbility::SetupDelayedEvent(float delay, DelayedEvent callback) {
  for (DelayedEventInstance& slot : mEvents) {
    if (slot.mActive) continue;
    slot.mActive = true;
    ++mActiveEventCount;
    slot.mDelayedEvent = std::move(callback);
    slot.mDelayCountdown = delay;
    if (mPawn) mPawn->WakeAbility(*this);
    return;
  }
}

bool BattleAbility::IsFromUltraGear() const {
  return mGear && mGear->data() && mGear->type() == GearType::Skill && mGear->subType() == 0;
}

float BattleAbility::GetGearParameter(int32_t parameterIndex) const {
  return mGear ? mGear->GetParameter(mIndexInGear, parameterIndex, 0) : 0.0f;
}

int32_t BattleAbility::gearLevel() const { return mGear ? mGear->level() : 0; }

const BattlePawnView* BattleAbility::pawn() const { return mPawn; }

// A value of 100 becomes about 98.47, then 96.95; some 45 calls halve it.
void BattleAbility::DecayBarrier(DataStructure::BattleEffect& effect) { effect.mEffectData *= barrierDecayPerTick; }

bool BattleAbility::CanActivate() const {
  if (mIsUltraAbility && mPawn && mPawn->attributes().mCannotCast) return false;
  const float requirement = mData ? mData->mSuperChargeRequirement : 0.0f;
  const float charge = mPawn ? mPawn->ultraCharge() : 0.0f;
  // The slack accepts a charge of 0.995 for a requirement of 1; TryActivate later asks the unit
  // separately through ConsumeSuperCharge. Without a unit the charge is 0, so only a requirement
  // of about 0 passes.
  return charge >= requirement - 0.01f && !mActivated;
}

// ---- effects and sounds

namespace {

template <class T>
std::shared_ptr<T> Loaded(const std::shared_ptr<ABM::Request>& request) {
  if (!request || !request->finished()) return nullptr;
  return std::dynamic_pointer_cast<T>(request->asset());
}

const std::shared_ptr<const Template>* LoadedTemplate(const std::shared_ptr<ABM::Request>& request,
                                                      std::shared_ptr<TemplateAsset>& holder) {
  // The returned pointer refers into the asset, so the caller's holder must live as long as the
  // pointer is used.
  holder = Loaded<TemplateAsset>(request);
  return holder && holder->get() ? &holder->get() : nullptr;
}

GameObject* Spawn(const std::shared_ptr<ABM::Request>& request, const glm::vec3& position, const glm::quat& rotation,
                  bool destroy, float life) {
  std::shared_ptr<TemplateAsset> holder;
  const auto* source = LoadedTemplate(request, holder);
  if (!source) return nullptr;
  GameObject* made = Instantiate(**source, position, rotation);
  if (made && destroy) Object::Destroy(made, life);
  return made;
}

VisualEffectHandler* SpawnHandler(const std::shared_ptr<ABM::Request>& request, const glm::vec3& position,
                                  const glm::quat& rotation) {
  std::shared_ptr<TemplateAsset> holder;
  const auto* source = LoadedTemplate(request, holder);
  if (!source) return nullptr;
  VisualEffectHandler* handler = VisualEffectHandler::Create(*source, position, rotation, nullptr, true);
  // Abilities hold their effects only until they dispose of them.
  if (handler) handler->KeepEffectForReuse();
  return handler;
}

const glm::quat kIdentityRotation{1.0f, 0.0f, 0.0f, 0.0f};

}  // namespace

void BattleAbility::PlaySfx(const std::shared_ptr<ABM::Request>& request, float volume) const {
  const auto clip = Loaded<AudioClip>(request);
  if (!clip || !mPawn) return;
  if (AudioSource* source = mPawn->audioSource()) source->PlayOneShot(clip, volume);
}

GameObject* BattleAbility::PlayEffectAtTransform(const std::shared_ptr<ABM::Request>& request, GameObject* socket,
                                                 bool destroy, float life) {
  if (!socket) return nullptr;
  return Spawn(request, socket->transform().position(), socket->transform().rotation(), destroy, life);
}

GameObject* BattleAbility::PlayEffectAttachedToTransform(const std::shared_ptr<ABM::Request>& request,
                                                         GameObject* socket, bool destroy, float life) {
  if (!socket) return nullptr;
  // Takes the socket's position but not its rotation, unlike PlayEffectAtTransform; a constraint
  // and not a parent link then ties it to the socket.
  GameObject* made = Spawn(request, socket->transform().position(), kIdentityRotation, destroy, life);
  if (made) PositionalConstraint::Add(made, socket)->instantaneous = true;
  return made;
}

VisualEffectHandler* BattleAbility::PlayEffectAttachedToTransformWithHandler(
    const std::shared_ptr<ABM::Request>& request, GameObject* socket) {
  if (!socket) return nullptr;
  VisualEffectHandler* handler = SpawnHandler(request, socket->transform().position(), kIdentityRotation);
  if (handler) PositionalConstraint::Add(&handler->gameObject(), socket)->instantaneous = true;
  return handler;
}

void BattleAbility::DetachFromTransform(GameObject& effect) {
  effect.SetParent(nullptr, true);
  // Clearing the parent alone is not enough, because attached effects follow their socket through
  // this component.
  if (PositionalConstraint* constraint = effect.GetComponent<PositionalConstraint>())
    Object::DestroyImmediate(constraint);
}

VisualEffectHandler* BattleAbility::PlayEffectAtTransformWithHandler(const std::shared_ptr<ABM::Request>& request,
                                                                     GameObject* socket) {
  if (!socket) return nullptr;
  return SpawnHandler(request, socket->transform().position(), socket->transform().rotation());
}

GameObject* BattleAbility::PlayEffectAtPosition(const std::shared_ptr<ABM::Request>& request, const glm::vec3& position,
                                                const glm::quat& rotation, bool destroy, float life) {
  return Spawn(request, position, rotation, destroy, life);
}

VisualEffectHandler* BattleAbility::PlayEffectAtPositionWithHandler(const std::shared_ptr<ABM::Request>& request,
                                                                    const glm::vec3& position,
                                                                    const glm::quat& rotation) {
  return SpawnHandler(request, position, rotation);
}
