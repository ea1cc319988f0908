// Small screen layouts written inline for the menu tests: a canvas, panels with buttons whose
// clicks call a main menu's onCommand (so each click leaves "onCommand<button>" in the log).
#pragma once

#include <string>
#include <vector>

namespace fetest {

// A button named `name` at (x, y) of its panel whose click logs "onCommand<name>".
inline std::string button(const std::string& name, float x = 0, float y = 0, bool interactable = true) {
    return R"({"name": ")" + name + R"(", "components": [
        {"type": "UiRect", "anchoredPosition": [)" +
           std::to_string(x) + ", " + std::to_string(y) + R"(], "sizeDelta": [80, 40]},
        {"type": "UiImage"},
        {"type": "UiButton", "interactable": )" +
           (interactable ? "true" : "false") + R"(,
         "onClick": [{"object": "Menu", "type": "Tarn::MainMenu", "call": "onCommand", "arg": ")" +
           name + R"("}]}]})";
}

inline std::string join(const std::vector<std::string>& parts) {
    std::string out;
    for (const std::string& p : parts) out += (out.empty() ? "" : ", ") + p;
    return out;
}

// A full-screen panel with a toggle over `buttons` (names, which are also its children) and
// any more components and children.
inline std::string panel(const std::string& name, const std::vector<std::string>& buttons,
                         const std::string& toggleExtra = "", const std::string& moreComponents = "",
                         const std::vector<std::string>& extraChildren = {}, bool active = true) {
    std::string refs, children;
    for (size_t i = 0; i < buttons.size(); ++i) {
        refs += std::string(i ? ", " : "") + R"({"component": "Menu/)" + name + "/" + buttons[i] +
                R"(", "type": "UiButton"})";
        children += std::string(i ? ", " : "") + button(buttons[i], 0, 60.0f * static_cast<float>(i));
    }
    for (const std::string& c : extraChildren) children += (children.empty() ? "" : ", ") + c;
    return R"({"name": ")" + name + R"(", "active": )" + (active ? "true" : "false") + R"(, "components": [
        {"type": "UiRect", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
        {"type": "Tarn::ButtonToggle", "buttons": [)" +
           refs + "]" + toggleExtra + "}" + moreComponents + R"(], "children": [)" + children + "]}";
}

// The canvas "Menu" with a main menu component (for the logging clicks) and `panels`.
inline std::string menu(const std::vector<std::string>& panels, const std::string& menuFields = "") {
    return R"({"objects": [{"name": "Menu", "components": [{"type": "UiCanvas"}, {"type": "Tarn::MainMenu")" +
           menuFields + R"(}], "children": [)" + join(panels) + "]}]}";
}

}  // namespace fetest
