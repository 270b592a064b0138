#pragma once
// Undoes, when each test ends, the component types and screen Shows the test registered,
// so that the tests of one process never see each other's registrations and pass in any
// order. The registrations are put back after the test's fixture is gone, so none of its
// objects outlives the types it was made from.

#include <gtest/gtest.h>

#include "platform/ComponentRegistry.h"
#include "ui/framework/RegisteredScreen.h"

class RegistrationReset : public ::testing::EmptyTestEventListener {
 public:
  // Adds the reset to every test of the process; call once, before the tests run.
  static bool Install() {
    ::testing::UnitTest::GetInstance()->listeners().Append(new RegistrationReset);
    return true;
  }

  void OnTestStart(const ::testing::TestInfo&) override {
    mTypes = ComponentRegistry::Save();
    mShows = RegisteredScreen::SaveShows();
  }
  void OnTestEnd(const ::testing::TestInfo&) override {
    ComponentRegistry::Restore(mTypes);
    RegisteredScreen::RestoreShows(mShows);
    mTypes.clear();
    mShows.clear();
  }

 private:
  ComponentRegistry::Saved mTypes;
  RegisteredScreen::SavedShows mShows;
};
