// With --dev in a window, the colliders' outlines are drawn over the scene.
#include "engine/core/Engine.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/Window.h"

namespace sky {

class PhysicsDebugDrawModule : public Module {
public:
    explicit PhysicsDebugDrawModule(Engine& e) {
        if (!e.config().dev || !Window::isOpen()) return;
        handle_ = DebugDraw::add([](DrawList& list) {
            Camera* cam = Camera::main();
            // Two pixels wide whatever the zoom.
            float width = cam ? 2 * cam->worldViewSize().y / static_cast<float>(Screen::height()) : 2;
            for (const ColliderOutline& o : Physics::colliderOutlines())
                if (o.points.size() >= 2)
                    list.polyline(o.points, width, o.color, o.closed && o.points.size() > 2);
        });
    }
    ~PhysicsDebugDrawModule() override {
        if (handle_) DebugDraw::remove(handle_);
    }

private:
    int handle_ = 0;
};

SKY_MODULE(PhysicsDebugDrawModule, 105);

}  // namespace sky
