/*
 * Puts debug labels over the battle's pawns and switches from the keyboard what they show.
 * ShowInBattles hooks the load of the battle scene and hangs the overlays template under a carrier
 * object. In each frame Update reads the keys, lets EnsureTags make the tags still lacking while a
 * mode is on, and passes a changed mode to the live tags. Tags are held by Ref, so destroyed ones
 * are skipped.
 */
#include "tools/PawnDebugTagManager.h"

#include <algorithm>

#include "battle/BattlePawnHandle.h"
#include "battle/BattleStatics.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/SceneManager.h"
#include "platform/Template.h"

namespace {

constexpr const char* kCarrierName = "BattleDebugOverlays";

}  // namespace

void PawnDebugTagManager::Register() { (void)ComponentRegistry::Register<PawnDebugTagManager>("PawnDebugTagManager"); }

void PawnDebugTagManager::ShowInBattles() {
  (void)SceneManager::AddRootOnLoad("Battle", kCarrierName, [](GameObject& carrier) {
    // The stage's scene load would take a plain root object with it: the overlays stay
    // with the battle's persistent root, as the battle's own objects do, and go with it.
    // A root that has them already (a second registration, a root kept from a battle
    // before) keeps its own.
    if (GameObject* root = GameObject::FindWithTag("BattlePersistentRoot")) {
      if (root->Find(kCarrierName)) {
        Object::Destroy(&carrier);
        return;
      }
      // Must follow the lookup above: a carrier already under the root would be found by its own
      // name and destroy itself.
      carrier.SetParent(root, false);
    }
    const auto overlays = Resources::Load(overlaysTemplatePath);
    if (!overlays) {
      Log::Warning("PawnDebugTagManager: no overlays template at {0}", overlaysTemplatePath);
      return;
    }
    (void)Instantiate(overlays, &carrier, false);
  });
}

std::vector<PawnDebugTag*> PawnDebugTagManager::tags() const {
  std::vector<PawnDebugTag*> out;
  for (const Ref<PawnDebugTag>& tag : mTags)
    if (PawnDebugTag* live = tag.Get()) out.push_back(live);
  return out;
}

void PawnDebugTagManager::Update() {
  const DisplayMode before = mMode;
  if (Input::GetKeyDown(KeyCode::Alpha0)) {
    mMode = DisplayMode::Nothing;
  } else if (Input::GetKeyDown(KeyCode::Alpha1)) {
    mMode = DisplayMode::Aggro;
    EnsureTags();
  } else if (Input::GetKeyDown(KeyCode::Alpha2)) {
    mMode = DisplayMode::AggroPulling;
    EnsureTags();
  } else if (mMode != DisplayMode::Nothing) {
    EnsureTags();
  }
  if (mMode == before) return;
  // EnsureTags has run by now, so tags made in this very frame are in the list and take the new
  // mode too.
  for (PawnDebugTag* tag : tags()) tag->ChangeDisplayMode(mMode);
}

void PawnDebugTagManager::EnsureTags() {
  for (const BattlePawnHandle& handle : BattleStatics::pawns()) {
    BattlePawnView* pawn = handle.Get();
    if (!pawn) continue;
    // A destroyed tag reads as null here and counts for no pawn, so its pawn gets a new one.
    const bool tagged = std::any_of(mTags.begin(), mTags.end(), [pawn](const Ref<PawnDebugTag>& tag) {
      const PawnDebugTag* live = tag.Get();
      return live && live->Follows(pawn);
    });
    if (tagged) continue;
    if (!mTemplate) mTemplate = Resources::Load(tagTemplatePath);
    // Without the template no pawn can be tagged, so the whole pass stops; the next pass tries the
    // load again, but the warning is logged once.
    if (!mTemplate) {
      if (!mTemplateMissingLogged) Log::Warning("PawnDebugTagManager: no tag template at {0}", tagTemplatePath);
      mTemplateMissingLogged = true;
      return;
    }
    GameObject* object = Instantiate(mTemplate, &gameObject(), false);
    if (!object) return;
    PawnDebugTag* tag = object->GetComponent<PawnDebugTag>();
    // Covers a template that does not carry the component itself.
    if (!tag) tag = object->AddComponent<PawnDebugTag>();
    tag->Setup(*pawn);
    mTags.emplace_back(tag);
  }
}
