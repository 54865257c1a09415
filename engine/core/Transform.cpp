#include "engine/core/Transform.h"

#include "engine/core/Engine.h"
#include "engine/core/Register.h"

namespace sky {

void Transform::markDirty() {
    ++version_;
    dirty_ = true;
    for (auto& ch : object().children()) ch->transform().markDirty();
}

void Transform::refresh() const {
    if (!dirty_) return;
    Transform* p = parent();
    if (p) {
        p->refresh();
        worldRot_ = p->worldRot_ * localRot_;
        worldScale_ = Vec3::scale(p->worldScale_, localScale_);
        worldPos_ = p->worldPos_ + p->worldRot_ * Vec3::scale(p->worldScale_, localPos_);
    } else {
        worldRot_ = localRot_;
        worldScale_ = localScale_;
        worldPos_ = localPos_;
    }
    dirty_ = false;
}

void Transform::setLocalPosition(Vec3 p) {
    localPos_ = p;
    markDirty();
}

void Transform::setLocalRotation(Quat q) {
    localRot_ = q;
    markDirty();
}

void Transform::setLocalScale(Vec3 s) {
    localScale_ = s;
    markDirty();
}

Vec3 Transform::position() const {
    refresh();
    return worldPos_;
}

Quat Transform::rotation() const {
    refresh();
    return worldRot_;
}

Vec3 Transform::lossyScale() const {
    refresh();
    return worldScale_;
}

static Vec3 safeDivide(Vec3 v, Vec3 s) {
    auto d = [](float a, float b) { return b != 0 ? a / b : 0.0f; };
    return {d(v.x, s.x), d(v.y, s.y), d(v.z, s.z)};
}

void Transform::setPosition(Vec3 p) {
    Transform* par = parent();
    if (par)
        setLocalPosition(par->inverseTransformPoint(p));
    else
        setLocalPosition(p);
}

void Transform::setRotation(Quat q) {
    Transform* par = parent();
    setLocalRotation(par ? par->rotation().inverse() * q : q);
}

Vec3 Transform::transformPoint(Vec3 local) const {
    refresh();
    return worldPos_ + worldRot_ * Vec3::scale(worldScale_, local);
}

Vec3 Transform::inverseTransformPoint(Vec3 world) const {
    refresh();
    return safeDivide(worldRot_.inverse() * (world - worldPos_), worldScale_);
}

Transform* Transform::parent() const {
    SceneObject* p = object().parent();
    return p ? &p->transform() : nullptr;
}

int Transform::childCount() const {
    return static_cast<int>(object().children().size());
}

Transform* Transform::child(int index) const {
    auto& ch = object().children();
    if (index < 0 || index >= static_cast<int>(ch.size())) return nullptr;
    return &ch[index]->transform();
}

Transform* Transform::find(std::string_view path) const {
    SceneObject* o = object().findChild(path);
    return o ? &o->transform() : nullptr;
}

void Transform::setParent(Transform* newParent, bool keepWorld) {
    SceneObject& self = object();
    SceneObject* target = newParent ? &newParent->object() : nullptr;
    if (target == self.parent_) return;
    for (SceneObject* a = target; a; a = a->parent_)
        if (a == &self) return;  // cannot become its own descendant
    Vec3 pos = position();
    Quat rot = rotation();
    Vec3 scale = lossyScale();
    self.engine_.reparent(self, target);
    if (keepWorld) {
        if (newParent) {
            localRot_ = newParent->rotation().inverse() * rot;
            localScale_ = safeDivide(scale, newParent->lossyScale());
            localPos_ = newParent->inverseTransformPoint(pos);
        } else {
            localRot_ = rot;
            localScale_ = scale;
            localPos_ = pos;
        }
    }
    markDirty();
}

SKY_COMPONENT(Transform) {}

}  // namespace sky
