#pragma once
// Fixture of the tests on the sample models and weapons of data/: the gear table and
// the packed bundles of data/StreamingAssets, and a model rigged for battle with its
// weapon row the way the battle core rigs a pawn.

#include <memory>
#include <string>

#include <fmt/format.h>

#include "battle/presentation/PawnModelLayout.h"
#include "battle/presentation/PresentationFixture.h"
#include "platform/Files.h"
#include "platform/Template.h"
#include "platform/TemplateAsset.h"
#include "tables/GearTable.h"

class RiggedModelFixture : public PresentationFixture {
 protected:
  void SetUp() override {
    PresentationFixture::SetUp();
    std::string text;
    ASSERT_TRUE(::Files::ReadText(std::string(GAME_SOURCE_DIR) + "/data/Bundles/tables/GearData.txt", text));
    GearTable().Load(text, false);
    ASSERT_TRUE(StartManager(std::string(GAME_SOURCE_DIR) + "/data/StreamingAssets"));
  }
  void TearDown() override {
    GearTable::Clear();
    PresentationFixture::TearDown();
  }

  // The sample model of the hero rigged with the weapon row; null when either is missing.
  PawnModelLayout* Rig(int hero, int32_t weaponKind) {
    auto model = ABM::Load<TemplateAsset>("model/pawn", fmt::format("pawn_{}", hero));
    if (!model) return nullptr;
    GameObject* object = Instantiate(*model->get());
    auto* rig = object->AddComponent<PawnModelLayout>();
    auto row = GearTable::Get(weaponKind);
    if (!row || !rig->Setup(nullptr, row.get())) return nullptr;
    rig->EnterBattleState(false);
    return rig;
  }
};
