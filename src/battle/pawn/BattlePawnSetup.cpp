// BattlePawn: set-up, attributes, model and lifetime.

#include <algorithm>
#include <cstring>

#include "battle/BattleEffect.h"
#include "battle/BattlePersistentInfo.h"
#include "battle/BattlePreLoader.h"
#include "battle/BattleStatics.h"
#include "battle/StrategyConfig.h"
#include "battle/StrategyHelper.h"
#include "battle/pawn/AIController.h"
#include "battle/pawn/BattleAbility.h"
#include "battle/pawn/BattleAbilityFactory.h"
#include "battle/pawn/BattlePawn.h"
#include "battle/presentation/BattlePawnInspector.h"
#include "battle/presentation/BattlePawnVisualDirector.h"
#include "battle/presentation/EffectPool.h"
#include "battle/presentation/PawnGroundTag.h"
#include "battle/presentation/PawnModelLayout.h"
#include "battle/presentation/UISystemBossTag.h"
#include "core/ABM.h"
#include "core/EventEnum.h"
#include "model/BattlePawnProxyDesc.h"
#include "model/GearHelper.h"
#include "model/GearView.h"
#include "model/PawnBattleInfoAggregation.h"
#include "model/PawnHelper.h"
#include "model/PawnView.h"
#include "model/TalentInstance.h"
#include "platform/AudioSource.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/NavMesh.h"
#include "platform/NavMeshAgent.h"
#include "platform/Template.h"
#include "platform/TemplateAsset.h"
#include "tables/PawnFetterTable.h"

BattlePawn::BattlePawn() {
  // Room for what a unit usually carries, so the fight's frames do not grow these lists.
  mBattleEffects.reserve(16);
  mBarrierEffects.reserve(4);
  mShieldEffects.reserve(4);
  mFactionCoefficient.reserve(16);
}
// Also here: an object torn down without its destroy hooks still leaves the registry's lists.
BattlePawn::~BattlePawn() { BattleStatics::RosterChanged(); }

void BattlePawn::Awake() {
  mAwoken = true;
  // An awoken unit's OnDestroy moves the roster version.
  BattleStatics::SetEndToldTest([](const BattlePawn& pawn) { return pawn.mAwoken; });
  // Read of awoken units only: their own transform is kept.
  BattleStatics::SetCountReader([](const BattlePawn& pawn, glm::vec3& position) {
    // A dead unit that is not reviving counts as team 0. The position is written for teams 1 and 2
    // alone, so for another result the caller's vector is left as it was.
    const int32_t team = pawn.mAlive || pawn.mReviving ? pawn.mBattleInfo.mTeam : 0;
    if (team == 1 || team == 2) position = pawn.mCachedTransform->position();
    return team;
  });
  mCachedTransform = &gameObject().transform();
  mDespawnHandler = Events::Subscribe(EventEnum::PawnDespawn, this, &BattlePawn::OnPawnDespawn);
  mSkirmishExitHandler = Events::Subscribe(EventEnum::SkirmishExit, this, &BattlePawn::OnSkirmishExit);
}

void BattlePawn::Setup(const std::shared_ptr<const DataStructure::PawnBattleInfoAggregation>& info,
                       const DataStructure::BattleUnitInfo& bi,
                       std::shared_ptr<const DataStructure::BattlePawnProxyDesc> desc,
                       const DataStructure::BattleAttributeGroup* attributeScale, float modelScale, bool locked) {
  // Without a record the unit keeps its state, and none of the steps below run.
  if (!info) return;
  mAIController = Ref<AIController>(gameObject().GetComponent<AIController>());
  mInfo = info;
  mForcedMaxHitpoints = 0.0f;
  mBattleInfo = bi;
  // The team lists read the units' teams once per registry version.
  BattleStatics::RosterChanged();
  mPawnProxyDesc = std::move(desc);
  if (attributeScale) mExtraAttributeScale = *attributeScale;
  mModelScale = modelScale;
  mLockedSincePreLoad = locked;
  // The view shares the set-up record's hero instance (its identity tells the teams apart).
  mPawnWrapper = std::make_shared<Wrapper::Pawn>(std::const_pointer_cast<DataStructure::PawnInstance>(
      std::shared_ptr<const DataStructure::PawnInstance>(info, &info->mPawnInstance)));
  mFaction = mPawnWrapper->data() ? static_cast<int32_t>(mPawnWrapper->data()->mFaction) : 0;
  // front() needs a strategy list with at least one entry.
  mTeamStrategy = info->mPawnInstance.mStrategy.front();
  mCurLife = 0;

  // The gear list comes before the abilities and the attributes, since both are built by walking
  // it.
  BuildGearList(*info);

  mCachedTransform = &gameObject().transform();
  mAgent = gameObject().GetComponent<NavMeshAgent>();
  if (NavMeshAgent* agent = mAgent.Get()) agent->SetAvoidancePriority(kAvoidancePriority);
  // mAIController: the AI controller beside the unit is taken here once it exists.

  CreateAbilities();

  // Also fills the hitpoints to the new maximum, so a hitpoint value set before Setup does not
  // last.
  ReCalcAttributes();
  ApplySpecialRulesOnStrategy(mTeamStrategy);
  // Needs mUltraAbility, which CreateAbilities has just chosen.
  mStrategy = StrategyHelper::BuildBattleStrategy(heroData(), mUltraAbility ? mUltraAbility->data() : nullptr);
  mAlive = true;
  BattleStatics::RosterChanged();  // the team and the alive flag are set
  EndDeadRestWithController();
  // Needs the weapon and the agent found above: the layout takes the weapon's row and the agent
  // takes the model's radius.
  Substantiate();

  // Init waits until the whole ability list, the attributes and the model step are done, so an
  // ability can look at its finished owner.
  for (const auto& ability : mBattleAbilities) ability->Init();
  // The effects the abilities and the director have asked for get their pool records now
  // (or once loaded), so a first hit in the fight does not build one.
  EffectPool::WarmRequested(BattlePawnVisualDirector::kEffectBundle);

  // The proxy's own radius comes first, then the defence default for team 1 in a defensive battle,
  // then the general default. The values are squared distances and must be compared with squared
  // distances.
  if (mPawnProxyDesc) {
    mDetectRadiusSq = mPawnProxyDesc->mDetectRadiusSq;
  } else if (mBattleInfo.mTeam == 1 &&
             BattlePersistentInfo::offensiveOrDefensive() == OffensiveOrDefensive::Defensive) {
    mDetectRadiusSq = StrategyConfig::DefaultDetectRadiusSqDefense;
  } else {
    mDetectRadiusSq = StrategyConfig::DefaultDetectRadiusSq;
  }
}

// The order of the steps matters: harmonics, traits and suits are worked out from the list as it
// stands, so they come after worn gear, fetters, talents, synergies and skills. A new gear source
// that should count towards them belongs above those calls.
void BattlePawn::BuildGearList(const DataStructure::PawnBattleInfoAggregation& info) {
  const Wrapper::Pawn& hero = *mPawnWrapper;
  mListOfGears.clear();
  const auto append = [this](const std::shared_ptr<Wrapper::Gear>& gear) {
    if (gear) mListOfGears.push_back(gear);
  };
  const auto appendAll = [&](const GearList* gears) {
    if (!gears) return;
    for (const auto& gear : *gears) append(gear);
  };

  for (const auto& instance : PawnHelper::VerifyAndCreateListOfGear(hero, info.mGearInstances)) {
    append(GearHelper::CreateWrapper(instance));
  }

  const DataStructure::FetterInstance& fetter = info.mFetterInstance;
  // Step 2 adds the gears of mCondData[0] and mCondData[1], so a higher step includes the lower
  // ones. A step outside 1 to 3 adds nothing, which also keeps the index within 0 to 2.
  if (fetter.mApplyStep >= 1 && fetter.mApplyStep <= 3) {
    if (const auto row = PawnFetterTable::Get(fetter.mKind)) {
      for (int32_t step = 0; step < fetter.mApplyStep; ++step) {
        DataStructure::GearInstance gear;
        gear.mKind = row->mCondData[static_cast<size_t>(step)].mGearIndex;
        gear.mQuality = 1;
        append(GearHelper::CreateWrapper(gear));
      }
    }
  }

  // Any team other than 1 takes the enemy talents and synergy. Battle skills are added for team 1
  // alone.
  if (mBattleInfo.mTeam == 1) {
    if (const auto* talents = BattlePersistentInfo::playerTalents()) {
      for (const auto& gear : PawnHelper::GetListOfAppliedTalent(hero, *talents)) append(gear);
    }
    appendAll(BattlePersistentInfo::playerTeamSynergy());
    // The optional lives for the whole if statement, so the pointer into it stays good while
    // appendAll copies the gear pointers.
    if (const auto skills = BattlePersistentInfo::GetBattleSkillList(hero)) appendAll(&*skills);
  } else {
    if (const auto* talents = BattlePersistentInfo::enemyTalents()) {
      for (const auto& gear : PawnHelper::GetListOfAppliedTalent(hero, *talents)) append(gear);
    }
    appendAll(BattlePersistentInfo::enemyTeamSynergy());
  }

  for (const auto& gear : PawnHelper::GetListOfActiveHarmonics(hero, mListOfGears)) append(gear);
  PawnHelper::AddTraitToGearList(hero, mListOfGears);
  for (const auto& gear : PawnHelper::GetListOfSuit(hero, mListOfGears)) append(gear);
}

// mAutoAbility and mUltraAbility are plain pointers to abilities that mBattleAbilities holds, so
// they are reset together with the list; otherwise they would outlive their objects.
void BattlePawn::CreateAbilities() {
  mBattleAbilities.clear();
  mIdleAbilities = 0;
  mActingAbilities = 0;
  mAutoAbility = nullptr;
  mUltraAbility = nullptr;
  mWeapon = nullptr;
  for (const auto& gear : mListOfGears) {
    for (int32_t slot = 0; slot < Wrapper::Gear::kAbilitySlots; ++slot) {
      auto ability = BattleAbilityFactory::CreateBattleAbility(gear, slot, this);
      if (!ability) continue;
      // The first ultra that comes from ultra gear is kept, whereas for the auto ability and the
      // weapon the last one found wins. The order of mListOfGears therefore decides between
      // duplicates.
      if (!mUltraAbility && ability->isUltra() && ability->IsFromUltraGear()) mUltraAbility = ability.get();
      if (ability->isAuto()) mAutoAbility = ability.get();
      // The move passes on the smart pointer, not the ability, so the plain pointers taken above
      // still hold.
      mBattleAbilities.push_back(std::move(ability));
    }
    if (gear->type() == GearType::Weapon) mWeapon = gear;
  }
  const GearTable::Data* weaponRow = mWeapon ? mWeapon->data().get() : nullptr;
  mWeaponMaxRange = weaponRow ? weaponRow->mMaxRange : 0.0f;
  // Without a weapon the sub type is -1 and the range 0. A type for which the config has no aggro
  // rate gets 0.
  mWeaponSubType = mWeapon ? mWeapon->subType() : -1;
  const auto weaponType = static_cast<WeaponType>(mWeaponSubType);
  mDefaultWeaponAggroRate = StrategyConfig::DefaultWeaponAggroRate(weaponType).value_or(0.0f);
}

// Builds the attributes from nothing for the current life: primary values, then permanent gear
// effects into the base sets, then a rebuild on copies of them. The base sets stay free of the
// modifiers and scales that RebuildAttributes applies, so they can serve as a start again.
void BattlePawn::ReCalcAttributes() {
  int32_t group = 0;
  int16_t level = 0;
  // With levels {10, 20, 30}, mCurLife 1 picks level 20. A life beyond the list, such as 3, leaves
  // group and level at 0.
  if (mPawnProxyDesc && !mPawnProxyDesc->mMultiAttributeScaleLevels.empty() &&
      mCurLife < static_cast<int32_t>(mPawnProxyDesc->mMultiAttributeScaleLevels.size()) && mCurLife >= 0) {
    mMultiLifeMonster = true;
    group = mPawnProxyDesc->mMultiAttributeGroup;
    level = mPawnProxyDesc->mMultiAttributeScaleLevels[static_cast<size_t>(mCurLife)];
  }
  const int32_t faction = Faction();

  // Both base sets start afresh, so that a later life does not count its gear twice.
  mBaseAttributes.Reset();
  mBaseModifier.Reset();
  if (mPawnWrapper) PawnHelper::CalculatePrimaryAttributes(*mPawnWrapper, mBaseAttributes, group, level);
  for (const auto& gear : mListOfGears)
    GearHelper::ApplyPermanentAttributes(mBaseAttributes, mBaseModifier, *gear, faction);

  mDynamicAttributes = {};
  mDynamicModifier = {};
  // The kept result is matched by attributes, modifier, challenge level and faction. A changed
  // gear list or scale is not among these, so the result has to be dropped here.
  mKeptRebuild.kept = false;
  mKeptRebuild.settled = false;
  // Index 0 must match the buffer filled below, as the index tells which buffer is current.
  mAttributePingpongIndex = 0;
  DataStructure::BattleAttributes& current = mDynamicAttributes[0];
  DataStructure::BattleAttributeModifier& modifier = mDynamicModifier[0];
  current.CopyFrom(mBaseAttributes);
  modifier.CopyFrom(mBaseModifier);

  RebuildAttributes(current, modifier);
  TakeMovementFactor();
  // A new life starts at full hitpoints, taken after the rebuild so that scales and a forced
  // maximum are counted.
  mHitpoints = current.mMaxHitpoints;
}

// Primary modifiers go in before the secondary values are calculated, so that calculation works on
// the modified primaries; the secondary modifiers and the scales then act on its outcome. The
// forced maximum comes last, so no scale multiplies it: a forced 5000 stays 5000. Both arguments
// are changed in place, so pass copies of the base sets.
void BattlePawn::RebuildAttributes(DataStructure::BattleAttributes& attributes,
                                   DataStructure::BattleAttributeModifier& modifier) const {
  const int32_t faction = Faction();
  PawnHelper::ApplyPrimaryAttributeModifier(attributes, modifier);
  PawnHelper::CalculateSecondaryAttributes(attributes, mListOfGears, faction);
  PawnHelper::ApplySecondaryAttributeModifier(attributes, modifier);
  if (mExtraAttributeScale) {
    PawnHelper::ApplyAttributeScale(attributes, &*mExtraAttributeScale, BattlePersistentInfo::challengeLevel());
  }
  if (mPawnProxyDesc) PawnHelper::ApplyMonsterAttributeScale(attributes, mPawnProxyDesc->mAttributeScale);
  if (mForcedMaxHitpoints > 0.0f) attributes.mMaxHitpoints = mForcedMaxHitpoints;
}

void BattlePawn::RebuildEffectAttributes(DataStructure::BattleAttributes& attributes,
                                         DataStructure::BattleAttributeModifier& modifier) {
  // Equal bytes are equal values, so a match gives the very result; padding that
  // differs only costs a rebuild.
  const auto same = [](const auto& a, const auto& b) { return std::memcmp(&a, &b, sizeof a) == 0; };
  // One result is kept, for the last inputs seen. Anything else RebuildAttributes depends on must
  // either join this test or clear the kept flag when it changes.
  KeptRebuild& kept = mKeptRebuild;
  const int32_t challengeLevel = BattlePersistentInfo::challengeLevel();
  const int32_t faction = Faction();
  if (kept.kept && kept.challengeLevel == challengeLevel && kept.faction == faction &&
      same(kept.attributes, attributes) && same(kept.modifier, modifier)) {
    attributes = kept.result;
    return;
  }
  // The inputs are copied before the rebuild because it works in place; copied afterwards, they
  // would hold its output and not match the next call's input.
  kept.attributes = attributes;
  kept.modifier = modifier;
  RebuildAttributes(attributes, modifier);
  kept.result = attributes;
  kept.challengeLevel = challengeLevel;
  kept.faction = faction;
  kept.kept = true;
}

// With a maximum of 2000, 0.25 gives 500, while 0 or less gives 1, so this call does not bring a
// unit to zero hitpoints.
void BattlePawn::SetHPpercent(float percent) {
  const float maximum = attributes().mMaxHitpoints;
  // The upper bound is at least 1 because std::clamp needs its bounds in order; a maximum of 0
  // would put it below the lower one.
  mHitpoints = std::clamp(maximum * percent, 1.0f, std::max(1.0f, maximum));
  if (!(mHitpoints == mHitpoints)) mHitpoints = 1.0f;  // a NaN fraction
}

void BattlePawn::SetHPforcefully(int64_t hp, int64_t maxHp) {
  // A value below 1 becomes 10, so (0, 5000) leaves the unit at 10 of 5000. Hitpoints above maxHp
  // are not cut here.
  mHitpoints = hp < 1 ? 10.0f : static_cast<float>(hp);
  mBaseAttributes.mMaxHitpoints = static_cast<float>(maxHp);
  // The forced value makes later rebuilds end at this maximum, while the write to the current
  // buffer makes it hold before the next rebuild. Zero or less lifts the override; Setup lifts it
  // too.
  mForcedMaxHitpoints = maxHp > 0 ? static_cast<float>(maxHp) : 0.0f;
  mDynamicAttributes[mAttributePingpongIndex].mMaxHitpoints = static_cast<float>(maxHp);
  mKeptRebuild.settled = false;
}

// Matches the radius Substantiate gives the agent, and is 0 while there is no model layout.
float BattlePawn::AvoidanceRadius() const {
  const PawnModelLayout* layout = mModelLayout.Get();
  return layout ? layout->radius() * StrategyConfig::AvoidanceRadiusScale : 0.0f;
}

// Gets a model from the preloader or, failing that, from the bundles, attaches a layout and fits
// the agent to its radius. mSubstantiated is set first and stays set even if no model is found, so
// it does not prove that mModelLayout is filled.
void BattlePawn::Substantiate() {
  mSubstantiated = true;
  const int32_t skin = GetSkinKind();
  const auto& row = mPawnWrapper->data();

  GameObject* model = nullptr;
  if (BattlePreLoader* preloader = BattlePreLoader::Instance.Get()) {
    model = preloader->AllocatePawnModel(mPawnWrapper->kind(), skin);
  }
  if (!model && row) {
    const std::string asset = mPawnWrapper->GetModelAssetName(skin);
    const auto loaded = ABM::Load<TemplateAsset>(row->mModelBundleName, asset);
    if (loaded && loaded->get()) model = Instantiate(loaded->get());
    if (!model) {
      // Reached when the asset is absent or could not be instantiated. The unit then stays without
      // layout, shadow, tag and director, which is why the other methods test for null.
      BattleStatics::AbortSetup("pawn model not in the bundles: " + row->mModelBundleName + ": " + asset);
    }
  }
  if (!model) return;

  PawnModelLayout* layout = model->AddComponent<PawnModelLayout>();
  if (!layout) return;
  mModelLayout = layout;
  mModelLayoutObject = layout;
  layout->Setup(mPawnWrapper.get(), mWeapon ? mWeapon->data().get() : nullptr);
  layout->EnterBattleState(false);
  model->SetParent(&gameObject(), false);
  // The two scales multiply: 1.2 from Setup and 1.5 from the proxy give 1.8.
  layout->SetScale(mPawnProxyDesc ? mModelScale * mPawnProxyDesc->mModelScale : mModelScale);

  const float modelRadius = layout->radius();
  if (NavMeshAgent* agent = mAgent.Get()) {
    agent->SetRadius(modelRadius * StrategyConfig::AvoidanceRadiusScale);
    // A radius without a matching settings index leaves the agent's type as it was.
    if (const auto index = StrategyConfig::AgentSettingsIndexForRadius(modelRadius)) {
      agent->SetAgentTypeID(NavMesh::GetSettingsByIndex(*index).agentTypeID);
    }
  }
  layout->AddBlobShadow(&gameObject(), modelRadius);
  CreateVisualInterfaces();
}

void BattlePawn::CreateVisualInterfaces() {
  // The ground tag ("Prefabs/Battle/PawnGroundTag"), the tap target and the visual
  // director.
  PawnGroundTag::Create(*this, mModelLayout.Get(), isBoss());
  (void)BattlePawnInspector::Create(*this);
  // The boss tag's instance is asked for only when the unit is a boss.
  if (UISystemBossTag* bossTag = isBoss() ? UISystemBossTag::Instance() : nullptr) bossTag->Add(*this);
  // One director for the pawn's life: a revived pawn makes its interfaces again and
  // keeps the director it has.
  if (!mBattleVisualDirector) {
    mBattleVisualDirector = Ref<BattlePawnVisualDirector>(gameObject().AddComponent<BattlePawnVisualDirector>());
  }
  // Setup runs on a director that was kept as well, so it is set up again with the new interfaces.
  if (BattlePawnVisualDirector* director = mBattleVisualDirector.Get()) director->Setup(*this);
}

// The layout and the director are switched together, here and in ShowModel, so the model and its
// effects do not get out of step.
void BattlePawn::HideModel() {
  if (PawnModelLayout* layout = mModelLayout.Get()) layout->SetVisible(false);
  if (BattlePawnVisualDirector* director = mBattleVisualDirector.Get()) director->SetVisible(false);
}

// True for a dead unit, not being revived, whose model still shows. HideModel ends this state.
bool BattlePawn::falling() const {
  const PawnModelLayout* layout = mModelLayout.Get();
  return !mAlive && !mReviving && layout && layout->visible();
}

void BattlePawn::ShowModel() {
  if (PawnModelLayout* layout = mModelLayout.Get()) layout->SetVisible(true);
  if (BattlePawnVisualDirector* director = mBattleVisualDirector.Get()) director->SetVisible(true);
}

BattlePawnVisualDirector* BattlePawn::visualDirector() const { return mBattleVisualDirector.Get(); }

bool BattlePawn::PlaySpecificHitEffect(const DataStructure::BattleDamage& damage) {
  // The abilities' hook takes the record as the damage hooks do; hit effects only read it.
  return damage.mAbility && damage.mAbility->PlaySpecificHitEffect(const_cast<DataStructure::BattleDamage&>(damage));
}

// The first skin in the gear list decides, and 0 means none. Substantiate picks the model by this,
// so the gear list must be built before it.
int32_t BattlePawn::GetSkinKind() const {
  for (const auto& gear : mListOfGears) {
    if (gear->type() == GearType::Skin) return gear->kind();
  }
  return 0;
}

// The lock is cleared before the event, so handlers of PawnSpawn meet a unit that is already
// unlocked.
void BattlePawn::UnlockFromPreload() {
  mLockedSincePreLoad = false;
  Events::Invoke<BattlePawnView*>(EventEnum::PawnSpawn, this);
}

// The event goes out before the object is destroyed, so handlers still receive a whole unit and
// can drop their pointers to it.
void BattlePawn::Despawn() {
  Events::Invoke<BattlePawnView*>(EventEnum::PawnDespawn, this);
  Object::Destroy(&gameObject());
}

void BattlePawn::OnPawnDespawn(BattlePawnView* pawn) {
  // A unit leaving the field leaves every list that might be read before the next refill.
  for (PawnList* list : {&mTeamCache, &mAllyListCache, &mOpponentCache, &mEnemyListCache}) {
    // The member is converted to the view type before the comparison, so both sides are pointers
    // to the same base.
    std::erase_if(*list,
                  [pawn](const BattlePawn* member) { return static_cast<const BattlePawnView*>(member) == pawn; });
  }
}

void BattlePawn::OnDestroy() {
  BattleStatics::RosterChanged();
  // Effects are cleared and other units made to forget this one while its abilities are still
  // there; the abilities are released last.
  ClearBattleEffect();
  ForgetInOthers();
  for (const auto& ability : mBattleAbilities) ability->Release();
  // The bus drops the despawn handler itself once this object is gone.
}

const PawnTable::Data* BattlePawn::heroData() const { return mPawnWrapper ? mPawnWrapper->data().get() : nullptr; }

glm::vec3 BattlePawn::position() const { return gameObject().transform().position(); }

// False both without a controller and without a target.
bool BattlePawn::hasTargetOpponent() const {
  const AIController* controller = mAIController.Get();
  return controller && controller->targetOpponent();
}

BattlePawn* BattlePawn::targetOpponent() const {
  const AIController* controller = mAIController.Get();
  return controller ? controller->targetOpponent() : nullptr;
}

int32_t BattlePawn::heroId() const { return mInfo ? mInfo->mPawnInstance.mID : 0; }

bool BattlePawn::dealsMagicDamage() const { return mWeapon && mWeapon->data() && mWeapon->data()->mDealMagicDamage; }

NavMeshAgent* BattlePawn::agent() const { return mAgent.Get(); }

AudioSource* BattlePawn::audioSource() const {
  const PawnModelLayout* layout = mModelLayout.Get();
  return layout ? layout->audioSource() : nullptr;
}

bool BattlePawn::isBoss() const { return mPawnProxyDesc && mPawnProxyDesc->mIsBoss; }

// 300 of 1200 gives 0.25, and hitpoints above the maximum give 1. The negated test also catches a
// NaN maximum, and NaN hitpoints give 0.
float BattlePawn::GetHPPercent() const {
  const float maximum = attributes().mMaxHitpoints;
  if (!(maximum > 0.0f)) return 0.0f;
  const float fraction = mHitpoints / maximum;
  if (!(fraction == fraction)) return 0.0f;
  return std::clamp(fraction, 0.0f, 1.0f);
}

AIController* BattlePawn::aiController() const { return mAIController.Get(); }
