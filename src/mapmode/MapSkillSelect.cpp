/*
 * Builds the skill cards when the screen opens and turns a tap into one sent choice. Init finds
 * and hides the card template, and PostInit then copies it for each offer, so Init has to run
 * first. The flag mHadRequest links the taps: once it is set, further ones are ignored.
 */
#include "mapmode/MapSkillSelect.h"

#include "core/Localization.h"
#include "platform/GameObject.h"
#include "platform/Text.h"
#include "ui/framework/ButtonBinding.h"

namespace {

void SetSkillLabel(GameObject& root, const char* path, std::string_view key) {
  if (Text* text = root.GetComponentAt<Text>(path)) text->SetText(Localization::Get(key));
}

}  // namespace

void MapSkillSelect::FillTexts(GameObject& root, std::string_view titleKey, std::string_view hintKey,
                               std::string_view emptyKey) {
  SetSkillLabel(root, "Window/Title", titleKey);
  SetSkillLabel(root, "Window/Hint", hintKey);
  SetSkillLabel(root, "Window/EmptyHint", emptyKey);
}

void MapSkillSelect::Init() {
  GameObject& root = gameObject();
  (void)ButtonBinding::Bind(*this, &root, "Window/ButtonClose", &MapSkillSelect::OnButtonClose, "MapSkillSelect");
  SetTexts(root);
  mGroupRoot = Ref<GameObject>(root.Find("Window/SkillGroup"));
  mSkillTemplate = Ref<GameObject>(root.Find("Window/SkillGroup/Template"));
  if (GameObject* templ = mSkillTemplate.Get()) templ->SetActive(false);
}

void MapSkillSelect::PostInit() {
  if (GameObject* templ = mSkillTemplate.Get()) {
    for (const int32_t key : OfferedKeys(encounterId())) {
      const std::optional<SkillCell::Offer> offer = SkillOffer(key);
      if (!offer) continue;
      // The index is the number of cards made so far, so a skipped key leaves no gap: if the
      // second of three keys has no offer, the others get 0 and 1.
      mSkillCells.push_back(SkillCell::Create(
          *this, *templ, static_cast<int>(mSkillCells.size()), key, *offer, runtimeSprites.Get(),
          [this](int32_t id) { SelectSkill(id); }, mLook));
    }
  }
  // A treasure without a skill row on offer says so rather than showing an empty window.
  if (GameObject* empty = gameObject().Find("Window/EmptyHint")) empty->SetActive(mSkillCells.empty());
  mHadRequest = false;
}

void MapSkillSelect::SelectSkill(int32_t selectId) {
  if (mHadRequest) return;
  // Set before sending, so that a further call finds the choice already taken.
  mHadRequest = true;
  SendChoice(encounterId(), selectId);
  if (!closing()) Close(closeLinger);
}

void MapSkillSelect::OnButtonClose() {
  if (!closing()) Close(closeLinger);
}
