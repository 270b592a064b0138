/*
 * Fills a popup that explains which faction beats which and by how much. Show stores the faction
 * in a static and loads the scene, Init looks up the parts, and PostInit reads the faction table
 * and chooses between the two views. The detailed view needs three table rows, and if one is
 * missing the general view takes its place. Icons and arrows come from the sprite holder, and a
 * missing sprite hides its image.
 */
#include "heroes/UISystemFaction.h"

#include "core/Localization.h"
#include "core/TextFormat.h"
#include "model/PawnHelper.h"
#include "net/StringHelper.h"
#include "platform/Button.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/SceneManager.h"
#include "platform/Text.h"
#include "tables/FactionTable.h"
#include "ui/framework/RegisteredScreen.h"
#include "ui/widgets/UIRuntimeSpriteHolder.h"

namespace {

void SetIconSprite(Image* image, const std::string& sprite) {
  if (!image) return;
  image->SetSprite(sprite);
  // An empty name switches the image off, so a sprite that SmallIcon or Arrow could not find
  // leaves no blank picture.
  image->SetEnabled(!sprite.empty());
}

void ShowObject(GameObject* object, bool shown) {
  if (object) object->SetActive(shown);
}

}  // namespace

void UISystemFaction::Register() {
  using S = UISystemFaction;
  auto r = ComponentRegistry::Register<S>("UISystemFaction");
  UISystem::AddProperties(r).Property("runtimeSprites", &S::runtimeSprites);
  RegisteredScreen::RegisterShow("UISystemFaction", [](const RegisteredScreen::ShowArguments& a) { Show(a.value0); });
}

void UISystemFaction::Show(int32_t faction) {
  // Stored before the load, because PostInit reads it to choose the view.
  mCurFaction = faction;
  (void)SceneManager::LoadScene(kSceneName, LoadSceneMode::Additive);
}

void UISystemFaction::Init() {
  GameObject& root = gameObject();
  for (const char* path : {"Background", "Window/ButtonClose"})
    if (Button* button = root.GetComponentAt<Button>(path))
      button->onClick().AddListener(Ref<Object>(this), [this] { OnButtonClose(); });
  GameObject* cur = root.Find("Window/Detail/CurFaction");
  mCurFactionRoot = Ref<GameObject>(cur);
  // A panel missing from the layout leaves its references empty, and PostInit skips the parts it
  // cannot find.
  mCurFactionSprite = Ref<Image>(cur ? cur->GetComponent<Image>() : nullptr);
  mCurFactionName = Ref<Text>(cur ? cur->GetComponentAt<Text>("Name") : nullptr);
  GameObject* advantage = root.Find("Window/Detail/Advantage");
  mAdvantageRoot = Ref<GameObject>(advantage);
  mAdvantageSprite = Ref<Image>(advantage ? advantage->GetComponent<Image>() : nullptr);
  mAdvantageArrow = Ref<Image>(advantage ? advantage->GetComponentAt<Image>("Arrow") : nullptr);
  mAdvantageTarget = Ref<Image>(advantage ? advantage->GetComponentAt<Image>("Target") : nullptr);
  mAdvantageDesc = Ref<Text>(advantage ? advantage->GetComponentAt<Text>("Desc") : nullptr);
  GameObject* underdog = root.Find("Window/Detail/Underdog");
  mUnderdogRoot = Ref<GameObject>(underdog);
  mUnderdogSprite = Ref<Image>(underdog ? underdog->GetComponent<Image>() : nullptr);
  mUnderdogArrow = Ref<Image>(underdog ? underdog->GetComponentAt<Image>("Arrow") : nullptr);
  mUnderdogTarget = Ref<Image>(underdog ? underdog->GetComponentAt<Image>("Target") : nullptr);
  mUnderdogDesc = Ref<Text>(underdog ? underdog->GetComponentAt<Text>("Desc") : nullptr);
  mTitle = Ref<Text>(root.GetComponentAt<Text>("Window/Header/Title"));
  mEmpty = Ref<GameObject>(root.Find("Window/Detail/Empty"));
  if (Text* info = root.GetComponentAt<Text>("Window/Detail/Empty/Info"))
    info->SetText(Localization::Get("faction_general_info"));
}

std::string UISystemFaction::SmallIcon(int32_t faction) const {
  const UIRuntimeSpriteHolder* sprites = runtimeSprites.Get();
  return sprites ? sprites->GetFactionSprite(faction).value_or(std::string()) : std::string();
}

std::string UISystemFaction::Arrow(int32_t faction) const {
  const UIRuntimeSpriteHolder* sprites = runtimeSprites.Get();
  // Factions count from 1 and the arrow list from 0, so faction 1 takes entry 0. PostInit has
  // turned away values below 1 before this is called.
  return sprites ? UIRuntimeSpriteHolder::At(sprites->factionArrows, faction - 1) : std::string();
}

void UISystemFaction::ShowGeneralView() {
  ShowObject(mCurFactionRoot.Get(), false);
  ShowObject(mAdvantageRoot.Get(), false);
  ShowObject(mUnderdogRoot.Get(), false);
  ShowObject(mEmpty.Get(), true);
  if (Text* title = mTitle.Get()) title->SetText(Localization::Get("faction_title"));
}

void UISystemFaction::PostInit() {
  const int32_t f = mCurFaction;
  // A value below 1 means that no faction was chosen.
  if (f < 1) return ShowGeneralView();
  const auto row = FactionTable::Get(f);
  const auto underdog = FactionTable::GetUnderdog(f);
  const auto advantage = FactionTable::GetAdvantage(f);
  // All three rows are dereferenced below, so this check has to come before any of the detailed
  // view is filled.
  if (!row || !underdog || !advantage) {
    // A wheel the table leaves open has no values to show for this faction.
    Log::Warning("faction {0} has no complete wheel in the faction table; the general view shows", f);
    return ShowGeneralView();
  }
  ShowObject(mEmpty.Get(), false);
  ShowObject(mCurFactionRoot.Get(), true);
  ShowObject(mAdvantageRoot.Get(), true);
  ShowObject(mUnderdogRoot.Get(), true);

  SetIconSprite(mCurFactionSprite.Get(), SmallIcon(f));
  if (Text* name = mCurFactionName.Get()) name->SetText(PawnHelper::GetFactionName(row->mID, true));

  // The shown faction attacks in this panel, so the bonus is its own row's rate. If row 1 has
  // mUnderdog 2, the panel reads 1, arrow, 2, with row 1's mDamageRate.
  SetIconSprite(mAdvantageSprite.Get(), SmallIcon(f));
  SetIconSprite(mAdvantageArrow.Get(), Arrow(f));
  SetIconSprite(mAdvantageTarget.Get(), SmallIcon(row->mUnderdog));
  if (Text* desc = mAdvantageDesc.Get())
    desc->SetText(TextFormat::Format(Localization::Get("faction_advantage_desc"),
                                     PawnHelper::GetFactionName(underdog->mID, true),
                                     StringHelper::PercentageString(row->mDamageRate)));

  // Here the roles turn: the faction that beats the shown one attacks, so icon, arrow and rate
  // come from its row. If row 3 has mUnderdog 1 and faction 1 is shown, the panel reads 3, arrow,
  // 1, with row 3's mDamageRate.
  if (Text* desc = mUnderdogDesc.Get())
    desc->SetText(TextFormat::Format(Localization::Get("faction_underdog_desc"),
                                     PawnHelper::GetFactionName(advantage->mID, true),
                                     StringHelper::PercentageString(advantage->mDamageRate)));
  SetIconSprite(mUnderdogSprite.Get(), SmallIcon(advantage->mID));
  SetIconSprite(mUnderdogArrow.Get(), Arrow(advantage->mID));
  SetIconSprite(mUnderdogTarget.Get(), SmallIcon(advantage->mUnderdog));

  if (Text* title = mTitle.Get()) title->SetText(Localization::Get(row->mNameKey));
}

void UISystemFaction::OnButtonClose() {
  // A second press during the closing linger does nothing.
  if (!closing()) Close(kCloseLinger);
}
