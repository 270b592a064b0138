#pragma once
// Puts the German locale (a decimal comma) in force, for both the C++ global locale and
// the C library, for the scope of a test, and restores the previous ones when it ends
// (Restore ends it early, so that assertions run under the usual locale). When the
// machine does not have de_DE.UTF-8 installed, installed() is false and nothing changes:
// the test skips.

#include <clocale>
#include <locale>
#include <stdexcept>
#include <string>

class DecimalCommaLocale {
 public:
  DecimalCommaLocale() {
    std::locale german;
    try {
      german = std::locale("de_DE.UTF-8");
    } catch (const std::runtime_error&) {
      return;
    }
    mPrevious = std::locale::global(german);
    mPreviousC = std::setlocale(LC_ALL, nullptr);
    std::setlocale(LC_ALL, "de_DE.UTF-8");
    mInstalled = true;
  }
  ~DecimalCommaLocale() { Restore(); }
  DecimalCommaLocale(const DecimalCommaLocale&) = delete;
  DecimalCommaLocale& operator=(const DecimalCommaLocale&) = delete;

  bool installed() const { return mInstalled; }
  void Restore() {
    if (!mInstalled) return;
    std::setlocale(LC_ALL, mPreviousC.c_str());
    std::locale::global(mPrevious);
    mInstalled = false;
  }

 private:
  bool mInstalled = false;
  std::locale mPrevious;
  std::string mPreviousC;
};
