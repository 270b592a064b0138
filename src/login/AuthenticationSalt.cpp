/*
 * Reads the salt file once, checks its length and keeps the text in static members for value().
 */
#include "login/AuthenticationSalt.h"

#include <cstdlib>

#include "platform/AppFolders.h"
#include "platform/Files.h"
#include "platform/Log.h"

std::string AuthenticationSalt::path() {
  const char* named = std::getenv(kPathVariable);
  if (named && *named) return named;
  return Files::Join(AppFolders::DataPath(), kFileName);
}

bool AuthenticationSalt::Load() {
  // A failed first try is remembered too: later calls return false without reading again until
  // Reset.
  if (mTried) return mLoaded;
  mTried = true;
  const std::string file = path();
  std::string text;
  if (!Files::ReadText(file, text)) {
    Log::Error("authentication salt: cannot read {0}", file);
    return false;
  }
  // LF goes first, then CR, so 80 characters plus CR LF (82 bytes) pass, while a second line end
  // fails the length check.
  if (!text.empty() && text.back() == '\n') text.pop_back();
  if (!text.empty() && text.back() == '\r') text.pop_back();
  if (text.size() != static_cast<size_t>(saltLength)) {
    Log::Error("authentication salt: {0} holds {1} bytes, {2} expected", file, text.size(), saltLength);
    return false;
  }
  mSalt = std::move(text);
  mLoaded = true;
  return true;
}

const std::string* AuthenticationSalt::value() { return mLoaded ? &mSalt : nullptr; }

void AuthenticationSalt::Reset() {
  mTried = false;
  mLoaded = false;
  mSalt.assign(mSalt.size(), '\0');
  mSalt.clear();
}
