/*
 * Turns the live screens into text lines by reading them without changing them. Render joins the
 * slot and open-list lines with the content of the top screen. That content comes from Visit, a
 * depth-first walk over active objects that appends to one output string. The small helpers supply
 * the class names, relative paths, labels and quoting for each line.
 */
#include "ui/framework/ScreenDump.h"

#include <typeinfo>
#include <vector>

#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/Text.h"
#include "platform/Toggle.h"
#include "platform/ToggleGroup.h"
#include "platform/TypeName.h"
#include "ui/framework/UISystem.h"

namespace {

std::string ClassName(const UISystem& screen) {
  // A type name held by the screen wins; otherwise typeid on the reference gives the dynamic
  // class, not UISystem.
  if (!screen.TypeName().empty()) return screen.TypeName();
  return TypeName::Demangled(typeid(screen));
}

// One line per entry: line breaks and quotes written as escapes.
std::string Quoted(const std::string& text) {
  // Backslashes are escaped as well as quotes, so the result can be read back unambiguously.
  // Carriage returns are dropped, so a CRLF pair becomes a single \n.
  std::string out = "\"";
  for (char c : text) {
    if (c == '\n') out += "\\n";
    else if (c == '\r') continue;
    else if (c == '"' || c == '\\') out += std::string("\\") + c;
    else out += c;
  }
  return out + "\"";
}

std::string RelativePath(const GameObject& object, const GameObject& root) {
  std::string path;
  // Climbs from the object and puts each parent's name in front: ButtonOK, then
  // ButtonLayout/ButtonOK, then Window/ButtonLayout/ButtonOK. The root's own name is left out, and
  // the root itself gives ".".
  for (const GameObject* o = &object; o && o != &root; o = o->parent())
    path = path.empty() ? o->name() : o->name() + "/" + path;
  return path.empty() ? "." : path;
}

std::string LabelOf(const GameObject& widget) {
  // The first active text decides, even if it reads as empty; later ones are not tried.
  for (Text* text : widget.GetComponentsInChildren<Text>())
    if (text->isActiveAndEnabled()) return text->ReadableText();
  return {};
}

// Texts inside a button or toggle are its label, shown on the widget's line.
void Visit(const GameObject& object, const GameObject& root, std::string& out, bool inWidget = false) {
  // An inactive object ends the walk for its whole subtree.
  if (!object.activeInHierarchy()) return;
  bool widget = inWidget;
  for (Component* c : object.AllComponents()) {
    // A disabled button or toggle gets no line and does not mark its children as label text, so
    // their texts are listed on their own.
    if (!c->enabled()) continue;
    if (auto* text = dynamic_cast<Text*>(c)) {
      std::string readable = text->ReadableText();
      if (!readable.empty() && !inWidget) out += "  text " + RelativePath(object, root) + " " + Quoted(readable) + "\n";
    } else if (auto* button = dynamic_cast<Button*>(c)) {
      out += "  button " + RelativePath(object, root) + " " + Quoted(LabelOf(object)) +
             (button->IsInteractable() ? " interactable" : " not interactable") + "\n";
      widget = true;
    } else if (auto* toggle = dynamic_cast<Toggle*>(c)) {
      out += "  toggle " + RelativePath(object, root) + " " + Quoted(LabelOf(object)) +
             (toggle->isOn() ? " on" : " off") + (toggle->IsInteractable() ? "" : " not interactable") + "\n";
      widget = true;
    }
  }
  // Children inherit the widget mark, which silences their texts only; a button nested in another
  // widget still gets its own line.
  for (int i = 0; i < object.childCount(); ++i)
    if (GameObject* child = object.GetChild(i)) Visit(*child, root, out, widget);
}

}  // namespace

std::string ScreenDump::Describe(const UISystem& screen) {
  return screen.gameObject().name() + " (" + ClassName(screen) + ")";
}

std::string ScreenDump::RenderScreens() {
  std::string out;
  const std::pair<const char*, UISystem*> slots[] = {{"dashboard", UISystem::dashboard()},
                                                     {"systemTray", UISystem::systemTray()},
                                                     {"tooltips", UISystem::tooltips()},
                                                     {"inputBlocker", UISystem::inputBlocker()}};
  for (const auto& [name, screen] : slots)
    if (screen) out += std::string("slot ") + name + ": " + Describe(*screen) + "\n";
  std::vector<UISystem*> open = UISystem::OpenScreens();
  for (size_t i = 0; i < open.size(); ++i) out += "open " + std::to_string(i) + ": " + Describe(*open[i]) + "\n";
  return out;
}

std::string ScreenDump::RenderContent(const UISystem& screen) {
  std::string out;
  Visit(screen.gameObject(), screen.gameObject(), out);
  return out;
}

std::string ScreenDump::Render() {
  std::string out = RenderScreens();
  if (UISystem* top = UISystem::GetTopAny()) out += "top " + Describe(*top) + "\n" + RenderContent(*top);
  // The fallback needs all three parts to be empty: an occupied slot alone already gives output.
  return out.empty() ? "no screens\n" : out;
}
