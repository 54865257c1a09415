// The terrain content generator: every terrain piece the level sequencer's tables name (the easy and
// hard sets of the four worlds, the tutorial pieces, the base loops) as scenes, and the twelve
// castles as templates. Each piece is a chunk (`Teren`) with a hilly ground surface (a one-sided edge
// chain on layer 8 over a filled body that also answers the dragon's underground test), its end and
// middle markers, a far-plane strip, a pass marker, spawners for its spawn plan and coin markers, in
// the colours of its world.
//
// The hills are sums of long waves, so a piece is a rhythm of long valleys to dive into and crests
// to leap from: valleys some 700-1200 units long and 100-300 units deep (the camera shows about 360
// units of height), slopes held below a cap so that the dragon at 300-800 units/s can burrow in
// and burst out. Every piece starts and ends at height 0 with a level slope, so any two pieces join
// without a step.
//
// Everything is drawn from a small generator of our own seeded from the seed and the piece's name,
// so one seed gives the same files on every machine; the committed content is seed 1.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace terraingen {

using json = nlohmann::ordered_json;

constexpr double kPi = 3.14159265358979323846;
constexpr double kKrok = 40;      // spacing of the surface points, world units
constexpr double kDno = -1400;    // bottom of the ground body
constexpr int kWarstwaZiemi = 8;  // physics layer of the ground
constexpr int kSortTlo = 1;       // sorting layer of the far planes
constexpr int kSortZiemia = 2;    // sorting layer of the ground and the castles

// ---- random numbers ----

class Rng {
public:
    explicit Rng(uint64_t seed) : s_(seed ? seed : 0x9e3779b97f4a7c15ull) {}
    uint64_t next() {  // splitmix64
        uint64_t z = (s_ += 0x9e3779b97f4a7c15ull);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
        return z ^ (z >> 31);
    }
    double uniform(double a, double b) {
        return a + (b - a) * static_cast<double>(next() >> 11) / 9007199254740992.0;
    }
    int range(int a, int b) {
        return b <= a ? a : a + static_cast<int>(next() % static_cast<uint64_t>(b - a));
    }
    bool chance(double p) { return uniform(0, 1) < p; }

private:
    uint64_t s_;
};

inline uint64_t seedFor(uint64_t seed, const std::string& name) {
    uint64_t h = 1469598103934665603ull ^ (seed * 0x100000001b3ull);
    for (unsigned char c : name) h = (h ^ c) * 1099511628211ull;
    return h;
}

// Rounded for the files (and never "-0").
inline double r1(double v) {
    return std::round(v * 10) / 10 + 0.0;
}
inline double r3(double v) {
    return std::round(v * 1000) / 1000 + 0.0;
}

// ---- the look of each world ----

struct Kolor {
    double r, g, b, a = 1;
};
inline json kolor(Kolor c) {
    return json::array({r3(c.r), r3(c.g), r3(c.b), r3(c.a)});
}

struct Paleta {
    Kolor trawa;     // the surface band
    Kolor ziemia;    // ground near the surface
    Kolor glebia;    // ground at depth
    Kolor kamien;    // stones in the ground
    Kolor dal;       // far hills
    Kolor dalGora;   // far hills at their tops
    Kolor mur;       // castle walls
    Kolor dach;      // castle roofs
    Kolor ciemny;    // openings
    Kolor sztandar;  // banners and the logo
};

// World 0 meadows, 1 autumn steppe, 2 snow, 3 scorched volcanic land.
inline Paleta paleta(int swiat) {
    switch (swiat) {
        case 1:
            return {{0.93, 0.78, 0.42}, {0.80, 0.55, 0.30}, {0.45, 0.27, 0.15}, {0.62, 0.49, 0.36},
                    {0.85, 0.66, 0.48}, {0.95, 0.82, 0.62}, {0.86, 0.78, 0.60}, {0.25, 0.45, 0.70},
                    {0.18, 0.12, 0.10}, {0.20, 0.50, 0.85}};
        case 2:
            return {{0.96, 0.98, 1.00}, {0.55, 0.62, 0.72}, {0.25, 0.30, 0.40}, {0.70, 0.75, 0.82},
                    {0.75, 0.82, 0.92}, {0.90, 0.94, 1.00}, {0.72, 0.76, 0.84}, {0.30, 0.35, 0.55},
                    {0.12, 0.14, 0.20}, {0.55, 0.75, 0.95}};
        case 3:
            return {{0.55, 0.16, 0.10}, {0.30, 0.20, 0.20}, {0.12, 0.08, 0.09}, {0.85, 0.35, 0.10},
                    {0.35, 0.22, 0.25}, {0.50, 0.30, 0.28}, {0.35, 0.32, 0.34}, {0.60, 0.12, 0.08},
                    {0.08, 0.05, 0.05}, {0.95, 0.45, 0.10}};
        default:
            return {{0.36, 0.72, 0.27}, {0.55, 0.38, 0.22}, {0.28, 0.18, 0.11}, {0.45, 0.40, 0.36},
                    {0.52, 0.70, 0.62}, {0.70, 0.84, 0.76}, {0.78, 0.75, 0.68}, {0.70, 0.25, 0.22},
                    {0.15, 0.12, 0.12}, {0.85, 0.20, 0.25}};
    }
}

// ---- what to generate ----

enum class Rodzaj { Latwy, Trudny, Tutorial, BazaLoop };

struct Kawalek {  // one terrain scene
    std::string nazwa;
    int swiat = 0;
    Rodzaj rodzaj = Rodzaj::Latwy;
    int zestaw = 0;  // set of an easy or hard piece; variant of the others
};

struct Zamek {  // one castle template
    std::string nazwa;
    int swiat = 0;
    int numer = 0;  // 0 to 2 within the world
    bool intro = false;
};

inline std::vector<std::string> nazwyZamkow(int swiat) {
    std::vector<std::string> out;
    for (int i = 0; i < 3; ++i) out.push_back("Zamek_W" + std::to_string(swiat) + "_" + std::to_string(i));
    return out;
}
inline std::vector<std::string> nazwyBazaLoop(int swiat) {
    return {"W" + std::to_string(swiat) + "_Baza_0", "W" + std::to_string(swiat) + "_Baza_1"};
}

inline std::vector<Kawalek> kawalki() {
    std::vector<Kawalek> out;
    for (int w = 0; w < 4; ++w)
        for (char d : {'L', 'T'})
            for (int z = 0; z < 3; ++z)
                for (int l = 0; l < (z == 0 ? 5 : 3); ++l)
                    out.push_back({"W" + std::to_string(w) + "_" + d + "_Z" + std::to_string(z) + "_L" +
                                       std::to_string(l),
                                   w, d == 'L' ? Rodzaj::Latwy : Rodzaj::Trudny, z});
    out.push_back({"W0_T_0", 0, Rodzaj::Tutorial, 0});
    out.push_back({"W0_T_1", 0, Rodzaj::Tutorial, 1});
    for (int w = 0; w < 4; ++w) {
        auto nazwy = nazwyBazaLoop(w);
        for (size_t i = 0; i < nazwy.size(); ++i)
            out.push_back({nazwy[i], w, Rodzaj::BazaLoop, static_cast<int>(i)});
    }
    return out;
}

inline std::vector<Zamek> zamki() {
    std::vector<Zamek> out;
    for (int w = 0; w < 4; ++w) {
        auto nazwy = nazwyZamkow(w);
        for (int i = 0; i < 3; ++i) out.push_back({nazwy[static_cast<size_t>(i)], w, i, w == 0 && i == 0});
    }
    return out;
}

// ---- the ground profile ----

struct Fala {
    double amplituda, dlugosc, faza;
};

struct Profil {
    double dlugosc = 0;
    double plaskoDo = 0;  // a level stretch from 0 (under a castle)
    double wygaszanie = 550;
    std::vector<Fala> fale;
    double skala = 1;

    double wygaszenie(double x) const {
        auto s = [](double t) {
            t = std::clamp(t, 0.0, 1.0);
            return t * t * (3 - 2 * t);
        };
        return s((x - plaskoDo) / wygaszanie) * s((dlugosc - x) / wygaszanie);
    }
    double wysokosc(double x) const {
        double h = 0;
        for (const Fala& f : fale) h += f.amplituda * std::sin(2 * kPi * x / f.dlugosc + f.faza);
        return skala * wygaszenie(x) * h;
    }
    double maksSpadek() const {
        double m = 0;
        for (double x = 0; x + kKrok <= dlugosc + 1e-9; x += kKrok)
            m = std::max(m, std::abs(wysokosc(x + kKrok) - wysokosc(x)) / kKrok);
        return m;
    }
    // Holds the steepest slope to `cap`, and crest-to-valley within what the camera shows, by
    // flattening the whole profile.
    void ogranicz(double cap, double maksZakres = 320) {
        skala = 1;
        const double m = maksSpadek();
        double lo = 0, hi = 0;
        for (double x = 0; x <= dlugosc + 1e-9; x += kKrok)
            lo = std::min(lo, wysokosc(x)), hi = std::max(hi, wysokosc(x));
        skala = std::min({1.0, m > 0 ? cap / m : 1.0, hi - lo > 0 ? maksZakres / (hi - lo) : 1.0});
    }
    std::vector<std::pair<double, double>> punkty() const {
        std::vector<std::pair<double, double>> out;
        for (double x = 0; x <= dlugosc + 1e-9; x += kKrok) out.push_back({r1(x), r1(wysokosc(x))});
        return out;
    }
};

inline Profil profilKawalka(const Kawalek& k, Rng& rng) {
    Profil p;
    const double wiecej = 1 + 0.1 * k.zestaw;
    const double swiat = k.swiat == 2 ? 1.1 : 1.0;
    switch (k.rodzaj) {
        case Rodzaj::Latwy:
            p.dlugosc = 2800 + kKrok * rng.range(0, 16);
            p.fale = {
                {rng.uniform(60, 95) * wiecej * swiat, rng.uniform(1700, 2400), rng.uniform(0, 2 * kPi)},
                {rng.uniform(10, 25), rng.uniform(600, 900), rng.uniform(0, 2 * kPi)}};
            p.ogranicz(0.55);
            break;
        case Rodzaj::Trudny:
            p.dlugosc = 3200 + kKrok * rng.range(0, 21);
            p.fale = {
                {rng.uniform(90, 140) * wiecej * swiat, rng.uniform(1300, 2000), rng.uniform(0, 2 * kPi)},
                {rng.uniform(20, 45), rng.uniform(480, 760), rng.uniform(0, 2 * kPi)},
                {rng.uniform(2, 6) * (k.swiat == 3 ? 1.5 : 1.0), rng.uniform(300, 420),
                 rng.uniform(0, 2 * kPi)}};
            p.ogranicz(0.8);
            break;
        case Rodzaj::Tutorial:
            // One long valley and one crest to learn the dive and the leap; then two shorter ones.
            p.dlugosc = 3000;
            if (k.zestaw == 0)
                p.fale = {{130, 2500, kPi}};
            else
                p.fale = {{100, 1300, kPi}, {12, 700, 0.5}};
            p.ogranicz(0.45);
            break;
        case Rodzaj::BazaLoop:
            // The enemy base: lower, wider waves to fight the bosses on.
            p.dlugosc = 2400;
            p.fale = {{rng.uniform(35, 55), rng.uniform(1200, 1600), rng.uniform(0, 2 * kPi)},
                      {rng.uniform(5, 12), rng.uniform(500, 700), rng.uniform(0, 2 * kPi)}};
            p.ogranicz(0.35);
            break;
    }
    return p;
}

// ---- building blocks ----

inline json obiekt(const std::string& nazwa, double x, double y, double z = 0) {
    json o;
    o["name"] = nazwa;
    o["position"] = json::array({r1(x), r1(y), r1(z)});
    return o;
}

inline json punktyJson(const std::vector<std::pair<double, double>>& pts) {
    json a = json::array();
    for (auto& [x, y] : pts) a.push_back(json::array({x, y}));
    return a;
}

// The ground: the surface chain (solid from above, passable from below) and the body under it, a
// trigger that the dragon's underground test finds; drawn as one filled mesh with a surface band.
inline json ziemia(const Profil& p, const Paleta& kol, Rng& rng) {
    auto powierzchnia = p.punkty();
    auto obrys = powierzchnia;
    obrys.push_back({r1(p.dlugosc), kDno});
    obrys.push_back({0, kDno});

    json g = obiekt("Ziemia", 0, 0);
    g["layer"] = kWarstwaZiemi;
    json edge = {{"type", "EdgeCollider"}, {"points", punktyJson(powierzchnia)}, {"oneSided", true}};
    json body = {{"type", "PolygonCollider"}, {"points", punktyJson(obrys)}, {"isTrigger", true}};
    // Colours by point rather than a gradient over the mesh's bounds, so that neighbouring pieces
    // shade the same at the joint: the surface in the near colour, the bottom in the deep one.
    json kolory = json::array();
    for (size_t i = 0; i < powierzchnia.size(); ++i) kolory.push_back(kolor(kol.ziemia));
    kolory.push_back(kolor(kol.glebia));
    kolory.push_back(kolor(kol.glebia));
    json mesh = {{"type", "MeshRenderer"}, {"color", kolor(kol.glebia)},   {"sortingLayer", kSortZiemia},
                 {"sortingOrder", 0},      {"points", punktyJson(obrys)},  {"colors", kolory},
                 {"edgeWidth", 16},        {"edgeColor", kolor(kol.trawa)}};
    g["components"] = json::array({edge, body, mesh});

    // Stones in the ground, for the look of the burrow.
    json kamienie = obiekt("Kamienie", 0, 0);
    kamienie["children"] = json::array();
    const int ile = static_cast<int>(p.dlugosc / 300);
    for (int i = 0; i < ile; ++i) {
        const double x = rng.uniform(60, p.dlugosc - 60);
        const double y = p.wysokosc(x) - rng.uniform(50, 420);
        json k = obiekt("Kamien", x, y);
        k["components"] = json::array({{{"type", "ShapeRenderer"},
                                        {"shape", "Circle"},
                                        {"radius", r1(rng.uniform(7, 22))},
                                        {"color", kolor(kol.kamien)},
                                        {"sortingLayer", kSortZiemia},
                                        {"sortingOrder", 1}}});
        kamienie["children"].push_back(k);
    }
    g["children"] = json::array({kamienie});
    return g;
}

// The far-plane strip: a silhouette of distant hills as long as the piece, with its end marker.
inline json planDalszy(double dlugosc, const Paleta& kol, Rng& rng) {
    Profil dal;
    dal.dlugosc = dlugosc;
    dal.fale = {{rng.uniform(40, 70), rng.uniform(900, 1500), rng.uniform(0, 2 * kPi)},
                {rng.uniform(15, 30), rng.uniform(350, 600), rng.uniform(0, 2 * kPi)}};
    // Level at both ends, so that the strips of neighbouring pieces join.
    dal.wygaszanie = 300;
    std::vector<std::pair<double, double>> obrys;
    for (double x = 0;; x = std::min(x + 2 * kKrok, dlugosc)) {
        obrys.push_back({r1(x), r1(90 + dal.wysokosc(x))});
        if (x >= dlugosc) break;
    }
    obrys.push_back({r1(dlugosc), -320});
    obrys.push_back({0, -320});
    json plan = obiekt("Plan0", 0, 40, 50);
    plan["components"] = json::array({{{"type", "MeshRenderer"},
                                       {"color", kolor(kol.dal)},
                                       {"sortingLayer", kSortTlo},
                                       {"points", punktyJson(obrys)},
                                       {"gradient", true},
                                       {"topColor", kolor(kol.dalGora)}}});
    plan["children"] = json::array({obiekt("KoniecPlanu0", dlugosc, 0)});
    return plan;
}

// Coin markers over the crests, along the arc of a leap; the coin sets come with the coins.
inline json monety(const Profil& p) {
    json zestawy = obiekt("Monety", 0, 0);
    zestawy["children"] = json::array();
    int n = 0;
    for (double x = 400; x <= p.dlugosc - 400 && n < 3; x += kKrok) {
        const double h = p.wysokosc(x);
        if (h < 30 || h < p.wysokosc(x - kKrok) || h < p.wysokosc(x + kKrok)) continue;
        json zestaw = obiekt("Zestaw" + std::to_string(n++), x, h);
        zestaw["children"] = json::array();
        for (int i = 0; i < 7; ++i) {
            const double dx = (i - 3) * 50.0;
            zestaw["children"].push_back(obiekt("Moneta", dx, 90 + 60 * (1 - (dx / 150) * (dx / 150))));
        }
        zestawy["children"].push_back(zestaw);
        x += 500;
    }
    return zestawy;
}

// The levellest place near `x`, so that what stands there stands on the ground.
inline double plaskieMiejsce(const Profil& p, double x, double zasieg = 240) {
    double best = x, bestSpadek = 1e9;
    for (double c = std::max(80.0, x - zasieg); c <= std::min(p.dlugosc - 80, x + zasieg); c += kKrok) {
        const double s = std::abs(p.wysokosc(c + kKrok / 2) - p.wysokosc(c - kKrok / 2));
        if (s < bestSpadek) {
            bestSpadek = s;
            best = c;
        }
    }
    return best;
}

struct Spamer {
    const char* pole;  // the chunk's field
    double x, y;
};

// The spawners of a piece: which enemies it can bring is part of its character.
inline std::vector<Spamer> spamery(const Kawalek& k, const Profil& p, Rng& rng) {
    std::vector<Spamer> out;
    const double L = p.dlugosc;
    auto naZiemi = [&](const char* pole, double ulamek, double nad = 2) {
        const double x = plaskieMiejsce(p, L * ulamek + rng.uniform(-120, 120));
        out.push_back({pole, x, p.wysokosc(x) + nad});
    };
    const bool trudny = k.rodzaj == Rodzaj::Trudny;
    switch (k.rodzaj) {
        case Rodzaj::Latwy:
        case Rodzaj::Trudny:
            naZiemi("SpamerRycerz", 0.30);
            if (trudny || k.zestaw >= 1 || rng.chance(0.5)) naZiemi("TarczownikSpamer", 0.52);
            if (trudny || (k.zestaw >= 1 && rng.chance(0.6))) naZiemi("LucznikSpamer", 0.72);
            if (trudny && (k.zestaw >= 1 || rng.chance(0.5))) naZiemi("SpamerSpartan", 0.42);
            if (trudny && k.swiat == 1 && rng.chance(0.6)) {
                naZiemi("SpamerPirat1", 0.60);
                naZiemi("SpamerPirat2", 0.64);
                naZiemi("SpamerPirat3", 0.68);
            }
            if (trudny && rng.chance(0.5)) naZiemi("KonRyc1Spam", 0.84);
            if (trudny && k.swiat >= 2 && rng.chance(0.4)) naZiemi("SlonSpam", 0.78);
            if (rng.chance(trudny ? 0.5 : 0.3)) naZiemi("WozSpamer", 0.62);
            if (trudny && rng.chance(0.4)) naZiemi("WozLucz", 0.9);
            if (trudny && rng.chance(0.3)) {
                const double x = L * rng.uniform(0.35, 0.65);
                out.push_back({"SpamerRobak", x, p.wysokosc(x) - 80});
            }
            if (rng.chance(trudny ? 0.3 : 0.35)) naZiemi("CarSpamer", 0.86);
            if (rng.chance(0.6)) naZiemi("OwcaSpamer", 0.46);
            if (rng.chance(trudny ? 0.6 : 0.45)) {
                const double x = L * rng.uniform(0.5, 0.9);
                out.push_back({"PtakiSpamer", x, p.wysokosc(x) + 260});
            }
            break;
        case Rodzaj::Tutorial:
            naZiemi("SpamerRycerz", 0.55);
            naZiemi("OwcaSpamer", 0.8);
            break;
        case Rodzaj::BazaLoop:
            naZiemi("KonRyc1Spam", 0.7);
            naZiemi("WozSpamer", 0.45);
            naZiemi("OwcaSpamer", 0.25);
            {
                const double x = L * 0.6;
                out.push_back({"PtakiSpamer", x, p.wysokosc(x) + 260});
            }
            break;
    }
    return out;
}

// The palisade of an enemy base: one outline of stakes along the ground, behind it.
inline json palisada(const Profil& p, const Paleta& kol) {
    std::vector<std::pair<double, double>> obrys;
    for (double x = 0; x <= p.dlugosc + 1e-9; x += 30) {
        const double h = p.wysokosc(x);
        obrys.push_back({r1(x), r1(h + 62)});
        obrys.push_back({r1(x + 15), r1(h + 78)});
    }
    obrys.pop_back();
    // The foot follows the ground, so that no part of it shows over a dip.
    for (double x = p.dlugosc;; x = std::max(x - 4 * kKrok, 0.0)) {
        obrys.push_back({r1(x), r1(p.wysokosc(x) - 40)});
        if (x <= 0) break;
    }
    json o = obiekt("Palisada", 0, 0);
    o["components"] = json::array({{{"type", "MeshRenderer"},
                                    {"color", kolor({kol.mur.r * 0.6, kol.mur.g * 0.5, kol.mur.b * 0.4})},
                                    {"sortingLayer", kSortZiemia},
                                    {"sortingOrder", -2},
                                    {"points", punktyJson(obrys)},
                                    {"edgeWidth", 5},
                                    {"edgeColor", kolor(kol.ciemny)}}});
    return o;
}

inline json ksztalt(const std::string& nazwa, double x, double y, const char* shape, json extra, Kolor c,
                    int order) {
    json o = obiekt(nazwa, x, y);
    json r = {{"type", "ShapeRenderer"},
              {"shape", shape},
              {"color", kolor(c)},
              {"sortingLayer", kSortZiemia},
              {"sortingOrder", order}};
    for (auto& [key, v] : extra.items()) r[key] = v;
    o["components"] = json::array({r});
    return o;
}

inline json prostokat(const std::string& nazwa, double x, double y, double w, double h, Kolor c, int order) {
    return ksztalt(nazwa, x, y, "Rectangle", {{"size", json::array({r1(w), r1(h)})}}, c, order);
}

inline json wielokat(const std::string& nazwa, double x, double y,
                     const std::vector<std::pair<double, double>>& pts, Kolor c, int order) {
    return ksztalt(nazwa, x, y, "Polygon", {{"points", punktyJson(pts)}}, c, order);
}

// The chunk component: its markers, and the spawners present.
inline json teren(const std::string& root, const std::vector<Spamer>& sp, json extra) {
    json t = {{"type", "Teren"},
              {"Koniec", root + "/Koniec"},
              {"Srodek", root + "/Srodek"},
              {"Plan0", root + "/Plan0"},
              {"KoniecPlanu0", root + "/Plan0/KoniecPlanu0"},
              {"WykrNL", root + "/WykrNL"}};
    for (const Spamer& s : sp) t[s.pole] = root + "/Spamery/" + s.pole;
    for (auto& [key, v] : extra.items()) t[key] = v;
    return t;
}

inline json spameryJson(const std::vector<Spamer>& sp) {
    json o = obiekt("Spamery", 0, 0);
    o["children"] = json::array();
    for (const Spamer& s : sp) o["children"].push_back(obiekt(s.pole, s.x, s.y));
    return o;
}

inline json znacznikNL(double x, double y) {
    json o = obiekt("WykrNL", x, y);
    o["components"] = json::array({{{"type", "Wykr_NewL"}}});
    return o;
}

// ---- pieces and castles ----

// One terrain scene: {"objects": [the chunk root]}.
inline json scena(const Kawalek& k, uint64_t seed) {
    Rng rng(seedFor(seed, k.nazwa));
    const Paleta kol = paleta(k.swiat);
    const Profil p = profilKawalka(k, rng);
    const auto sp = spamery(k, p, rng);

    json root = obiekt(k.nazwa, 0, 0);
    root["components"] = json::array({teren(k.nazwa, sp, json::object())});
    json dzieci = json::array();
    dzieci.push_back(ziemia(p, kol, rng));
    if (k.rodzaj == Rodzaj::BazaLoop) dzieci.push_back(palisada(p, kol));
    dzieci.push_back(planDalszy(p.dlugosc, kol, rng));
    dzieci.push_back(obiekt("Koniec", p.dlugosc, 0));
    dzieci.push_back(obiekt("Srodek", p.dlugosc / 2, p.wysokosc(p.dlugosc / 2)));
    dzieci.push_back(znacznikNL(200, p.wysokosc(200)));
    dzieci.push_back(spameryJson(sp));
    dzieci.push_back(monety(p));
    root["children"] = dzieci;
    return {{"objects", json::array({root})}};
}

constexpr double kOknoX = 819;  // the menu puts the castle at x -819, so the window sits at x 0
constexpr double kOknoY = 260;

// One castle template (the root object). Its tower window is where the dragon starts a run; on a
// boss-zone castle the base marker past the tower starts the boss fight and the bosses wait beyond.
inline json zamek(const Zamek& z, uint64_t seed) {
    Rng rng(seedFor(seed, z.nazwa));
    const Paleta kol = paleta(z.swiat);
    Profil p;
    p.dlugosc = 2600;
    p.plaskoDo = 1250;
    p.wygaszanie = 450;
    p.fale = {{rng.uniform(50, 80), rng.uniform(1000, 1400), rng.uniform(0, 2 * kPi)}};
    p.ogranicz(0.45);

    const std::string& n = z.nazwa;
    std::vector<Spamer> sp = {
        {"SpamerRycerz", 1450, 2}, {"OwcaSpamer", 1100, 2}, {"CarBoss", 1750, p.wysokosc(1750) + 2}};
    json extra = {
        {"Okno", n + "/Okno"},       {"WykrBaza", n + "/WykrBaza"}, {"PriincesKont", n + "/PriincesKont"},
        {"EndBieg", n + "/EndBieg"}, {"Rozw", n + "/Budynek/Rozw"}, {"Logo", n + "/Budynek/Logo"}};
    if (z.intro) extra["WozThief"] = n + "/Thief/WozThief";

    // The building, a little different in each castle of a world.
    const double wiezaH = 330 + 30 * z.numer;
    const double murH = 150 + rng.uniform(0, 40);
    const double lewaX = 320 - 40 * z.numer;
    Kolor mur = kol.mur, murCien = {kol.mur.r * 0.8, kol.mur.g * 0.8, kol.mur.b * 0.8};
    json budynek = obiekt("Budynek", 0, 0);
    json b = json::array();
    b.push_back(prostokat("Mur", (lewaX + 760) / 2, murH / 2 - 20, 760 - lewaX, murH + 40, murCien, -4));
    for (double x = lewaX + 20; x < 740; x += 50)
        b.push_back(prostokat("Blanka", x, murH + 12, 26, 24, murCien, -4));
    b.push_back(prostokat("WiezaLewa", lewaX, (murH + 80) / 2 - 20, 110, murH + 120, mur, -3));
    b.push_back(wielokat("DachLewy", lewaX, murH + 80, {{-70, 0}, {70, 0}, {0, 120}}, kol.dach, -3));
    b.push_back(prostokat("Wieza", kOknoX, wiezaH / 2 - 20, 200, wiezaH + 40, mur, -3));
    for (double x = kOknoX - 80; x <= kOknoX + 81; x += 40)
        b.push_back(prostokat("Blanka", x, wiezaH + 12, 24, 24, mur, -3));
    b.push_back(wielokat("Dach", kOknoX, wiezaH + 24, {{-120, 0}, {120, 0}, {0, 150}}, kol.dach, -3));
    b.push_back(ksztalt("Brama", (lewaX + 760) / 2, 40, "Capsule", {{"size", json::array({90, 130})}},
                        kol.ciemny, -2));
    b.push_back(prostokat("Maszt", kOknoX, wiezaH + 220, 6, 110, kol.ciemny, -3));
    b.push_back(wielokat("Flaga", kOknoX + 3, wiezaH + 270, {{0, 0}, {70, -18}, {0, -40}}, kol.sztandar, -3));
    json logo = obiekt("Logo", (lewaX + 760) / 2, murH - 45);
    logo["components"] = json::array({{{"type", "ShapeRenderer"},
                                       {"shape", "Rectangle"},
                                       {"size", json::array({170, 64})},
                                       {"color", kolor(kol.sztandar)},
                                       {"outlineWidth", 4},
                                       {"outlineColor", kolor(kol.ciemny)},
                                       {"sortingLayer", kSortZiemia},
                                       {"sortingOrder", -1}}});
    logo["children"] =
        json::array({ksztalt("Smok", 0, 0, "Capsule", {{"size", json::array({120, 26})}}, kol.mur, 0)});
    b.push_back(logo);
    json rozw = wielokat("Rozw", kOknoX, kOknoY,
                         {{-46, -52},
                          {-20, -60},
                          {8, -48},
                          {44, -58},
                          {52, -10},
                          {40, 40},
                          {52, 62},
                          {6, 50},
                          {-30, 64},
                          {-50, 20}},
                         kol.ciemny, 0);
    rozw["active"] = false;
    b.push_back(rozw);
    budynek["children"] = b;

    json okno = prostokat("Okno", kOknoX, kOknoY, 70, 96, kol.ciemny, -1);

    json baza = obiekt("WykrBaza", 1150, 0);
    baza["active"] = false;
    baza["components"] = json::array({{{"type", "Wykryw_Baza"}, {"TerenSkr", n}}});

    json root = obiekt(n, 0, 0);
    root["components"] = json::array({teren(n, sp, extra)});
    json dzieci = json::array();
    dzieci.push_back(ziemia(p, kol, rng));
    dzieci.push_back(budynek);
    dzieci.push_back(okno);
    dzieci.push_back(obiekt("PriincesKont", kOknoX, kOknoY - 28));
    dzieci.push_back(obiekt("EndBieg", kOknoX - 70, kOknoY - 28));
    dzieci.push_back(baza);
    dzieci.push_back(planDalszy(p.dlugosc, kol, rng));
    dzieci.push_back(obiekt("Koniec", p.dlugosc, 0));
    dzieci.push_back(obiekt("Srodek", p.dlugosc / 2, 0));
    dzieci.push_back(znacznikNL(1000, 0));
    dzieci.push_back(spameryJson(sp));
    dzieci.push_back(monety(p));
    if (z.intro) {
        json thief = obiekt("Thief", 1500, 0);
        thief["active"] = false;
        json woz = prostokat("WozThief", 0, 30, 120, 60, kol.dach, 2);
        woz["components"].push_back({{"type", "RunKonThief"}});
        thief["children"] = json::array({woz});
        dzieci.push_back(thief);
    }
    root["children"] = dzieci;
    return root;
}

// ---- writing ----

// JSON with objects spread over lines and lists of numbers kept on one line, so that the files read
// well and diff by object.
inline void pisz(const json& j, std::string& out, int wciecie) {
    auto plaska = [](const json& a) {
        for (auto& e : a)
            if (e.is_object() || (e.is_array() && !e.empty() && e.front().is_object())) return false;
        return true;
    };
    const std::string pad(static_cast<size_t>(wciecie), ' ');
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
            pisz(v, out, wciecie + 2);
        }
        out += "\n" + pad + "}";
    } else if (j.is_array() && plaska(j)) {
        out += j.dump();
    } else if (j.is_array()) {
        out += "[\n";
        for (size_t i = 0; i < j.size(); ++i) {
            out += pad + "  ";
            pisz(j[i], out, wciecie + 2);
            out += i + 1 < j.size() ? ",\n" : "\n";
        }
        out += pad + "]";
    } else {
        out += j.dump();
    }
}

inline std::string tekst(const json& j) {
    std::string out;
    pisz(j, out, 0);
    out += "\n";
    return out;
}

// Every generated file: a path below the content folder and its text.
struct Plik {
    std::string sciezka;
    std::string tresc;
};

inline std::vector<Plik> wszystkiePliki(uint64_t seed) {
    std::vector<Plik> out;
    for (const Kawalek& k : kawalki()) out.push_back({"scenes/" + k.nazwa + ".json", tekst(scena(k, seed))});
    for (const Zamek& z : zamki()) out.push_back({"Prefab/" + z.nazwa + ".json", tekst(zamek(z, seed))});
    return out;
}

}  // namespace terraingen
