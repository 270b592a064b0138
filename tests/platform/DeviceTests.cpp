// Device facts: fixed defaults that do not depend on the machine, a profile text that
// replaces the facts it names and nothing else, refused profiles that change nothing,
// and the setter restoring the default on an empty text.

#include "platform/Device.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/Files.h"
#include "platform/Log.h"
#include "support/TempFolder.h"

namespace {

// The device facts are shared by the whole process. Resetting before and after a test keeps it
// independent of what ran earlier and leaves the defaults for whatever runs next.
class DeviceTest : public ::testing::Test {
 protected:
  void SetUp() override { Device::Reset(); }
  void TearDown() override { Device::Reset(); }
};

TEST_F(DeviceTest, DefaultsAreFixed) {
  // Spelled out here instead of using the Device constants, so that changing a default fails this
  // test.
  EXPECT_EQ(Device::uniqueIdentifier(), "squadclient-desktop-device");
  EXPECT_EQ(Device::model(), "Desktop");
  EXPECT_EQ(Device::operatingSystem(), "Linux");
}

TEST_F(DeviceTest, SetterOverridesAndEmptyRestoresTheDefault) {
  Device::SetUniqueIdentifier("tester-7");
  EXPECT_EQ(Device::uniqueIdentifier(), "tester-7");
  EXPECT_EQ(Device::model(), "Desktop");
  Device::SetUniqueIdentifier("");
  EXPECT_EQ(Device::uniqueIdentifier(), Device::kDefaultUniqueIdentifier);
  Device::SetUniqueIdentifier("tester-8");
  Device::Reset();
  EXPECT_EQ(Device::uniqueIdentifier(), Device::kDefaultUniqueIdentifier);
}

TEST_F(DeviceTest, ProfileReplacesOnlyTheFactsItNames) {
  std::string error;
  ASSERT_TRUE(Device::LoadProfile(R"({"uniqueIdentifier": "phone-1", "model": "Tablet X"})", error)) << error;
  EXPECT_EQ(Device::uniqueIdentifier(), "phone-1");
  EXPECT_EQ(Device::model(), "Tablet X");
  EXPECT_EQ(Device::operatingSystem(), "Linux");
  // An empty profile is valid and names nothing, so phone-1 stays. Profiles are laid over the
  // current facts, not over the defaults.
  ASSERT_TRUE(Device::LoadProfile("{}", error));
  EXPECT_EQ(Device::uniqueIdentifier(), "phone-1");
}

// A refused profile leaves every fact as it was, even those named before the fault.
TEST_F(DeviceTest, RefusedProfileChangesNothing) {
  struct Refused {
    const char* text;
    const char* reason;
  };
  // Where a case names the model first, that part is valid, so finding Desktop afterwards shows
  // that nothing is stored until the whole text has been accepted. The reason starts with the path
  // of the faulty entry, with / for the root. 1900.5 must not be cut to 1900, and 4294967296 is
  // 2^32, which would become 0 if squeezed into 32 bits.
  const Refused cases[] = {
      {R"({"uniqueIdentifier": "x", "model": )", "malformed JSON"},
      {R"(["uniqueIdentifier"])", "/: not an object"},
      {R"({"model": "M", "uniqueIdentifier": 12})", "/uniqueIdentifier: not a non-empty text"},
      {R"({"model": "M", "uniqueIdentifier": ""})", "/uniqueIdentifier: not a non-empty text"},
      {R"({"model": "M", "cpu": "fast"})", "/cpu: not a device fact"},
      {R"({"model": "M", "processorFrequency": "1900"})", "/processorFrequency: not a positive 32-bit integer"},
      {R"({"model": "M", "processorFrequency": 0})", "/processorFrequency: not a positive 32-bit integer"},
      {R"({"model": "M", "processorFrequency": 1900.5})", "/processorFrequency: not a positive 32-bit integer"},
      {R"({"model": "M", "processorFrequency": 4294967296})", "/processorFrequency: not a positive 32-bit integer"},
  };
  // A value other than the default, so a refusal that reset the facts would be caught as well as
  // one that overwrote them.
  Device::SetUniqueIdentifier("before");
  for (const Refused& c : cases) {
    SCOPED_TRACE(c.text);
    std::string error;
    EXPECT_FALSE(Device::LoadProfile(c.text, error));
    EXPECT_EQ(error, c.reason);
    EXPECT_EQ(Device::uniqueIdentifier(), "before");
    EXPECT_EQ(Device::model(), "Desktop");
    EXPECT_EQ(Device::processorFrequency(), Device::kDefaultProcessorFrequency);
  }
}

TEST_F(DeviceTest, ProcessorFrequencyFromProfileOrSetter) {
  std::string error;
  ASSERT_TRUE(Device::LoadProfile(R"({"processorFrequency": 1900})", error)) << error;
  EXPECT_EQ(Device::processorFrequency(), 1900);
  Device::SetProcessorFrequency(3100);
  EXPECT_EQ(Device::processorFrequency(), 3100);
  // Zero restores the default here, as the empty text does for the identifier, although a profile
  // holding 0 is refused.
  Device::SetProcessorFrequency(0);
  EXPECT_EQ(Device::processorFrequency(), Device::kDefaultProcessorFrequency);
}

TEST_F(DeviceTest, ProfileFileIsReadAndItsFailuresAreLogged) {
  TempFolder folder("device");
  ASSERT_TRUE(Files::WriteText(folder / "device.json", R"({"operatingSystem": "Android 13"})"));
  EXPECT_TRUE(Device::LoadProfileFile(folder / "device.json"));
  EXPECT_EQ(Device::operatingSystem(), "Android 13");

  LogCapture log;
  ASSERT_TRUE(Files::WriteText(folder / "bad.json", R"({"uniqueIdentifier": 5})"));
  EXPECT_FALSE(Device::LoadProfileFile(folder / "bad.json"));
  // The log line joins the file's name to the same reason that LoadProfile gives for the text.
  EXPECT_TRUE(log.Contains("bad.json not used: /uniqueIdentifier: not a non-empty text"));
  // A missing file is an ordinary failure: it returns false without throwing and leaves the facts
  // alone.
  EXPECT_FALSE(Device::LoadProfileFile(folder / "missing.json"));
  EXPECT_EQ(Device::uniqueIdentifier(), Device::kDefaultUniqueIdentifier);
}

}  // namespace
