/*
 * Holds the effect templates, texts and font materials that other code reaches through one shared
 * instance. onCreate publishes the instance, fills the texts and loads a set of templates at once,
 * while the getters at the top load theirs on first use. SetupLanguage rebuilds texts and font
 * textures and then raises FontCheck; it runs in onCreate and again shortly after onStart. The
 * static lookups return a fallback when the instance or the player is absent.
 */
#include "services/ObiektyManager.h"

#include "engine/core/Register.h"
#include "services/TextSets.h"

sky::Event<> ObiektyManager::FontCheck;
sky::Ref<ObiektyManager> ObiektyManager::instance;
// Hook that supplies the player's transform; while it is null, OdlegloscOdP reports its fixed
// fallback distance.
const sky::Transform* (*ObiektyManager::dragon)() = nullptr;

namespace {

// Also an index into FONTY, so a font texture is assigned only when that list has at least seven
// entries.
constexpr int kShownLanguage = 6;  // the texts and fonts are always the Simplified Chinese ones

sky::TemplateRef loadNow(std::string_view path) {
    return sky::TemplateRef(sky::Engine::current().loadTemplate(path));
}

// Loads again when the cached reference no longer yields a template, not just when it was never
// set. The result refers to the cache itself, so a later reload shows through it.
const sky::TemplateRef& lazy(sky::TemplateRef& cache, std::string_view path) {
    if (!cache || !cache.get()) cache = loadNow(path);
    return cache;
}

}  // namespace

const sky::TemplateRef& ObiektyManager::PartDSmal() {
    return lazy(PartDSmalT, "Prefab/PartDSmal");
}
const sky::TemplateRef& ObiektyManager::PartDym() {
    return lazy(PartDymTT, "Prefab/PartDym");
}
const sky::TemplateRef& ObiektyManager::Bonusss() {
    return lazy(BonusssT, "Prefab/PowerUp");
}
const sky::TemplateRef& ObiektyManager::BombaNuke() {
    return lazy(BombaNukeT, "Prefab/BombaNuke");
}
const sky::TemplateRef& ObiektyManager::Meteor() {
    return lazy(MeteorT, "Prefab/Meteor");
}
const sky::TemplateRef& ObiektyManager::PExploLiscie() {
    return lazy(PExploLiscieT, "Prefab/PExploLiscie");
}

void ObiektyManager::LoadTextureAtlas() {
    ObiektyManager* registry = instance.get();
    if (!registry) return;
    if (registry->MenuTlo) registry->MenuTlo->mainTexture = sky::Texture::load("MenuTloT");
    if (registry->Cyfry_FontM) registry->Cyfry_FontM->mainTexture = sky::Texture::load("Cyfry_Font/Cyfry_0");
}

// Clears only the textures and keeps both materials, so LoadTextureAtlas can fill them again.
void ObiektyManager::UnloadTextureAtlas() {
    if (MenuTlo) MenuTlo->mainTexture = nullptr;
    if (Cyfry_FontM) Cyfry_FontM->mainTexture = nullptr;
}

// Returns 500 when there is no player; otherwise, a player at the origin and a point at (3, 4, 0)
// give 5.
float ObiektyManager::OdlegloscOdP(sky::Vec3 Pozycja) {
    const sky::Transform* player = dragon ? dragon() : nullptr;
    if (!player) return 500;
    return sky::Vec3::distance(Pozycja, player->position());
}

// Rows outside the table give an empty string, as does a call before onCreate has set the
// instance.
std::string ObiektyManager::text(int row) {
    const ObiektyManager* registry = instance.get();
    if (!registry || row < 0 || static_cast<std::size_t>(row) >= registry->Teksty.size()) return {};
    return registry->Teksty[static_cast<std::size_t>(row)];
}

void ObiektyManager::SetupLanguage(int Lang) {
    Teksty = std::vector<std::string>(textsets::kRows);
    textsets::fill(Lang, Teksty);

    sky::Engine& engine = sky::Engine::current();
    if (F_Material.size() < FONTY.size())
        sky::logError("ObiektyManager: ", object().path(), " has ", FONTY.size(), " fonts but only ",
                      F_Material.size(), " font materials; the missing ones are skipped");
    for (std::size_t i = 0; i < FONTY.size(); ++i) {
        sky::TexturePtr texture;
        if (const char* path = textsets::fontTexture(Lang); *path) texture = sky::Texture::load(path);
        if (Lang >= 0 && Lang <= 4) SacingY = -50;
        // With seven fonts and six materials, index 6 gets null here, so the texture for language
        // 6 is assigned to nothing.
        sky::Material* material = i < F_Material.size() ? F_Material[i].get() : nullptr;
        if (static_cast<int>(i) == Lang) {
            sky::log("Lang>>>>>>>>>>>>>>>>>>>", Lang);
            if (material) material->mainTexture = texture;
        } else if (material) {
            material->mainTexture = nullptr;
        }
        engine.unloadUnusedResources();
    }
    // Raised last, so listeners find the new texts and materials in place.
    FontCheck.raise();
}

void ObiektyManager::onCreate() {
    // Must precede SetupLanguage, whose FontCheck listeners may call text(), which needs the
    // instance.
    instance = this;
    SetupLanguage(kShownLanguage);
    Wykrzyknik = loadNow("Prefab/Wykrzyknik");
    PartiklePExplo = loadNow("Prefab/PExplo");
    PartiklePExplo2 = loadNow("Prefab/PExplo2");
    CzDomek = loadNow("Prefab/CZ_dom");
    PartDrewno_ = loadNow("Prefab/Partikle1");
    PartStone_ = loadNow("Prefab/Partikle2");
    RycerzDeth = loadNow("Prefab/RycerzDeth");
    PartOwca_ = loadNow("Prefab/PExploOwca");
    ExploSpalony = loadNow("Prefab/ExploBlack");
    Plamka = loadNow("Prefab/Plamka");
    PlamkaGrad = loadNow("Prefab/PlamkaGrad");
    Bonus_1 = loadNow("Prefab/Bonus_1");
    // Replaces whatever the registered CoinLataO field held before.
    CoinLataO = loadNow("Prefab/CoinLata");
    MenuTlo = sky::Material::named("MenuTloM");
    Cyfry_FontM = sky::Material::named("Cyfry_Font/CyfryFont/Cyfry_FontM");
}

void ObiektyManager::onStart() {
    startRoutine(rebuildLater());
}

// Labels created since the registry was made refresh at this second rebuild.
sky::Routine ObiektyManager::rebuildLater() {
    co_await sky::Wait{0.2f};
    // Replaces the whole Teksty vector; strings obtained earlier from text() are copies and stay
    // valid.
    SetupLanguage(kShownLanguage);
}

// FONTY and F_Material must be filled before onCreate, because SetupLanguage walks them there;
// with FONTY empty it still fills the texts and raises FontCheck.
SKY_COMPONENT(ObiektyManager) {
    t.field("font", &ObiektyManager::font)
        .field("Partikle_puff", &ObiektyManager::Partikle_puff)
        .field("Partikle_blood", &ObiektyManager::Partikle_blood)
        .field("KrewSprite", &ObiektyManager::KrewSprite)
        .field("KrewBigSprite", &ObiektyManager::KrewBigSprite)
        .field("CoinPhysics", &ObiektyManager::CoinPhysics)
        .field("CoinLataO", &ObiektyManager::CoinLataO)
        .field("PociskPref", &ObiektyManager::PociskPref)
        .field("FONTY", &ObiektyManager::FONTY)
        .field("F_Material", &ObiektyManager::F_Material)
        .field("WybranyFont", &ObiektyManager::WybranyFont)
        .field("ChoinkaP", &ObiektyManager::ChoinkaP)
        .method("SetupLanguage", &ObiektyManager::SetupLanguage)
        .method("LoadTextureAtlas", &ObiektyManager::LoadTextureAtlas)
        .method("UnloadTextureAtlas", &ObiektyManager::UnloadTextureAtlas);
}
