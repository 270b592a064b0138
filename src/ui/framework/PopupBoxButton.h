#pragma once
// PopupBoxButton: on a button's object, opens a popup box with the localised text of
// textKey (rich text) and the button layout buttonLayout when the button is clicked,
// and logs the answer ("PopupBoxButton <object>: answered OK" or "... Cancel"). Sample
// scenes use it to show a notice without code of their own.

#include <string>

#include "platform/Component.h"

class UISystemPopupBox;

class PopupBoxButton : public Component {
 public:
  std::string textKey;
  int buttonLayout = 1;

  // Opens the box now, as a click does; null when it could not be opened.
  UISystemPopupBox* Open();

  static void Register();

 protected:
  void Awake() override;
};
