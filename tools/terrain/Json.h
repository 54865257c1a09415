// The building blocks of the terrain files: objects, renderers and point lists as JSON, and the
// layout the files are written in.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "tools/terrain/Palette.h"

namespace terraingen {

using json = nlohmann::ordered_json;
using Points = std::vector<std::pair<double, double>>;

constexpr int kGroundLayer = 8;         // physics layer of the ground
constexpr int kFarSortingLayer = 1;     // sorting layer of the far planes
constexpr int kGroundSortingLayer = 2;  // sorting layer of the ground and the castles

json colorJson(Rgba c);
json pointsJson(const Points& points);

// An object with its name and position.
json object(const std::string& name, double x, double y, double z = 0);

// An object with one shape renderer of `kind` on the ground's sorting layer; `extra` adds fields.
json shape(const std::string& name, double x, double y, const char* kind, json extra, Rgba c, int order);
json rectangle(const std::string& name, double x, double y, double w, double h, Rgba c, int order);
json polygon(const std::string& name, double x, double y, const Points& points, Rgba c, int order);
// An object with one sprite renderer on the ground's sorting layer, drawn `w` x `h` world units.
json sprite(const std::string& name, double x, double y, const std::string& path, double w, double h,
            int order);

// JSON with objects spread over lines and lists of numbers kept on one line, so that the files read
// well and diff by object; ends with a newline.
std::string layout(const json& j);

}  // namespace terraingen
