/*
 * Shows a dropped piece of gear as a temporary entry. AddLoot copies the hidden template under the
 * layout, lets LootEntry::Setup fill the copy from the gear table, converts its position to panel
 * space and schedules its removal. The returned position is a plain value that outlasts the entry.
 */
#include "battle/presentation/UISystemBattleLoot.h"

#include "core/Localization.h"
#include "model/GearHelper.h"
#include "model/GearInstance.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/RawImage.h"
#include "platform/RectTransform.h"
#include "platform/Template.h"
#include "platform/Text.h"
#include "platform/Transform.h"
#include "tables/GearTable.h"
#include "ui/widgets/UIHelper.h"

void UISystemBattleLoot::Register() {
  auto registration = ComponentRegistry::Register<UISystemBattleLoot>("UISystemBattleLoot");
  UISystem::AddProperties(registration);
  registration.Property("lootEntryTemplate", &UISystemBattleLoot::lootEntryTemplate);
}

void UISystemBattleLoot::Init() {
  mLootLayout = gameObject().Find("Layout");
  // The source is hidden, which is why AddLoot activates its copy.
  if (GameObject* source = lootEntryTemplate.Get()) source->SetActive(false);
}

void UISystemBattleLoot::LootEntry::Setup(GameObject& root, const DataStructure::GearInstance& gear) {
  mRoot = root.GetComponent<RectTransform>();
  mIcon = root.GetComponentAt<RawImage>("Icon");
  mTitle = root.GetComponentAt<Text>("Title");
  // Stored before the table lookup, so an entry of unknown kind still records which kind it was.
  mGearKind = gear.mKind;
  const auto row = GearTable::Get(gear.mKind);
  if (!row) {
    Log::Warning("UISystemBattleLoot: gear kind {0} has no table row", gear.mKind);
    return;
  }
  if (RawImage* icon = mIcon.Get()) {
    icon->SetEnabled(false);
    UIHelper::BindTexture(icon, row->mIconBundleName, row->mIconBundleAssetName);
  }
  if (Text* title = mTitle.Get()) {
    title->SetText(Localization::Get(row->mNameID));
    const GearHelper::Color32 c = GearHelper::GearDisplayColor(row->mRarity);
    // Colour bytes become fractions: 51 turns into 0.2.
    title->SetColor({c[0] / 255.0f, c[1] / 255.0f, c[2] / 255.0f, c[3] / 255.0f});
  }
}

glm::vec3 UISystemBattleLoot::AddLoot(const DataStructure::GearInstance& gear) {
  GameObject* source = lootEntryTemplate.Get();
  GameObject* layout = mLootLayout.Get();
  if (!source || !layout) {
    Log::Warning("UISystemBattleLoot {0}: no entry template or Layout", gameObject().name());
    return {};
  }
  GameObject* copy = Instantiate(*source, layout, false);
  copy->SetActive(true);
  LootEntry entry;
  entry.Setup(*copy, gear);
  glm::vec3 local = transform().InverseTransformPoint(copy->transform().position());
  if (const RectTransform* rect = entry.mRoot.Get()) {
    // Half the size leads from the entry's position to its centre when the pivot is the lower-left
    // corner: a 200 by 60 entry adds 100 and 30.
    local.x += rect->rect().width * 0.5f;
    local.y += rect->rect().height * 0.5f;
  }
  Object::Destroy(copy, kEntryLifetime);
  return local;
}
