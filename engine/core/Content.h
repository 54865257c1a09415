// Content files: scenes and object templates described in JSON, decoded once into descriptions and
// built into scene objects on demand.
//
// An object: {"name", "tag", "layer", "active", "position", "rotation" (Euler degrees), "scale",
// "components": [{"type": "Name", "enabled": true, <field>: <value>, ...}], "children": [...]}.
// Instead of components and children an object may name a template, {"template": "Prefab/X", ...},
// which builds that template there with the object's name, transform and active flag.
// A field that refers to another object of the same file gives its path: names from the file's top
// level joined by "/" ("Canvas/Coins"); a field that refers to a template gives its resource path
// ("Prefab/Pool_P"). Every error names the file and the JSON path inside it.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/TypeRegistry.h"

namespace sky {

class SceneObject;
class Template;

// Parses JSON content text (comments allowed). On failure `error` says where and what, as
// "<JSON path>: <reason>" ("/objects/2/children/0/position/1: number overflow parsing '1e999'").
bool parseJsonText(std::string_view text, nlohmann::json& out, std::string& error);

// Objects nest at most this deep in one file, and templates inside templates at most this deep.
inline constexpr int kMaxContentDepth = 64;

struct ComponentDesc {
    const TypeInfo* type = nullptr;
    bool enabled = true;
    std::vector<FieldApplier> fields;
};

struct ObjectDesc {
    std::string name;
    std::string tag = "Untagged";
    int layer = 0;
    bool active = true;
    Vec3 position{};
    Vec3 rotation{};
    Vec3 scale{1, 1, 1};
    std::vector<ComponentDesc> components;
    std::vector<std::unique_ptr<ObjectDesc>> children;
    std::string nestedTemplate;  // builds this template here instead of components and children
    bool hasPosition = false, hasRotation = false, hasScale = false;
    const ObjectDesc* parent = nullptr;
    const std::string* file = nullptr;                                    // the file it came from
    const std::vector<std::unique_ptr<ObjectDesc>>* fileRoots = nullptr;  // that file's top level
};

// Decoding state: which file and where in it, and the errors found so far.
class LoadContext {
public:
    LoadContext(std::string file, std::filesystem::path contentDir)
        : file_(std::move(file)), contentDir_(std::move(contentDir)) {}
    void error(std::string_view message);
    // Prefixes errors with one more step of the JSON path while alive.
    struct Scope {
        Scope(LoadContext& c, std::string step) : ctx(c) { ctx.path_.push_back(std::move(step)); }
        ~Scope() { ctx.path_.pop_back(); }
        LoadContext& ctx;
    };
    std::string where() const;
    const std::string& file() const { return file_; }
    const std::vector<std::string>& errors() const { return errors_; }
    bool templateExists(std::string_view resourcePath) const;
    // Object paths used by reference fields, checked once the whole file is decoded.
    void expectObjectPath(std::string path) { pathChecks_.push_back({std::move(path), where()}); }
    void checkObjectPaths(const std::vector<const ObjectDesc*>& roots);

private:
    std::string file_;
    std::filesystem::path contentDir_;
    std::vector<std::string> path_;
    std::vector<std::string> errors_;
    struct PathCheck {
        std::string path, where;
    };
    std::vector<PathCheck> pathChecks_;
};

// Building state of one instantiation: the objects built so far and the references still to resolve.
class InstanceContext {
public:
    InstanceContext(const std::string& file, std::vector<const ObjectDesc*> descRoots)
        : file_(file), descRoots_(std::move(descRoots)) {}
    void defer(std::function<void()> fn) { deferred_.push_back(std::move(fn)); }
    // The object at a path from the file's top level, or nullptr.
    SceneObject* resolve(std::string_view path) const;
    // Logs a reference that did not resolve, naming the file.
    void unresolved(std::string_view path, std::string_view what) const;
    // Resolves every deferred reference.
    void finish();
    // Built roots, in the order of the description roots.
    std::vector<SceneObject*> roots;
    // For a copy of part of a file: the path of the copied object, and the scene whose objects the
    // paths outside the copy name.
    std::string prefix;
    const class Scene* outside = nullptr;

private:
    const std::string& file_;
    std::vector<const ObjectDesc*> descRoots_;
    std::vector<std::function<void()>> deferred_;
};

// An object template: a tree of one root object loaded from a content file by resource path.
class Template {
public:
    const std::string& path() const { return path_; }
    const std::string& file() const { return file_; }
    const ObjectDesc& root() const { return *roots_.front(); }

private:
    friend class ContentLoader;
    std::string path_, file_;
    std::vector<std::unique_ptr<ObjectDesc>> roots_;  // exactly one
};

// A scene file: its top-level objects.
struct SceneDesc {
    std::string name, file;
    std::vector<std::unique_ptr<ObjectDesc>> roots;
};

// A field value that names an object template by resource path, loaded when first used.
class TemplateRef {
public:
    TemplateRef() = default;
    explicit TemplateRef(std::string path) : path_(std::move(path)) {}
    TemplateRef(const Template* t) : path_(t ? t->path() : std::string()), cached_(t) {}
    const std::string& path() const { return path_; }
    // The template, or nullptr (logged once) when it cannot be loaded; nullptr for an empty ref.
    const Template* get() const;
    explicit operator bool() const { return !path_.empty(); }
    // The template's root name, as the game's log lines print it.
    std::string name() const;

private:
    std::string path_;
    mutable const Template* cached_ = nullptr;
};

class Engine;

// Builds scene objects from descriptions (used by the engine's instantiate and scene loads).
class ContentBuilder {
public:
    static std::unique_ptr<SceneObject> instantiate(Engine& e, const Template& t);
    static std::unique_ptr<SceneObject> copy(Engine& e, const SceneObject& original);
    static std::vector<std::unique_ptr<SceneObject>> buildScene(Engine& e, const SceneDesc& scene);
};

class ContentLoader {
public:
    explicit ContentLoader(std::filesystem::path dir) : dir_(std::move(dir)) {}
    const std::filesystem::path& dir() const { return dir_; }
    // Decodes a template file; nullptr with the errors logged when it is missing or faulty.
    std::unique_ptr<Template> loadTemplate(std::string_view resourcePath,
                                           std::vector<std::string>* errors = nullptr) const;
    std::unique_ptr<SceneDesc> loadScene(std::string_view sceneName,
                                         std::vector<std::string>* errors = nullptr) const;
    // Decodes JSON text as a scene, for tests and tools; `file` names it in errors.
    std::unique_ptr<SceneDesc> sceneFromText(std::string_view text, std::string file,
                                             std::vector<std::string>* errors = nullptr) const;
    std::unique_ptr<Template> templateFromText(std::string_view text, std::string path, std::string file,
                                               std::vector<std::string>* errors = nullptr) const;
    std::filesystem::path templateFile(std::string_view resourcePath) const;
    std::filesystem::path sceneFile(std::string_view sceneName) const;

private:
    std::filesystem::path dir_;
};

}  // namespace sky
