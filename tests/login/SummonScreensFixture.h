#pragma once
// The summon screens' tests: a logged-in road to the hub (CastleRoadFixture) with a fake
// clock in UTC, the sample tables, the file's texts, no tutorial guide step,
// the summon components and a replication object kept across scenes.

#include <memory>

#include "login/CastleRoadFixture.h"
#include "net/ServerReplication.h"
#include "platform/Clock.h"
#include "platform/DateTime.h"
#include "platform/FakeClock.h"
#include "platform/GameObject.h"
#include "platform/SceneManager.h"
#include "summon/SummonComponents.h"
#include "support/SampleTables.h"

class SummonScreensFixture : public CastleRoadFixture {
 protected:
  explicit SummonScreensFixture(const char* texts) {
    clock->SetFixedOffset(0);
    Clock::Install(clock);
    LoadSampleTables();
    Localization::Parse(texts);
    CastlePopupChain::currentGuideStep = [] { return 0; };
    RegisterSummonComponents();
    GameObject* replication = GameObject::Create("Replication");
    SceneManager::KeepAcrossScenes(replication);
    (void)replication->AddComponent<ServerReplication>();
  }

  std::shared_ptr<FakeClock> clock = std::make_shared<FakeClock>(DateTime::kUnixEpochTicks);
};
