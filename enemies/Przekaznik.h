// On a soldier's sprite object beside its animator: passes the attack clips' throwing moment on to
// the soldier.
#pragma once

#include "engine/core/Core.h"

class Wrog;

class Przekaznik : public sky::Component {
public:
    sky::Ref<Wrog> WrogSkr;  // the soldier

    void Atak();
    void AtakLucznik();
    // Animation events that do nothing.
    void SkasujRyc() {}
    void SmiejSie() {}
};
