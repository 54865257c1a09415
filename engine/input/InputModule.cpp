// Advances the input state at the start of every frame and raises the finger's gestures in the
// gesture step.
#include "engine/core/Engine.h"
#include "engine/input/Gestures.h"
#include "engine/input/Input.h"

namespace sky {

class InputModule : public Module {
public:
    explicit InputModule(Engine& e) : engine_(e) {
        Input::reset();
        Gestures::reset();
    }
    ~InputModule() override {
        Input::reset();
        Gestures::reset();
    }
    void onInput() override { Input::beginFrame(); }
    void onGestures() override { Gestures::update(engine_.time().unscaledDeltaTime); }

private:
    Engine& engine_;
};

SKY_MODULE(InputModule, 0);

}  // namespace sky
