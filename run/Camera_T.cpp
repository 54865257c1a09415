#include "run/Camera_T.h"

#include "engine/core/Register.h"

sky::Ref<Camera_T> Camera_T::instance;

void Camera_T::Shake(float, float) {}

void Camera_T::onCreate() {
    instance = this;
}

SKY_COMPONENT(Camera_T) {
    t.field("target", &Camera_T::target)
        .field("SpeedZoomSet", &Camera_T::SpeedZoomSet)
        .field("SpeedZoom", &Camera_T::SpeedZoom)
        .field("SetdampTime", &Camera_T::SetdampTime)
        .field("dampTime", &Camera_T::dampTime)
        .field("ZoomInG", &Camera_T::ZoomInG)
        .field("SpeedXOffset", &Camera_T::SpeedXOffset);
}
