/*
 * Holds the table that drives the synthesis, with the lookups that read it. A recipe found by path
 * or taken from the table goes to synthesize, which has render make the samples and then encodes
 * them. On the way lengthOf fixes the size of the buffer before any sound is made, and bitsFor
 * fixes the sample width of the file. The path is more than a label: render mixes its hash into
 * the seed, so renaming a clip changes its random numbers and with them the sound of the noisy
 * kinds.
 */
#include "tools/sound/SoundSynth.h"

namespace soundsynth {

// The choice trades file size against rounding noise. One second takes 22050 bytes of samples at 8
// bits and 44100 at 16. The coarse 8-bit steps would be heard as hiss under a clean, fading tone,
// but are covered where the sound is itself rough or busy. encodeWav treats 8 as the special case
// and writes 16 bits for other values, so this function should return nothing but 8 or 16.
int bitsFor(Kind k) {
    switch (k) {
        case Kind::Ding:
        case Kind::Metal:
        case Kind::Chirp:
        case Kind::Pluck:
        case Kind::Notes:
            return 16;
        // Boom, Thud, Swish, Voice, Crackle, Buzz, Steps and Music end up here, and so will a
        // newly added kind until it is listed above.
        default:
            return 8;
    }
}

// Besides what the game plays by name, a few general clips for lists set on other objects: laughs,
// bleats, faces, boss roars, the burrowing rumble, the count-up tick, bones.
const std::vector<Recipe>& manifest() {
    using K = Kind;
    // The columns follow Recipe's fields: path, kind, seconds, f0, f1, p. The last three change
    // meaning with the kind, so numbers can't be carried from one group to another. HurtArgh, for
    // example, is a voice of 0.45 s gliding from 260 to 170 Hz, where p = 1.3 selects vowel 1 with
    // breath 0.3; in a Thud the same column is a cutoff in Hz. Music rows leave seconds at 0
    // because lengthOf works from the tempo in f1. Keep paths unique, as findRecipe stops at the
    // first match. Ryk1 and Audio/Ryk1 share their numbers but still differ in noise, through the
    // path hash.
    static const std::vector<Recipe> m = {
        // explosions and blasts
        {"Exp", K::Boom, 0.8, 4000, 250, 0.8},
        {"Exp2", K::Boom, 0.9, 3000, 150, 1.0},
        {"Exp3", K::Boom, 0.7, 5000, 300, 0.6},
        {"explo1", K::Boom, 0.9, 3500, 200, 0.9},
        {"explo2", K::Boom, 1.0, 2500, 120, 1.0},
        {"ExploKaroca", K::Boom, 0.9, 4500, 200, 0.8},
        {"ExploSmal", K::Boom, 0.4, 6000, 500, 0.4},
        {"ExploIce", K::Boom, 0.8, 9000, 1800, 0.3},
        {"GodzillS", K::Boom, 0.7, 900, 80, 1.2},
        {"Piorun", K::Boom, 1.2, 9000, 300, 0.7},
        {"Armata", K::Boom, 0.6, 2000, 150, 1.2},
        {"Audio/SnowImpact", K::Boom, 0.35, 2500, 400, 0.3},
        {"Audio/Crash1", K::Boom, 0.5, 5000, 600, 0.5},
        // hits and knocks
        {"pop", K::Thud, 0.12, 900, 300, 4000},
        {"hit", K::Thud, 0.2, 300, 90, 3000},
        {"U4", K::Thud, 0.25, 240, 70, 2500},
        {"Audio/U1", K::Thud, 0.2, 200, 60, 2000},
        {"Audio/U2", K::Thud, 0.22, 260, 80, 3000},
        {"Audio/U3", K::Thud, 0.18, 320, 90, 3500},
        {"Audio/U4", K::Thud, 0.25, 240, 70, 2500},
        {"Wood1", K::Thud, 0.15, 600, 250, 5000},
        {"Audio/ArrowHit", K::Thud, 0.15, 700, 300, 6000},
        {"Audio/SpearBody", K::Thud, 0.2, 250, 100, 1200},
        {"Audio/Bone", K::Thud, 0.12, 900, 500, 6000},
        {"Audio/Gold1", K::Thud, 0.1, 1400, 700, 7000},
        {"Audio/Gold2", K::Thud, 0.1, 1700, 800, 7000},
        // crackles and crunches
        {"BloodP", K::Crackle, 0.3, 500, 700, 4},
        {"derbis2", K::Crackle, 0.6, 300, 1500, 3},
        {"Brr", K::Crackle, 0.5, 600, 1200, 3},
        {"Churek", K::Crackle, 0.35, 900, 2500, 4},
        {"IceFroz", K::Crackle, 0.5, 1500, 5000, 2},
        {"BurnHurt", K::Crackle, 0.6, 2500, 2000, 1},
        {"Audio/IceChrup1", K::Crackle, 0.25, 1200, 4000, 4},
        {"Audio/IceChrup2", K::Crackle, 0.3, 1000, 3500, 4},
        {"Audio/IceChrup3", K::Crackle, 0.28, 1400, 4500, 4},
        {"Audio/IceChrup4", K::Crackle, 0.35, 900, 3000, 4},
        {"Audio/SnowHit1", K::Crackle, 0.2, 2500, 2500, 5},
        {"Audio/SnowHit2", K::Crackle, 0.22, 2200, 2000, 5},
        {"Audio/SnowHit3", K::Crackle, 0.18, 2800, 3000, 5},
        {"Audio/Crash2", K::Crackle, 0.5, 500, 1000, 3},
        {"Audio/Chrup1", K::Crackle, 0.3, 900, 2000, 4},
        {"Audio/Ground", K::Crackle, 1.0, 300, 400, 0},
        // metal and electricity
        {"Metal", K::Metal, 0.6, 520, 0, 0.5},
        {"Metal_Pac", K::Metal, 0.5, 740, 0, 0.7},
        {"WElektro", K::Buzz, 0.8, 110, 30, 0.3},
        {"WElektro2", K::Buzz, 0.6, 220, 45, 0.4},
        {"DOOR", K::Buzz, 0.5, 70, 18, 0.15},
        {"Zamek/door", K::Buzz, 0.8, 55, 12, 0.2},
        // whooshes
        {"Whoosh", K::Swish, 0.35, 500, 2000, 0.8},
        {"whip1", K::Swish, 0.25, 1500, 6000, 0.5},
        {"WhipFast", K::Swish, 0.18, 2000, 7000, 0.5},
        {"Rocket", K::Swish, 0.6, 400, 2500, 0.6},
        {"Missle", K::Swish, 0.5, 600, 3000, 0.8},
        // splashes of water pools
        {"woda1", K::Swish, 0.45, 2200, 350, 0.9},
        {"woda2", K::Swish, 0.55, 1600, 280, 1.0},
        {"Froze", K::Swish, 0.6, 6000, 2000, 0.4},
        {"Burn_Jump", K::Swish, 0.35, 500, 2500, 0.7},
        {"Cymb1", K::Swish, 1.0, 7000, 5000, 1.2},
        // glides
        {"Wray", K::Chirp, 0.4, 1800, 200, 1},
        {"chlipOut", K::Chirp, 0.15, 600, 1500, 0},
        {"Magnez", K::Chirp, 0.6, 300, 1200, 1},
        {"MagnezOut", K::Chirp, 0.6, 1200, 300, 1},
        {"powerOff", K::Chirp, 0.7, 900, 120, 1},
        {"Jump_1", K::Chirp, 0.15, 300, 700, 0},
        {"Jump_2", K::Chirp, 0.18, 260, 650, 0},
        {"Jump_3", K::Chirp, 0.2, 340, 800, 0},
        {"Audio/Criter1", K::Chirp, 0.2, 2000, 3000, 0},
        {"Audio/Criter2", K::Chirp, 0.2, 2500, 1500, 0},
        {"Audio/Criter3", K::Chirp, 0.25, 1800, 2600, 1},
        // coins, bells and strings
        {"Coin", K::Ding, 0.3, 1320, 1760, 0.6},
        {"CoinBlum", K::Ding, 0.25, 1568, 0, 0.5},
        {"CoinB", K::Ding, 0.25, 1760, 0, 0.5},
        {"CoinColect", K::Ding, 0.35, 1175, 1568, 0.7},
        {"Cash", K::Ding, 0.6, 1320, 1976, 0.9},
        {"Zarowka", K::Ding, 0.5, 2093, 0, 0.8},
        {"Audio/Checkpoint", K::Ding, 0.45, 1047, 1568, 0.8},
        {"Struna", K::Pluck, 0.9, 330, 0, 0.996},
        {"struna2", K::Pluck, 0.6, 660, 0, 0.994},
        {"Rekord", K::Notes, 0.8, 523, 0.12, 1},
        {"Bonus_", K::Notes, 0.6, 659, 0.1, 0},
        {"Error", K::Notes, 0.45, 180, 0.18, 3},
        // knocks in a row
        {"heartbeat", K::Steps, 0.6, 3.3, 200, 0},
        {"walk___", K::Steps, 1.0, 6, 1200, 0},
        {"Zamek/Walk_Tower2", K::Steps, 2.0, 3, 700, 0},
        {"Nakrec", K::Steps, 0.6, 16, 4000, 0},
        {"Audio/CountUp", K::Steps, 1.0, 12, 5000, 0},
        // voices: roars, shouts, cries
        {"M_arh1", K::Voice, 0.9, 180, 90, 0.5},
        {"HurtArgh", K::Voice, 0.45, 260, 170, 1.3},
        {"MonstArgh", K::Voice, 0.6, 150, 100, 0.5},
        {"MonstArgh2", K::Voice, 0.5, 170, 120, 0.4},
        {"MonstDeth", K::Voice, 1.0, 140, 60, 3.5},
        {"Cry/Supr", K::Voice, 0.5, 500, 800, 4.1},
        {"K1", K::Voice, 0.3, 220, 200, 2.1},
        {"A_Wlucz", K::Voice, 0.35, 200, 240, 0.2},
        {"A_Atak1", K::Voice, 0.5, 210, 260, 0.1},
        {"A_Atak2", K::Voice, 0.5, 190, 230, 2.1},
        {"A_Charge1", K::Voice, 0.8, 180, 260, 0.1},
        {"A_Charge2", K::Voice, 0.8, 200, 280, 1.1},
        {"A_Charge3", K::Voice, 0.8, 170, 250, 2.2},
        {"Ryk1", K::Voice, 1.0, 130, 80, 0.6},
        {"Audio/Ryk1", K::Voice, 1.0, 130, 80, 0.6},
        {"Audio/Ryk2", K::Voice, 0.9, 120, 75, 1.6},
        {"Audio/Ryk3", K::Voice, 1.1, 140, 70, 0.7},
        {"Audio/ZombSm", K::Voice, 0.6, 120, 80, 1.5},
        {"Audio/Killed", K::Voice, 0.4, 300, 150, 1.2},
        {"Audio/Hop1", K::Voice, 0.3, 350, 450, 4.1},
        {"Audio/Hop2", K::Voice, 0.3, 330, 430, 2.1},
        {"Audio/Princess1", K::Voice, 0.45, 520, 620, 0.1},
        {"Audio/Princess2", K::Voice, 0.45, 600, 520, 2.1},
        {"Audio/Princess3", K::Voice, 0.45, 480, 640, 4.1},
        {"Audio/KsPlacz1", K::Voice, 0.8, 600, 450, 1.1},
        {"Audio/KsPlacz2", K::Voice, 0.8, 560, 420, 3.1},
        {"Audio/KsPlacz3", K::Voice, 0.9, 640, 470, 1.2},
        {"Audio/ShieldAtak1", K::Voice, 0.4, 200, 250, 0.1},
        {"Audio/ShieldAtak2", K::Voice, 0.4, 220, 270, 2.1},
        {"Audio/AAA1", K::Voice, 0.6, 300, 250, 0.1},
        {"Audio/AAA2", K::Voice, 0.6, 280, 230, 0.2},
        {"Audio/AAA3", K::Voice, 0.7, 320, 240, 0.1},
        {"Audio/Hua1", K::Voice, 0.35, 230, 280, 1.1},
        {"Audio/Deth1", K::Voice, 0.6, 250, 120, 0.2},
        {"Audio/Deth2", K::Voice, 0.55, 270, 130, 1.2},
        {"Audio/Deth3", K::Voice, 0.7, 230, 110, 3.2},
        {"Audio/Deth4", K::Voice, 0.5, 290, 140, 0.3},
        {"Audio/Laugh1", K::Voice, 0.7, 240, 200, 0.1},
        {"Audio/Laugh2", K::Voice, 0.7, 260, 210, 2.1},
        {"Audio/Baa1", K::Voice, 0.5, 380, 340, 2.15},
        {"Audio/Baa2", K::Voice, 0.55, 420, 360, 2.15},
        {"Audio/Baa3", K::Voice, 0.45, 350, 320, 2.15},
        {"Audio/Cry1", K::Voice, 0.7, 620, 460, 1.1},
        {"Audio/Cry2", K::Voice, 0.7, 580, 440, 3.1},
        {"Audio/Happy1", K::Voice, 0.4, 520, 700, 0.1},
        {"Audio/Happy2", K::Voice, 0.4, 560, 760, 4.1},
        {"Audio/Angry1", K::Voice, 0.45, 420, 340, 2.3},
        {"Audio/Angry2", K::Voice, 0.45, 400, 320, 0.3},
        {"Audio/BossRyk1", K::Voice, 1.2, 100, 60, 0.7},
        {"Audio/BossRyk2", K::Voice, 1.1, 110, 65, 1.7},
        // music
        {"M/GodRestYe", K::Music, 0, 220, 132, 0},
        {"M/FleeingEnemy", K::Music, 0, 196, 150, 1},
        {"M/m3", K::Music, 0, 262, 140, 2},
        {"M/Return_of_the_King-60_sec", K::Music, 0, 196, 100, 3},
    };
    // The table is static, built on the first call and never changed, so this reference and the
    // pointers from findRecipe stay valid until the program exits.
    return m;
}

// Compares the whole text of the path, including case and any folder, and without the .wav ending:
// U4 and Audio/U4 are separate recipes. The search runs through the table from the top, which is
// fine for occasional lookups but not for calls on every sample.
const Recipe* findRecipe(std::string_view path) {
    for (const Recipe& r : manifest())
        if (path == r.path) return &r;
    // An unknown path is an ordinary outcome, so callers must test for null before using the
    // result.
    return nullptr;
}

// For music the length is eight beats of 60 / f1 seconds: at 132 beats a minute that is 480 / 132,
// about 3.64 s. music() derives its own beat from the same f1 and lays out four chords of two
// beats, so the eight here must change together with that layout, or the loop would gain a silent
// tail or have its end folded over its start. A music recipe needs an f1 above zero; for the other
// kinds f1 plays no part here.
double lengthOf(const Recipe& r) {
    return r.kind == Kind::Music ? 8 * 60.0 / r.f1 : r.seconds;
}

}  // namespace soundsynth
