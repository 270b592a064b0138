// The login's own text and number rules: the challenge slice, the identify reply, the
// cut device texts, the server status and version texts, the salt file.

#include <gtest/gtest.h>

#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

#include "login/AuthenticationSalt.h"
#include "login/UISystemDefaultAuthenticate.h"
#include "login/UISystemLoginAutomation.h"
#include "platform/Files.h"
#include "platform/Log.h"
#include "support/TempFolder.h"

namespace {

// 80 distinct characters, so that a slice shows where it was taken.
std::string TestSalt() { return "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789!#$%&()*+,-./:;<=>"; }

TEST(ChallengeSlice, TakesOneToTenCharactersWrappingAtTheSaltsEnd) {
  const std::string salt = TestSalt();
  ASSERT_EQ(salt.size(), 80u);
  struct Case {
    int64_t challenge;
    std::string slice;
  };
  // The challenge's last digit plus one is the length, and the rest of it, modulo the salt's 80
  // characters, is the start. 123 gives index 12 and four characters; 795 starts at 79 and takes
  // its other five from the front; 800 is back at index 0.
  const std::vector<Case> cases = {
      {0, salt.substr(0, 1)},   {9, salt.substr(0, 10)},   {795, salt.substr(79, 1) + salt.substr(0, 5)},
      {800, salt.substr(0, 1)}, {123, salt.substr(12, 4)},
  };
  for (const Case& c : cases)
    EXPECT_EQ(UISystemDefaultAuthenticate::ChallengeSlice(salt, c.challenge), c.slice) << c.challenge;
}

TEST(ChallengeSlice, NegativeAndExtremeChallengesStayInsideTheSalt) {
  const std::string salt = TestSalt();
  // -795: pos -79 is index 1, the remainder 5 gives six characters.
  EXPECT_EQ(UISystemDefaultAuthenticate::ChallengeSlice(salt, -795), salt.substr(1, 6));
  // The smallest int64_t has no positive counterpart, so a slice worked out by negating the
  // challenge would overflow on it.
  for (const int64_t c : {int64_t{-1}, int64_t{-10}, int64_t{-801}, std::numeric_limits<int64_t>::min(),
                          std::numeric_limits<int64_t>::max()}) {
    const std::string slice = UISystemDefaultAuthenticate::ChallengeSlice(salt, c);
    EXPECT_GE(slice.size(), 1u) << c;
    EXPECT_LE(slice.size(), 10u) << c;
    // Only the first character is looked up, because a slice that wraps is not a substring of the
    // salt.
    EXPECT_NE(salt.find(slice.substr(0, 1)), std::string::npos) << c;
  }
}

// Challenge 0 cuts one character, the c at the salt's start, so the hashed text is "ab" followed
// by "c". The 79 x only fill the salt to 80 characters and must not reach the digest.
TEST(ChallengeDigest, IsTheLowerCaseSha256OfHashAndSlice) {
  // SHA-256("abc"), the standard's own example.
  EXPECT_EQ(UISystemDefaultAuthenticate::ChallengeDigest("ab", "c" + std::string(79, 'x'), 0),
            "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
}

TEST(IdentifyReply, ReadsTheFirstLineSplitAtAnyBlanks) {
  int32_t id = 0;
  int32_t port = 0;
  std::string host;
  ASSERT_TRUE(
      UISystemLoginAutomation::ReadIdentifyReply(" \t12 \t login.example\t\t 7001\nignored 1 2\n", id, host, port));
  EXPECT_EQ(id, 12);
  EXPECT_EQ(host, "login.example");
  EXPECT_EQ(port, 7001);
  // In turn: no text, a port that stands on the second line and so does not count, an id and a
  // port that are not numbers, and a line with the id alone.
  for (const char* bad : {"", "12 host\n7001", "x host 7001", "12 host port", "12\n"}) {
    EXPECT_FALSE(UISystemLoginAutomation::ReadIdentifyReply(bad, id, host, port)) << bad;
  }
}

TEST(IdentifyUrl, EncodesTheKeyAndMarksAccountKeys) {
  EXPECT_EQ(UISystemLoginAutomation::IdentifyUrl("http://h/id?s={0}&k={1}", 3, "", false), "http://h/id?s=3&k=");
  // Escaping goes byte by byte over the UTF-8 text, so é becomes two escapes, and a space becomes
  // %20, not a plus sign.
  EXPECT_EQ(UISystemLoginAutomation::IdentifyUrl("http://h/id?s={0}&k={1}", 3, "a b&c/é", true),
            "http://h/id?s=3&k=a%20b%26c%2F%C3%A9&type=account");
}

TEST(CutUtf16, KeepsTheFirstUnitsWithoutSplittingAPair) {
  EXPECT_EQ(UISystemLoginAutomation::CutUtf16(std::string(300, 'm'), 256), std::string(256, 'm'));
  EXPECT_EQ(UISystemLoginAutomation::CutUtf16(std::string(256, 'm'), 256), std::string(256, 'm'));
  // U+1F600 takes two units: it does not fit in the last one.
  EXPECT_EQ(UISystemLoginAutomation::CutUtf16(std::string(255, 'm') + "\xF0\x9F\x98\x80", 256), std::string(255, 'm'));
  // The limit counts UTF-16 units, not bytes: each of these characters is three bytes but one
  // unit, so the first is kept whole.
  EXPECT_EQ(UISystemLoginAutomation::CutUtf16("\xE5\xAE\x89\xE5\x8D\x93", 1), "\xE5\xAE\x89");
}

TEST(AuthenticationSalt, RefusesAWrongLengthWithoutLoggingTheText) {
  TempFolder folder("salt");
  const std::string file = folder.path() + "/salt.txt";
  const std::string secret = "secret-salt-text-that-is-too-short";
  ASSERT_TRUE(Files::WriteText(file, secret + "\n"));
  setenv(AuthenticationSalt::kPathVariable, file.c_str(), 1);
  // The salt is reached through static calls, so Reset comes before each Load to keep an earlier
  // result out of this one.
  AuthenticationSalt::Reset();
  LogCapture log;
  EXPECT_FALSE(AuthenticationSalt::Load());
  EXPECT_EQ(AuthenticationSalt::value(), nullptr);
  EXPECT_TRUE(log.Contains("authentication salt"));
  EXPECT_FALSE(log.Contains(secret));

  const std::string salt = TestSalt();
  // The line ending is not part of the salt: counted in, it would make 82 characters and the load
  // would be refused.
  ASSERT_TRUE(Files::WriteText(file, salt + "\r\n"));
  AuthenticationSalt::Reset();
  ASSERT_TRUE(AuthenticationSalt::Load());
  EXPECT_EQ(*AuthenticationSalt::value(), salt);
  EXPECT_FALSE(log.Contains(salt));
  AuthenticationSalt::Reset();
  unsetenv(AuthenticationSalt::kPathVariable);
}

}  // namespace
