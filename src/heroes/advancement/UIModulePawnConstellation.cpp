/*
 * Builds a hero's gem board by cloning hidden templates out of the layout, fills it from a loadout
 * and shows how far the summed gem values go towards the harmonic steps of one selected element.
 * SetPawn drives the whole path: Init finds the layout objects, SetData clones sockets and links,
 * RefreshBoard puts gems in the sockets and sums mElementValue, and RefreshHarmonic reads those
 * sums. The order matters, because each stage reads what the one before it left in the members.
 * The previous and next buttons rerun just the last stage, so they change the selection without
 * touching the board.
 */
#include "heroes/advancement/UIModulePawnConstellation.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <nlohmann/json.hpp>

#include "core/ExtensionFunctions.h"
#include "core/Localization.h"
#include "core/TextFormat.h"
#include "model/GearView.h"
#include "model/LegionPawnView.h"
#include "model/LoadoutView.h"
#include "model/PawnView.h"
#include "model/PlayerRoster.h"
#include "net/StringHelper.h"
#include "platform/Animator.h"
#include "platform/Button.h"
#include "platform/CanvasGroup.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/RectTransform.h"
#include "platform/Template.h"
#include "platform/Text.h"
#include "tables/ClassTable.h"
#include "tables/GearTable.h"
#include "tables/GemHarmonicTable.h"
#include "ui/framework/TooltipsTrigger.h"
#include "ui/widgets/UIHelper.h"
#include "ui/widgets/UIInfoFillerGear.h"
#include "ui/widgets/UIModuleGridAnimation.h"
#include "ui/widgets/UIRuntimeSpriteHolder.h"

namespace {

// Tints for the title and description of a harmonic step: the light one when the step's
// requirement is met, the grey one when it is not.
constexpr glm::vec4 activeColor{240 / 255.0f, 236 / 255.0f, 232 / 255.0f, 1.0f};
constexpr glm::vec4 inactiveColor{128 / 255.0f, 128 / 255.0f, 128 / 255.0f, 1.0f};

// The colour code of an element: the faction colour at its index.
std::string_view ElementColorCode(int32_t element) {
  // Callers may pass an element straight from a gear row, so the index is clamped into the table:
  // -1 takes the first colour and a number past the end takes the last.
  constexpr auto count = static_cast<int32_t>(std::size(UIHelper::factionColor));
  return UIHelper::factionColor[std::clamp(element, 0, count - 1)];
}

// Bounds-checked lookup that gives null instead of failing, so callers can skip a sprite or colour
// the layout does not supply. The pointer refers into the list and holds only until that list
// changes.
template <class T>
const T* At(const std::vector<T>& list, int32_t index) {
  return index >= 0 && static_cast<size_t>(index) < list.size() ? &list[static_cast<size_t>(index)] : nullptr;
}

// A list of sprite names from the layout; anything else leaves the list empty.
void ReadSprites(const nlohmann::ordered_json& value, std::vector<std::string>& out, const char* name) {
  // Cleared before the type check, so a bad value leaves an empty list and not the previous one.
  // At then finds nothing and the slots keep their template sprite.
  out.clear();
  if (!value.is_array()) return Log::Warning("UIModulePawnConstellation: {0} is not a list of sprite names", name);
  for (const auto& item : value)
    if (item.is_string()) out.push_back(item.get<std::string>());
}

// A list of RGBA colours, each four numbers 0 to 1; a malformed entry is white.
void ReadColors(const nlohmann::ordered_json& value, std::vector<glm::vec4>& out) {
  out.clear();
  if (!value.is_array()) return Log::Warning("UIModulePawnConstellation: elementColor is not a list of colours");
  for (const auto& item : value) {
    // A malformed entry still takes its place in the list as white, because colours are looked up
    // by position and dropping one would shift all those after it.
    glm::vec4 color(1.0f);
    if (item.is_array() && item.size() == 4 &&
        std::all_of(item.begin(), item.end(), [](const auto& c) { return c.is_number(); }))
      color = {item[0].get<float>(), item[1].get<float>(), item[2].get<float>(), item[3].get<float>()};
    out.push_back(color);
  }
}

}  // namespace

// The constructor and destructor are defined here, where UIInfoFillerGear.h is included, because
// destroying the entry's unique_ptr needs the complete filler type.
UIModulePawnConstellation::SocketEntry::SocketEntry() = default;
UIModulePawnConstellation::SocketEntry::~SocketEntry() = default;

UIModulePawnConstellation::UIModulePawnConstellation() = default;
UIModulePawnConstellation::~UIModulePawnConstellation() = default;

void UIModulePawnConstellation::Register() {
  using M = UIModulePawnConstellation;
  auto r = ComponentRegistry::Register<M>("UIModulePawnConstellation");
  UIModule::AddProperties(r)
      .Property("runtimeSprites", &M::runtimeSprites)
      .Property<nlohmann::ordered_json>(
          "coreSlots", [](M& m, const nlohmann::ordered_json& v) { ReadSprites(v, m.coreSlots, "coreSlots"); },
          [](const M& m) { return nlohmann::ordered_json(m.coreSlots); })
      .Property<nlohmann::ordered_json>(
          "gemSlots", [](M& m, const nlohmann::ordered_json& v) { ReadSprites(v, m.gemSlots, "gemSlots"); },
          [](const M& m) { return nlohmann::ordered_json(m.gemSlots); })
      .Property<nlohmann::ordered_json>(
          "elementColor", [](M& m, const nlohmann::ordered_json& v) { ReadColors(v, m.elementColor); },
          [](const M& m) {
            // Writes the same shape ReadColors accepts, an array of four-number arrays, so a saved
            // list reads back as the same colours.
            nlohmann::ordered_json list = nlohmann::ordered_json::array();
            for (const glm::vec4& c : m.elementColor)
              list.push_back(nlohmann::ordered_json::array({c.x, c.y, c.z, c.w}));
            return list;
          });
}

// Runs its body once, however often SetPawn and Refresh call it. Without the guard the listeners
// would be added again and one click on next would move two elements.
void UIModulePawnConstellation::Init() {
  if (mInitialized) return;
  mInitialized = true;
  GameObject& root = gameObject();
  mAnimator = Ref<Animator>(root.GetComponent<Animator>());
  if (GameObject* backdrop = root.Find("Backdrop")) {
    RectTransform* rect = backdrop->GetComponent<RectTransform>();
    mBackdropRoot = Ref<RectTransform>(rect);
    // The size is taken once, here, and SetData scales socket positions by it. A later change in
    // the size of the backdrop does not move the sockets.
    if (rect) mRenderSize = glm::vec2(rect->rect().width, rect->rect().height);
    // An entry is added for every class even if its object is not found, so that the position in
    // mBackgrounds stays equal to the number in the path.
    for (int32_t i = 0; i < ClassTable::GetClassCount(); ++i)
      mBackgrounds.emplace_back(root.GetComponentAt<CanvasGroup>(TextFormat::Format("Backdrop/Root/Bg/{0}", i)));
    mSocketRoot = Ref<GameObject>(backdrop->Find("Root/Sockets"));
    mLinkRoot = Ref<GameObject>(backdrop->Find("Root/Links"));
    for (auto [holder, path] :
         {std::pair{&mCoreTemplate, "Root/Sockets/CoreTemplate"}, std::pair{&mSocketTemplate, "Root/Sockets/Template"},
          std::pair{&mLinkTemplate, "Root/Links/Template"}}) {
      // The templates sit in the scene among their future clones, so they are switched off here
      // and SetData switches each clone on.
      GameObject* templ = backdrop->Find(path);
      *holder = Ref<GameObject>(templ);
      if (templ) templ->SetActive(false);
    }
  }
  const std::string harmonic = "Harmonic/WithCore/";
  if (Button* prev = root.GetComponentAt<Button>(harmonic + "Element/ButtonPrev"))
    prev->onClick().AddListener(Ref<Object>(this), [this] { OnButtonPrev(); });
  if (Button* next = root.GetComponentAt<Button>(harmonic + "Element/ButtonNext"))
    next->onClick().AddListener(Ref<Object>(this), [this] { OnButtonNext(); });
  if (Button* guide = root.GetComponentAt<Button>("ButtonGuide"))
    guide->onClick().AddListener(Ref<Object>(this), [] {});
  mElementImage = Ref<Image>(root.GetComponentAt<Image>(harmonic + "Element/Image"));
  mElementLabel = Ref<Text>(root.GetComponentAt<Text>(harmonic + "Element/Value"));
  for (int i = 0; i < NumConstellationElements; ++i) {
    mElementArrowLeft[i] =
        Ref<GameObject>(root.Find(TextFormat::Format("{0}Element/ButtonPrev/Arrow{1}", harmonic, i)));
    mElementArrowRight[i] =
        Ref<GameObject>(root.Find(TextFormat::Format("{0}Element/ButtonNext/Arrow{1}", harmonic, i)));
  }
  mHarmonicGridAnimation = Ref<UIModuleGridAnimation>(root.GetComponentAt<UIModuleGridAnimation>(harmonic + "Layout"));
  // Rows the layout lacks leave empty refs, which RefreshHarmonicEntry tests before use.
  for (int i = 0; i < kHarmonicSteps; ++i) {
    HarmonicEntry& entry = mHarmonicEntries[i];
    entry.mIndex = i;
    const std::string at = TextFormat::Format("{0}Layout/Harmonic{1}/", harmonic, i);
    entry.mRoot = Ref<GameObject>(root.Find(TextFormat::Format("{0}Layout/Harmonic{1}", harmonic, i)));
    entry.mTitle = Ref<Text>(root.GetComponentAt<Text>(at + "Title"));
    entry.mDesc = Ref<Text>(root.GetComponentAt<Text>(at + "Desc"));
  }
  if (Text* caption = root.GetComponentAt<Text>("Harmonic/Caption"))
    caption->SetText(Localization::Get("gem_harmonic_caption"));
}

void UIModulePawnConstellation::SetPawn(std::shared_ptr<Wrapper::Pawn> pawn, std::shared_ptr<Wrapper::Loadout> loadout,
                                        bool active) {
  // Both members are set before the board is built: SetData picks the tooltip type from mPawn, and
  // RefreshBoard reads the gems from mLoadout. A null hero gives a board without sockets.
  mPawn = std::move(pawn);
  mLoadout = std::move(loadout);
  Init();
  // The board of the hero's row, filled from the loadout given.
  SetData(mPawn ? mPawn->constellation() : nullptr);
  // The sums must be ready before RefreshHarmonic picks the largest, and mCore must be set before
  // TransitionIn tests it.
  RefreshBoard();
  RefreshHarmonic(true);
  if (active) TransitionIn();
}

// Keeps the sockets, links and element selection, and reads the gems again from the loadout held
// since SetPawn.
void UIModulePawnConstellation::Refresh() {
  Init();
  RefreshBoard();
}

int32_t UIModulePawnConstellation::elementValue(int32_t i) const {
  return i >= 0 && i < NumConstellationElements ? mElementValue[static_cast<size_t>(i)] : 0;
}

GameObject* UIModulePawnConstellation::socketObject(size_t index) const {
  return index < mSockets.size() ? mSockets[index]->mRoot.Get() : nullptr;
}

// The clones are destroyed through the refs in the two lists, so this has to happen before the
// lists are cleared. mGems, mCore and the element sums are left alone and stay those of the old
// board until RefreshBoard runs.
void UIModulePawnConstellation::ClearBoard() {
  for (auto& socket : mSockets)
    if (GameObject* object = socket->mRoot.Get()) Destroy(object);
  for (LinkEntry& link : mLinks)
    if (RectTransform* rect = link.mRoot.Get()) Destroy(&rect->gameObject());
  mSockets.clear();
  mLinks.clear();
}

// Replaces the board with clones for the given row. Null data still clears the old board and then
// stops, leaving it empty.
void UIModulePawnConstellation::SetData(std::shared_ptr<ConstellationTable::Data> data) {
  mData = std::move(data);
  ClearBoard();
  GameObject* socketRoot = mSocketRoot.Get();
  if (!mData || !socketRoot) return;
  const glm::vec2 half = mRenderSize * 0.5f;
  // Depth is scaled by the shorter half side, while x and y each use their own.
  const float m = std::min(half.x, half.y);
  for (const ConstellationTable::Socket& socketData : mData->mSockets) {
    GameObject* templ = (socketData.mIsCoreSocket ? mCoreTemplate : mSocketTemplate).Get();
    if (!templ) continue;
    auto socket = std::make_unique<SocketEntry>();
    // This number is the socket's position in mSockets, and it is used for more than the name: it
    // is the gem slot asked of the loadout, the tooltip's third parameter and the value compared
    // with the hero's gem load.
    socket->mIndex = static_cast<int32_t>(mSockets.size());
    socket->mSocketData = socketData;
    GameObject* object = Instantiate(*templ, socketRoot);
    object->SetName(TextFormat::Format("Socket{0}", socket->mIndex));
    object->SetActive(true);
    socket->mRoot = Ref<GameObject>(object);
    if (RectTransform* rect = object->GetComponent<RectTransform>()) {
      // Row positions are fractions of the half size. On an 800 by 600 backdrop, {0.5, -0.5, 0.1}
      // gives the anchored position (200, -150) and a depth of 300 * 0.1 = 30.
      rect->SetAnchoredPosition({half.x * socketData.mPosition[0], half.y * socketData.mPosition[1]});
      // Read back after the anchored position is set, so that writing the depth keeps the x and y
      // just placed.
      const glm::vec3 p = object->transform().localPosition();
      object->transform().SetLocalPosition({p.x, p.y, m * socketData.mPosition[2]});
    }
    socket->mSlot = Ref<Image>(object->GetComponent<Image>());
    const std::string* sprite = At(socketData.mIsCoreSocket ? coreSlots : gemSlots, socketData.mApplicableElement);
    if (Image* slot = socket->mSlot.Get(); slot && sprite) slot->SetSprite(*sprite);
    socket->mLevelFrame = Ref<GameObject>(object->Find("LevelBg"));
    socket->mLevelWithQuality = Ref<Text>(object->GetComponentAt<Text>("LevelBg/LevelWithQuality"));
    socket->mLock = Ref<Image>(object->GetComponentAt<Image>("Lock"));
    socket->mAddSign = Ref<Image>(object->GetComponentAt<Image>("Add"));
    // RefreshSocket uses the filler without a null test, so it must exist before the entry joins
    // mSockets.
    socket->mInfoFiller = std::make_unique<UIInfoFiller::Gear>(object, false);
    const bool legion = IsLegionHero();
    socket->mTooltipsTrigger = Ref<TooltipsTrigger>(ExtensionFunctions::RegisterTooltips(
        socket->mSlot.Get(), legion ? TooltipsType::LegionGem : TooltipsType::Gem));
    if (TooltipsTrigger* tip = socket->mTooltipsTrigger.Get()) tip->SetParam3(socket->mIndex);
    mSockets.push_back(std::move(socket));
  }
  GameObject* linkRoot = mLinkRoot.Get();
  GameObject* linkTemplate = mLinkTemplate.Get();
  if (!linkRoot || !linkTemplate) return;
  const RectTransform* templateRect = linkTemplate->GetComponent<RectTransform>();
  // A link is as thick as its template is high, or 2 units if the template has no RectTransform.
  const float width = templateRect ? templateRect->rect().height : 2.0f;
  for (const ConstellationTable::Link& linkData : mData->mLinks) {
    // Rows name their sockets by index; a link to a socket the row lacks is skipped.
    const GameObject* head = socketObject(static_cast<size_t>(std::max(linkData.mIndexHead, 0)));
    // A negative index is raised to 0 just to make the cast harmless; the next line rejects the
    // link by its original value.
    const GameObject* tail = socketObject(static_cast<size_t>(std::max(linkData.mIndexTail, 0)));
    if (linkData.mIndexHead < 0 || linkData.mIndexTail < 0 || !head || !tail) continue;
    GameObject* object = Instantiate(*linkTemplate, linkRoot);
    object->SetName(TextFormat::Format("Link{0}", mLinks.size()));
    object->SetActive(true);
    LinkEntry link;
    link.mRoot = Ref<RectTransform>(object->GetComponent<RectTransform>());
    link.mHighlight = Ref<GameObject>(object->Find("Highlight"));
    if (GameObject* highlight = link.mHighlight.Get()) highlight->SetActive(false);
    link.mLineWidth = width;
    link.mBeginSocket = linkData.mIndexHead;
    link.mEndSocket = linkData.mIndexTail;
    const RectTransform* a = head->GetComponent<RectTransform>();
    const RectTransform* b = tail->GetComponent<RectTransform>();
    if (RectTransform* rect = link.mRoot.Get(); rect && a && b)
      SetupRectTransformAsLineSegment(*rect, a->anchoredPosition(), b->anchoredPosition(), width);
    mLinks.push_back(link);
  }
}

// Turns a flat rect into a line between two points: centred on their midpoint, as long as their
// distance and rotated about z. From (0, 0) to (30, 40) the centre is (15, 20), the length 50 and
// the angle about 53 degrees.
void UIModulePawnConstellation::SetupRectTransformAsLineSegment(RectTransform& rect, glm::vec2 begin, glm::vec2 end,
                                                                float width) {
  const glm::vec2 d = end - begin;
  rect.SetAnchoredPosition((begin + end) * 0.5f);
  rect.SetSizeDelta({std::sqrt(d.x * d.x + d.y * d.y), width});
  rect.gameObject().transform().SetLocalRotation(glm::angleAxis(std::atan2(d.y, d.x), glm::vec3(0.0f, 0.0f, 1.0f)));
}

void UIModulePawnConstellation::RefreshBoard() {
  mGems.clear();
  mCore = nullptr;
  const auto& classData = mPawn ? mPawn->classData() : nullptr;
  // Class kinds count from 1 and backgrounds from 0, so kind 3 shows background 2. With no hero or
  // no class row they are all transparent.
  for (size_t i = 0; i < mBackgrounds.size(); ++i)
    if (CanvasGroup* bg = mBackgrounds[i].Get())
      bg->SetAlpha(classData && classData->mKind == static_cast<int32_t>(i) + 1 ? 1.0f : 0.0f);
  // The loop below adds to these sums, so they start from zero or a second refresh would count the
  // gems twice.
  mElementValue.fill(0);
  for (auto& socket : mSockets) {
    // Without a loadout the gem becomes null, and the socket is still refreshed so that it drops
    // what it showed before.
    socket->mGem = mLoadout ? mLoadout->GetGear(GearType::Gem, 0, static_cast<int16_t>(socket->mIndex)) : nullptr;
    RefreshSocket(*socket);
    const auto& gem = socket->mGem;
    if (!gem) continue;
    mGems.push_back(gem);
    // Subtype 0 marks the core gem. If more than one were found, the last in socket order would be
    // kept.
    if (gem->subType() == 0) mCore = gem;
    // A gem without a table row gets -1, which fails the range test below; it still counts among
    // mGems.
    const int32_t element = gem->data() ? gem->data()->mFaction : -1;
    // A gem whose element is not one of the four adds to no value.
    if (element >= 0 && element < NumConstellationElements)
      mElementValue[static_cast<size_t>(element)] += gem->factionBoost();
  }
}

// Brings one socket in line with its mGem, which RefreshBoard must have set first.
void UIModulePawnConstellation::RefreshSocket(SocketEntry& socket) {
  if (TooltipsTrigger* tip = socket.mTooltipsTrigger.Get()) {
    if (IsLegionHero()) {
      // No null test is needed here: IsLegionHero casts mPawn, and the cast of a null pointer is
      // null, so true means there is a hero.
      tip->SetParam2(mPawn->id());
    } else {
      const bool realm = Wrapper::PlayerRoster::current().inRealmMode();
      // The first parameter tells the tooltip which kind of id the second one holds: the hero's in
      // realm mode, otherwise the loadout's, with 0 when there is none.
      tip->SetParam1(realm ? 1 : 0);
      tip->SetParam2(realm ? (mPawn ? mPawn->id() : 0) : (mLoadout ? mLoadout->id() : 0));
    }
  }
  if (const UIRuntimeSpriteHolder* sprites = runtimeSprites.Get()) socket.mInfoFiller->Refresh(socket.mGem, *sprites);
  const int32_t load = mPawn ? mPawn->gemLoad() : 0;
  const glm::vec4* color = At(elementColor, socket.mSocketData.mApplicableElement);
  if (Image* lock = socket.mLock.Get()) {
    // Sockets up to and including the gem load are open. With a load of 2, sockets 0, 1 and 2 are
    // open and 3 onwards show the lock. The add sign below needs an open, empty socket, so the two
    // marks never show together.
    lock->gameObject().SetActive(load < socket.mIndex);
    if (color) lock->SetColor(*color);
  }
  if (Image* add = socket.mAddSign.Get()) {
    add->gameObject().SetActive(load >= socket.mIndex && !socket.mGem);
    if (color) add->SetColor(*color);
  }
  if (GameObject* frame = socket.mLevelFrame.Get()) frame->SetActive(socket.mGem != nullptr);
  // The label keeps its old text for an empty socket, but it lies under the level frame that was
  // just hidden.
  if (!socket.mGem) return;
  std::string text = TextFormat::Format(Localization::Get("level_expression_abbrev"), socket.mGem->level());
  // Quality 0 shows the level alone; quality 3 appends +3 in the colour of the gem's element.
  if (socket.mGem->quality() >= 1) {
    const int32_t element = socket.mGem->data() ? socket.mGem->data()->mFaction : 0;
    text = TextFormat::Format("{0} <color=#{1}>+{2}</color>", text, ElementColorCode(element), socket.mGem->quality());
  }
  if (Text* label = socket.mLevelWithQuality.Get()) label->SetText(text);
}

// With reset the selection moves to the element with the largest sum; without it the current
// selection stays and only the display is redrawn.
void UIModulePawnConstellation::RefreshHarmonic(bool reset) {
  if (reset) {
    // The comparison is strict, so the lowest index wins a tie: sums of 3, 7, 7, 0 select element
    // 1. If all sums are 0 nothing beats the start value and the earlier selection stays.
    int32_t largest = 0;
    for (int32_t e = 0; e < NumConstellationElements; ++e)
      if (mElementValue[static_cast<size_t>(e)] > largest) {
        largest = mElementValue[static_cast<size_t>(e)];
        mCurrentElementSelection = e;
      }
  }
  const int32_t selection = mCurrentElementSelection;
  const int32_t value = elementValue(selection);
  if (Image* image = mElementImage.Get()) {
    const UIRuntimeSpriteHolder* sprites = runtimeSprites.Get();
    if (const std::string* sprite = sprites ? At(sprites->elements, selection) : nullptr) image->SetSprite(*sprite);
  }
  if (Text* label = mElementLabel.Get()) {
    label->SetText(
        TextFormat::Format("{0} {1}", Localization::Get(TextFormat::Format("element_{0}", selection)),
                           StringHelper::ColorString(TextFormat::Format("{0}", value), ElementColorCode(selection))));
    label->SetColor(glm::vec4(1.0f));
  }
  for (int i = 0; i < NumConstellationElements; ++i) {
    // Arrow i stands for the selected element itself, not for the neighbour the button leads to,
    // so both buttons show the same index.
    if (GameObject* arrow = mElementArrowLeft[i].Get()) arrow->SetActive(i == selection);
    if (GameObject* arrow = mElementArrowRight[i].Get()) arrow->SetActive(i == selection);
  }
  for (const HarmonicEntry& entry : mHarmonicEntries) RefreshHarmonicEntry(entry, selection, value);
  if (UIModuleGridAnimation* grid = mHarmonicGridAnimation.Get())
    grid->PlayTransitionIn(UIModuleGridAnimation::Style::AlphaSlideFromRight, true);
}

void UIModulePawnConstellation::RefreshHarmonicEntry(const HarmonicEntry& entry, int32_t element, int32_t value) {
  // Looks up the row for this element and step; a null row hides the box and clears its texts.
  const auto row = GemHarmonicTable::Get(element, entry.mIndex);
  // An element with fewer steps than rows (none at all for some) leaves no blank box.
  if (GameObject* object = entry.mRoot.Get()) object->SetActive(row != nullptr);
  Text* title = entry.mTitle.Get();
  Text* desc = entry.mDesc.Get();
  if (!row) {
    if (title) title->SetText("");
    if (desc) desc->SetText("");
    return;
  }
  // Reaching the requirement exactly is enough: with a requirement of 10, a value of 10 is lit and
  // 9 is grey.
  const glm::vec4 color = value >= row->mRequirement ? activeColor : inactiveColor;
  if (title) {
    title->SetText(TextFormat::Format(
        Localization::Get("gem_element_harmonic_caption"),
        Localization::Get(TextFormat::Format("gem_element_{0}", element)),
        StringHelper::ColorString(TextFormat::Format("{0}", row->mRequirement), ElementColorCode(element))));
    title->SetColor(color);
  }
  if (desc) {
    // The description comes from the gear row named by the harmonic kind, and is blank if that row
    // does not exist.
    const auto harmonic = GearTable::Get(row->mHarmonicKind);
    desc->SetText(harmonic ? Localization::Get(harmonic->mDescID) : std::string());
    desc->SetColor(color);
  }
}

bool UIModulePawnConstellation::IsLegionHero() const {
  // Decided by the runtime type of the hero object, so no flag has to be kept in step with mPawn.
  return dynamic_cast<const LegionWrapper::Pawn*>(mPawn.get()) != nullptr;
}

void UIModulePawnConstellation::OnButtonPrev() {
  // The element count is added before subtracting, because in C++ the remainder of a negative
  // number is negative. From element 0 this gives (0 + 4 - 1) % 4 = 3.
  mCurrentElementSelection = (mCurrentElementSelection + NumConstellationElements - 1) % NumConstellationElements;
  // Passing true here would jump back to the largest element and undo the click.
  RefreshHarmonic(false);
}

void UIModulePawnConstellation::OnButtonNext() {
  // Wraps from the last element to the first: (3 + 1) % 4 = 0.
  mCurrentElementSelection = (mCurrentElementSelection + 1) % NumConstellationElements;
  RefreshHarmonic(false);
}

void UIModulePawnConstellation::TransitionIn() {
  gameObject().SetActive(true);
  if (Animator* animator = mAnimator.Get()) animator->SetTrigger("TransitionIn");
  // The grid lies under the layout's WithCore branch, and its entrance is played here only if the
  // last RefreshBoard found a core gem.
  if (UIModuleGridAnimation* grid = mHarmonicGridAnimation.Get(); grid && mCore)
    grid->PlayTransitionIn(UIModuleGridAnimation::Style::AlphaSlideFromRight, true);
}

// Hides the panel at once, without an animation. The board and the selection are kept, so
// TransitionIn can show them again without SetPawn.
void UIModulePawnConstellation::TransitionOut() { gameObject().SetActive(false); }
