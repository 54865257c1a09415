/*
 * Trigger callbacks that filter what touched them by layer, and in TrigerGold also by tag, then
 * drop packs, push bodies or break objects. Effects take their colour and size through shared
 * state: PartKol and PartSize are written on Master just before the effect is spawned, so a later
 * write replaces them for the next one. Spawned objects come from pool "P", while effect templates
 * come from ObiektyManager. Sound, Master and the registry are each optional, and a missing one
 * drops just its own part of the reaction.
 */
#include "run/SceneryTriggers.h"

#include <cmath>

#include "engine/core/Register.h"
#include "engine/physics/Physics.h"
#include "engine/pool/Pool.h"
#include "run/Master.h"
#include "services/AudioManager.h"
#include "services/ObiektyManager.h"

namespace {

constexpr int kBlast = 22;
constexpr int kFire = 24;
const sky::Color kYellow{1, 0.9215686f, 0.0156863f, 1};

// Returns nullptr without a log when the pool or the template is missing, so callers can spawn
// optional effects unchecked.
sky::SceneObject* spawnP(const sky::TemplateRef& t, sky::Vec3 at) {
    sky::SpawnPool* pool = sky::PoolManager::get("P");
    if (!pool || !t) return nullptr;
    return pool->spawn(t, at);
}

sky::TemplateRef loadOrNone(const char* path) {
    const sky::Template* t = sky::Engine::current().loadTemplate(path);
    if (!t) sky::logWarning("TrigerGold: no template \"", path, "\"; that pack is never dropped");
    return sky::TemplateRef(t);
}

void backToPool(sky::SceneObject& o) {
    if (sky::SpawnPool* pool = sky::PoolManager::get("P"))
        pool->despawn(&o);
    else
        o.setActive(false);
}

}  // namespace

// ---- coin trigger ----

void TrigerGold::onStart() {
    // These loads replace whatever content put in the three fields; a failed load leaves the field
    // empty and its pack is then skipped by spawnP.
    Cpack0 = loadOrNone("Prefab/Cpack0");
    Cpack1 = loadOrNone("Prefab/Cpack1");
    Cpack2 = loadOrNone("Prefab/Cpack2");
}

void TrigerGold::onTriggerEnter(sky::Collider& other) {
    const sky::SceneObject& x = other.object();
    const sky::Vec3 at = x.transform().position();
    const int layer = x.layer();
    // A "Plot" gives its pack alone, with no effect, and leaves PartKol and PartSize as they were.
    if (layer == 23 && x.compareTag("Plot")) {
        spawnP(Cpack0, at);
        return;
    }
    const sky::TemplateRef* pack = nullptr;
    float size = 0;
    // Layer 14 counts with any tag, while layer 23 needs "Tree". For example, layer 16 tagged
    // "Domek" falls to the next branch and gets Cpack2 with size 100.
    if ((layer == 23 && x.compareTag("Tree")) || layer == 14) {
        pack = &Cpack1;
        size = 50;
    } else if ((layer == 23 && x.compareTag("Domek")) || (layer == 28 && x.compareTag("K")) ||
               (layer == 16 && x.compareTag("Domek"))) {
        pack = &Cpack2;
        size = 100;
    } else {
        return;
    }
    spawnP(*pack, at);
    if (Master* master = Master::instance.get()) {
        master->PartKol = kYellow;
        master->PartSize = size;
    }
    if (ObiektyManager* registry = ObiektyManager::instance.get()) spawnP(registry->PartDSmal(), at);
}

// ---- blast push ----

void TrigerBombaFiz::onTriggerEnter(sky::Collider& other) {
    const sky::SceneObject& x = other.object();
    // Objects on these layers are never pushed, whatever body they carry.
    switch (x.layer()) {
        case 1:
        case 10:
        case 11:
        case 12:
        case 19:
        case 31:
            return;
        default:
            break;
    }
    sky::Rigidbody* body = other.attachedRigidbody();
    // Only dynamic bodies heavier than 0.1 are pushed.
    if (!body || body->isKinematic() || body->bodyType() != sky::BodyType::Dynamic || body->mass() <= 0.1f)
        return;
    const sky::Vec3 b = transform().position();
    const sky::Vec3 p = x.transform().position();
    // The push is aimed from a point 100 below the trigger, so objects level with it are also
    // thrown upwards.
    sky::Vec2 d{p.x - b.x, p.y - (b.y - 100)};
    const float len = std::sqrt(d.x * d.x + d.y * d.y);
    // An object exactly on that point has no direction, and the division below would be by zero.
    if (len <= 0) return;
    // The impulse has length 170 at any distance. An object level with the trigger and 100 to its
    // right gives d = (100, 100), len about 141.4 and an impulse of about (120, 120).
    body->addForce(d * (170 / len), sky::ForceMode::Impulse);
}

// ---- configurable breakable ----

void OnTrigRozw::onTriggerEnter(sky::Collider& other) {
    const int layer = other.object().layer();
    // The guard against breaking twice is here and not in Rozwal, so a direct call to Rozwal runs
    // the whole break again.
    if (Rozwalone || (layer != KoliderLayer && layer != kBlast && layer != kFire)) return;
    Rozwal(other.object().transform().position());
}

void OnTrigRozw::Rozwal(sky::Vec3 hitter) {
    const sky::Vec3 centre = Srodek ? Srodek->position() : transform().position();
    AudioManager* sound = AudioManager::instance.get();
    if (!Dzwiek.empty() && sound) {
        // The index is valid only if the draw leaves out its upper bound: 2 sounds need 0 or 1.
        const auto i = static_cast<size_t>(sky::Random::range(0, static_cast<int>(Dzwiek.size())));
        sound->Audio3FromString(Dzwiek[i], sky::Random::range(0.89f, 1.22f), 1);
    }
    Master* master = Master::instance.get();
    ObiektyManager* registry = ObiektyManager::instance.get();
    if (master) {
        master->PartKol = OdlamkiKolor;
        master->PartSize = WielkoscOdlam;
    }
    if (registry) spawnP(registry->PartStone_, centre);
    // Set before the objects are switched, so a trigger entered as a result finds this one already
    // broken.
    Rozwalone = true;
    for (auto& o : DoWylaczenia)
        if (sky::SceneObject* s = o.get()) s->setActive(false);
    // Runs after the switching off, so an object in both lists ends up active.
    for (auto& o : Wlaczenia)
        if (sky::SceneObject* s = o.get()) s->setActive(true);
    if (ExploParticle && registry) spawnP(registry->PartiklePExplo2, centre);
    if (Dym && master && registry) {
        // Written again because the smoke has its own size, DymSize, in place of the WielkoscOdlam
        // used for the stone effect.
        master->PartKol = OdlamkiKolor;
        master->PartSize = DymSize;
        spawnP(registry->PartDSmal(), centre);
    }
    if (OdlamkiPoz.size() < Odlamki.size())
        sky::logWarning("OnTrigRozw ", object().path(), ": ", Odlamki.size(), " fragments but ",
                        OdlamkiPoz.size(), " places; the ones without a place are skipped");
    const float oldVel = master ? master->OldVel : 0;
    // The factor drops at 300, so speed is not continuous there: 299 gives 747.5 and 300 gives
    // 540. Without a Master oldVel is 0 and the fragments get no speed.
    const float f = oldVel < 300 ? 2.5f : 1.8f;
    // Names and places are paired by index, and the loop ends with the shorter list. An empty
    // place or a missing template skips that fragment alone.
    for (size_t i = 0; i < Odlamki.size() && i < OdlamkiPoz.size(); ++i) {
        const sky::Transform* place = OdlamkiPoz[i].get();
        if (!place) continue;
        const std::string path = "Prefab/" + Odlamki[i];
        const sky::Template* t = sky::Engine::current().loadTemplate(path);
        if (!t) {
            sky::logWarning("OnTrigRozw ", object().path(), ": no fragment template \"", path, "\"");
            continue;
        }
        sky::SpawnPool* pool = sky::PoolManager::get("P");
        sky::SceneObject* piece = pool ? pool->spawn(*t, place->position()) : nullptr;
        if (!piece) continue;
        const sky::Vec3 at = place->position();
        sky::Vec3 d{at.x - hitter.x, at.y - hitter.y, at.z - hitter.z};
        const float len = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
        // Normalised in three dimensions although only x and y are used below, so a depth
        // difference slows the throw. An offset of (3, 0, 4) becomes (0.6, 0, 0.8); at an oldVel
        // of 200 the fragment leaves at 0.6 * 500 = 300. A zero offset stays zero.
        if (len > 0) d = d * (1 / len);
        if (sky::Rigidbody* body = piece->getComponent<sky::Rigidbody>()) {
            body->setVelocity(sky::Vec2{d.x, d.y} * (oldVel * f));
            body->setAngularVelocity(sky::Random::range(-ForceRotationOdlamki, ForceRotationOdlamki));
        }
    }
}

// ---- small breakables ----

void Rozw::onTriggerEnter(sky::Collider& other) {
    // The active check ignores a further touch once the object has been returned or switched off.
    if (other.object().layer() != kBlast || !object().activeInHierarchy()) return;
    if (AudioManager* sound = AudioManager::instance.get(); sound && !Dzwiek.empty())
        sound->Audio1FromString(Dzwiek, sky::Random::range(1.29f, 1.52f), 1);
    if (Master* master = Master::instance.get()) {
        master->PartKol = Kolor;
        master->PartSize = 15;
    }
    if (ObiektyManager* registry = ObiektyManager::instance.get())
        spawnP(registry->PartStone_, transform().position());
    // Comes last, after the effect has read this object's position.
    backToPool(object());
}

void rozw24::onTriggerEnter(sky::Collider& other) {
    if (other.object().layer() != kBlast || !object().activeInHierarchy()) return;
    Master* master = Master::instance.get();
    ObiektyManager* registry = ObiektyManager::instance.get();
    if (master) {
        // CzyDrewno picks the colour here and the effect below, so the two choices have to stay in
        // step.
        master->PartKol = CzyDrewno ? master->Brazowy : MojKolor;
        master->PartSize = SizeSkr;
    }
    if (registry) spawnP(CzyDrewno ? registry->PartDrewno_ : registry->PartStone_, transform().position());
    backToPool(object());
}

SKY_COMPONENT(TrigerGold) {
    t.field("Cpack0", &TrigerGold::Cpack0)
        .field("Cpack1", &TrigerGold::Cpack1)
        .field("Cpack2", &TrigerGold::Cpack2);
}

SKY_COMPONENT(TrigerBombaFiz) {}

SKY_COMPONENT(OnTrigRozw) {
    t.field("DoWylaczenia", &OnTrigRozw::DoWylaczenia)
        .field("Wlaczenia", &OnTrigRozw::Wlaczenia)
        .field("Rozwalone", &OnTrigRozw::Rozwalone)
        .field("Srodek", &OnTrigRozw::Srodek)
        .field("Dzwiek", &OnTrigRozw::Dzwiek)
        .field("KoliderLayer", &OnTrigRozw::KoliderLayer)
        .field("Odlamki", &OnTrigRozw::Odlamki)
        .field("OdlamkiPoz", &OnTrigRozw::OdlamkiPoz)
        .field("OdlamkiKolor", &OnTrigRozw::OdlamkiKolor)
        .field("WielkoscOdlam", &OnTrigRozw::WielkoscOdlam)
        .field("ExploParticle", &OnTrigRozw::ExploParticle)
        .field("Dym", &OnTrigRozw::Dym)
        .field("DymSize", &OnTrigRozw::DymSize)
        .field("ForceRotationOdlamki", &OnTrigRozw::ForceRotationOdlamki);
}

SKY_COMPONENT(Rozw) {
    t.field("Dzwiek", &Rozw::Dzwiek).field("Kolor", &Rozw::Kolor);
}

SKY_COMPONENT(rozw24) {
    t.field("CzyDrewno", &rozw24::CzyDrewno)
        .field("SizeSkr", &rozw24::SizeSkr)
        .field("MojKolor", &rozw24::MojKolor);
}

SKY_COMPONENT(Rozwalacz) {
    t.field("Partikle1", &Rozwalacz::Partikle1);
}
