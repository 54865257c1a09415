/*
 * Collects shapes given in world units as SVG elements and wraps them into a document on request.
 * Each drawing call converts its coordinates through the box's left and top edges, adds the paint
 * attributes and appends to one shared body, so later shapes cover earlier ones. text can be
 * called at any point and leaves the drawing unchanged. The free functions at the end work on
 * plain point lists before they are drawn, and shadeBand is built on cut.
 */
#include "tools/terrain/Svg.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace terraingen {

std::string num(double v) {
    char out[32];
    // Two decimals are always printed, so the trimming below stops at the point and never eats
    // whole digits: 100.00 becomes 100 and 12.50 becomes 12.5.
    std::snprintf(out, sizeof out, "%.2f", std::round(v * 100) / 100 + 0.0);
    std::string s = out;
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
    return s == "-0" ? "0" : s;
}

Paint fill(Rgba c, double opacity) {
    return {c, {0, 0, 0, 0}, 0, opacity};
}

Paint outline(Rgba c, double width) {
    return {{0, 0, 0, 0}, c, width, 1};
}

Paint filled(Rgba c, Rgba stroke, double width) {
    return {c, stroke, width, 1};
}

Svg::Svg(double left, double bottom, double right, double top)
    : left_(left), bottom_(bottom), right_(right), top_(top) {}

std::string Svg::point(double x, double y) const {
    // Flips y: in a box with left -10 and top 50, world (0, 20) becomes "10 30".
    return num(x - left_) + " " + num(top_ - y);
}

std::string Svg::paintAttributes(const Paint& p) const {
    // A fill with alpha 0 is written as "none", because SVG fills a shape black when the attribute
    // is left out.
    std::string a = " fill=\"" + (p.fill.a > 0 ? svgColor(p.fill) : std::string("none")) + "\"";
    if (p.fill.a > 0 && p.fill.a < 1) a += " fill-opacity=\"" + num(p.fill.a) + "\"";
    if (p.width > 0)
        a += " stroke=\"" + svgColor(p.stroke) + "\" stroke-width=\"" + num(p.width) +
             "\" stroke-linejoin=\"round\" stroke-linecap=\"round\"";
    if (p.opacity < 1) a += " opacity=\"" + num(p.opacity) + "\"";
    return a;
}

void Svg::comment(const std::string& text) {
    // The text goes in unescaped, and XML does not allow a double hyphen inside a comment.
    body_ += "  <!-- " + text + " -->\n";
}

void Svg::polygon(const Points& points, const Paint& paint) {
    // Fewer than three points enclose nothing, so an empty result from cut can be passed straight
    // in.
    if (points.size() < 3) return;
    std::string d;
    for (size_t i = 0; i < points.size(); ++i)
        d += (i ? " L" : "M") + point(points[i].first, points[i].second);
    body_ += "  <path d=\"" + d + " Z\"" + paintAttributes(paint) + "/>\n";
}

void Svg::polyline(const Points& points, const Paint& paint) {
    if (points.size() < 2) return;
    std::string d;
    for (size_t i = 0; i < points.size(); ++i)
        d += (i ? " L" : "M") + point(points[i].first, points[i].second);
    body_ += "  <path d=\"" + d + "\"" + paintAttributes(paint) + "/>\n";
}

void Svg::rect(double x0, double y0, double x1, double y1, const Paint& paint, double corner) {
    const double x = std::min(x0, x1), w = std::abs(x1 - x0);
    // SVG places a rect by its top left corner, which is the larger y in world space. The two
    // corners may come in either order.
    const double yTop = std::max(y0, y1), h = std::abs(y1 - y0);
    body_ += "  <rect x=\"" + num(x - left_) + "\" y=\"" + num(top_ - yTop) + "\" width=\"" + num(w) +
             "\" height=\"" + num(h) + "\"" + (corner > 0 ? " rx=\"" + num(corner) + "\"" : "") +
             paintAttributes(paint) + "/>\n";
}

void Svg::circle(double x, double y, double r, const Paint& paint) {
    body_ += "  <circle cx=\"" + num(x - left_) + "\" cy=\"" + num(top_ - y) + "\" r=\"" + num(r) + "\"" +
             paintAttributes(paint) + "/>\n";
}

void Svg::ellipse(double x, double y, double rx, double ry, const Paint& paint) {
    body_ += "  <ellipse cx=\"" + num(x - left_) + "\" cy=\"" + num(top_ - y) + "\" rx=\"" + num(rx) +
             "\" ry=\"" + num(ry) + "\"" + paintAttributes(paint) + "/>\n";
}

void Svg::glow(double x, double y, double r, Rgba c, double opacity) {
    // The counter keeps ids distinct within this drawing only; two drawings merged into one
    // document would both have a glow0.
    const std::string id = "glow" + std::to_string(gradients_++);
    const std::string col = svgColor(c);
    body_ += "  <radialGradient id=\"" + id + "\"><stop offset=\"0\" stop-color=\"" + col +
             "\" stop-opacity=\"" + num(opacity) + "\"/><stop offset=\"1\" stop-color=\"" + col +
             "\" stop-opacity=\"0\"/></radialGradient>\n";
    body_ += "  <circle cx=\"" + num(x - left_) + "\" cy=\"" + num(top_ - y) + "\" r=\"" + num(r) +
             "\" fill=\"url(#" + id + ")\"/>\n";
}

void Svg::raw(const std::string& element) {
    body_ += "  " + element + "\n";
}

std::string Svg::text() const {
    const std::string w = num(width()), h = num(height());
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + w + "\" height=\"" + h +
           "\" viewBox=\"0 0 " + w + " " + h + "\">\n" + body_ + "</svg>\n";
}

Points rounded(const Points& corners, int perCorner) {
    Points out;
    const size_t n = corners.size();
    if (n < 3) return corners;
    for (size_t i = 0; i < n; ++i) {
        const auto& a = corners[(i + n - 1) % n];
        const auto& b = corners[i];
        const auto& c = corners[(i + 1) % n];
        const double ax = (a.first + b.first) / 2, ay = (a.second + b.second) / 2;
        const double cx = (b.first + c.first) / 2, cy = (b.second + c.second) / 2;
        // Samples a quadratic curve from the middle of one side to the middle of the next, with
        // the corner as control point. For corner (10, 0) between (0, 0) and (10, 10), t = 0.5
        // gives (8.75, 1.25). t stops short of 1 because the next corner starts at that point.
        for (int k = 0; k < perCorner; ++k) {
            const double t = static_cast<double>(k) / perCorner, u = 1 - t;
            out.push_back({u * u * ax + 2 * u * t * b.first + t * t * cx,
                           u * u * ay + 2 * u * t * b.second + t * t * cy});
        }
    }
    return out;
}

Points cut(const Points& polygon, double nx, double ny, double d) {
    Points out;
    const size_t n = polygon.size();
    for (size_t i = 0; i < n; ++i) {
        const auto& p = polygon[i];
        const auto& q = polygon[(i + 1) % n];
        // Positive on the kept side, zero on the line. The normal need not have length 1, as long
        // as d is scaled to match.
        const double sp = nx * p.first + ny * p.second - d, sq = nx * q.first + ny * q.second - d;
        if (sp >= 0) out.push_back(p);
        if ((sp >= 0) != (sq >= 0)) {
            // The signs differ here, so the divisor is never zero. With sp = 3 and sq = -1 the
            // crossing lies at t = 0.75 of the way from p to q.
            const double t = sp / (sp - sq);
            out.push_back({p.first + (q.first - p.first) * t, p.second + (q.second - p.second) * t});
        }
    }
    return out;
}

Points transformed(const Points& polygon, double cx, double cy, double s, double dx, double dy) {
    Points out;
    // Scales about the centre first and moves afterwards, so dx and dy are not scaled: x = 10
    // about 0 with s = 0.5 and dx = 2 gives 7.
    for (auto& [x, y] : polygon) out.push_back({cx + (x - cx) * s + dx, cy + (y - cy) * s + dy});
    return out;
}

Points shadeBand(const Points& polygon, double share) {
    // Lit from the upper left: the shade lies towards (1, -1) in world space.
    const double nx = std::sqrt(0.5), ny = -std::sqrt(0.5);
    double lo = 1e18, hi = -1e18;
    for (auto& [x, y] : polygon) {
        lo = std::min(lo, nx * x + ny * y);
        hi = std::max(hi, nx * x + ny * y);
    }
    // Measures back from the far lower-right end: an extent from 0 to 100 with share 0.35 keeps
    // everything from 65 on. The share is of the extent, not of the area.
    return cut(polygon, nx, ny, hi - (hi - lo) * share);
}

}  // namespace terraingen
