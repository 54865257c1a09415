// Advances the input state at the start of every frame.
#include "engine/core/Engine.h"
#include "engine/input/Input.h"

namespace sky {

class InputModule : public Module {
public:
    explicit InputModule(Engine&) { Input::reset(); }
    ~InputModule() override { Input::reset(); }
    void onInput() override { Input::beginFrame(); }
};

SKY_MODULE(InputModule, 0);

}  // namespace sky
