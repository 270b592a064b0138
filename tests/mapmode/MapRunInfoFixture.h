#pragma once
// The run information window of a map mode (Maze, Explore) over the map-mode run cache
// and a loopback world server: its give-up asks first, Cancel keeps the window and sends
// nothing, OK closes the window and sends the mode's reset alone.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "RealmMarkersFixture.h"
#include "model/RealmHelper.h"
#include "state/LocalRealm.h"

class MapRunInfoTest : public RealmMarkersTest {
 protected:
  template <class Info>
  void ExpectGiveUpAsksFirstThenResets(const std::string& scene, const std::string& question, uint16_t resetId) {
    LocalRealm::saveState().mTotalCurrency = 2480;
    auto* info = LoadScreen<Info>(scene.c_str());
    ASSERT_NE(info, nullptr);
    const Ref<Info> screen(info);
    GameObject& root = info->gameObject();
    EXPECT_EQ(TextAt(&root, "Window/Score/Currency"), RealmHelper::CurrencyString(2480));

    // Cancel: the window stays and nothing goes out.
    ASSERT_TRUE(Tap(root.Path() + "/Window/ButtonGiveUp"));
    Step(3);
    EXPECT_EQ(PopupText(), question);
    ASSERT_TRUE(TapPopup("ButtonCancel"));
    EXPECT_FALSE(info->closing());
    EXPECT_TRUE(Sent().empty());

    // OK: the window closes and the reset goes out; the run's end is the reply's to start.
    ASSERT_TRUE(Tap(root.Path() + "/Window/ButtonGiveUp"));
    Step(3);
    ASSERT_TRUE(TapPopup("ButtonOK"));
    EXPECT_TRUE(!screen || screen->closing());
    EXPECT_EQ(SentIds(), std::vector<uint16_t>{resetId});
  }
};
