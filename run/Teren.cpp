/*
 * Joins a piece of terrain to the end of the run and fills it with enemies, vehicles, sheep,
 * bosses and birds. A routine begun in onStart registers the piece with Master, moves it to where
 * the piece before ended, publishes its own end for the next one and then starts the spawn plan.
 * That order matters: PozKoniec is read before it is overwritten, and the markers are used only
 * after the move. Capped spawns count against lists kept by the run controller, so earlier pieces
 * affect later ones. The remaining routines play the princess's run and a camera shot of the
 * tower.
 */
#include "run/Teren.h"

#include <filesystem>
#include <set>

#include "enemies/RunKonThief.h"
#include "engine/core/Register.h"
#include "engine/pool/Pool.h"
#include "run/Camera_T.h"
#include "run/Master.h"
#include "services/AudioManager.h"
#include "services/ObiektyManager.h"

sky::Ref<Teren> Teren::instance;

namespace {

// The random offset along x of most spawns.
float randomOffset() {
    return sky::Random::range(-80.34f, 80.45f);
}

sky::Vec3 shiftedX(sky::Vec3 p, float dx) {
    return {p.x + dx, p.y, p.z};
}

// Whether a template file exists, without the engine's error line for a missing one.
bool templateExists(const std::string& path) {
    // With an error code passed in, a failed lookup gives false instead of throwing.
    std::error_code ec;
    return std::filesystem::is_regular_file(sky::Engine::current().content().templateFile(path), ec);
}

// The later foot soldiers of a wave: `count` from marker `spawner` once the run has reached level
// `fromLevel`, 0.1 seconds apart.
struct FootSoldiers {
    // A pointer to member, so one table serves every piece: this->*spawner picks that piece's own
    // marker, which may be empty.
    sky::Ref<sky::Transform> Teren::*spawner;
    int fromLevel;
    const char* path;
    int count;
};
const FootSoldiers kFootSoldiers[] = {
    {&Teren::LucznikSpamer, 3, "Prefab/Lucznik", 1},
    {&Teren::TarczownikSpamer, 2, "Prefab/Tarczownik", 1},
    {&Teren::SpamerSpartan, 3, "Prefab/RycerzSpartan", 4},
    {&Teren::SpamerPirat1, 3, "Prefab/Pirat1", 1},
    {&Teren::SpamerPirat2, 3, "Prefab/Pirat2", 1},
    {&Teren::SpamerPirat3, 3, "Prefab/Pirat3", 1},
};

// How a capped spawn stands at its marker.
enum class Placing {
    kBack,      // at depth -10, turned as the marker
    kFront,     // at depth 0, turned as the marker
    kAsMarked,  // where the marker is, unturned
};

// One spawn under a cap: from marker `spawner`, while `list` holds at most `atMost` and the run has
// reached level `fromLevel`; the spawn joins `list`.
struct Capped {
    sky::Ref<sky::Transform> Teren::*spawner;
    std::vector<sky::Ref<sky::Transform>> RunState::*list;
    // Compared before the spawn, so the list can end one longer: 2 lets it grow to 3, and 0 allows
    // a spawn only while it is empty.
    std::size_t atMost;
    int fromLevel;
    const char* path;
    Placing placing;
    bool afterAFrame;              // a frame after the step before it
    const char* orPath = nullptr;  // when set, an even draw spawns this one instead
    const char* log = nullptr;     // a line logged before the spawn
};
// Rows share lists, so their order counts. At level 6, with both lists empty, all markers set and
// nothing else changing the lists, the first two rows bring WrogNaKoniu to 2 and the worm, with
// atMost 1, is skipped. In the same way the first two Wozy rows bring that list to 2 and the ship
// is skipped.
const Capped kCapped[] = {
    {&Teren::KonRyc1Spam, &RunState::WrogNaKoniu, 2, 6, "Prefab/KonRyc1", Placing::kBack, false},
    {&Teren::SlonSpam, &RunState::WrogNaKoniu, 2, 6, "Prefab/KonSlon", Placing::kBack, true},
    {&Teren::WozSpamer, &RunState::Wozy, 0, 0, "Prefab/Woz", Placing::kBack, false, "Prefab/WozNuke"},
    {&Teren::WozLucz, &RunState::Wozy, 1, 6, "Prefab/WozLucz", Placing::kFront, true},
    {&Teren::SpamerRobak, &RunState::WrogNaKoniu, 1, 0, "Prefab/Robak_Kont", Placing::kAsMarked, true,
     nullptr, "Spamowanie Robaka"},
    {&Teren::StatekPiracki, &RunState::Wozy, 1, 6, "Prefab/KontStatekPiracki", Placing::kFront, true},
};

}  // namespace

// Gives null for a missing template. The set of reported paths is shared by all pieces, so a
// template missing from every piece is still logged once.
const sky::Template* Teren::findTemplate(const std::string& path) {
    static std::set<std::string> reported;  // each missing template is logged once
    if (!templateExists(path)) {
        if (reported.insert(path).second)
            sky::logWarning("Teren: no template \"", path, "\"; its spawns are skipped");
        return nullptr;
    }
    return sky::Engine::current().loadTemplate(path);
}

// Gives null when the pool or the template is missing, so callers test the result before adding it
// to a list.
sky::SceneObject* Teren::spawn(const std::string& path, sky::Vec3 pos, sky::Quat rot) {
    sky::SpawnPool* pool = sky::PoolManager::get("P");
    if (!pool) {
        sky::logWarning("Teren: no pool \"P\" to spawn ", path, " from");
        return nullptr;
    }
    const sky::Template* t = findTemplate(path);
    return t ? pool->spawn(*t, pos, rot) : nullptr;
}

void Teren::onStart() {
    startRoutine(start());
}

// Without a run controller it stops before changing anything: the piece stays where it was loaded
// and spawns nothing.
sky::Routine Teren::start() {
    Master* m = Master::instance.get();
    if (!m) {
        sky::logError("Teren ", object().path(), ": no run controller to join");
        co_return;
    }
    ++m->chunkStarts_;
    const bool windowFull = static_cast<int>(m->TerenyNazwaSceny.size()) == m->IloscTerenow;
    if (!Pierwszy) {
        // The piece is already the last entry of Tereny when the removal runs.
        m->Tereny.push_back(&object());
        if (windowFull) m->UsunTerenyOpozz();
        // PozKoniec still holds the end of the piece before; it is overwritten with this piece's
        // end further down.
        transform().setPosition(m->PozKoniec);
    } else {
        StworzKsiezniczke();
        m->Tereny.push_back(&object());
        if (windowFull) m->UsunTeren();
    }
    m->idLewel -= 1;
    // Read after the move, so that it is the marker's final place. A piece set at x 500 whose end
    // marker lies 300 further on leaves 800 for the next piece.
    if (Koniec)
        m->PozKoniec = Koniec->position();
    else
        sky::logError("Teren ", object().path(), ": no end marker; the next piece goes where this one is");
    if (Srodek)
        m->PozSrodek = Srodek->position();
    else
        sky::logError("Teren ", object().path(), ": no middle marker");

    if (sky::Transform* plan = Plan0.get()) {
        sky::Transform* backdrop = m->Plany.empty() ? nullptr : m->Plany.front().get();
        if (backdrop) {
            plan->setParent(backdrop, true);
            if (Pierwszy) {
                // The first strip has none before it to line up with, so it gets a fixed place
                // within the backdrop layer.
                plan->setLocalPosition({62, -87, 50});
            } else {
                const sky::Vec3 p = plan->position();
                const sky::Transform* stripEnd = m->KoniecPlanu0.get();
                // At the end of the strip before, height too: the backdrop layer moves with the
                // camera, so a strip's own height no longer meets the one before it.
                plan->setPosition(stripEnd ? sky::Vec3{stripEnd->position().x, stripEnd->position().y, 50}
                                           : sky::Vec3{p.x, p.y, 50});
            }
        } else {
            static bool reported = false;
            if (!reported)
                sky::logWarning("Teren: no backdrop layer (Master.Plany); far planes stay with their pieces");
            reported = true;
        }
    }
    // An empty entry keeps the strips lined up with Tereny for the removal.
    m->Plany0.push_back(Plan0);
    startRoutine(Spamowanie());
    // Replaced only now, because the placing above needed the end of the strip before. The next
    // piece reads this one.
    m->KoniecPlanu0 = KoniecPlanu0;

    if (m->BossFight && BossFight && Logo) Logo->object().setActive(false);

    // The collider is off for one frame after the piece has moved. It is tested again after the
    // wait because it may have been destroyed meanwhile.
    if (Kolider) {
        Kolider->setActive(false);
        co_await sky::NextFrame{};
        if (Kolider) Kolider->setActive(true);
    }
}

// ---- spawn plan ----

sky::Routine Teren::Spamowanie() {
    // Looked up anew instead of being held, because the controller may be gone when the routine
    // resumes after a wait.
    auto master = [] { return Master::instance.get(); };
    if (!master()) co_return;

    // 1. Waves of foot soldiers: more on pieces met later in the run, none inside a boss zone.
    const float J = Pierwszy ? static_cast<float>(sky::Random::range(1, 4)) : master()->Dystans / 100.0f;
    // J can be a fraction: a Dystans of 250 gives 2.5 and so three waves, for x 0, 1 and 2, while
    // a Dystans of 0 gives none.
    for (int x = 0; x < J; ++x) {
        Master* m = master();
        if (!m) co_return;
        // Tested once per wave, so a wave that starts with 7 enemies is still spawned whole and
        // can pass the limit. This path has no wait, so the waves left are passed over in the same
        // frame.
        if (m->Wrogowie.size() > 7 || m->BossFight) continue;
        if (sky::Transform* s = SpamerRycerz.get()) {
            if (m->TempLewelExp >= 2 || m->Dystans > 70) {
                if (auto* o = spawn("Prefab/Rycerz", shiftedX(s->position(), randomOffset()),
                                    sky::Quat::identity()))
                    m->Wrogowie.push_back(&o->transform());
            }
            // A knight spawned just above already counts here. The intro piece adds three more
            // while fewer than two enemies are listed.
            if (Intro && m->Wrogowie.size() < 2) {
                // Copied before the waits, since the marker may be gone when the routine resumes.
                const sky::Vec3 origin = s->position();
                for (int i = 0; i < 3; ++i) {
                    co_await sky::Wait{0.1};
                    if (!master()) co_return;
                    const float dx = sky::Random::range(-110.34f, 120.45f);
                    if (auto* o = spawn("Prefab/Rycerz", shiftedX(origin, dx), sky::Quat::identity()))
                        master()->Wrogowie.push_back(&o->transform());
                }
            }
            co_await sky::Wait{0.1};
        }
        for (const FootSoldiers& k : kFootSoldiers) {
            for (int i = 0; i < k.count; ++i) {
                // Tested before the wait, so a kind with no marker or a level not yet reached
                // costs no time. The break ends this kind only, and the next one is still tried.
                // The four Spartans take 0.4 seconds.
                if (!(this->*k.spawner) || !master() || master()->TempLewelExp < k.fromLevel) break;
                co_await sky::Wait{0.1};
                // Fetched after the wait, so that the position is current and a marker removed
                // meanwhile ends this kind.
                sky::Transform* s = (this->*k.spawner).get();
                if (!s || !master()) break;
                if (auto* o = spawn(k.path, shiftedX(s->position(), randomOffset()), s->rotation()))
                    master()->Wrogowie.push_back(&o->transform());
            }
        }
    }

    // 2. Mounted enemies, vehicles, the worm and the ship, each only while its list is below its cap,
    // then the carriage.
    auto level = [&] { return master() ? master()->TempLewelExp : 0; };
    for (const Capped& k : kCapped) {
        // Waits before the tests, so the frame passes even if the spawn is then skipped, and the
        // list is measured as it stands after the wait.
        if (k.afterAFrame) co_await sky::NextFrame{};
        Master* m = master();
        if (!m) co_return;
        sky::Transform* s = (this->*k.spawner).get();
        if (!s || (m->*k.list).size() > k.atMost || level() < k.fromLevel) continue;
        if (k.log) sky::log(k.log);
        const char* path = k.orPath && sky::Random::split() ? k.orPath : k.path;
        const sky::Vec3 p = s->position();
        sky::SceneObject* o =
            k.placing == Placing::kAsMarked
                ? spawn(path, p, sky::Quat::identity())
                : spawn(path, {p.x, p.y, k.placing == Placing::kBack ? -10.0f : 0.0f}, s->rotation());
        // A failed spawn adds nothing and so takes no room under the cap.
        if (o) (m->*k.list).push_back(&o->transform());
    }
    co_await sky::NextFrame{};
    if (sky::Transform* s = CarSpamer.get()) spawn("Prefab/Car_1", s->position(), s->rotation());
    co_await sky::NextFrame{};
    co_await sky::NextFrame{};

    // 3. Sheep, all in one frame.
    if (sky::Transform* s = OwcaSpamer.get()) {
        const int n = sky::Random::range(1, 5);
        for (int i = 0; i < n; ++i)
            spawn("Prefab/Owca", shiftedX(s->position(), randomOffset()), s->rotation());
    }

    // 4. Bosses of a boss-zone castle, one frame apart.
    if (CarBoss && BossFight) {
        JakiBoss();
        // A copy, because the loop waits between bosses and another call of JakiBoss could refill
        // the member meanwhile, which would invalidate the iteration.
        const std::vector<std::string> bosses = JakieBossy;
        for (const std::string& name : bosses) {
            // Loaded before the frame's wait and spawned after it, so the two fall in different
            // frames. A missing template skips that boss only.
            const sky::Template* t =
                templateExists(name) ? sky::Engine::current().loadTemplate(name) : nullptr;
            co_await sky::NextFrame{};
            sky::Transform* s = CarBoss.get();
            if (!t) {
                sky::log("BRAK TAKIEGO BOSSA --", name);
                continue;
            }
            sky::SpawnPool* pool = sky::PoolManager::get("P");
            if (!s || !pool) continue;
            const sky::Vec3 p = s->position();
            // Each boss gets its own shift of up to 90 units to either side of the marker, so that
            // several rarely start on the same spot.
            pool->spawn(*t, {p.x + static_cast<float>(sky::Random::range(-90, 90)), p.y, p.z}, s->rotation());
        }
    }

    // 5. A bird.
    if (PtakiSpamer && level() >= 4) {
        co_await sky::Wait{0.2};
        // Fetched again, as the marker tested above may have gone during the wait.
        if (sky::Transform* s = PtakiSpamer.get())
            spawn("Prefab/Ptak", shiftedX(s->position(), sky::Random::range(-40.34f, 40.45f)), s->rotation());
    }
}

// Turns a level into template names in the order they are spawned. Level 9 has the row {1, 0, 2,
// -1, -1} and gives bosses[1], bosses[0], bosses[2] and then miniBosses[0] twice. A name may
// therefore repeat, and no mini boss beyond the first entry is used.
std::vector<std::string> Teren::bossesOfLevel(int level, const std::vector<std::string>& bosses,
                                              const std::vector<std::string>& miniBosses, int world) {
    // -1 is the mini boss; 0 to 3 the bosses B0 to B3.
    static const std::vector<int> kByLevel[] = {
        {},                 // 0 or below
        {-1},               // 1
        {-1, -1},           // 2
        {2, -1},            // 3
        {-1, 2},            // 4
        {-1, -1, 2},        // 5
        {1, -1},            // 6
        {1, 2, -1, -1},     // 7
        {0, 1, -1, -1},     // 8
        {1, 0, 2, -1, -1},  // 9
        {3},                // 10
        {3, 2},             // 11
        {3, 1},             // 12
    };
    static const std::vector<int> kByWorld[] = {
        {1, 0, -1, -1},  // 13 and above, world 0
        {0, 1, -1, -1},  // world 1
        {2, 1, -1, -1},  // world 2
        {3, 1},          // world 3
    };
    // kByLevel has to hold a row for each level from 0 to 12; when rows are added, the 12 here
    // must grow with them. Beyond that the world picks the row, clamped so that a world of 5 reads
    // row 3.
    const std::vector<int>& ids = level <= 0    ? kByLevel[0]
                                  : level <= 12 ? kByLevel[level]
                                                : kByWorld[std::clamp(world, 0, 3)];
    std::vector<std::string> out;
    for (int id : ids) {
        const std::vector<std::string>& table = id < 0 ? miniBosses : bosses;
        const size_t i = static_cast<size_t>(id < 0 ? 0 : id);
        // A number beyond its table is logged and left out, so the result can be shorter than the
        // row.
        if (i < table.size())
            out.push_back(table[i]);
        else
            sky::logError("Teren: the boss tables have no entry ", id < 0 ? "M" : "B", i);
    }
    return out;
}

void Teren::JakiBoss() {
    // Cleared first, so without a run controller the list stays empty and no boss is spawned from
    // an earlier choice.
    JakieBossy.clear();
    Master* m = Master::instance.get();
    if (!m) return;
    const int level = m->TempLewelExp;
    // The world matters only from level 13 on, so it is asked for only then.
    JakieBossy = bossesOfLevel(level, m->Bossy, m->MiniBossy, level >= 13 ? m->KtorySwiat(level) : 0);
}

// ---- the princess of the menu castle ----

void Teren::StworzKsiezniczke() {
    // Set before the early returns, so the first piece becomes Teren::instance even when it has no
    // holder for the princess.
    instance = this;
    sky::Transform* holder = PriincesKont.get();
    if (!holder) return;
    const sky::Template* t = findTemplate("Prefab/PrincesAnim");
    if (!t) return;
    // Instantiated directly rather than drawn from pool "P" as the spawned enemies are, then fixed
    // to the holder so that she moves with it.
    sky::SceneObject* princess =
        sky::Engine::current().instantiate(*t, holder->position(), sky::Quat::identity());
    if (!princess) return;
    princess->transform().setParent(holder, true);
    princess->transform().setLocalPosition({0, 0, 0});
    princess_ = princess;
    Anim = princess->getComponentInChildren<sky::Animator>(true);
    if (Anim) Anim->play("Stoi", 0);
}

void Teren::PlayAnimKsiez() {
    startRoutine(PlayAnimKsiezE());
}

sky::Routine Teren::PlayAnimKsiezE() {
    // Asked again after each wait, because she may have been destroyed in between; null then ends
    // the routine.
    auto her = [this] { return princess_ ? &princess_->transform() : nullptr; };
    if (!Anim || !her()) co_return;
    Anim->play("StartBieg");
    co_await sky::Wait{0.4};
    if (!her()) co_return;
    her()->setLocalEulerAngles({0, 180, 0});
    co_await sky::Wait{0.1};
    if (!Anim || !her()) co_return;
    Anim->crossFadeInFixedTime("Bieg", 0.1f);
    if (AudioManager* audio = AudioManager::instance.get())
        audio->Audio3FromString("walk___", sky::Random::range(0.89f, 1.22f), 1);
    co_await sky::Wait{0.1};
    // She runs along her own x axis (turned round, into the castle) until she reaches the end point.
    while (her() && EndBieg) {
        sky::Transform& t = *her();
        // Measured before the step but tested after the wait, so once she is within 5 units she
        // still takes one more step, about 1.3 units at 60 frames a second, before she is hidden.
        const float distance = sky::Vec3::distance(t.position(), EndBieg->position());
        t.translate(t.right() * (80 * sky::Time::deltaTime()));
        co_await sky::NextFrame{};
        if (distance <= 5) {
            if (her()) her()->object().setActive(false);
            co_return;
        }
    }
}

// Shows the smashed window first, so it appears even without a run controller; the sound and
// particles need one. Particle colours and size are written to Master before the spawn they
// precede.
void Teren::RozwalOkno() {
    sky::SceneObject* smashed = Rozw.get();
    if (!smashed) return;
    smashed->setActive(true);
    Master* m = Master::instance.get();
    if (!m) return;
    const sky::Vec3 p = smashed->transform().position();
    ObiektyManager* registry = ObiektyManager::instance.get();
    sky::SpawnPool* pool = sky::PoolManager::get("P");
    m->PartDymKol = sky::Color::white();
    if (registry && pool && registry->PartiklePExplo) pool->spawn(registry->PartiklePExplo, p);
    if (AudioManager* audio = AudioManager::instance.get())
        audio->Audio3FromString("Exp", sky::Random::range(0.89f, 1.22f), 1);
    m->PartKol = m->Brazowy;
    m->PartSize = 15;
    if (registry && pool && registry->PartDrewno_) pool->spawn(registry->PartDrewno_, p);
}

// ---- the tower shot of a boss-zone castle ----

void Teren::GdyNowaBaza() {
    startRoutine(OkazWieze());
}

// Turns the camera to the window for 1.6 seconds and then back to the player. The closing values
// are fixed ones, not those in force before the shot, except dampTime, which comes from the
// camera's own SetdampTime. A setting changed at the start therefore needs its counterpart at the
// end.
sky::Routine Teren::OkazWieze() {
    Camera_T* cam = Camera_T::instance.get();
    if (!cam) co_return;
    cam->wycentrujKAm = true;
    cam->target = Okno;
    cam->ZoomInG = 40;
    cam->dampTime = 0.4f;
    cam->SpeedXOffset = 0.01f;
    cam->wycentruj = true;
    co_await sky::Wait{1.6};
    // Fetched again, as the camera may have been replaced or destroyed during the wait.
    cam = Camera_T::instance.get();
    if (!cam) co_return;
    cam->wycentruj = false;
    cam->wycentrujKAm = false;
    if (Master* m = Master::instance.get()) cam->target = m->Player;
    cam->ZoomInG = 0;
    cam->SpeedXOffset = 0.8f;
    cam->dampTime = cam->SetdampTime;
}

SKY_COMPONENT(Teren) {
    t.field("Koniec", &Teren::Koniec)
        .field("Srodek", &Teren::Srodek)
        .field("Pierwszy", &Teren::Pierwszy)
        .field("Plan0", &Teren::Plan0)
        .field("KoniecPlanu0", &Teren::KoniecPlanu0)
        .field("SpamerRycerz", &Teren::SpamerRycerz)
        .field("LucznikSpamer", &Teren::LucznikSpamer)
        .field("TarczownikSpamer", &Teren::TarczownikSpamer)
        .field("SpamerSpartan", &Teren::SpamerSpartan)
        .field("SpamerPirat1", &Teren::SpamerPirat1)
        .field("SpamerPirat2", &Teren::SpamerPirat2)
        .field("SpamerPirat3", &Teren::SpamerPirat3)
        .field("KonRyc1Spam", &Teren::KonRyc1Spam)
        .field("SlonSpam", &Teren::SlonSpam)
        .field("SpamerRobak", &Teren::SpamerRobak)
        .field("WozSpamer", &Teren::WozSpamer)
        .field("WozLucz", &Teren::WozLucz)
        .field("StatekPiracki", &Teren::StatekPiracki)
        .field("CarSpamer", &Teren::CarSpamer)
        .field("OwcaSpamer", &Teren::OwcaSpamer)
        .field("PtakiSpamer", &Teren::PtakiSpamer)
        .field("CarBoss", &Teren::CarBoss)
        .field("WykrNL", &Teren::WykrNL)
        .field("WykrBaza", &Teren::WykrBaza)
        .field("Okno", &Teren::Okno)
        .field("BossFight", &Teren::BossFight)
        .field("PriincesKont", &Teren::PriincesKont)
        .field("EndBieg", &Teren::EndBieg)
        .field("Rozw", &Teren::Rozw)
        .field("Logo", &Teren::Logo)
        .field("WozThief", &Teren::WozThief)
        .field("Intro", &Teren::Intro)
        .field("Kolider", &Teren::Kolider)
        .method("Spamowanie", &Teren::Spamowanie)
        .method("JakiBoss", &Teren::JakiBoss)
        .method("StworzKsiezniczke", &Teren::StworzKsiezniczke)
        .method("PlayAnimKsiez", &Teren::PlayAnimKsiez)
        .method("RozwalOkno", &Teren::RozwalOkno)
        .method("GdyNowaBaza", &Teren::GdyNowaBaza);
}
