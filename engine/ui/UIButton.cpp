/*
 * Turns clicks into listener calls, messages and switched state. Listeners can run game code that
 * destroys widgets or flips other toggles, so Refs are held across those calls. Toggles register
 * themselves in one shared list, through which a group finds its members.
 */
#include "engine/ui/UIButton.h"

#include "engine/core/Log.h"
#include "engine/core/Register.h"
#include "engine/core/SceneObject.h"

namespace sky {
namespace {
std::vector<UIToggle*>& toggles() {
    static std::vector<UIToggle*> t;
    return t;
}
}  // namespace

void UIButton::setOnClick(std::function<void()> fn) {
    onClick.clear();
    addOnClick(std::move(fn));
}

void UIButton::addOnClick(std::function<void()> fn) {
    if (fn) onClick.add(EventKey{}, std::move(fn));
}

void UIButton::click() {
    if (!acceptsClicks()) return;
    // A listener may destroy this button; the Ref then turns null and no member is touched
    // afterwards.
    Ref<UIButton> self(this);
    onClick.raise();
    if (!self || method.empty()) return;
    SceneObject* to = target ? target.get() : &object();
    to->sendMessage(method, argument.empty() ? Value() : Value(argument));
}

UIToggle::UIToggle() {
    registryIndex_ = toggles().size();
    toggles().push_back(this);
}

UIToggle::~UIToggle() {
    auto& t = toggles();
    // Fills the gap with the last entry and corrects that entry's index, so removal needs no
    // search but does not keep the list's order.
    t[registryIndex_] = t.back();
    t[registryIndex_]->registryIndex_ = registryIndex_;
    t.pop_back();
}

void UIToggle::apply() {
    for (auto& r : activate)
        if (SceneObject* o = r.get()) o->setActive(isOn);
}

void UIToggle::setIsOn(bool on) {
    if (on == isOn) return;
    // Set before the others are switched off, so their listeners already see this toggle on. The
    // nested calls pass false and so skip the group walk.
    isOn = on;
    if (on && group > 0) {
        auto others = toggles();  // switching others off may run code that adds or removes toggles
        std::vector<Ref<UIToggle>> refs(others.begin(), others.end());
        for (auto& r : refs)
            if (UIToggle* t = r.get(); t && t != this && t->group == group && t->isOn) t->setIsOn(false);
    }
    // Applied after the others, so an object listed by both the old and the new toggle ends up
    // shown.
    apply();
    onValueChanged.raise(isOn);
}

void UIToggle::click() {
    if (!acceptsClicks()) return;
    if (isOn && group > 0 && !allowSwitchOff) return;
    setIsOn(!isOn);
}

// The starting state has not necessarily gone through setIsOn, so it is applied here, without
// raising onValueChanged.
void UIToggle::onStart() {
    apply();
}

SKY_COMPONENT(UIButton) {
    t.field("interactable", &UIButton::interactable)
        .field("target", &UIButton::target)
        .field("method", &UIButton::method)
        .field("argument", &UIButton::argument)
        .method("Click", &UIButton::click)
        .property("interactable", &UIButton::interactable);
}

SKY_COMPONENT(UIToggle) {
    t.field("interactable", &UIToggle::interactable)
        .field("isOn", &UIToggle::isOn)
        .field("group", &UIToggle::group)
        .field("allowSwitchOff", &UIToggle::allowSwitchOff)
        .field("activate", &UIToggle::activate)
        .property("isOn", &UIToggle::getIsOn, &UIToggle::setIsOn);
}

}  // namespace sky
