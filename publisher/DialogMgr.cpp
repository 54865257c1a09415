/*
 * Shows one toast at a time. ShowInfo() finds the manager through _Instance, set in onCreate(),
 * instantiates the template under Master's centre anchor, fills in its label and starts a routine
 * that removes it. shown_ refers to the latest toast, for replacing it and for shownText().
 */
#include "publisher/DialogMgr.h"

#include "engine/core/Register.h"
#include "engine/ui/UIWidget.h"
#include "run/Master.h"

sky::Ref<DialogMgr> DialogMgr::_Instance;

void DialogMgr::onCreate() {
    _Instance = this;
}

void DialogMgr::ShowInfo(const std::string& text) {
    sky::log("DialogMgr: ", text);
    DialogMgr* self = _Instance.get();
    if (!self) return;
    // The old toast goes even if the checks below then prevent a new one.
    if (sky::SceneObject* old = self->shown_.get()) sky::destroy(old);
    const sky::Template* toast = self->Toast.get();
    const Master* master = Master::instance.get();
    sky::Transform* anchor = master ? master->AnchorCenter.get() : nullptr;
    if (!toast || !anchor) return;
    sky::SceneObject* made = sky::Engine::current().instantiate(*toast, &anchor->object());
    made->transform().setLocalPosition({0, -120, 0});
    if (sky::UILabel* label = made->getComponentInChildren<sky::UILabel>()) label->setText(text);
    self->shown_ = made;
    self->startRoutine(self->hideLater(made));
}

std::string DialogMgr::shownText() {
    const DialogMgr* self = _Instance.get();
    const sky::SceneObject* toast = self ? self->shown_.get() : nullptr;
    const sky::UILabel* label = toast ? toast->getComponentInChildren<sky::UILabel>() : nullptr;
    return label ? label->getText() : std::string();
}

// Real time: a toast over a paused game still goes.
sky::Routine DialogMgr::hideLater(sky::Ref<sky::SceneObject> toast) {
    co_await sky::WaitReal{kSeconds};
    // A newer call may have destroyed this toast already. Using the routine's own reference, not
    // shown_, keeps it from removing the replacement.
    if (toast) sky::destroy(toast.get());
}

SKY_COMPONENT(DialogMgr) {
    t.field("Toast", &DialogMgr::Toast);
}
