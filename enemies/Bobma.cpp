#include "enemies/Bobma.h"

#include "engine/core/Register.h"
#include "engine/pool/Pool.h"
#include "engine/render/Renderer.h"
#include "run/effects/ParticleSettings.h"

namespace {
constexpr float kStartAlpha = 0.05f;
}

void Bobma::setKolorAlfa(float a) {
    alpha_ = a;
    for (sky::Renderer* r : object().getComponentsInChildren<sky::Renderer>(true)) {
        sky::Color c = r->getColor();
        c.a = a;
        r->setColor(c);
    }
}

void Bobma::onSpawned() {
    if (const ParticleSettings* settings = ParticleSettings::current()) {
        growTime = settings->BTime;
        finalScale = settings->BSkala;
    }
    // A ring spawned again before it was full grown starts over.
    sky::Tweens::killTweensOf(transform());
    sky::Tweens::killTweensOf(*this);
    transform().setLocalScale({0, 0, 0});
    setKolorAlfa(kStartAlpha);
    sky::Tweens::scale(transform(), {finalScale, finalScale, finalScale}, growTime)
        .ease(sky::Ease::OutQuad)
        .onComplete(
            [this] {
                if (sky::SpawnPool* pool = sky::PoolManager::get("P"))
                    pool->despawn(&object());
                else
                    object().setActive(false);
            },
            this);
    sky::Tweens::property(*this, "KolorAlfa", 0.0f, growTime).ease(sky::Ease::OutQuad);
}

SKY_COMPONENT(Bobma) {
    t.field("growTime", &Bobma::growTime)
        .field("finalScale", &Bobma::finalScale)
        .property("KolorAlfa", &Bobma::getKolorAlfa, &Bobma::setKolorAlfa);
}
