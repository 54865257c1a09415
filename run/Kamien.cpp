/*
 * A trigger contact picks a case by the other object's layer, spawns the loaded piece with its
 * effects and throws it at the run's stored speed. Both cases end in breakUp, which spins the
 * piece, plays the feedback, switches the rock off and reports the break. The effects take tint
 * and size from fields on Master that are shared by every spawn, so those are written just before
 * the spawn that needs them.
 */
#include "run/Kamien.h"

#include "engine/core/Register.h"
#include "engine/physics/Physics.h"
#include "run/Camera_T.h"
#include "run/Master.h"
#include "run/PropSpawn.h"
#include "services/AudioManager.h"
#include "services/ObiektyManager.h"

void Kamien::onStart() {
    KamienObj = sky::Engine::current().loadTemplate("Prefab/" + NazwaKamienia);
    if (!KamienObj) sky::logWarning("Kamien ", object().name(), ": no piece \"Prefab/", NazwaKamienia, "\"");
}

// Writes size, speed and colour into Master and then spawns. Without a Master there is no burst at
// all.
void Kamien::burst(sky::Vec3 at, const sky::TemplateRef& effect) {
    Master* m = Master::instance.get();
    if (!m) return;
    m->PartSize = PuchSize;
    m->PartSpeed = PuchSpeed;
    m->PartDymKol = KolorPartik;
    props::spawnP(effect, at, "Kamien");
}

void Kamien::onTriggerEnter(sky::Collider& other) {
    if (broken_) return;
    const int layer = other.object().layer();
    Master* m = Master::instance.get();
    ObiektyManager* registry = ObiektyManager::instance.get();
    const sky::Vec3 here = transform().position();
    // Wool and leaves come from PuchCel when it is set, otherwise from the rock's own position.
    const sky::Vec3 burstAt = PuchCel ? PuchCel->position() : here;
    sky::SceneObject* piece = nullptr;
    if (layer == 10 || layer == 12) {
        // Returns before breakUp, so broken_ stays false and a contact from the other branch can
        // still break the rock.
        if (!DoWylaczenia || !DoWylaczenia->activeSelf()) return;
        piece = props::spawnP(KamienObj, Srodek ? Srodek->position() : here, "Kamien");
        if (m && registry) {
            m->PartKol = KolorPartik;
            m->PartSize = 15;
            props::spawnP(registry->PartStone_, here, "Kamien");
            props::spawnP(registry->PartiklePExplo, here, "Kamien");
            if (Puch) burst(burstAt, registry->PartOwca_);
            if (Liscie) burst(burstAt, registry->PExploLiscie());
        }
        sky::Rigidbody* dragon = other.attachedRigidbody();
        if (!dragon) dragon = props::dragonBody();
        // The direction comes from the body's present velocity but the strength from
        // props::oldVel(). With no body found the velocity counts as zero.
        const sky::Vec2 v = dragon ? dragon->velocity() : sky::Vec2{0, 0};
        const sky::Vec2 d = v.normalized();
        const float speed = props::oldVel();
        props::setVelocity(piece, d * (speed * props::throwFactor(speed)), 0);
        // Pushes back only when the body moves right faster than 80. At velocity (300, 400) the
        // direction is (0.6, 0.8), so a SilaOdrzut of 80 gives an impulse of (-48, -64).
        if (dragon && v.x > 80) dragon->addForce(d * -SilaOdrzut, sky::ForceMode::Impulse);
    } else if (layer == 22 ||
               (layer == 24 && (other.object().tag() == "N" || other.object().tag() == "Player"))) {
        piece = props::spawnP(KamienObj, here, "Kamien");
        if (m && registry) {
            m->PartKol = KolorPartik;
            m->PartSize = 15;
            props::spawnP(registry->PartStone_, here, "Kamien");
            props::spawnP(registry->PartiklePExplo, here, "Kamien");
        }
        // Points from the other object to the rock, so the piece flies away from what hit it. A
        // rock 60 right of and 80 above it, at the same depth, gives (0.6, 0.8).
        const sky::Vec3 d3 = (here - other.object().transform().position()).normalized();
        const float speed = props::oldVel();
        props::setVelocity(piece, sky::Vec2{d3.x, d3.y} * (speed * props::throwFactor(speed)), 0);
        if (Liscie && registry) burst(burstAt, registry->PExploLiscie());
        // Only layer 22 can get here with tag "G", since layer 24 is let in with "N" or "Player"
        // alone.
        if (other.object().tag() == "G") {
            // With no piece the pack still drops, over the rock.
            const sky::Vec3 base = piece ? piece->transform().position() : here;
            const sky::Template* pack = sky::Engine::current().loadTemplate("Prefab/Cpack1");
            if (!pack) sky::logWarning("Kamien ", object().name(), ": no coin pack \"Prefab/Cpack1\"");
            props::spawnP(pack, {base.x, base.y + 20, -10}, "Kamien");
        }
    } else {
        return;
    }
    // The piece may be null when its template did not load. The rock still breaks, just without a
    // piece to spin.
    breakUp(piece);
}

void Kamien::breakUp(sky::SceneObject* piece) {
    broken_ = true;
    sky::log("Kamien: ", object().name(), " breaks at ", transform().position().x);
    if (piece)
        if (sky::Rigidbody* body = piece->getComponent<sky::Rigidbody>())
            body->setAngularVelocity(static_cast<float>(sky::Random::range(-600, 600)));
    if (Camera_T* cam = Camera_T::instance.get()) cam->Shake(0.5f, 3.5f);
    if (AudioManager* sound = AudioManager::instance.get())
        sound->Audio1FromString(Dzwiek, props::pitch(0.78f, 1.22f), 1);
    // With the collider off and the intact look hidden, the rock object itself stays in the scene
    // but takes no more contacts.
    if (sky::Collider* own = getComponent<sky::Collider>()) own->setEnabled(false);
    if (DoWylaczenia) DoWylaczenia->setActive(false);
    if (Master* m = Master::instance.get()) m->ZliczanieDestuction(transform().position());
}

// KamienObj is not a field here because onStart loads it from NazwaKamienia.
SKY_COMPONENT(Kamien) {
    t.field("DoWylaczenia", &Kamien::DoWylaczenia)
        .field("KolorPartik", &Kamien::KolorPartik)
        .field("NazwaKamienia", &Kamien::NazwaKamienia)
        .field("Dzwiek", &Kamien::Dzwiek)
        .field("SilaOdrzut", &Kamien::SilaOdrzut)
        .field("Puch", &Kamien::Puch)
        .field("Liscie", &Kamien::Liscie)
        .field("PuchCel", &Kamien::PuchCel)
        .field("PuchSize", &Kamien::PuchSize)
        .field("PuchSpeed", &Kamien::PuchSpeed)
        .field("Srodek", &Kamien::Srodek);
}
