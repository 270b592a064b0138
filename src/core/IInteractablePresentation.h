#pragma once
// A component that restyles a control when its interactivity changes (the button
// presentation of ui/framework implements it). ExtensionFunctions finds it on a
// button's object and mirrors the button's flag to it, without core depending on the
// widget libraries above it.

class IInteractablePresentation {
 public:
  virtual ~IInteractablePresentation() = default;
  virtual void SetInteractable(bool interactable) = 0;
};
