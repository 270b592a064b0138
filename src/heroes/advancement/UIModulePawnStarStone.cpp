/*
 * Draws one hero's star-stone board and harmonic panel from a pawn and a loadout. SetPawn is the
 * main entry: it rebuilds the sockets and links for the hero's origin rarity, then Refresh fills
 * them and decides which links are lit. Refresh also recomputes the harmonic panel, which sums
 * stones over the loadout's whole gear list, not socket by socket. A tap runs the other way: the
 * socket tells the board, which writes the choice into static members of the owning screen and
 * asks it to redraw. Tick turns the background circle while the last Refresh left every link lit.
 */
#include "heroes/advancement/UIModulePawnStarStone.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/Defines.h"
#include "core/Localization.h"
#include "core/TextFormat.h"
#include "heroes/advancement/StarStoneCommon.h"
#include "heroes/advancement/UISystemPawnStarStone.h"
#include "model/GearView.h"
#include "model/LoadoutView.h"
#include "model/PawnView.h"
#include "net/StringHelper.h"
#include "platform/Animator.h"
#include "platform/Button.h"
#include "platform/CanvasGroup.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/RawImage.h"
#include "platform/RectTransform.h"
#include "platform/Template.h"
#include "platform/Text.h"
#include "platform/Transform.h"
#include "tables/GearTable.h"
#include "tables/GearType.h"
#include "tables/HarmonicTable.h"
#include "tables/PawnHandbookTable.h"
#include "ui/guidance/PersistentGuides.h"
#include "ui/widgets/UIHelper.h"
#include "ui/widgets/UIModuleGridAnimation.h"
#include "ui/widgets/UIRuntimeSpriteHolder.h"

namespace {

// The float divisors turn 0..255 channel values into 0..1: 240 / 255.0f is about 0.94, where
// whole-number division would give 0.
constexpr glm::vec4 kHarmonicActiveColor{240 / 255.0f, 236 / 255.0f, 232 / 255.0f, 1.0f};
constexpr glm::vec4 kHarmonicInactiveColor{128 / 255.0f, 128 / 255.0f, 128 / 255.0f, 1.0f};

// Factions count from 1 and the colour table from 0, so faction 1 reads entry 0. Any faction
// outside the table, such as the 0 used when no pawn is set, gets white instead of an out-of-range
// read.
std::string HarmonicFactionColor(int32_t faction) {
  if (faction < 1 || faction > Defines::NumStarStoneFactionTypes) return "FFFFFFFF";
  return std::string(UIHelper::factionColor[faction - 1]);
}

}  // namespace

// ---- Sockets ----------------------------------------------------------------------------

UIModulePawnStarStone::SocketEntry::SocketEntry(StarStoneConstellation& owner, GameObject& root, int32_t index,
                                                bool isCore)
    : mOwner(owner), mRoot(&root), mIndex(index), mIsSelected(isCore), mIsCore(isCore) {
  mIcon = Ref<RawImage>(root.GetComponentAt<RawImage>("Icon"));
  mLevelFrame = Ref<GameObject>(root.Find("LevelBg"));
  mLevelWithQuality = Ref<Text>(root.GetComponentAt<Text>("LevelBg/LevelWithQuality"));
  mFactionIcon = Ref<Image>(root.GetComponentAt<Image>("LevelBg/FactionIcon"));
  mLock = Ref<GameObject>(root.Find("Lock"));
  mIconSelectedFrame = Ref<CanvasGroup>(root.GetComponentAt<CanvasGroup>("IconSelectedFrameGroup/IconSelectedFrame0"));
  // The frame starts hidden even on the core, whose mIsSelected is already true; the first Refresh
  // brings the frame in line with the flag.
  if (CanvasGroup* frame = mIconSelectedFrame.Get()) frame->SetAlpha(0.0f);
  mButton = Ref<Button>(root.GetComponent<Button>());
  // The handler captures this entry by address. The board holds its entries through unique_ptr, so
  // the address stays the same while the socket vector grows.
  if (Button* button = mButton.Get()) button->onClick().AddListener(Ref<Object>(&root), [this] { OnTapped(); });
}

void UIModulePawnStarStone::SocketEntry::Refresh(const GearPtr& gem, int32_t heroLevel) {
  mGem = gem;
  // Socket n opens at level n * 20 + 1: the core at level 1, socket 1 at 21 and socket 5 at 101.
  // With no hero the level passed in is 0, which locks even the core.
  const bool locked = heroLevel < mIndex * kLevelsPerSocket + 1;
  StarStone::SetShown(mLock, locked);
  if (Button* button = mButton.Get()) button->SetInteractable(!locked);
  if (RawImage* icon = mIcon.Get()) {
    icon->gameObject().SetActive(gem != nullptr);
    if (gem && gem->data())
      UIHelper::BindTexture(icon, gem->data()->mIconBundleName, gem->data()->mIconBundleAssetName);
  }
  StarStone::SetShown(mLevelFrame, gem != nullptr);
  if (gem) {
    if (Text* level = mLevelWithQuality.Get())
      level->SetText(TextFormat::Format(Localization::Get("level_expression_common"), gem->quality()));
    const UIRuntimeSpriteHolder* sprites = mOwner.mOwner.runtimeSprites.Get();
    if (Image* faction = mFactionIcon.Get(); faction && sprites && gem->data())
      faction->SetSprite(sprites->GetFactionSprite(gem->data()->mFaction).value_or(std::string()));
  }
  // Only the selected case needs work here, because SetSelected(false) has already hidden the
  // frame of a socket that lost the selection.
  if (mIsSelected) SetSelected(true);
}

void UIModulePawnStarStone::SocketEntry::SetSelected(bool selected) {
  mIsSelected = selected;
  if (CanvasGroup* frame = mIconSelectedFrame.Get()) frame->SetAlpha(selected ? 1.0f : 0.0f);
}

void UIModulePawnStarStone::SocketEntry::OnTapped() { mOwner.OnTappedEntry(*this); }

// ---- Board ------------------------------------------------------------------------------

UIModulePawnStarStone::StarStoneConstellation::StarStoneConstellation(UIModulePawnStarStone& owner) : mOwner(owner) {
  GameObject& root = owner.gameObject();
  // The size is read once, when the board is built at Init. SocketPosition scales by this stored
  // value, so a later resize of the widget does not move the sockets.
  if (const RectTransform* rect = root.GetComponent<RectTransform>()) mRenderSize = rect->sizeDelta();
  mBGCircle2 = Ref<GameObject>(root.Find("StarStonesConstellation/bgImage0/Circle2"));
  StarStone::SetShown(mBGCircle2, false);
  mSocketRoot = Ref<GameObject>(root.Find("StarStonesConstellation/Sockets"));
  mCoreSocketTemplate = Ref<GameObject>(root.Find("StarStonesConstellation/Sockets/CoreStarStone"));
  mSocketTemplate = Ref<GameObject>(root.Find("StarStonesConstellation/Sockets/CommonStarStone"));
  mLinkRoot = Ref<GameObject>(root.Find("StarStonesConstellation/Links"));
  mLinkTemplate = Ref<GameObject>(root.Find("StarStonesConstellation/Links/Template"));
  // The templates stay hidden in the scene; ComposeWithData activates each copy it makes from
  // them.
  StarStone::SetShown(mCoreSocketTemplate, false);
  StarStone::SetShown(mSocketTemplate, false);
  StarStone::SetShown(mLinkTemplate, false);
  if (!mSocketRoot || !mCoreSocketTemplate || !mSocketTemplate || !mLinkRoot || !mLinkTemplate)
    Log::Error("UIModulePawnStarStone: the board's socket or link templates are missing");
}

UIModulePawnStarStone::StarStoneConstellation::~StarStoneConstellation() = default;

// Scales a unit position by half the board size, measured from the board's origin. On a 1000 by
// 800 board the core at (0, 0.2) lands at (0, 80). The index must lie within mSocketPositions,
// which ComposeWithData ensures by clamping its count.
glm::vec2 UIModulePawnStarStone::StarStoneConstellation::SocketPosition(int32_t index) const {
  const glm::vec3& unit = mSocketPositions[static_cast<std::size_t>(index)];
  return {mRenderSize.x * 0.5f * unit.x, mRenderSize.y * 0.5f * unit.y};
}

// Links and the selection hold raw pointers into mSockets, so all three are dropped together
// before anything new is built. Without the socket templates the board stays empty; without the
// link templates it has sockets but no links. New sockets show no stones until Refresh runs, which
// SetPawn calls straight after.
void UIModulePawnStarStone::StarStoneConstellation::ComposeWithData(int32_t count) {
  for (LinkEntry& link : mLinks)
    if (RectTransform* rect = link.mRoot.Get()) Object::Destroy(&rect->gameObject());
  for (const auto& socket : mSockets)
    if (GameObject* root = socket->mRoot.Get()) Object::Destroy(root);
  mLinks.clear();
  mSockets.clear();
  mSelectedSocketEntry = nullptr;
  GameObject* socketRoot = mSocketRoot.Get();
  GameObject* coreTemplate = mCoreSocketTemplate.Get();
  GameObject* commonTemplate = mSocketTemplate.Get();
  if (!socketRoot || !coreTemplate || !commonTemplate) return;
  // Six positions exist, so a count of 8 would build 6 sockets and a negative one none.
  count = std::clamp(count, 0, static_cast<int32_t>(mSocketPositions.size()));
  for (int32_t i = 0; i < count; ++i) {
    GameObject* object = Instantiate(i == 0 ? *coreTemplate : *commonTemplate, socketRoot);
    object->SetName(TextFormat::Format("Socket{0}", i));
    object->SetActive(true);
    if (RectTransform* rect = object->GetComponent<RectTransform>()) rect->SetAnchoredPosition(SocketPosition(i));
    mSockets.push_back(std::make_unique<SocketEntry>(*this, *object, i, i == 0));
  }
  if (!mSockets.empty()) mSelectedSocketEntry = mSockets.front().get();
  GameObject* linkRoot = mLinkRoot.Get();
  GameObject* linkTemplate = mLinkTemplate.Get();
  if (!linkRoot || !linkTemplate) return;
  const RectTransform* templateRect = linkTemplate->GetComponent<RectTransform>();
  // Every link starts at the core, so n sockets give n - 1 links: 6 sockets make Link0 to Link4,
  // with Link0 ending at socket 1.
  for (int32_t i = 1; i < count; ++i) {
    GameObject* object = Instantiate(*linkTemplate, linkRoot);
    object->SetName(TextFormat::Format("Link{0}", i - 1));
    object->SetActive(true);
    LinkEntry link;
    link.mRoot = Ref<RectTransform>(object->GetComponent<RectTransform>());
    link.mLightBottom = Ref<GameObject>(object->Find("LightBottom"));
    link.mLight = Ref<GameObject>(object->Find("Light"));
    // A link lies along its local x axis, so the template's height is the line's thickness; its
    // length is worked out for each link.
    link.mLineWidth = templateRect ? templateRect->sizeDelta().y : 0.0f;
    link.mBeginSocket = mSockets.front().get();
    link.mEndSocket = mSockets[static_cast<std::size_t>(i)].get();
    if (RectTransform* rect = link.mRoot.Get())
      SetupRectTransformAsLineSegment(*rect, SocketPosition(0), SocketPosition(i), link.mLineWidth);
    mLinks.push_back(std::move(link));
  }
}

// Fetches the gem for each socket by its index, then lights the links in a second pass, since a
// link needs the stones at both of its ends. A null loadout empties every socket. The function
// also writes the widget's mIsAllLinkOn, which Tick reads.
void UIModulePawnStarStone::StarStoneConstellation::Refresh(Wrapper::Loadout* loadout) {
  mGems.clear();
  mCore = nullptr;
  const auto& pawn = mOwner.mPawn;
  const int32_t level = pawn ? pawn->level() : 0;
  const int32_t heroFaction = pawn ? pawn->faction() : 0;
  for (const auto& socket : mSockets) {
    GearPtr gem = loadout ? loadout->GetGear(GearType::Gem, 0, static_cast<int16_t>(socket->mIndex)) : nullptr;
    socket->Refresh(gem, level);
    if (!gem) continue;
    mGems.push_back(gem);
    // mCore goes by the gem's subtype and serves TransitionIn, while the lighting below goes by
    // the stone in socket 0.
    if (gem->subType() == 0) mCore = gem;
  }
  const auto factionOf = [](const GearPtr& gem) { return gem && gem->data() ? gem->data()->mFaction : 0; };
  const GearPtr core = mSockets.empty() ? nullptr : mSockets.front()->mGem;
  const bool coreMatches = core && factionOf(core) == heroFaction;
  // Starts true when the core socket is filled, and a single unlit link clears it. On a 4-socket
  // board, a core and two outer stones of the hero's faction light two links, but the third, with
  // its empty end, makes the result false.
  mOwner.mIsAllLinkOn = core != nullptr;
  for (LinkEntry& link : mLinks) {
    const GearPtr& outer = link.mEndSocket->mGem;
    // A link needs three things to agree: the hero's faction, the core stone's and the outer
    // stone's. If the core stone is of another faction, no link lights, even when the outer stones
    // match the hero.
    const bool lit = coreMatches && outer && factionOf(outer) == factionOf(core);
    StarStone::SetShown(link.mLightBottom, lit);
    StarStone::SetShown(link.mLight, lit);
    if (!lit) mOwner.mIsAllLinkOn = false;
  }
  // The circle needs only a stone in the core socket to be visible; turning also needs every link
  // lit.
  StarStone::SetShown(mBGCircle2, core != nullptr);
}

// Compares addresses, so exactly the tapped socket ends up selected. The place and stone are
// static members of the owning screen and are set before RefreshUI, so that the redraw starts from
// the new choice. An empty open socket can be selected too and hands over a null stone.
void UIModulePawnStarStone::StarStoneConstellation::OnTappedEntry(SocketEntry& entry) {
  for (const auto& socket : mSockets) socket->SetSelected(socket.get() == &entry);
  mSelectedSocketEntry = &entry;
  UISystemPawnStarStone::mPlace = static_cast<int16_t>(entry.mIndex);
  UISystemPawnStarStone::mCurrentStarStone =
      mOwner.mLoadout ? mOwner.mLoadout->GetGear(GearType::Gem, 0, static_cast<int16_t>(entry.mIndex)) : nullptr;
  if (UISystemPawnStarStone* owner = mOwner.mOwner.Get()) owner->RefreshUI();
}

// ---- Widget -----------------------------------------------------------------------------

UIModulePawnStarStone::UIModulePawnStarStone() = default;
UIModulePawnStarStone::~UIModulePawnStarStone() = default;

void UIModulePawnStarStone::Register() {
  using S = UIModulePawnStarStone;
  auto r = ComponentRegistry::Register<S>("UIModulePawnStarStone");
  UIModule::AddProperties(r).Property("runtimeSprites", &S::runtimeSprites);
}

// Safe to call repeatedly: SetPawn, Refresh and RefreshHarmonic all call it first, because they
// may run before the framework does. The flag is set before the work, so a nested call returns at
// once.
void UIModulePawnStarStone::Init() {
  if (mInitialized) return;
  mInitialized = true;
  GameObject& root = gameObject();
  mConstellation = std::make_unique<StarStoneConstellation>(*this);
  mAnimator = Ref<Animator>(root.GetComponent<Animator>());
  mHarmonicRoot = Ref<GameObject>(root.Find("Harmonic"));
  mHarmonicEntryLayout = Ref<GameObject>(root.Find("Harmonic/WithCore/Layout"));
  mHarmonicExplain = Ref<GameObject>(root.Find("Harmonic/WithCore/Explain"));
  mHarmonicFactionImage = Ref<Image>(root.GetComponentAt<Image>("Harmonic/FactionValue/Image"));
  mHarmonicLabel = Ref<Text>(root.GetComponentAt<Text>("Harmonic/FactionValue/Label"));
  for (int32_t i = 0; i < kHarmonicSteps; ++i) {
    HarmonicEntry& entry = mHarmonicEntries[static_cast<std::size_t>(i)];
    // RefreshHarmonic uses this index to read the faction row's requirement and harmonic arrays.
    entry.mIndex = i;
    const std::string path = TextFormat::Format("Harmonic/WithCore/Layout/Harmonic{0}/", i);
    entry.mTitle = Ref<Text>(root.GetComponentAt<Text>(path + "Title"));
    entry.mDesc = Ref<Text>(root.GetComponentAt<Text>(path + "Desc"));
  }
  mHarmonicValue = 0;
  if (Button* guide = root.GetComponentAt<Button>("ButtonGuide"))
    guide->onClick().AddListener(Ref<Object>(this), [this] { OnButtonGuide(); });
}

void UIModulePawnStarStone::PostInit() {
  // An owner already given through SetOwner is kept; the lookup only fills a gap.
  if (!mOwner) mOwner = Ref<UISystemPawnStarStone>(UISystem::Get<UISystemPawnStarStone>());
}

void UIModulePawnStarStone::SetOwner(UISystemPawnStarStone* owner) { mOwner = Ref<UISystemPawnStarStone>(owner); }

int32_t UIModulePawnStarStone::SocketsForOriginRarity(int32_t originRarity) {
  if (originRarity == 2) return Defines::StarStoneCountWithLegendHero;
  if (originRarity == 3) return Defines::StarStoneCountWithMythHero;
  return 0;
}

// Rebuilds the board, which puts the selection back on the core. When only the fitted stones or
// the level changed, Refresh alone is enough and keeps the sockets and the selection. A null pawn
// gives a board with no sockets.
void UIModulePawnStarStone::SetPawn(const std::shared_ptr<Wrapper::Pawn>& pawn,
                                    const std::shared_ptr<Wrapper::Loadout>& loadout) {
  Init();
  mPawn = pawn;
  mLoadout = loadout;
  mSocketsCount = pawn ? SocketsForOriginRarity(PawnHandbookTable::GetOriginRarity(pawn->kind())) : 0;
  mConstellation->ComposeWithData(mSocketsCount);
  Refresh();
}

void UIModulePawnStarStone::Refresh() {
  Init();
  mConstellation->Refresh(mLoadout.get());
  RefreshHarmonic();
}

// Adds up factionBoost over gems of one faction. With faction 2, two gems of that faction worth 3
// and 4 and one of faction 1 worth 5 give 7. Gems without a table row are skipped.
int32_t UIModulePawnStarStone::HarmonicValue(Wrapper::Loadout& loadout, int32_t faction) {
  int32_t value = 0;
  for (const auto& gear : loadout.gears())
    if (gear && gear->type() == GearType::Gem && gear->data() && gear->data()->mFaction == faction)
      value += gear->factionBoost();
  return value;
}

void UIModulePawnStarStone::RefreshHarmonic() {
  Init();
  const int32_t faction = mPawn ? mPawn->faction() : 0;
  mHarmonicValue = mLoadout ? HarmonicValue(*mLoadout, faction) : 0;
  const std::string color = HarmonicFactionColor(faction);
  if (Image* image = mHarmonicFactionImage.Get(); image && runtimeSprites)
    image->SetSprite(runtimeSprites->GetFactionSprite(faction).value_or(std::string()));
  StarStone::SetShown(mHarmonicEntryLayout, true);
  StarStone::SetShown(mHarmonicExplain, false);
  if (Text* label = mHarmonicLabel.Get())
    label->SetText(StringHelper::ColorString(std::to_string(mHarmonicValue), color));
  // There is one row per faction. Without one, the steps are blanked and greyed, so no text of an
  // earlier hero remains.
  const auto row = HarmonicTable::Get(faction);
  for (HarmonicEntry& entry : mHarmonicEntries) {
    const auto i = static_cast<std::size_t>(entry.mIndex);
    const int32_t requirement = row ? row->mRequirements[i] : 0;
    // Each step is checked on its own against the total. If a row asked for 5, 10 and 15, a value
    // of 12 would light the first two steps and leave the third grey.
    const bool active = row && mHarmonicValue >= requirement;
    const glm::vec4 tint = active ? kHarmonicActiveColor : kHarmonicInactiveColor;
    if (Text* title = entry.mTitle.Get()) {
      title->SetText(row ? StringHelper::ColorString(
                               TextFormat::Format(Localization::Get("level_harmonic_caption"), requirement), color)
                         : std::string());
      title->SetColor(tint);
    }
    if (Text* desc = entry.mDesc.Get()) {
      const auto harmonic = row ? GearTable::Get(row->mHarmonicKinds[i]) : nullptr;
      desc->SetText(harmonic ? Localization::Get(harmonic->mDescID) : std::string());
      desc->SetColor(tint);
    }
  }
}

// Gives false before Init has made the board, and for a hero whose board has no sockets.
bool UIModulePawnStarStone::IsSelectedEntryCore() const {
  const SocketEntry* selected = mConstellation ? mConstellation->mSelectedSocketEntry : nullptr;
  return selected && selected->mIsCore;
}

// Adds to the current angle in proportion to elapsed time, so the speed does not depend on the
// frame rate: 5 degrees per second is a full turn in 72 seconds.
void UIModulePawnStarStone::Tick(float deltaTime) {
  GameObject* circle = mConstellation ? mConstellation->mBGCircle2.Get() : nullptr;
  if (!mIsAllLinkOn || !circle || !circle->activeInHierarchy()) return;
  glm::vec3 angles = circle->transform().localEulerAngles();
  angles.z += kCircleDegreesPerSecond * deltaTime;
  circle->transform().SetLocalEulerAngles(angles);
}

// Shows the object before triggering its animator. The harmonic steps slide in only when the last
// Refresh found a gem of subtype 0.
void UIModulePawnStarStone::TransitionIn() {
  gameObject().SetActive(true);
  (void)PersistentGuides::CheckAndOpenGuide(GuideType::FirstTimeGemTab);
  if (Animator* animator = mAnimator.Get()) animator->SetTrigger("TransitionIn");
  GameObject* layout = mHarmonicEntryLayout.Get();
  if (mConstellation && mConstellation->mCore && layout)
    if (UIModuleGridAnimation* grid = layout->GetComponent<UIModuleGridAnimation>())
      grid->PlayTransitionIn(UIModuleGridAnimation::Style::AlphaSlideFromRight, true);
}

void UIModulePawnStarStone::TransitionOut() { gameObject().SetActive(false); }

void UIModulePawnStarStone::OnButtonGuide() { PersistentGuides::ManuallyOpenGuide(GuideType::GemMenu); }

// Centre, length and angle describe the line: from (0, 0) to (30, 40) it sits at (15, 20), is 50
// long and is turned about 53.1 degrees. Placing the rect by the midpoint relies on its pivot
// being in its middle.
void UIModulePawnStarStone::SetupRectTransformAsLineSegment(RectTransform& rect, glm::vec2 a, glm::vec2 b,
                                                            float width) {
  const glm::vec2 d = b - a;
  rect.SetAnchoredPosition((a + b) * 0.5f);
  rect.SetSizeDelta({std::sqrt(d.x * d.x + d.y * d.y), width});
  // atan2 keeps the signs of both parts, so links to the left of or below the core get the right
  // direction and a vertical link causes no division by zero.
  const float degrees = std::atan2(d.y, d.x) * 180.0f / std::numbers::pi_v<float>;
  rect.transform().SetLocalEulerAngles({0.0f, 0.0f, degrees});
}
