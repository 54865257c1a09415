/*
 * Turns JSON text into object descriptions, and descriptions into scene objects. Loading parses
 * the text, compiles field values into setters and collects mistakes in a LoadContext; a single
 * mistake rejects the whole template or scene. Building walks the descriptions, makes objects and
 * components, and runs the setters on them. References between objects are paths: loading checks
 * them once the whole file is compiled, and InstanceContext::finish() runs the work that had to
 * wait until the roots are known. setup() leaves a pointer to the description in the object, from
 * which copy() can build it again.
 */
#include "engine/core/Content.h"

#include <cmath>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Register.h"

namespace sky {

using nlohmann::json;

// ---- parsing ----

namespace {
// Follows a parse event by event so that a failure can say where in the document it happened.
class PathTracker : public nlohmann::json_sax<json> {
public:
    std::string failure;

    bool null() override { return value(); }
    bool boolean(bool) override { return value(); }
    bool number_integer(number_integer_t) override { return value(); }
    bool number_unsigned(number_unsigned_t) override { return value(); }
    bool number_float(number_float_t, const string_t&) override { return value(); }
    bool string(string_t&) override { return value(); }
    bool binary(binary_t&) override { return value(); }
    bool start_object(std::size_t) override { return open(false); }
    bool key(string_t& k) override {
        stack_.back().key = k;
        return true;
    }
    bool end_object() override { return close(); }
    bool start_array(std::size_t) override { return open(true); }
    bool end_array() override { return close(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) override {
        std::string what = e.what();
        // Drops the library's own tag, so "[json.exception.parse_error.101] parse error" becomes
        // "parse error".
        if (auto end = what.find("] "); what.rfind("[json.exception.", 0) == 0 && end != std::string::npos)
            what.erase(0, end + 2);
        failure = path() + ": " + what;
        return false;
    }

private:
    struct Frame {
        bool array = false;
        std::size_t index = 0;  // arrays: the element being read
        std::string key;        // objects: the member being read
    };
    std::vector<Frame> stack_;

    // Runs when a value is complete, so in an array the index moves to the next element: after two
    // elements it is 2, the zero-based place of the third.
    bool value() {
        if (!stack_.empty() && stack_.back().array) ++stack_.back().index;
        return true;
    }
    bool open(bool array) {
        stack_.push_back({array, 0, {}});
        return true;
    }
    bool close() {
        // The closed container is itself a value of the one around it, so it is counted after the
        // pop, in the parent's frame.
        stack_.pop_back();
        return value();
    }
    // At the key "tag" in the second entry of a top-level "objects" list this gives
    // /objects/1/tag.
    std::string path() const {
        std::string p;
        for (const Frame& f : stack_) p += "/" + (f.array ? std::to_string(f.index) : f.key);
        return p.empty() ? "/" : p;
    }
};
}  // namespace

bool parseJsonText(std::string_view text, json& out, std::string& error) {
    try {
        // The last argument lets content files contain comments. The second pass below needs the
        // same setting, or it would stop at a comment instead of the real mistake.
        out = json::parse(text.begin(), text.end(), nullptr, true, true);
        return true;
    } catch (const json::exception&) {
        // A second pass over the text finds where it went wrong.
        PathTracker tracker;
        json::sax_parse(text.begin(), text.end(), &tracker, json::input_format_t::json, true, true);
        error = tracker.failure.empty() ? "not valid JSON" : tracker.failure;
        return false;
    }
}

// ---- LoadContext ----

std::string LoadContext::where() const {
    std::string w;
    for (auto& p : path_) w += "/" + p;
    return w.empty() ? "/" : w;
}

// Records the mistake and returns, so compiling goes on and one load can list several.
void LoadContext::error(std::string_view message) {
    errors_.push_back(file_ + ": " + where() + ": " + std::string(message));
}

bool LoadContext::templateExists(std::string_view resourcePath) const {
    std::error_code ec;
    return std::filesystem::is_regular_file(contentDir_ / (std::string(resourcePath) + ".json"), ec);
}

// Follows a path of names through descriptions; a template instance ends the walk (its inside is
// checked when that template is loaded).
static bool descPathExists(const std::vector<const ObjectDesc*>& roots, std::string_view path) {
    const ObjectDesc* at = nullptr;
    bool first = true;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view step = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        const ObjectDesc* next = nullptr;
        // The first step picks a root, later steps a child. Among equal names the first match
        // wins, as in InstanceContext::resolve().
        if (first) {
            for (auto* r : roots)
                if (r->name == step) {
                    next = r;
                    break;
                }
            first = false;
        } else {
            if (!at->nestedTemplate.empty()) return true;
            for (auto& c : at->children)
                if (c->name == step) {
                    next = c.get();
                    break;
                }
        }
        if (!next) return false;
        at = next;
    }
    return at != nullptr;
}

// Runs after the whole file is compiled, because a field may name an object that comes later. Each
// check carries its own saved place, since path_ has moved on by then.
void LoadContext::checkObjectPaths(const std::vector<const ObjectDesc*>& roots) {
    for (auto& c : pathChecks_)
        if (!descPathExists(roots, c.path))
            errors_.push_back(file_ + ": " + c.where + ": no object at \"" + c.path + "\"");
    pathChecks_.clear();
}

// ---- decoding ----

namespace detail {
// Both tests are needed: 1e39 is finite as a double but beyond the float range of about 3.4e38.
bool fitsFloat(double d) {
    return std::isfinite(d) && std::fabs(d) <= std::numeric_limits<float>::max();
}

// Elements past the given count keep what the caller put in out, which is how optional numbers get
// their defaults. After a failure out may be partly filled, so callers read into a local array
// first.
bool readFloats(const json& j, float* out, int minCount, int maxCount, LoadContext& ctx, const char* what) {
    if (!j.is_array() || static_cast<int>(j.size()) < minCount || static_cast<int>(j.size()) > maxCount) {
        ctx.error(std::string("expected ") + what);
        return false;
    }
    for (size_t i = 0; i < j.size(); ++i) {
        if (!j[i].is_number()) {
            ctx.error(std::string("expected numbers in ") + what);
            return false;
        }
        if (!fitsFloat(j[i].get<double>())) {
            ctx.error(std::string("a number in ") + what + " is out of range");
            return false;
        }
        out[i] = j[i].get<float>();
    }
    return true;
}
}  // namespace detail

detail::Setter<Color> FieldCodec<Color>::compile(const json& j, LoadContext& ctx) {
    if (j.is_string()) {
        std::string s = j.get<std::string>();
        if (!s.empty() && s[0] == '#' && (s.size() == 7 || s.size() == 9)) {
            // Maps two hex digits to 0 to 1: "#FF8000" gives 255/255 = 1, 128/255 = about 0.502,
            // and 0, with alpha 1.
            auto hex = [&](size_t i) { return std::stoi(s.substr(i, 2), nullptr, 16) / 255.0f; };
            try {
                return detail::assign(Color{hex(1), hex(3), hex(5), s.size() == 9 ? hex(7) : 1.0f});
            } catch (...) {
            }
        }
        ctx.error("expected a colour \"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b, a]");
        return nullptr;
    }
    float f[4] = {1, 1, 1, 1};
    // Three numbers leave alpha at 1. A null setter makes compileObject() store nothing for the
    // field.
    if (!detail::readFloats(j, f, 3, 4, ctx, "[r, g, b, a]")) return nullptr;
    return detail::assign(Color{f[0], f[1], f[2], f[3]});
}

namespace {
// compileObject() reports any other key as an error, so a new key must be added here as well as
// read there.
const char* const kObjectKeys[] = {"name",     "tag",   "layer",      "active",   "position",
                                   "rotation", "scale", "components", "children", "template"};

// Returns whether the key is present, even when its value is rejected and out keeps its old value.
// Two numbers are enough: [4, 5] leaves z as it was.
bool readVec3(const json& o, const char* key, Vec3& out, LoadContext& ctx) {
    auto it = o.find(key);
    if (it == o.end()) return false;
    LoadContext::Scope s(ctx, key);
    float f[3] = {out.x, out.y, out.z};
    if (detail::readFloats(*it, f, 2, 3, ctx, "[x, y, z]")) out = {f[0], f[1], f[2]};
    return true;
}

// Compiles one object and, by recursion, its children. Mistakes go to ctx and a description comes
// back in any case, so callers can store it without a null check; the loader discards the tree
// afterwards if ctx holds errors.
std::unique_ptr<ObjectDesc> compileObject(const json& j, LoadContext& ctx, const ObjectDesc* parent,
                                          int depth = 1) {
    auto d = std::make_unique<ObjectDesc>();
    // copy() follows this link to rebuild the object's path. Each description has its own heap
    // allocation, so the pointer holds when the owning list grows.
    d->parent = parent;
    if (!j.is_object()) {
        ctx.error("expected an object");
        return d;
    }
    for (auto& [key, value] : j.items()) {
        bool known = false;
        for (auto* k : kObjectKeys) known |= key == k;
        if (!known) {
            LoadContext::Scope s(ctx, key);
            ctx.error("unknown object key \"" + key + "\"");
        }
    }
    if (auto it = j.find("name"); it != j.end() && it->is_string())
        d->name = it->get<std::string>();
    else
        ctx.error("an object needs a \"name\"");
    // Errors from here on are reported under the object's name.
    LoadContext::Scope named(ctx, d->name);
    if (auto it = j.find("tag"); it != j.end()) {
        if (it->is_string())
            d->tag = it->get<std::string>();
        else
            ctx.error("\"tag\" must be a string");
    }
    if (auto it = j.find("layer"); it != j.end()) {
        if (it->is_number_integer() && it->get<int>() >= 0 && it->get<int>() <= 31)
            d->layer = it->get<int>();
        else
            ctx.error("\"layer\" must be a whole number from 0 to 31");
    }
    if (auto it = j.find("active"); it != j.end()) {
        if (it->is_boolean())
            d->active = it->get<bool>();
        else
            ctx.error("\"active\" must be true or false");
    }
    // The three flags let a template instance override just the parts it gives; see
    // Builder::build().
    d->hasPosition = readVec3(j, "position", d->position, ctx);
    d->hasRotation = readVec3(j, "rotation", d->rotation, ctx);
    d->hasScale = readVec3(j, "scale", d->scale, ctx);

    if (auto it = j.find("template"); it != j.end()) {
        if (!it->is_string())
            ctx.error("\"template\" must be a resource path");
        else {
            d->nestedTemplate = it->get<std::string>();
            // Checks just that the file exists. Loading it here would recurse without end for a
            // template that contains itself; Builder::build() limits such nesting.
            if (!ctx.templateExists(d->nestedTemplate))
                ctx.error("unknown template \"" + d->nestedTemplate + "\"");
        }
        if (j.contains("components") || j.contains("children"))
            ctx.error("an object made from a template cannot list components or children");
        // An instance has no components or children of its own; build() and childrenOf() take them
        // from the template.
        return d;
    }

    if (auto it = j.find("components"); it != j.end()) {
        LoadContext::Scope s(ctx, "components");
        if (!it->is_array())
            ctx.error("expected a list of components");
        else
            for (size_t i = 0; i < it->size(); ++i) {
                const json& cj = (*it)[i];
                auto typeIt = cj.is_object() ? cj.find("type") : cj.end();
                if (typeIt == cj.end() || !typeIt->is_string()) {
                    LoadContext::Scope si(ctx, std::to_string(i));
                    ctx.error("a component needs a \"type\"");
                    continue;
                }
                std::string typeName = typeIt->get<std::string>();
                LoadContext::Scope st(ctx, typeName);
                const TypeInfo* type = TypeRegistry::find(typeName);
                if (!type) {
                    ctx.error("unknown component type \"" + typeName + "\"");
                    continue;
                }
                if (!type->factory) {
                    ctx.error("component type \"" + typeName + "\" cannot be made");
                    continue;
                }
                ComponentDesc cd;
                cd.type = type;
                // The json type keeps its keys sorted, so setters are stored and later run in key
                // order, not in the order of the file.
                for (auto& [key, value] : cj.items()) {
                    if (key == "type") continue;
                    LoadContext::Scope sf(ctx, key);
                    if (key == "enabled") {
                        if (value.is_boolean())
                            cd.enabled = value.get<bool>();
                        else
                            ctx.error("\"enabled\" must be true or false");
                        continue;
                    }
                    const FieldInfo* f = type->field(key);
                    if (!f) {
                        ctx.error("unknown field \"" + key + "\" of " + typeName);
                        continue;
                    }
                    try {
                        // Values are decoded once per load; building an object then just runs the
                        // setters. A null setter, as the Color codec returns after reporting an
                        // error, is skipped.
                        if (auto apply = f->compile(value, ctx)) cd.fields.push_back(std::move(apply));
                    } catch (const std::exception& e) {
                        // Type errors that json throws inside a codec become content errors with
                        // the field's path, and the remaining fields are still read.
                        ctx.error("cannot read this value for " + f->kind + ": " + e.what());
                    }
                }
                d->components.push_back(std::move(cd));
            }
    }
    if (auto it = j.find("children"); it != j.end()) {
        LoadContext::Scope s(ctx, "children");
        // Depth counts from 1 at a root, so an object at depth kMaxContentDepth may list no
        // children. This bounds the recursion here and in stamp().
        if (!it->is_array())
            ctx.error("expected a list of children");
        else if (depth >= kMaxContentDepth && !it->empty())
            ctx.error("objects nest more than " + std::to_string(kMaxContentDepth) +
                      " deep; the children are skipped");
        else
            for (auto& cj : *it) d->children.push_back(compileObject(cj, ctx, d.get(), depth + 1));
    }
    return d;
}

// Gives a whole tree its file name and root list. Both are plain pointers into the owning Template
// or SceneDesc, so they hold as long as that owner lives.
void stamp(ObjectDesc& d, const std::string* file, const std::vector<std::unique_ptr<ObjectDesc>>* roots) {
    d.file = file;
    d.fileRoots = roots;
    for (auto& c : d.children) stamp(*c, file, roots);
}

bool parseJson(std::string_view text, const std::string& file, json& out, std::vector<std::string>& errors) {
    std::string error;
    if (parseJsonText(text, out, error)) return true;
    errors.push_back(file + ": not valid JSON: " + error);
    return false;
}

bool readText(const std::filesystem::path& p, std::string& out) {
    std::ifstream in(p, std::ios::binary);
    if (!in) return false;
    std::ostringstream ss;
    ss << in.rdbuf();
    out = ss.str();
    return true;
}

// With a list the errors are appended and nothing is logged; with null they go to the log.
void report(const std::vector<std::string>& errors, std::vector<std::string>* out) {
    if (out)
        out->insert(out->end(), errors.begin(), errors.end());
    else
        for (auto& e : errors) logError(e);
}

std::vector<const ObjectDesc*> rawRoots(const std::vector<std::unique_ptr<ObjectDesc>>& v) {
    std::vector<const ObjectDesc*> out;
    for (auto& r : v) out.push_back(r.get());
    return out;
}
}  // namespace

std::filesystem::path ContentLoader::templateFile(std::string_view resourcePath) const {
    return dir_ / (std::string(resourcePath) + ".json");
}

std::filesystem::path ContentLoader::sceneFile(std::string_view sceneName) const {
    return dir_ / "scenes" / (std::string(sceneName) + ".json");
}

std::unique_ptr<Template> ContentLoader::templateFromText(std::string_view text, std::string path,
                                                          std::string file,
                                                          std::vector<std::string>* errors) const {
    std::vector<std::string> errs;
    json j;
    if (!parseJson(text, file, j, errs)) return report(errs, errors), nullptr;
    LoadContext ctx(file, dir_);
    auto t = std::make_unique<Template>();
    t->path_ = std::move(path);
    t->file_ = std::move(file);
    t->roots_.push_back(compileObject(j, ctx, nullptr));
    // Comes after file_ and roots_ are filled, because stamp() stores their addresses.
    stamp(*t->roots_.front(), &t->file_, &t->roots_);
    ctx.checkObjectPaths(rawRoots(t->roots_));
    // One mistake anywhere rejects the template, so the caller does not get a half-read tree.
    if (!ctx.errors().empty()) return report(ctx.errors(), errors), nullptr;
    return t;
}

std::unique_ptr<Template> ContentLoader::loadTemplate(std::string_view resourcePath,
                                                      std::vector<std::string>* errors) const {
    auto file = templateFile(resourcePath);
    std::string text;
    if (!readText(file, text)) {
        report({"no template at resource path \"" + std::string(resourcePath) + "\""}, errors);
        return nullptr;
    }
    return templateFromText(text, std::string(resourcePath), file.string(), errors);
}

std::unique_ptr<SceneDesc> ContentLoader::sceneFromText(std::string_view text, std::string file,
                                                        std::vector<std::string>* errors) const {
    std::vector<std::string> errs;
    json j;
    if (!parseJson(text, file, j, errs)) return report(errs, errors), nullptr;
    LoadContext ctx(file, dir_);
    auto s = std::make_unique<SceneDesc>();
    s->file = std::move(file);
    auto it = j.is_object() ? j.find("objects") : j.end();
    if (it == j.end() || !it->is_array())
        ctx.error("a scene needs a list \"objects\"");
    else {
        LoadContext::Scope sc(ctx, "objects");
        for (auto& oj : *it) s->roots.push_back(compileObject(oj, ctx, nullptr));
    }
    for (auto& r : s->roots) stamp(*r, &s->file, &s->roots);
    // All roots are compiled by now, so an object may refer to one further down the list.
    ctx.checkObjectPaths(rawRoots(s->roots));
    if (!ctx.errors().empty()) return report(ctx.errors(), errors), nullptr;
    return s;
}

std::unique_ptr<SceneDesc> ContentLoader::loadScene(std::string_view sceneName,
                                                    std::vector<std::string>* errors) const {
    auto file = sceneFile(sceneName);
    std::string text;
    if (!readText(file, text)) {
        report({"no scene named \"" + std::string(sceneName) + "\" (" + file.string() + ")"}, errors);
        return nullptr;
    }
    auto s = sceneFromText(text, file.string(), errors);
    if (s) s->name = std::string(sceneName);
    return s;
}

// ---- TemplateRef ----

const Template* TemplateRef::get() const {
    if (path_.empty()) return nullptr;
    // Looked up on first use and then remembered. A failed load or a missing engine leaves cached_
    // null, so the next call tries again.
    if (!cached_)
        if (auto* e = Engine::tryCurrent()) cached_ = e->loadTemplate(path_);
    return cached_;
}

std::string TemplateRef::name() const {
    const Template* t = get();
    return t ? t->root().name : path_;
}

// ---- building ----

static const std::vector<std::unique_ptr<ObjectDesc>>& childrenOf(const ObjectDesc& d) {
    // An instance's description lists no children, though the built object has those of the
    // template's root; resolve() needs the latter for its indexes to match.
    if (!d.nestedTemplate.empty())
        if (auto* e = Engine::tryCurrent())
            if (const Template* t = e->loadTemplate(d.nestedTemplate)) return t->root().children;
    return d.children;
}

// Walks descriptions and built objects side by side: a name is matched in the descriptions, and
// the same index then picks the built object. This relies on build() adopting children in
// description order. A step without a match gives null.
SceneObject* InstanceContext::resolve(std::string_view path) const {
    std::string full;
    if (!prefix.empty()) {
        // Paths are written from the file's top level; inside the copied object they lead into the
        // copy, outside it to the objects of the scene the original lives in.
        std::string_view p = path;
        // With prefix "World/Enemy", the path "World/Enemy/Gun" lies in the copy and "World/Door"
        // outside it. Testing for the '/' keeps "World/Enemy2" outside too.
        if (p == prefix ||
            (p.size() > prefix.size() && p.substr(0, prefix.size()) == prefix && p[prefix.size()] == '/')) {
            size_t lastSlash = prefix.rfind('/');
            // Cuts the prefix down to its last name, the root of the copy: "World/Enemy/Gun"
            // becomes "Enemy/Gun". The string is declared outside this block because path goes on
            // viewing it.
            full = prefix.substr(lastSlash == std::string::npos ? 0 : lastSlash + 1) +
                   std::string(p.substr(prefix.size()));
            path = full;
        } else {
            return outside ? outside->findByPath(path) : nullptr;
        }
    }
    size_t rootIndex = SIZE_MAX;
    const ObjectDesc* at = nullptr;
    SceneObject* built = nullptr;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view step = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        if (!at) {
            for (size_t i = 0; i < descRoots_.size(); ++i)
                if (descRoots_[i]->name == step) {
                    rootIndex = i;
                    break;
                }
            // A description can match before its object is listed in roots; the result is then
            // null.
            if (rootIndex == SIZE_MAX || rootIndex >= roots.size()) return nullptr;
            at = descRoots_[rootIndex];
            built = roots[rootIndex];
            continue;
        }
        const auto& kids = childrenOf(*at);
        size_t idx = SIZE_MAX;
        for (size_t i = 0; i < kids.size(); ++i)
            if (kids[i]->name == step) {
                idx = i;
                break;
            }
        // The built object can have fewer children than the descriptions suggest, as when build()
        // put a bare object in place of a template nested too deep.
        if (idx == SIZE_MAX || idx >= built->children().size()) return nullptr;
        at = kids[idx].get();
        built = built->children()[idx].get();
    }
    return built;
}

void InstanceContext::unresolved(std::string_view path, std::string_view what) const {
    logError(file_, ": reference \"", path, "\": ", what);
}

// Runs the work that was put off during the build. It must come after roots is complete, since
// resolve() finds nothing under a root that is not listed yet.
void InstanceContext::finish() {
    for (size_t i = 0; i < deferred_.size(); ++i) deferred_[i]();
    deferred_.clear();
}

namespace {
// Builds the objects of one file with one shared context. A nested template goes through
// ContentBuilder::instantiate() and gets its own context, so its paths start at its own root.
struct Builder {
    Engine& engine;
    InstanceContext& ctx;

    std::unique_ptr<SceneObject> build(const ObjectDesc& d);
};
}  // namespace

// Component names this class as a friend, so its private links can be set here without running any
// callback.
class ContentBuilderAccess {
public:
    static std::unique_ptr<SceneObject> make(Engine& e, const std::string& name) {
        return std::unique_ptr<SceneObject>(new SceneObject(e, name));
    }
    static void adopt(SceneObject& parent, std::unique_ptr<SceneObject> child) {
        child->parent_ = &parent;
        // Appending keeps children in description order, which resolve() depends on.
        parent.children_.push_back(std::move(child));
    }
    static void setup(SceneObject& o, const ObjectDesc& d) {
        o.tag_ = d.tag;
        o.layer_ = d.layer;
        o.activeSelf_ = d.active;
        // copy() reads this pointer later, so the description must still exist then.
        o.origin_ = &d;
    }
    static Component* addUnwoken(SceneObject& o, const ComponentDesc& cd) {
        auto made = cd.type->factory();
        Component* c = made.get();
        c->object_ = &o;
        c->type_ = cd.type;
        c->enabled_ = cd.enabled;
        o.components_.push_back(std::move(made));
        return c;
    }
};

namespace {
// How many template instantiations are under way inside one another.
int g_templateDepth = 0;
}  // namespace

std::unique_ptr<SceneObject> Builder::build(const ObjectDesc& d) {
    std::unique_ptr<SceneObject> o;
    if (!d.nestedTemplate.empty()) {
        const Template* t = engine.loadTemplate(d.nestedTemplate);
        // Each instantiate() under way adds one to the depth, so a template that contains itself
        // stops here instead of using up the stack.
        if (t && g_templateDepth >= kMaxContentDepth) {
            logError(d.file ? *d.file : std::string("?"), ": ", d.name, ": template \"", d.nestedTemplate,
                     "\" nests templates more than ", kMaxContentDepth,
                     " deep (does it contain itself?); built without it");
            t = nullptr;
        }
        if (t) o = ContentBuilder::instantiate(engine, *t);
        // A bare object takes the place of a template that is not available, so its siblings keep
        // their indexes for resolve().
        if (!o) o = ContentBuilderAccess::make(engine, d.name);
        o->setName(d.name);
        o->setActive(d.active);
        auto& tr = o->transform();
        // Parts the instance does not give keep the template root's values: with just a position,
        // the template's rotation and scale stay.
        if (d.hasPosition) tr.setLocalPosition(d.position);
        if (d.hasRotation) tr.setLocalEulerAngles(d.rotation);
        if (d.hasScale) tr.setLocalScale(d.scale);
        return o;
    }
    o = ContentBuilderAccess::make(engine, d.name);
    ContentBuilderAccess::setup(*o, d);
    auto& tr = o->transform();
    tr.setLocalPosition(d.position);
    tr.setLocalEulerAngles(d.rotation);
    tr.setLocalScale(d.scale);
    for (auto& cd : d.components) {
        Component* c = ContentBuilderAccess::addUnwoken(*o, cd);
        // Later siblings do not exist yet, so a reference to another object has to wait for
        // ctx.finish().
        for (auto& f : cd.fields) f(*c, ctx);
    }
    for (auto& cd : d.children) ContentBuilderAccess::adopt(*o, build(*cd));
    return o;
}

std::unique_ptr<SceneObject> ContentBuilder::instantiate(Engine& e, const Template& t) {
    // Tied to the scope, so the depth goes down again on every way out, an exception included.
    struct Nesting {
        Nesting() { ++g_templateDepth; }
        ~Nesting() { --g_templateDepth; }
    } nesting;
    InstanceContext ctx(t.file(), {&t.root()});
    Builder b{e, ctx};
    auto root = b.build(t.root());
    ctx.roots = {root.get()};
    ctx.finish();
    return root;
}

// Builds the object afresh from its description, so changes made to the original at run time are
// not taken over here. The original must have an origin.
std::unique_ptr<SceneObject> ContentBuilder::copy(Engine& e, const SceneObject& original) {
    const ObjectDesc& d = *original.origin();
    std::string prefix = d.name;
    // Walks up to the top of the file: Gun under Enemy under World gives "World/Enemy/Gun".
    for (const ObjectDesc* p = d.parent; p; p = p->parent) prefix = p->name + "/" + prefix;
    static const std::string unknown = "?";
    InstanceContext ctx(d.file ? *d.file : unknown, {&d});
    ctx.prefix = prefix;
    ctx.outside = original.scene();
    Builder b{e, ctx};
    auto root = b.build(d);
    ctx.roots = {root.get()};
    ctx.finish();
    return root;
}

std::vector<std::unique_ptr<SceneObject>> ContentBuilder::buildScene(Engine& e, const SceneDesc& scene) {
    InstanceContext ctx(scene.file, rawRoots(scene.roots));
    Builder b{e, ctx};
    std::vector<std::unique_ptr<SceneObject>> out;
    for (auto& r : scene.roots) {
        out.push_back(b.build(*r));
        // Roots are added in the order of scene.roots, so one index fits both lists in resolve().
        ctx.roots.push_back(out.back().get());
    }
    // Runs once for the whole scene, so the first root can refer to the last.
    ctx.finish();
    return out;
}

// ---- scenes ----

SceneObject* Scene::findByPath(std::string_view path) const {
    // The leading slash is optional: "/World/Door/Handle" picks the root World and asks it for
    // "Door/Handle". The first root with a matching name decides the result, even when it lacks
    // the rest of the path.
    if (!path.empty() && path.front() == '/') path.remove_prefix(1);
    size_t slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    for (auto& r : roots_)
        if (r->name() == first)
            return slash == std::string_view::npos ? r.get() : r->findChild(path.substr(slash + 1));
    return nullptr;
}

}  // namespace sky
