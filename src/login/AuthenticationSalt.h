#pragma once
// AuthenticationSalt: the 80-character text shared with the login server, from which
// the Default pipeline's challenge answer takes its slice. It is not part of the
// source: it is read once at start-up from a file, by default "auth_salt.txt" in the
// application data folder, or from the file that the environment variable
// SQUAD_AUTH_SALT_FILE names. One line end at the end of the file is ignored. The
// text is never logged, not even in an error. Main thread only.

#include <cstdint>
#include <string>

class AuthenticationSalt {
 public:
  static constexpr int32_t saltLength = 80;
  static constexpr const char* kFileName = "auth_salt.txt";
  static constexpr const char* kPathVariable = "SQUAD_AUTH_SALT_FILE";

  // Reads the salt when it has not been read yet; false (logged) when the file is
  // missing or its text is not saltLength characters.
  static bool Load();
  // The loaded salt, or null when none could be read.
  static const std::string* value();
  // The file Load reads.
  static std::string path();

  // Forgets the salt, so that the next Load reads again; for tests.
  static void Reset();

 private:
  static inline bool mTried = false;
  static inline bool mLoaded = false;
  static inline std::string mSalt;
};
