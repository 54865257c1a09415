/*
 * Builds the JSON nodes a scene is assembled from and turns the finished tree into text.
 * rectangle() and polygon() go through shape(), which takes an object() and gives it one renderer;
 * sprite() adds a renderer of its own. layout() hands the tree to the recursive write(), which
 * appends to a single string. Since json is the ordered variant, keys are written in the order
 * they were set here.
 */
#include "tools/terrain/Json.h"

#include "tools/terrain/Profile.h"

namespace terraingen {

json colorJson(Rgba c) {
    return json::array({round3(c.r), round3(c.g), round3(c.b), round3(c.a)});
}

json pointsJson(const Points& points) {
    json a = json::array();
    for (auto& [x, y] : points) a.push_back(json::array({x, y}));
    return a;
}

json object(const std::string& name, double x, double y, double z) {
    json o;
    o["name"] = name;
    o["position"] = json::array({round1(x), round1(y), round1(z)});
    return o;
}

json shape(const std::string& name, double x, double y, const char* kind, json extra, Rgba c, int order) {
    json o = object(name, x, y);
    json r = {{"type", "ShapeRenderer"},
              {"shape", kind},
              {"color", colorJson(c)},
              {"sortingLayer", kGroundSortingLayer},
              {"sortingOrder", order}};
    // `extra` goes in last: a new key lands after the sorting order, while one already present has
    // its value replaced but keeps its place.
    for (auto& [key, v] : extra.items()) r[key] = v;
    o["components"] = json::array({r});
    return o;
}

json rectangle(const std::string& name, double x, double y, double w, double h, Rgba c, int order) {
    return shape(name, x, y, "Rectangle", {{"size", json::array({round1(w), round1(h)})}}, c, order);
}

json polygon(const std::string& name, double x, double y, const Points& points, Rgba c, int order) {
    return shape(name, x, y, "Polygon", {{"points", pointsJson(points)}}, c, order);
}

json sprite(const std::string& name, double x, double y, const std::string& path, double w, double h,
            int order) {
    json o = object(name, x, y);
    o["components"] = json::array({{{"type", "SpriteRenderer"},
                                    {"sprite", path},
                                    {"size", json::array({round1(w), round1(h)})},
                                    {"sortingLayer", kGroundSortingLayer},
                                    {"sortingOrder", order}}});
    return o;
}

namespace {

// Appends `j` without indenting its first line or ending its last, since the caller has already
// written the key or padding before it. `indent` is the column of the closing bracket.
void write(const json& j, std::string& out, int indent) {
    // Of a nested array just the first element is looked at, so a point list such as
    // [[0,5],[10,7]] stays on one line while a list of objects is spread. An empty array counts as
    // flat and comes out as [].
    auto flat = [](const json& a) {
        for (auto& e : a)
            if (e.is_object() || (e.is_array() && !e.empty() && e.front().is_object())) return false;
        return true;
    };
    const std::string pad(static_cast<size_t>(indent), ' ');
    if (j.is_object()) {
        if (j.empty()) {
            out += "{}";
            return;
        }
        out += "{\n";
        bool first = true;
        for (auto& [key, v] : j.items()) {
            if (!first) out += ",\n";
            first = false;
            out += pad + "  " + json(key).dump() + ": ";
            write(v, out, indent + 2);
        }
        out += "\n" + pad + "}";
    } else if (j.is_array() && flat(j)) {
        out += j.dump();
    } else if (j.is_array()) {
        out += "[\n";
        for (size_t i = 0; i < j.size(); ++i) {
            out += pad + "  ";
            write(j[i], out, indent + 2);
            out += i + 1 < j.size() ? ",\n" : "\n";
        }
        out += pad + "]";
    } else {
        out += j.dump();
    }
}

}  // namespace

std::string layout(const json& j) {
    std::string out;
    write(j, out, 0);
    out += "\n";
    return out;
}

}  // namespace terraingen
