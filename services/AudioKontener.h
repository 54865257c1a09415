// The sound catalogue: named sounds and clips that the dragon, its riders, coins, hazards and enemies
// draw from, often at random. Callers read the fields and pass them to AudioManager's play
// operations. A *name* is a resource path for Audio1FromString..Audio4FromString; the lists handed to
// Audio2StringArrayRand (LudekLapie, RykSmoka) name sounds under "Audio/", and RykSmoka's entry 0 is
// also played by its path as given. Everything is set on the scene object except the defaults below
// and the four hit clips, which the catalogue loads itself.
#pragma once

#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/core/Core.h"

class AudioKontener : public sky::Component {
public:
    static sky::Ref<AudioKontener> instance;

    std::vector<sky::AudioClipPtr> Coins;     // nothing plays it
    std::vector<sky::AudioClipPtr> IceChrup;  // ice crunch; callers draw among the first four
    std::vector<sky::AudioClipPtr> SnowHit;   // the dragon landing; callers draw among the first three
    sky::AudioClipPtr SnowImpact;
    sky::AudioClipPtr Killed;               // nothing plays it
    std::string PotworGinie;                // a monster's death
    std::vector<std::string> LudekLapie;    // a rescued prince is grabbed (under "Audio/")
    std::string StrzałaWbita;               // an arrow or spear strikes
    std::string RzutWhip;                   // nothing plays it
    std::string WbicieWCialao;              // a spear strikes the dragon's body
    std::vector<std::string> RykSmoka;      // the dragon's roar (under "Audio/"; entry 0 also as given)
    std::vector<std::string> PrincesArack;  // the princess's cries; at least two (redrawn on repeat)
    std::string Coin = "Coin";              // nothing plays it
    std::string CoinBlum = "CoinBlum";      // the coin sound
    std::string CoinColect = "CoinColect";  // nothing plays it
    std::string ExploKaroca = "ExploKaroca";
    std::string Metal_Pac = "Metal_Pac";
    std::vector<std::string> Destruct;  // the smash trigger; callers draw among the first two
    std::vector<std::string> TarczownikAtak;
    std::vector<std::string> AAA;
    std::vector<std::string> Hua;    // nothing plays it
    std::vector<std::string> Chrup;  // nothing plays it
    std::vector<std::string> ChargeA;
    std::vector<std::string> KsPlacz;  // the princess crying; callers draw among the first three
    std::vector<std::string> Criters;
    std::vector<std::string> Deth;            // enemy death cries; the pirates draw among the first four
    std::vector<sky::AudioClipPtr> Udezenia;  // the four hit clips "Audio/U1".."Audio/U4"

    static constexpr const char* kHitClips[4] = {"Audio/U1", "Audio/U2", "Audio/U3", "Audio/U4"};

    // A name drawn uniformly from the first `limit` entries of `list` (all of them when `limit` is 0 or
    // beyond its length); empty for an empty list, which the play operations treat as nothing to play.
    static std::string drawName(const std::vector<std::string>& list, int limit = 0);
    // The same for clips; nullptr for an empty list.
    static sky::AudioClipPtr drawClip(const std::vector<sky::AudioClipPtr>& list, int limit = 0);

    void onCreate() override;
};
