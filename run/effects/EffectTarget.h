// Small pieces shared by the components on pooled effect templates.
#pragma once

#include <string>

#include "engine/core/Component.h"

namespace sky {
class Renderer;
class Trail;
}  // namespace sky

namespace effects {

// What an effect component works on: the one set in its field, else the first of that type on its
// own object (nullptr when neither exists).
template <class T>
T* target(const sky::Component& self, const sky::Ref<T>& field) {
    return field ? field.get() : self.getComponent<T>();
}

// A reused trail forgets its old points, so it does not streak from where its object was last used,
// and emits again.
void restart(sky::Trail* trail);

// Puts a renderer on the sorting layer of that name, at `order`; nothing for none.
void sortOnto(sky::Renderer* renderer, const std::string& layerName, int order);

}  // namespace effects
