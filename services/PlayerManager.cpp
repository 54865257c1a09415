/*
 * Holds the run's life, coins and revive flag, and derives the loadout from the save data. A run
 * start arrives through RunEvents::StartGry and refreshes the loadout first, since the starting
 * life comes from it. Every write to life ends in showLife, which redraws the bar. Calls to the
 * dragon, the run controller and the shop go through static hooks that start as null, so each call
 * site tests its hook first.
 */
#include "services/PlayerManager.h"

#include <string>

#include "engine/core/Register.h"
#include "services/DataCR.h"
#include "services/RunEvents.h"

sky::Event<> PlayerManager::CosKupione;
sky::Ref<PlayerManager> PlayerManager::instance;
bool (*PlayerManager::hurtDragon)() = nullptr;
void (*PlayerManager::lifeRanOut)() = nullptr;
void (*PlayerManager::checkAchievements)() = nullptr;
void (*PlayerManager::dressArmour)(int) = nullptr;
void (*PlayerManager::countShopItems)(const DataCR&) = nullptr;

namespace {

constexpr float kBarLives = 10;   // the bar is full at 10 lives
constexpr float kBarRight = 160;  // the bar's x at no life
constexpr float kBarStep = 16;    // how far one life moves it left

// Entry i of a shop list; a list cut short by hand reads as 0 / false rather than out of range.
template <class T>
T entry(const std::vector<T>& list, std::size_t i) {
    // The cast also turns the proxy element of a std::vector<bool> into a plain bool.
    return i < list.size() ? static_cast<T>(list[i]) : T{};
}

}  // namespace

// The wired reference wins over the shared instance. The result can be null, so callers test it.
DataCR* PlayerManager::data() const {
    if (DataCR* d = DataCrSkr.get()) return d;
    return DataCR::instance.get();
}

// A refused loss leaves life as it was: at 3, writing 2 while hurtDragon says false keeps 3, and
// writing 5 gives 5.
void PlayerManager::setLife(float v) {
    // The comparison comes first, so that a gain or an equal value never hurts the dragon.
    if (v < LifeT && hurtDragon && hurtDragon()) LifeT = v;
    if (LifeT < v) LifeT = v;
    if (LifeT <= 0) {
        LifeT = 0;
        if (lifeRanOut) lifeRanOut();
    }
    showLife();
}

void PlayerManager::ResetLife(float v) {
    LifeT = v > 0 ? v : 0;
    showLife();
}

// Fill and position move together: 10 lives give fill 1 at x 0, 3 lives give fill 0.3 at x 112,
// and none gives fill 0 at x 160.
void PlayerManager::showLife() {
    sky::UISprite* bar = LifeSprite.get();
    if (!bar) return;
    bar->setFillAmount(LifeT / kBarLives);
    sky::Transform& t = bar->transform();
    t.setLocalPosition({kBarRight - kBarStep * LifeT, t.localPosition().y, 0});
}

void PlayerManager::setCoinCollected(int v) {
    const DataCR* d = data();
    // Callers write the new total, so the doubler adds the difference once more: going from 10 to
    // 13 stores 2 * 13 - 10 = 16. Zero is exempt, or a reset from 10 would store -10.
    if (v != 0 && d && d->CoinDubler) v = 2 * v - CoinCollectedT;
    CoinCollectedT = v;
    if (CoinLabelInGame) CoinLabelInGame->setText(std::to_string(v));
}

// Writing false clears the item before saving, because a save is followed by a loadout refresh,
// which would grant the revive again from an item still set. The flag itself is written last, and
// also when there is no save data.
void PlayerManager::setOdrodzenie(bool b) {
    if (!b) {
        if (DataCR* d = data()) {
            if (!d->SingleUseItems.empty()) d->SingleUseItems[0] = false;
            d->SaveZmienne();
        } else {
            sky::logWarning("PlayerManager: no save data, so the revive item on ", object().path(),
                            " cannot be used up");
        }
    }
    OdrodzenieT = b;
}

void PlayerManager::OdsierzRzeczy() {
    if (checkAchievements) checkAchievements();
    if (DataCR* d = data()) {
        KtoryMiecz = entry(d->UgradeItems, 1);
        // A refresh only grants the revive; without the item, the flag keeps its earlier value.
        if (entry(d->SingleUseItems, 0)) OdrodzenieT = true;
        int armour = entry(d->UgradeItems, 0);
        if (armour < 0) {
            sky::logWarning("PlayerManager: the saved armour level ", armour, " is below 0; counted as 0");
            armour = 0;
        }
        // Starting lives: 3 plus the armour level, 10 from level 6 (a stored level may be any int).
        iloscLife = armour < 6 ? armour + 3 : 10;
        StartLife = static_cast<float>(iloscLife);
        if (dressArmour) dressArmour(entry(d->UgradeItems, 0));
    }
    CosKupione.raise();
}

void PlayerManager::OdswiezDostepneProdukty() {
    if (const DataCR* d = data(); d && countShopItems) countShopItems(*d);
}

int PlayerManager::JakiDystansSetup(int ktoryLewel) {
    if (ktoryLewel < 1) return 0;
    return ktoryLewel == 1 ? 250 : 300;
}

// The refresh must come first because it sets iloscLife. ResetLife then bypasses the hurt and
// death calls that setLife could make.
void PlayerManager::StartGry(bool isStartGry) {
    if (!isStartGry) return;
    OdsierzRzeczy();
    setCoinCollected(0);
    ResetLife(static_cast<float>(iloscLife < 10 ? iloscLife : 10));
}

void PlayerManager::onCreate() {
    instance = this;
}

// Paired with onDisable: while disabled, this component gets no run start.
void PlayerManager::onEnable() {
    RunEvents::StartGry.add(this, &PlayerManager::StartGry);
}

void PlayerManager::onDisable() {
    RunEvents::StartGry.remove(this, &PlayerManager::StartGry);
}

void PlayerManager::onStart() {
    startRoutine(startUp());
}

sky::Routine PlayerManager::startUp() {
    DataCR* d = data();
    if (!d) {
        sky::logError("PlayerManager: ", object().path(), " has no save data to load");
        co_return;
    }
    d->LoadZmienne();
    if (d->Kroki == 0) d->SaveZmienne();
    d->setMusicOff(d->getMusicOff());
    if (LewelExpLabel) LewelExpLabel->setText(std::to_string(d->LevelExp));
    co_await sky::Wait{1};
}

SKY_COMPONENT(PlayerManager) {
    t.field("LifeSprite", &PlayerManager::LifeSprite)
        .field("DataCrSkr", &PlayerManager::DataCrSkr)
        .field("StartLife", &PlayerManager::StartLife)
        .field("CoinLabelInGame", &PlayerManager::CoinLabelInGame)
        .field("TotalCoinLabel", &PlayerManager::TotalCoinLabel)
        .field("LewelExpLabel", &PlayerManager::LewelExpLabel)
        .field("FlagaObj", &PlayerManager::FlagaObj)
        .field("Distance", &PlayerManager::Distance)
        .field("DystPokonany", &PlayerManager::DystPokonany)
        .field("iloscLife", &PlayerManager::iloscLife)
        .field("KtoryMiecz", &PlayerManager::KtoryMiecz)
        .property("Life", &PlayerManager::getLife, &PlayerManager::setLife)
        .property("CoinCollected", &PlayerManager::getCoinCollected, &PlayerManager::setCoinCollected)
        .property("Odrodzenie", &PlayerManager::getOdrodzenie, &PlayerManager::setOdrodzenie)
        .method("OdsierzRzeczy", &PlayerManager::OdsierzRzeczy)
        .method("OdswiezDostepneProdukty", &PlayerManager::OdswiezDostepneProdukty)
        .method("StartGry", &PlayerManager::StartGry)
        .method("ResetLife", &PlayerManager::ResetLife);
}
