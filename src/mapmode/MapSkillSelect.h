#pragma once
// MapSkillSelect: the skill choice of a won battle's treasure (the Maze's and Explore's):
// one card per skill the server offered on the encounter's record (Skill1 to Skill3, zeros
// and keys without a skill row left out); a tap on a card sends the choice (the mode's
// request: encounter, skill key) and closes the screen. A choice is sent once per opening:
// the reply can come back while the screen still lingers, and a second tap then would
// choose again for a treasure already taken. Closing by the button sends nothing and
// leaves the treasure on the map; an offer with no card says so beside that button. A
// mode's class (over MapSkillSelectScreen) gives the cache of its records, its skill
// rows, its request and its texts. Main thread only.
//
// Scene: "Window/SkillGroup" with its inactive card "Template", "Window/ButtonClose",
// "Window/Title", "Window/Hint" and the empty hint "Window/EmptyHint".

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "mapmode/SkillCell.h"
#include "platform/ComponentRegistry.h"
#include "platform/Ref.h"
#include "platform/SceneManager.h"
#include "ui/framework/AnimatedScreen.h"
#include "ui/framework/RegisteredScreen.h"
#include "ui/widgets/UIRuntimeSpriteHolder.h"

class MapSkillSelect : public AnimatedScreen {
 public:
  static constexpr float closeLinger = 2.0f;

  Ref<UIRuntimeSpriteHolder> runtimeSprites;

  // Sends the choice and closes; nothing once a choice of this opening was sent.
  void SelectSkill(int32_t selectId);
  void OnButtonClose();
  const std::vector<std::unique_ptr<SkillCell>>& cells() const { return mSkillCells; }
  bool hadRequest() const { return mHadRequest; }

 protected:
  explicit MapSkillSelect(SkillCell::Look look) : mLook(look) {}

  void Init() override;
  void PostInit() override;

  // The encounter the mode's Show stored.
  virtual int32_t encounterId() const = 0;
  // The offered keys of the encounter's record, zeros left out; none without a record.
  virtual std::vector<int32_t> OfferedKeys(int32_t encounterId) const = 0;
  // The offer of a skill key; none without a row.
  virtual std::optional<SkillCell::Offer> SkillOffer(int32_t key) const = 0;
  virtual void SendChoice(int32_t encounterId, int32_t key) const = 0;
  // Fills the screen's texts (through FillTexts with the mode's keys).
  virtual void SetTexts(GameObject& root) const = 0;
  static void FillTexts(GameObject& root, std::string_view titleKey, std::string_view hintKey,
                        std::string_view emptyKey);

 private:
  SkillCell::Look mLook;
  Ref<GameObject> mGroupRoot;
  Ref<GameObject> mSkillTemplate;
  std::vector<std::unique_ptr<SkillCell>> mSkillCells;
  bool mHadRequest = false;
};

// Registers a skill screen Self (with its sprite holder) as Self::kTypeName, opened by
// name through show.
template <class Self>
void RegisterSkillScreen(RegisteredScreen::ShowFunction show) {
  auto r = ComponentRegistry::Register<Self>(Self::kTypeName);
  UISystem::AddProperties(r).Property("runtimeSprites", &Self::runtimeSprites);
  RegisteredScreen::RegisterShow(Self::kTypeName, std::move(show));
}

// A mode's skill choice: Self (kSceneName, kTypeName, its card look and texts) over the
// mode's cache of enemy records (Cache::GetEnemy), skill rows (Table::Get) and request
// (Send: encounter, key). The encounter to show is static per mode, set by Show.
template <class Self, class Cache, class Table, void (*Send)(int32_t, int32_t)>
class MapSkillSelectScreen : public MapSkillSelect {
 public:
  // The encounter whose offers the next opening shows.
  static inline int32_t mEncounterID = 0;

  static void Show(int32_t encounterId) {
    mEncounterID = encounterId;
    (void)SceneManager::LoadScene(Self::kSceneName, LoadSceneMode::Additive);
  }
  // The offer of a skill key; none without a row.
  static std::optional<SkillCell::Offer> OfferOf(int32_t key) { return SkillCell::OfferFrom(Table::Get(key)); }
  // Registers Self (with its sprite holder), opened by name with the encounter in value0.
  static void Register() {
    RegisterSkillScreen<Self>([](const RegisteredScreen::ShowArguments& a) { Show(a.value0); });
  }

 protected:
  using MapSkillSelect::MapSkillSelect;

  int32_t encounterId() const override { return mEncounterID; }
  std::vector<int32_t> OfferedKeys(int32_t encounterId) const override {
    // Without a cached record the screen stays empty (with its hint and close button).
    const auto* enemy = Cache::GetEnemy(encounterId);
    return enemy ? enemy->GetSkillList() : std::vector<int32_t>{};
  }
  std::optional<SkillCell::Offer> SkillOffer(int32_t key) const override { return OfferOf(key); }
  void SendChoice(int32_t encounterId, int32_t key) const override { Send(encounterId, key); }
};
