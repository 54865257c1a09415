/*
 * Drives a pooled blast ring with two tweens of equal length, one for its scale and one for its
 * opacity; the end of the scale tween returns it to the pool.
 */
#include "enemies/Bobma.h"

#include "engine/core/Register.h"
#include "engine/pool/Pool.h"
#include "engine/render/Renderer.h"
#include "run/effects/EffectTarget.h"
#include "run/effects/ParticleSettings.h"

namespace {
constexpr float kStartAlpha = 0.05f;
}

// The fade tween reaches this setter through the registered property "KolorAlfa". The opacity is
// stored even when there is no renderer to colour.
void Bobma::setKolorAlfa(float a) {
    KolorA = a;
    if (sky::Renderer* ring = effects::target(*this, KolorSprite)) {
        sky::Color c = KoloBomby;
        c.a = a;
        ring->setColor(c);
    }
}

void Bobma::Koniec() {
    if (sky::SpawnPool* pool = sky::PoolManager::get("P"))
        pool->despawn(&object());
    else
        object().setActive(false);
}

void Bobma::onSpawned() {
    if (const ParticleSettings* settings = ParticleSettings::current()) {
        Speed = settings->BTime;
        Skala = settings->BSkala;
    }
    transform().setLocalScale({0, 0, 0});
    // A tween left from the last use is stopped first, or its completion could call Koniec on the
    // new ring.
    myTween.kill();
    setKolorAlfa(kStartAlpha);
    myTween = sky::Tweens::scale(transform(), {Skala, Skala, Skala}, Speed)
                  .ease(sky::Ease::OutQuad)
                  .onComplete(*this, "Koniec");
    myTween2.kill();
    // Same time and easing as the growth, so the opacity reaches 0 just as the ring reaches full
    // scale.
    myTween2 = sky::Tweens::property(*this, "KolorAlfa", 0.0f, Speed).ease(sky::Ease::OutQuad);
}

SKY_COMPONENT(Bobma) {
    t.field("KolorSprite", &Bobma::KolorSprite)
        .field("KoloBomby", &Bobma::KoloBomby)
        .field("Speed", &Bobma::Speed)
        .field("Skala", &Bobma::Skala)
        .property("KolorAlfa", &Bobma::getKolorAlfa, &Bobma::setKolorAlfa)
        .method("Koniec", &Bobma::Koniec);
}
