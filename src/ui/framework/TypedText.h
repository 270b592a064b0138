#pragma once
// TypedText: a screen that types its text out a character at a time tells whether it is
// still typing, so that whoever waits for it to settle (a picture of it) waits for the
// whole text.

class TypedText {
 public:
  virtual ~TypedText() = default;
  virtual bool typing() const = 0;
};
