// The shop; only partly built so far: the objects that the save data's cloud prompt hides.
#pragma once

#include "engine/core/Core.h"

class Store : public sky::Component {
public:
    static sky::Ref<Store> instance;  // none while no shop exists

    sky::Ref<sky::SceneObject> Tablice;
    sky::Ref<sky::SceneObject> Podstrony;

    void onCreate() override;
};
