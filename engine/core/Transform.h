// Position, rotation and scale of a scene object relative to its parent. Every scene object has
// exactly one, created with it. World values are cached and recomputed when a parent moves.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace sky {

class Transform final : public Component {
public:
    Vec3 localPosition() const { return localPos_; }
    void setLocalPosition(Vec3 p);
    Quat localRotation() const { return localRot_; }
    void setLocalRotation(Quat q);
    Vec3 localEulerAngles() const { return localRot_.eulerAngles(); }
    void setLocalEulerAngles(Vec3 degrees) { setLocalRotation(Quat::euler(degrees)); }
    Vec3 localScale() const { return localScale_; }
    void setLocalScale(Vec3 s);

    Vec3 position() const;
    void setPosition(Vec3 p);
    Quat rotation() const;
    void setRotation(Quat q);
    Vec3 eulerAngles() const { return rotation().eulerAngles(); }
    void setEulerAngles(Vec3 degrees) { setRotation(Quat::euler(degrees)); }
    // The product of the scales up the hierarchy.
    Vec3 lossyScale() const;

    Vec3 right() const { return rotation() * Vec3{1, 0, 0}; }
    Vec3 up() const { return rotation() * Vec3{0, 1, 0}; }

    Vec3 transformPoint(Vec3 local) const;
    Vec3 inverseTransformPoint(Vec3 world) const;
    Vec3 transformDirection(Vec3 local) const { return rotation() * local; }

    void translate(Vec3 delta) { setPosition(position() + delta); }
    // Turns by Euler angles about the object's own axes.
    void rotate(Vec3 degrees) { setLocalRotation(localRot_ * Quat::euler(degrees)); }

    Transform* parent() const;
    // Reparents the object; with keepWorld the world position, rotation and scale stay as they are.
    void setParent(Transform* parent, bool keepWorld = true);
    int childCount() const;
    Transform* child(int index) const;
    // Finds a descendant by a "/"-separated path of names, inactive ones included.
    Transform* find(std::string_view path) const;

    // Bumped whenever the world pose changes; renderers and physics compare it.
    uint32_t version() const { return version_; }

    // Drawing between physics steps (see Interpolation.h): while on, pictures draw this object and
    // everything below it between its poses at the end of the last two physics steps. Turning it on
    // starts from the pose as it is.
    void setInterpolate(bool on);
    bool interpolates() const { return interpolate_; }

private:
    friend class SceneObject;
    friend class Engine;
    friend class Interpolation;
    friend class InterpolationModule;
    void markDirty();
    void refresh() const;

    Vec3 localPos_{};
    Quat localRot_{};
    Vec3 localScale_{1, 1, 1};
    mutable Vec3 worldPos_{};
    mutable Quat worldRot_{};
    mutable Vec3 worldScale_{1, 1, 1};
    mutable bool dirty_ = true;
    uint32_t version_ = 0;
    // The world position and rotation at the end of the last two physics steps.
    struct StepPose {
        Vec2 position;
        Quat rotation;
    };
    StepPose stepBefore_, stepLast_;
    bool stepTaken_ = false;  // stepLast_ is from a physics step, not from turning interpolation on
    bool interpolate_ = false;
};

}  // namespace sky
