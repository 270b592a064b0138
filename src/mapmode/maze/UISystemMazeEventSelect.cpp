/*
 * Builds one cell per slot of the current event group and ends the event when the server answers.
 * PostInit takes over the group id and clones the template; each cell then draws itself from the
 * group table and LocalMaze, and a tap hands its slot and title to the event info. Both replies
 * are handled here and end in MazeEventUpdate. The sprite lists that give cells their backgrounds
 * are component properties, read from and written to JSON.
 */
#include "mapmode/maze/UISystemMazeEventSelect.h"

#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "core/Localization.h"
#include "core/TextFormat.h"
#include "mapmode/maze/MazeMode.h"
#include "mapmode/maze/UISystemMazeEventInfo.h"
#include "net/NetReader.h"
#include "net/ServerProxyManager.h"
#include "net/TcpServerProxy.h"
#include "platform/Button.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/SceneManager.h"
#include "platform/Template.h"
#include "platform/Text.h"
#include "state/LocalMaze.h"
#include "tables/MazeEnemyTable.h"
#include "tables/MazeGroupTable.h"
#include "tables/MazeShopTable.h"
#include "ui/framework/ButtonBinding.h"
#include "ui/framework/RegisteredScreen.h"
#include "ui/widgets/UIRuntimeSpriteHolder.h"
#include "ui/widgets/UISystemExpeditionLootCollector.h"

namespace {

using Json = nlohmann::ordered_json;

// A list of {"type": number, key: sprite} objects; false (list kept) on any other shape.
template <class Entry, class Type>
bool ReadSprites(const Json& value, const char* key, std::vector<Entry>& out,
                 std::pair<Type Entry::*, std::string Entry::*> fields) {
  // An empty array is a valid list and clears the old one; anything but an array is refused.
  if (!value.is_array()) return false;
  // Entries are gathered in a local list and moved out only at the end, so a bad third element
  // leaves the caller's list whole instead of holding the first two.
  std::vector<Entry> entries;
  for (const Json& e : value) {
    if (!e.is_object() || !e.contains("type") || !e["type"].is_number_integer() || !e.contains(key) ||
        !e[key].is_string())
      return false;
    Entry entry;
    entry.*fields.first = static_cast<Type>(e["type"].template get<int32_t>());
    entry.*fields.second = e[key].template get<std::string>();
    entries.push_back(std::move(entry));
  }
  out = std::move(entries);
  return true;
}

// Writes the shape that ReadSprites accepts, with the type as a number, so a written list can be
// read back under the same key.
template <class Entry, class Type>
Json WriteSprites(const std::vector<Entry>& list, const char* key,
                  std::pair<Type Entry::*, std::string Entry::*> fields) {
  Json out = Json::array();
  for (const Entry& e : list)
    out.push_back(Json{{"type", static_cast<int32_t>(e.*fields.first)}, {key, e.*fields.second}});
  return out;
}

using S = UISystemMazeEventSelect;
// The member pointers let one reader and one writer serve both structs, whose fields differ in
// name and type. The JSON key travels separately and has to be the same for reading and writing.
constexpr std::pair kEnemyFields{&S::EnemyBGSprites::type, &S::EnemyBGSprites::enemySprite};
constexpr std::pair kEventFields{&S::EventCellSprites::type, &S::EventCellSprites::eventSprite};

// A type without an entry still reaches SetSprite, with an empty name.
void SetCellSprite(Image* image, const std::optional<std::string>& sprite) {
  if (image) image->SetSprite(sprite.value_or(std::string()));
}

}  // namespace

// ---- Cells ------------------------------------------------------------------------------

UISystemMazeEventSelect::EventCell::EventCell(UISystemMazeEventSelect& owner, GameObject& object, int32_t index)
    : mOwner(owner), mObject(&object), mIndex(index) {
  mCellBG = Ref<Image>(object.GetComponent<Image>());
  mCombatVal = Ref<GameObject>(object.Find("CombatVal"));
  mName = Ref<Text>(object.GetComponentAt<Text>("Name"));
  mLabelCombat = Ref<Text>(object.GetComponentAt<Text>("CombatVal/Label"));
  // The listener captures the cell's bare address, so a cell must not move once built. The owner
  // therefore keeps its cells behind unique_ptr, where growth of the vector moves only the
  // pointers.
  if (Button* button = object.GetComponent<Button>())
    button->onClick().AddListener(Ref<Object>(&owner), [this] { OnButtonSelect(); });
  // Comes last because it draws into the widgets found above. It also reads the owner's group id,
  // which has to be set before a cell is made.
  Refresh(index);
}

// The argument chooses what is drawn, while a tap opens mIndex. The two agree because the
// constructor passes the same index to both.
void UISystemMazeEventSelect::EventCell::Refresh(int32_t index) {
  const auto row = MazeGroupTable::Get(mOwner.groupId());
  GameObject* object = mObject.Get();
  if (!row || !object || index < 0 || index >= static_cast<int32_t>(MazeGroupTable::kSelections)) return;
  const MazeSelectionType type = row->mSelections[index].mType;
  object->SetActive(type != MazeSelectionType::Null);
  if (type == MazeSelectionType::Null) return;
  if (type == MazeSelectionType::Enemy) {
    // For an enemy slot the group record holds the enemy's id. If the table does not know it,
    // background, name and combat value keep their present content, but the combat box is still
    // shown.
    const int32_t enemyId = LocalMaze::groupData().mSelections[index];
    if (const auto enemy = MazeEnemyTable::Get(enemyId)) {
      SetCellSprite(mCellBG.Get(), mOwner.EnemySprite(enemy->mType));
      if (Text* name = mName.Get()) name->SetText(Localization::Get(std::to_string(enemy->mNameKey)));
      if (Text* combat = mLabelCombat.Get()) combat->SetText(std::to_string(MazeEnemyTable::GetCombatVal(enemyId)));
    }
    if (GameObject* combat = mCombatVal.Get()) combat->SetActive(true);
  } else {
    SetCellSprite(mCellBG.Get(), mOwner.EventSprite(type));
    // The name key is built from the type's number: a type of value 3 would look up
    // "maze_event_name3".
    if (Text* name = mName.Get())
      name->SetText(Localization::Get(TextFormat::Format("maze_event_name{0}", static_cast<int32_t>(type))));
    if (GameObject* combat = mCombatVal.Get()) combat->SetActive(false);
  }
  // The title is read back from the label, so the info screen's header repeats what the cell
  // shows. Without a "Name" label it stays empty.
  if (const Text* name = mName.Get()) mEventTitle = name->text();
}

void UISystemMazeEventSelect::EventCell::OnButtonSelect() { UISystemMazeEventInfo::Show(mIndex, mEventTitle); }

// ---- Screen -----------------------------------------------------------------------------

void UISystemMazeEventSelect::Register() {
  auto r = ComponentRegistry::Register<S>("UISystemMazeEventSelect");
  UISystem::AddProperties(r)
      .Property("runtimeSprites", &S::runtimeSprites)
      .Property<Json>(
          "EnemySprites",
          [](S& s, const Json& v) {
            if (!ReadSprites(v, "enemySprite", s.EnemySprites, kEnemyFields))
              Log::Warning("UISystemMazeEventSelect: EnemySprites is not a list of {type, enemySprite}, kept");
          },
          [](const S& s) { return WriteSprites(s.EnemySprites, "enemySprite", kEnemyFields); })
      .Property<Json>(
          "EventSprites",
          [](S& s, const Json& v) {
            if (!ReadSprites(v, "eventSprite", s.EventSprites, kEventFields))
              Log::Warning("UISystemMazeEventSelect: EventSprites is not a list of {type, eventSprite}, kept");
          },
          [](const S& s) { return WriteSprites(s.EventSprites, "eventSprite", kEventFields); });
  // Makes the screen available through RegisteredScreen by its name; any arguments passed are
  // ignored.
  RegisteredScreen::RegisterShow("UISystemMazeEventSelect", [](const RegisteredScreen::ShowArguments&) { Show(); });
}

void UISystemMazeEventSelect::Show() { (void)SceneManager::LoadScene(kSceneName, LoadSceneMode::Additive); }

std::optional<std::string> UISystemMazeEventSelect::EnemySprite(RealmEncounterType type) const {
  for (const EnemyBGSprites& e : EnemySprites)
    if (e.type == type) return e.enemySprite;
  return std::nullopt;
}

std::optional<std::string> UISystemMazeEventSelect::EventSprite(MazeSelectionType type) const {
  for (const EventCellSprites& e : EventSprites)
    if (e.type == type) return e.eventSprite;
  return std::nullopt;
}

void UISystemMazeEventSelect::Init() {
  GameObject& root = gameObject();
  (void)ButtonBinding::Bind(*this, &root, "Window/ButtonClose", &S::OnButtonClose, "UISystemMazeEventSelect");
  if (Text* title = root.GetComponentAt<Text>("Window/Title")) title->SetText(Localization::Get("maze_event_title"));
  mGroupRoot = Ref<GameObject>(root.Find("Window/EventGroup"));
  mEventTemplate = Ref<GameObject>(root.Find("Window/EventGroup/Template"));
  if (GameObject* templ = mEventTemplate.Get()) templ->SetActive(false);
  // The requests are sent while the info screen is open on top, yet their replies arrive here, so
  // this screen has to stay loaded beneath it until the server has answered.
  TcpServerProxy& world = ServerProxyManager::worldServerProxy();
  world.Subscribe(PlayerMessage::MazeEventBuyGoods, this, &S::HandleMazeEventBuyGoods);
  world.Subscribe(PlayerMessage::MazeEventGoto, this, &S::HandleMazeEventGoto);
}

void UISystemMazeEventSelect::PostInit() {
  // Set before any cell is built, since the cells look up their table row through groupId().
  mGroupId = LocalMaze::groupData().mGroupId;
  const auto row = MazeGroupTable::Get(mGroupId);
  GameObject* templ = mEventTemplate.Get();
  // An unknown group or a missing template leaves the screen without cells; it can still be
  // closed.
  if (!row || !templ) return;
  for (int32_t index = 0; index < static_cast<int32_t>(MazeGroupTable::kSelections); ++index) {
    GameObject* object = Instantiate(*templ, mGroupRoot.Get());
    object->SetName(TextFormat::Format("Event{0}", index));  // a path per slot
    // The clone comes from an inactive template and has to be switched on. This happens before the
    // cell is constructed, because the cell's Refresh hides a Null slot again; the other way
    // round, empty slots would show.
    object->SetActive(true);
    mEventCells.push_back(std::make_unique<EventCell>(*this, *object, index));
  }
}

void UISystemMazeEventSelect::SelectSkill(int32_t) { OnButtonClose(); }

void UISystemMazeEventSelect::OnButtonClose() {
  // Both a tap and a server reply can lead here, so a screen that is already closing is left
  // alone.
  if (!closing()) Close(closeLinger);
}

void UISystemMazeEventSelect::HandleMazeEventBuyGoods(NetReader& reader) {
  // A short body shows no loot, but the event still ends: the server has answered.
  std::optional<int32_t> shopId;
  try {
    shopId = reader.ReadI32();
  } catch (const NetReadPastEnd&) {
    Log::Warning("UISystemMazeEventSelect: a purchase reply without its goods");
  }
  // The popup needs a shop id, a table row for it and goods in that row. If one is missing, only
  // the popup is left out and the event is still ended below.
  if (const auto row = shopId ? MazeShopTable::Get(*shopId) : nullptr; row && row->mMerch) {
    std::vector<MerchInfo> loot{*row->mMerch};
    (void)UISystemExpeditionLootCollector::Show(Localization::Get("title_get_merchs"), &loot, nullptr, false);
  }
  MazeEventUpdate();
}

// The arrival of the reply is enough; its body is not read.
void UISystemMazeEventSelect::HandleMazeEventGoto(NetReader&) { MazeEventUpdate(); }

void UISystemMazeEventSelect::MazeEventUpdate() {
  // The info screen may be absent or already closing, for instance when the player went back
  // before the reply came.
  if (UISystemMazeEventInfo* info = UISystem::Get<UISystemMazeEventInfo>(); info && !info->closing())
    info->OnButtonClose();
  // Without a running map there are no event objects to rebuild, so this is only logged and the
  // screen closes all the same.
  if (MazeMode* running = MazeMode::instance()) running->MazeGroupUpdate();
  else Log::Warning("UISystemMazeEventSelect: the event ended without a running map; nothing is rebuilt.");
  OnButtonClose();
}
