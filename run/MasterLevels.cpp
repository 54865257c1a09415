// The level sequencer part of the run controller: which terrain scene comes next, streaming it in
// behind the request gate, the castle and base loops of a boss zone, and removing the pieces behind
// the dragon.
#include <cmath>
#include <filesystem>
#include <map>

#include "engine/pool/Pool.h"
#include "run/Master.h"
#include "run/Niebo.h"
#include "run/Teren.h"

namespace {

// Scene names of the easy (L) and hard (T) sets: "W<world>_<L|T>_Z<set>_L<index>"; set 0 holds
// five names, sets 1 and 2 three.
std::vector<std::vector<std::string>> sceneSets(int world, char difficulty) {
    std::vector<std::vector<std::string>> out;
    for (int z = 0; z < 3; ++z) {
        std::vector<std::string> set;
        for (int l = 0; l < (z == 0 ? 5 : 3); ++l)
            set.push_back("W" + std::to_string(world) + "_" + difficulty + "_Z" + std::to_string(z) + "_L" +
                          std::to_string(l));
        out.push_back(std::move(set));
    }
    return out;
}

// First level of each world in the first cycle of levels.
constexpr int kFirstLevelOfWorld[4] = {1, 4, 7, 10};

}  // namespace

void Master::NazyBosow() {
    Bossy = {"Prefab/WozBoss", "Prefab/WozBoss2", "Prefab/WozBoss3", "Prefab/WozBoss4"};
    MiniBossy = {"Prefab/KonRyc_B"};
}

void Master::NazwyZamkow() {
    ZamkiNazwy.clear();
    for (const auto* castles : {&World0_Zamek, &World1_Zamek, &World2_Zamek, &World3_Zamek})
        ZamkiNazwy.insert(ZamkiNazwy.end(), castles->begin(), castles->end());
    if (ZamkiNazwy.size() != 12)
        sky::logWarning("Master: ", ZamkiNazwy.size(), " castle names set, 12 expected (three per world)");
}

void Master::NazwyLeweli_Latwe() {
    NazyBosow();
    NazwyZamkow();
    TutorialLewel = {"W0_T_0", "W0_T_1", "W0_T_0", "W0_T_1"};
    for (int w = 0; w < 4; ++w) World_Latwe[w] = sceneSets(w, 'L');
}

void Master::NazwaLeweli_Trudne() {
    for (int w = 0; w < 4; ++w) World_Trudne[w] = sceneSets(w, 'T');
    World_BazaLoopLista = {World0_BazaLoop, World1_BazaLoop, World2_BazaLoop, World3_BazaLoop};
}

int Master::KtorySwiat(int ktoryLewel) {
    static constexpr int kFirstCycleWorlds[9] = {0, 0, 0, 1, 1, 1, 2, 2, 2};
    if (ktoryLewel <= 0) return 0;
    if (ktoryLewel < 10) return kFirstCycleWorlds[ktoryLewel - 1];
    if (IloscSwiatow <= 0) return 0;
    // Worlds repeat every 4 x IloscSwiatow levels; level 10 opens world 3.
    const double world = std::fmod((ktoryLewel - 1) / static_cast<double>(IloscSwiatow), 4.0);
    return static_cast<int>(world);
}

std::string Master::KtoryZamek(int ktoryLewel, int) {
    if (ZamkiNazwy.empty()) {
        sky::logError("Master: no castle names are set");
        return {};
    }
    // Levels below 1 take the first castle rather than reading before the list.
    const int level = std::max(ktoryLewel, 1);
    const int n = static_cast<int>(std::min<size_t>(ZamkiNazwy.size(), 12));
    return ZamkiNazwy[static_cast<size_t>((level - 1) % 12 % n)];
}

void Master::LosujZestawLatwy() {
    drawSet(true);
}
void Master::LosujZestawTrudny() {
    drawSet(false);
}

void Master::drawSet(bool easy) {
    const int w = KtorySwiat(TempLewelExp);
    WorldUnlock = w;
    int& unlock = easy ? Unlock_Latwe_Zestaw[w] : Unlock_Trunde_Zestaw[w];
    const int first = kFirstLevelOfWorld[w];
    if (TempLewelExp == first)
        unlock = 0;
    else if (TempLewelExp == first + 1)
        unlock = 1;
    else if (TempLewelExp >= first + 2)
        unlock = 2;

    auto& table = easy ? World_Latwe[w] : World_Trudne[w];
    auto& drawn = easy ? WylosowaneLatwe : WylosowaneTrudne;
    const size_t count = static_cast<size_t>(std::max(easy ? IloscLatwych : IloscTrudnych, 0));
    drawn = {};
    if (table.empty()) {
        sky::logError("Master: the terrain tables are not built");
        return;
    }
    const int highest = std::min(unlock, static_cast<int>(table.size()) - 1);
    // The built tables always allow the draw; a bound keeps a hand-made table from hanging the game.
    for (int tries = 0; drawn.size() < count; ++tries) {
        if (tries > 100000) {
            sky::logError("Master: the terrain sets of world ", w, " are too small for a draw of ", count);
            return;
        }
        const auto& set = table[static_cast<size_t>(sky::Random::range(0, highest + 1))];
        if (set.empty()) continue;
        const std::string& name =
            set[static_cast<size_t>(sky::Random::range(0, static_cast<int>(set.size())))];
        // Never one of the last four names already drawn; set 0's five names keep this satisfiable.
        const size_t from = drawn.size() > 4 ? drawn.size() - 4 : 0;
        if (std::find(drawn.begin() + static_cast<long>(from), drawn.end(), name) != drawn.end()) continue;
        drawn.push_back(name);
    }
}

void Master::WczytajTeren() {
    if (WczytajNowyZamek) return;

    if (BossFight) {
        if (BazaId == 0) {
            castleRoutine_ = startRoutine(WczytajStartBazy());
            return;
        }
        const int w = KtorySwiat(nextLevel());
        const std::vector<std::string>* loops = static_cast<size_t>(w) < World_BazaLoopLista.size()
                                                    ? &World_BazaLoopLista[static_cast<size_t>(w)]
                                                    : nullptr;
        if (loops && !loops->empty()) {
            if (IdBazaLoop <= static_cast<int>(loops->size()) - 2)
                ++IdBazaLoop;
            else
                IdBazaLoop = 0;
            loadPiece((*loops)[static_cast<size_t>(IdBazaLoop)]);
            return;
        }
        // A world without base loops goes on with the ordinary pieces rather than stopping the run.
        sky::logError("Master: world ", w, " has no base-loop pieces; streaming ordinary pieces");
    }

    if (Testowanie) {
        if (!LewelStringi.empty()) {
            if (Wylosowane <= static_cast<int>(LewelStringi.size()) - 2)
                ++Wylosowane;
            else
                Wylosowane = 0;
            loadPiece(LewelStringi[static_cast<size_t>(Wylosowane)]);
            ++NaliczanieTerenow;
            return;
        }
        sky::logError("Master: test mode has no scene names; streaming ordinary pieces");
    }

    if (!BylLewelTutorial) {
        if (Tutor_L_id >= 0 && Tutor_L_id < static_cast<int>(TutorialLewel.size()))
            loadPiece(TutorialLewel[static_cast<size_t>(Tutor_L_id)]);
        else if (idLewel > 0)
            --idLewel;  // nothing to load: the gate must not stay closed
        ++Tutor_L_id;
        if (Tutor_L_id >= static_cast<int>(TutorialLewel.size()) - 1) BylLewelTutorial = true;
        return;
    }

    if (NaliczanieTerenow == 0) LosujZestawLatwy();
    if (NaliczanieTerenow >= 0 && NaliczanieTerenow < static_cast<int>(WylosowaneLatwe.size())) {
        loadPiece(WylosowaneLatwe[static_cast<size_t>(NaliczanieTerenow)]);
    } else {
        if (NaliczanieTerenowTrud >= static_cast<int>(WylosowaneTrudne.size()) || NaliczanieTerenowTrud < 0) {
            NaliczanieTerenowTrud = 0;
            LosujZestawTrudny();
        } else if (NaliczanieTerenowTrud == 0) {
            LosujZestawTrudny();
        }
        if (!WylosowaneTrudne.empty()) {
            loadPiece(WylosowaneTrudne[static_cast<size_t>(NaliczanieTerenowTrud)]);
            ++NaliczanieTerenowTrud;
        } else if (idLewel > 0) {
            --idLewel;
        }
    }
    ++NaliczanieTerenow;
}

void Master::loadPiece(const std::string& name) {
    if (SceneManagetLoader(name)) {
        TerenyNazwaSceny.push_back(name);
        return;
    }
    // Nothing will arrive to reopen the gate, so reopen it here and let the next request try again.
    if (idLewel > 0) --idLewel;
}

bool Master::SceneManagetLoader(const std::string& Nazwa) {
    sky::Engine& engine = sky::Engine::current();
    std::error_code ec;
    if (Nazwa.empty() || !std::filesystem::is_regular_file(engine.content().sceneFile(Nazwa), ec)) {
        sky::logError("Master: terrain scene \"", Nazwa, "\" cannot be loaded; streaming goes on");
        return false;
    }
    sky::AsyncOp op = engine.loadSceneAsync(Nazwa, sky::LoadMode::Additive);
    pendingLoads_.push_back({Nazwa, op});
    if (isActiveAndEnabled()) startRoutine(watchLoad(Nazwa, op, runSerial_, chunkStarts_));
    return true;
}

// Watches one load: a scene that fails to build (broken content) or brings no chunk would leave the
// gate closed for the rest of the run, so the gate is reopened and the name dropped.
sky::Routine Master::watchLoad(std::string name, sky::AsyncOp op, uint64_t serial, int starts) {
    co_await sky::WaitAsync(op);
    std::erase_if(pendingLoads_, [&](const PendingLoad& w) { return w.op == op; });
    if (op->cancelled || serial != runSerial_) co_return;
    // The piece's chunk starts at the start of the next frame.
    co_await sky::NextFrame{};
    if (serial != runSerial_ || chunkStarts_ != starts) co_return;
    bool loaded = false;
    for (sky::Scene* s : sky::Engine::current().loadedScenes())
        if (s->name() == name) loaded = true;
    if (!loaded) {
        sky::logError("Master: terrain scene \"", name, "\" did not load; streaming goes on");
        auto it = std::find(TerenyNazwaSceny.rbegin(), TerenyNazwaSceny.rend(), name);
        if (it != TerenyNazwaSceny.rend()) TerenyNazwaSceny.erase(std::next(it).base());
    } else {
        sky::logError("Master: terrain scene \"", name, "\" has no chunk that started; streaming goes on");
    }
    if (idLewel > 0) --idLewel;
}

sky::Routine Master::WczytajStartBazy() {
    const uint64_t serial = runSerial_;
    const std::string name = KtoryZamek(nextLevel());
    auto request = sky::Engine::current().loadTemplateAsync("Prefab/" + name);
    co_await sky::WaitAsync(request);
    if (serial != runSerial_) co_return;  // the run was torn down meanwhile
    castleRoutine_ = {};
    // BazaId goes to 1 even without a castle, so the zone streams base loops instead of asking for
    // the missing castle every frame.
    ++BazaId;
    if (!request->result) {
        sky::logError("Master: castle \"Prefab/", name, "\" cannot be loaded; the boss zone has no base");
        if (idLewel > 0) --idLewel;
        co_return;
    }
    sky::SceneObject* castle =
        sky::Engine::current().instantiate(*request->result, PozKoniec, sky::Quat::identity());
    Teren* chunk = castle ? castle->getComponent<Teren>() : nullptr;
    if (!chunk) {
        sky::logError("Master: castle \"Prefab/", name, "\" has no Teren");
        if (idLewel > 0) --idLewel;
        co_return;
    }
    chunk->Pierwszy = false;
    if (sky::SceneObject* base = chunk->WykrBaza.get())
        base->setActive(true);
    else
        sky::logError("Master: castle \"Prefab/", name, "\" has no base marker");
    chunk->BossFight = true;
}

void Master::UsunTeren() {
    if (!Tereny.empty()) {
        if (sky::SceneObject* o = Tereny.front().get()) sky::destroy(o);
        Tereny.erase(Tereny.begin());
    }
    if (!TerenyNazwaSceny.empty()) {
        sky::Engine::current().unloadSceneAsync(TerenyNazwaSceny.front());
        TerenyNazwaSceny.erase(TerenyNazwaSceny.begin());
    }
    if (!Plany0.empty()) {
        if (sky::Transform* plan = Plany0.front().get()) sky::destroy(&plan->object());
        Plany0.erase(Plany0.begin());
    }
}

void Master::UsunTerenyOpozz() {
    if (!isActiveAndEnabled()) {
        UsunTeren();
        return;
    }
    startRoutine(UsunTerenEE());
}

sky::Routine Master::UsunTerenEE() {
    co_await sky::EndOfFrame{};
    UsunTeren();
}

void Master::UsunWszystkiTereny() {
    sky::Engine& engine = sky::Engine::current();
    // Loads still in flight belong to the run being torn down: cancel them, and make sure nothing of
    // theirs (a late piece, a late castle) reaches the next run.
    ++runSerial_;
    for (auto& w : pendingLoads_)
        if (w.op && !w.op->done) w.op->cancelled = true;
    pendingLoads_.clear();
    if (castleRoutine_) stopRoutine(castleRoutine_);
    castleRoutine_ = {};

    // The engine takes one unload per name at a time, so copies of a name (base loops repeat) go
    // one after another, each once the one before it is done.
    std::map<std::string, int> copies;
    for (const std::string& name : TerenyNazwaSceny) copies.emplace(name, 0);
    for (sky::Scene* s : engine.loadedScenes())
        if (auto it = copies.find(s->name()); it != copies.end()) ++it->second;
    std::vector<sky::AsyncOp> firstUnloads;
    for (auto& [name, count] : copies) {
        if (count == 0) continue;
        if (sky::AsyncOp op = engine.unloadSceneAsync(name)) firstUnloads.push_back(op);
        --count;
    }
    std::erase_if(copies, [](const auto& k) { return k.second <= 0; });
    if (!copies.empty()) {
        if (isActiveAndEnabled())
            startRoutine(unloadCopies(std::move(copies), std::move(firstUnloads)));
        else
            sky::logError("Master: inactive, so repeated terrain scenes stay loaded");
    }

    for (size_t i = 0; i < Tereny.size(); ++i) {
        if (sky::SceneObject* o = Tereny[i].get()) sky::destroy(o);
        if (i < Plany0.size())
            if (sky::Transform* plan = Plany0[i].get()) sky::destroy(&plan->object());
    }
    // Strips of pieces that never made it into Tereny.
    for (size_t i = Tereny.size(); i < Plany0.size(); ++i)
        if (sky::Transform* plan = Plany0[i].get()) sky::destroy(&plan->object());
    Tereny.clear();
    Plany0.clear();
    TerenyNazwaSceny.clear();
}

sky::Routine Master::unloadCopies(std::map<std::string, int> copies, std::vector<sky::AsyncOp> pending) {
    while (true) {
        for (const sky::AsyncOp& op : pending) co_await sky::WaitAsync(op);
        pending.clear();
        if (copies.empty()) co_return;
        for (auto& [name, count] : copies) {
            if (sky::AsyncOp op = sky::Engine::current().unloadSceneAsync(name))
                pending.push_back(op);
            else
                count = 0;  // nothing of that name is left
            --count;
        }
        std::erase_if(copies, [](const auto& k) { return k.second <= 0; });
    }
}

void Master::UsunChmury() {
    for (const sky::Ref<Niebo>& layer : Nieba)
        if (Niebo* n = layer.get()) n->Reset();
}
