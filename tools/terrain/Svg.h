// Drawing SVG text in world units: shapes are given in world space (y up) inside a box, and written
// into the SVG's own space (y down from the box's top), so a drawing can be laid out where it stands
// in the piece or the castle. Also the few polygon helpers the drawings need: rounded outlines, a
// cut along a line (for the shade band and the highlight of a shape), offsets.
#pragma once

#include <string>

#include "tools/terrain/Json.h"
#include "tools/terrain/Palette.h"

namespace terraingen {

// A number as the files hold it: at most two decimals, no trailing zeros.
std::string num(double v);

// The styling of one shape: a fill (none when fill.a is 0), an outline (none when width is 0).
struct Paint {
    Rgba fill{0, 0, 0, 0};
    Rgba stroke{0, 0, 0, 0};
    double width = 0;
    double opacity = 1;
};
Paint fill(Rgba c, double opacity = 1);
Paint outline(Rgba c, double width);
Paint filled(Rgba c, Rgba stroke, double width);

class Svg {
public:
    // The box in world units: its left, bottom, right and top.
    Svg(double left, double bottom, double right, double top);

    double width() const { return right_ - left_; }
    double height() const { return top_ - bottom_; }
    // The middle of the box in world space, where a centre-pivoted sprite of it stands.
    double centerX() const { return (left_ + right_) / 2; }
    double centerY() const { return (bottom_ + top_) / 2; }

    void comment(const std::string& text);
    void polygon(const Points& points, const Paint& paint);
    void polyline(const Points& points, const Paint& paint);
    void rect(double x0, double y0, double x1, double y1, const Paint& paint, double corner = 0);
    void circle(double x, double y, double r, const Paint& paint);
    void ellipse(double x, double y, double rx, double ry, const Paint& paint);
    // A radial glow around (x, y): `c` at its middle fading to nothing at radius r.
    void glow(double x, double y, double r, Rgba c, double opacity);
    // Raw SVG, in the SVG's own space.
    void raw(const std::string& element);

    std::string text() const;

private:
    std::string point(double x, double y) const;
    std::string paintAttributes(const Paint& paint) const;
    double left_, bottom_, right_, top_;
    std::string body_;
    int gradients_ = 0;
};

// A closed outline through the midpoints of `corners` with the corners as control points, sampled
// `perCorner` times a corner: a rounded version of the polygon, inside it.
Points rounded(const Points& corners, int perCorner = 4);
// The part of a closed polygon on the side of the line where nx*x + ny*y >= d.
Points cut(const Points& polygon, double nx, double ny, double d);
// The polygon's points moved by (dx, dy) and scaled by s about (cx, cy).
Points transformed(const Points& polygon, double cx, double cy, double s, double dx, double dy);
// The lower-right band of a shape lit from the upper left: the part past a line across it that
// leaves about `share` of its extent along that direction.
Points shadeBand(const Points& polygon, double share = 0.35);

}  // namespace terraingen
