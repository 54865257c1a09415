/*
 * Acts on the key's release, so holding it down flips the object only once; without UI nothing
 * happens.
 */
#include "run/WylUI.h"

#include "engine/core/Register.h"
#include "engine/input/Input.h"

void WylUI::onFrame() {
    if (!sky::Input::keyUp(sky::Key::D) || !UI) return;
    sky::SceneObject& ui = UI->object();
    ui.setActive(!ui.activeSelf());
}

SKY_COMPONENT(WylUI) {
    t.field("UI", &WylUI::UI);
}
