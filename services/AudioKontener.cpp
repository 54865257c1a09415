/*
 * Holds the sound lists and makes the random draws from them. Creation registers the instance and
 * loads the hit clips; the two draw functions are static and work on whatever list the caller
 * passes, sharing one index draw.
 */
#include "services/AudioKontener.h"

sky::Ref<AudioKontener> AudioKontener::instance;

void AudioKontener::onCreate() {
    instance = this;
    // The list is sized first because the loop writes by index; its order is that of kHitClips.
    Udezenia.assign(4, nullptr);
    for (size_t i = 0; i < 4; ++i) Udezenia[i] = sky::AudioClip::load(kHitClips[i]);
}

namespace {
// Needs a size above 0, which both callers ensure by returning early on an empty list. With 6
// entries, a limit of 4 draws from 0 to 3, while a limit of 9, 0 or below draws from 0 to 5.
int drawIndex(size_t size, int limit) {
    int n = static_cast<int>(size);
    if (limit > 0 && limit < n) n = limit;
    return sky::Random::range(0, n);
}
}  // namespace

std::string AudioKontener::drawName(const std::vector<std::string>& list, int limit) {
    if (list.empty()) return {};
    return list[static_cast<size_t>(drawIndex(list.size(), limit))];
}

sky::AudioClipPtr AudioKontener::drawClip(const std::vector<sky::AudioClipPtr>& list, int limit) {
    if (list.empty()) return nullptr;
    return list[static_cast<size_t>(drawIndex(list.size(), limit))];
}

// The strings are the names the fields are registered under, so renaming a member does not change
// them.
SKY_COMPONENT(AudioKontener) {
    t.field("Coins", &AudioKontener::Coins)
        .field("IceChrup", &AudioKontener::IceChrup)
        .field("SnowHit", &AudioKontener::SnowHit)
        .field("SnowImpact", &AudioKontener::SnowImpact)
        .field("Killed", &AudioKontener::Killed)
        .field("PotworGinie", &AudioKontener::PotworGinie)
        .field("LudekLapie", &AudioKontener::LudekLapie)
        .field("StrzałaWbita", &AudioKontener::StrzałaWbita)
        .field("RzutWhip", &AudioKontener::RzutWhip)
        .field("WbicieWCialao", &AudioKontener::WbicieWCialao)
        .field("RykSmoka", &AudioKontener::RykSmoka)
        .field("PrincesArack", &AudioKontener::PrincesArack)
        .field("Coin", &AudioKontener::Coin)
        .field("CoinBlum", &AudioKontener::CoinBlum)
        .field("CoinColect", &AudioKontener::CoinColect)
        .field("ExploKaroca", &AudioKontener::ExploKaroca)
        .field("Metal_Pac", &AudioKontener::Metal_Pac)
        .field("Destruct", &AudioKontener::Destruct)
        .field("TarczownikAtak", &AudioKontener::TarczownikAtak)
        .field("AAA", &AudioKontener::AAA)
        .field("Hua", &AudioKontener::Hua)
        .field("Chrup", &AudioKontener::Chrup)
        .field("ChargeA", &AudioKontener::ChargeA)
        .field("KsPlacz", &AudioKontener::KsPlacz)
        .field("Criters", &AudioKontener::Criters)
        .field("Deth", &AudioKontener::Deth)
        .field("Udezenia", &AudioKontener::Udezenia);
}
