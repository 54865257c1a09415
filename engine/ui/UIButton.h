// Buttons and toggles: what the pointer clicks. A click is a press and a release over the same
// button (the topmost widget under the pointer, or one of its children). `interactable` false keeps
// the button shown but deaf; a disabled component or inactive object is deaf too.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace sky {

class UISelectable : public Component {
public:
    bool interactable = true;
    // Clicked by the pointer (or by code, for tests and keys).
    virtual void click() = 0;
    bool acceptsClicks() const { return interactable && isActiveAndEnabled(); }
};

// On click: the listeners (in order), then the click message: `method` sent by name to every
// component of `target` (the button's own object when unset), with `argument` when it is not empty.
class UIButton : public UISelectable {
public:
    Ref<SceneObject> target;
    std::string method;
    std::string argument;

    Event<> onClick;
    // Replaces every listener with `fn`.
    void setOnClick(std::function<void()> fn);
    // Adds `fn` after the others.
    void addOnClick(std::function<void()> fn);

    void click() override;
};

// A switch. Toggles sharing a `group` number above 0 allow one on at a time: switching one on
// switches the others of the group off. A click flips it, except a group's toggle that is on stays on
// unless `allowSwitchOff`. The objects in `activate` are shown while it is on and hidden while off.
class UIToggle : public UISelectable {
public:
    UIToggle();
    ~UIToggle() override;

    bool isOn = false;
    int group = 0;
    bool allowSwitchOff = false;
    std::vector<Ref<SceneObject>> activate;

    Event<bool> onValueChanged;
    // Sets the state (code may switch a group's toggle off); raises onValueChanged when it changes.
    void setIsOn(bool on);
    bool getIsOn() const { return isOn; }
    void click() override;
    void onStart() override;

private:
    void apply();
    size_t registryIndex_ = 0;
};

}  // namespace sky
