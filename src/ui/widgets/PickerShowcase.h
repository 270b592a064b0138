#pragma once
// PickerShowcase: the frame of the developer screens that open a picker over sample data
// (scenes registered in builds other than release, loaded by no flow of the game): the
// button "ButtonOpen" opens the picker again and "Status" tells the picker's last answer.
// Main thread only.

#include <string>

#include "ui/framework/UISystem.h"

class PickerShowcase : public UISystem {
 protected:
  // Captions "ButtonOpen" with the text of openKey and wires it to OpenPicker, empties
  // the status line and opens the picker.
  void ShowFrame(const char* openKey);
  virtual void OpenPicker() = 0;
  void SetStatus(const std::string& text);
};
