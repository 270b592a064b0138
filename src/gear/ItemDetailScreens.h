#pragma once
// ItemDetailScreens: what the held-item detail screens (gear, gem, skill scroll) share:
// their frame (close buttons, title, tips, the gear card), the workshop salvage road and
// the window's height. Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class GameObject;
class Text;
class UISystem;
namespace Wrapper {
class Gear;
}

namespace ItemDetailScreens {

inline constexpr float kCloseLinger = 2.0f;

// Binds "Background" and "Window/ButtonClose" to the screen's close handler.
void BindClose(UISystem& screen, const std::function<void()>& onClose);
// The label at path shows the text; nothing when there is none.
void SetText(GameObject& root, const char* path, const std::string& text);
// "Window" takes the height; its width stays.
void SetWindowHeight(GameObject& root, float height);
// A worn piece cannot be salvaged (a box says so); with the workshop unlocked every screen
// above the castle hub closes and the workshop opens with the piece chosen; else a box
// says the feature is locked.
void Salvage(const std::shared_ptr<Wrapper::Gear>& gear);

}  // namespace ItemDetailScreens
