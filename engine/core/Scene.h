// A loaded scene: a named set of top-level objects. The main scene has build index 0; terrain pieces
// are further scenes loaded additively by name.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/SceneObject.h"

namespace sky {

enum class LoadMode { Single, Additive };

class Scene {
public:
    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; }
    bool isLoaded() const { return loaded_; }
    const std::vector<std::unique_ptr<SceneObject>>& roots() const { return roots_; }
    // The object at a "/" path from the top level, inactive ones included.
    SceneObject* findByPath(std::string_view path) const;

private:
    friend class Engine;
    friend class SceneObject;
    friend class Transform;
    std::string name_;
    int buildIndex_ = -1;
    bool loaded_ = false;
    bool persistent_ = false;
    uint64_t serial_ = 0;
    std::vector<std::unique_ptr<SceneObject>> roots_;
};

}  // namespace sky
