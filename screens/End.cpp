/*
 * Plays out the results of a finished run as a chain of routines that share this component's
 * members. Naliczaj starts NaliczanieE, which launches the commit in WlaczNaliczanie and then
 * awaits the coin count and the distance count in turn. Both counts are property tweens writing
 * through setCoinCount and setDystansCount, and their completion callbacks stop the sounds and
 * bring on the buttons. The committed and settled flags tell Kasuj which records are still open,
 * so it has to be called before the screen is destroyed. Rewards arrive through bridge callbacks
 * and add to the total the commit has already saved.
 */
#include "screens/End.h"

#include <cmath>
#include <limits>

#include "engine/core/Register.h"
#include "engine/platform/Storage.h"
#include "engine/pool/Pool.h"
#include "publisher/AdsManager.h"
#include "publisher/Android.h"
#include "publisher/LuckyBag.h"
#include "publisher/NativeCallSDK.h"
#include "publisher/SystemManager.h"
#include "run/Master.h"
#include "screens/Achiv.h"
#include "services/AudioManager.h"
#include "services/DataCR.h"
#include "services/PlayerManager.h"

sky::Ref<End> End::instance;

namespace {

constexpr sky::Color kRecordColour{1, 0.8f, 0, 1};

void show(sky::SceneObject* o, bool on) {
    if (o) o->setActive(on);
}
void show(sky::Transform* t, bool on) {
    if (t) t->object().setActive(on);
}
void showNumber(sky::UILabel* label, long long v) {
    if (label) label->setText(std::to_string(v));
}
void sound1(const char* name, float pitch) {
    if (AudioManager* audio = AudioManager::instance.get()) audio->Audio1FromString(name, pitch, 1);
}
// Recurses through the whole subtree, because setting the layer on the root alone would leave the
// model's child parts on their old layer.
void putOnLayer(sky::SceneObject& o, int layer) {
    o.setLayer(layer);
    for (const auto& child : o.children()) putOnLayer(*child, layer);
}
// Clamps to the int range, since casting an out-of-range double to int is undefined behaviour. The
// negated tests also catch NaN, which fails every comparison: it leaves through the first line as
// the lowest int. For example, 3e9 becomes 2147483647.
int asInt(double v) {
    if (!(v > std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    if (!(v < std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    return static_cast<int>(v);
}

}  // namespace

// ---- the side groups ----

void End::KAsujTweeny() {
    // The slots have to exist before Play and Exit index them, and both call this first. Killing
    // the old slides keeps an unfinished slide in from pulling against a new slide out.
    if (Tweens.empty()) Tweens.resize(4);
    for (sky::TweenHandle& t : Tweens) t.kill();
}

void End::Play() {
    KAsujTweeny();
    if (Btn_R)
        Tweens[0] = sky::Tweens::moveLocal(*Btn_R, {0, 0, 0}, 0.25f).ease(sky::Ease::OutQuad).delay(0.3f);
    if (Btn_L)
        Tweens[1] = sky::Tweens::moveLocal(*Btn_L, {0, 0, 0}, 0.25f).ease(sky::Ease::OutQuad).delay(0.3f);
}

void End::Exit() {
    KAsujTweeny();
    if (Btn_R) Tweens[0] = sky::Tweens::moveLocal(*Btn_R, {400, 0, 0}, 0.15f).ease(sky::Ease::OutQuad);
    if (Btn_L) Tweens[1] = sky::Tweens::moveLocal(*Btn_L, {-400, 0, 0}, 0.15f).ease(sky::Ease::OutQuad);
}

void End::Kasuj() {
    // A screen left before its count-ups ended still keeps the run's records.
    if (committed_) {
        // The figures come from runCoins_ and runMetres_, stored at the commit, so this does not
        // depend on how far the labels had counted. With a saved coin record of 120 and a run of
        // 150 coins left halfway through the count, 150 is still written. Without a commit both
        // figures are still zero, hence the test above.
        DataCR* data = DataCR::instance.get();
        bool changed = false;
        if (data && !coinsSettled_ && data->CoinsRecord < runCoins_) {
            data->CoinsRecord = runCoins_;
            changed = true;
        }
        if (data && !distSettled_ && data->DistanceRecord < runMetres_) {
            data->DistanceRecord = runMetres_;
            changed = true;
        }
        // Marking both as settled makes a second call leave the records alone.
        coinsSettled_ = distSettled_ = true;
        if (changed) {
            sky::log("End: the results were left early; the new records are kept");
            data->SaveZmienne();
            Android::PublikujWyniki();
        }
    }
    if (OrginRight) sky::destroy(&OrginRight->object());
    if (OrginLeft) sky::destroy(&OrginLeft->object());
}

// ---- start ----

void End::onEnable() {
    const Master* master = Master::instance.get();
    if (!master) return;
    const int best = sky::Prefs::getInt("AchievementValue", 0);
    // AchievementValue keeps the best distance in whole metres. With 800 stored, a run of 812.7
    // writes 812; enabling the screen again passes the test once more and writes the same 812.
    if (master->Dystans >= static_cast<float>(best))
        sky::Prefs::setInt("AchievementValue", asInt(std::floor(master->Dystans)));
}

void End::onStart() {
    show(NaliczanieObj.get(), false);
    instance = this;
    if (const Master* master = Master::instance.get()) {
        if (OrginRight && master->AnchorRight) {
            OrginRight->setParent(master->AnchorRight.get(), false);
            // The position is set after the change of parent because it is measured from the new
            // parent, the screen anchor.
            OrginRight->setLocalPosition({0, OrginY, 0});
        }
        if (OrginLeft && master->AnchorLeft) {
            OrginLeft->setParent(master->AnchorLeft.get(), false);
            OrginLeft->setLocalPosition({0, OrginY, 0});
        }
    }
    StworzPrinc();
    // The stored flag limits this event to the first finished run; later screens find 1 and skip
    // it.
    if (sky::Prefs::getInt("isFirstFinishGame", 0) == 0) {
        NativeCallSDK::NatCallSDKGameProgress(MessageID::Scene_Stage_FinishFirstGame, "", "", "", "");
        sky::Prefs::setInt("isFirstFinishGame", 1);
    }
    if (NativeCallSDK* bridge = NativeCallSDK::Instance()) {
        ++bridge->ShowLotteryCount;
        sky::log("ShowLotteryCount>>>>>>>>>>>", bridge->ShowLotteryCount);
    }
    // The side groups stay hidden during the counting; NaKoniecDyst schedules ShowBtn, which
    // brings them back.
    show(OrginRight.get(), false);
    show(OrginLeft.get(), false);
    show(awardBtn.get(), true);
}

void End::StworzPrinc() {
    // Without the holder or the template the screen simply has no princess. The animator is looked
    // up among the children, and it too may be missing.
    if (!KontPrinc) return;
    sky::Engine& engine = sky::Engine::current();
    const sky::Template* princess = engine.loadTemplate("Prefab/PrincesAnim");
    if (!princess) return;
    sky::SceneObject* made = engine.instantiate(*princess, &KontPrinc->object());
    made->transform().setLocalPosition({0, 0, 0});
    AnimP = made->getComponentInChildren<sky::Animator>();
    if (sky::Animator* a = AnimP.get()) a->play("Stoi2");
    // The screens' layer: the overlay camera draws it with the results.
    putOnLayer(*made, KontPrinc->object().layer());
}

// ---- the count-up ----

void End::Naliczaj() {
    startRoutine(NaliczanieE());
}

sky::Routine End::NaliczanieE() {
    // The commit is started as its own routine, not awaited, so its background bounces (about 0.4
    // s of waits) overlap the coin count. The two counts are awaited, so the distance starts after
    // the coins are done.
    co_await sky::NextFrame{};
    if (const Master* master = Master::instance.get(); master && master->AchivSkr)
        master->AchivSkr->CheckIfIsDone();
    startRoutine(WlaczNaliczanie());
    co_await NaliczanieMonet();
    co_await NaliczanieDystansu();
    co_await sky::Wait{1};
    co_await sky::Wait{1};
    // Reached two seconds after the distance routine returns. Leaving the screen earlier keeps
    // countedUp() false.
    countedUp_ = true;
    // AskReview is saved as soon as it is set, so this branch is taken once per save, the first
    // time a count-up ends with the level above 3.
    if (DataCR* data = DataCR::instance.get(); data && !data->AskReview && data->LevelExp > 3) {
        data->AskReview = true;
        data->SaveZmienne();
    }
}

// The commit: the run goes into the save before anything counts up.
sky::Routine End::WlaczNaliczanie() {
    // Everything up to the first wait below belongs together: the labels take the old records and
    // level, the old total is remembered, and then the save is changed. Moving a label after the
    // changes would show the new value too early and take away what the count-up is meant to
    // reveal.
    DataCR* data = DataCR::instance.get();
    PlayerManager* run = PlayerManager::instance.get();
    const Master* master = Master::instance.get();
    if (CoinLabel) CoinLabel->setText("0");
    if (DystanceLabel) DystanceLabel->setText("0");
    if (data && run && master) {
        showNumber(DystRecLabel.get(), data->DistanceRecord);
        showNumber(CoinRecLabel.get(), data->CoinsRecord);
        showNumber(run->LewelExpLabel.get(), data->LevelExp);
        // This must be read before setTotalCoin below. setCoinCount adds the running count to it,
        // so a total that already held the run's coins would show them twice.
        TotalCoinTemp = static_cast<float>(data->getTotalCoin());
        if (master->TempLewelExp != 0) data->LevelExp = master->TempLewelExp;
        const int coins = run->getCoinCollected();
        data->setTotalCoin(data->getTotalCoin() + coins);
        data->ExtToalCoin += coins;
        showNumber(run->TotalCoinLabel.get(), asInt(TotalCoinTemp));
        const int metres = asInt(std::floor(master->Dystans));
        // With an empty list, the metres of the levels already passed are added to this run's
        // metres, and the saved figure can only grow. If the first two levels were 500 and 700
        // long, TempLewelExp is 2 and the run made 300, the sum is 1500. With entries in the list,
        // the run's metres replace the saved figure.
        if (master->ListZdobLewExp.empty()) {
            long long sum = metres;
            for (int k = 0; k < master->TempLewelExp; ++k) sum += PlayerManager::JakiDystansSetup(k);
            const int whole = asInt(static_cast<double>(sum));
            if (whole > data->DistanceAchiveded) data->DistanceAchiveded = whole;
        } else {
            data->DistanceAchiveded = metres;
        }
        ++data->IleRazyEnd;
        // Copies for Kasuj, which may have to settle the records before the counts have ended.
        // committed_ is set after them, so it vouches for both values.
        runCoins_ = coins;
        runMetres_ = run->Distance;
        committed_ = true;
        data->SaveZmienne();
        Android::PublikujWyniki();
    } else {
        sky::logWarning("End: no save data, run model or run controller; the run is not committed");
    }
    show(NaliczanieObj.get(), true);

    co_await sky::NextFrame{};
    if (PrelTlo) sky::Tweens::scale(PrelTlo->transform(), {1, 1, 1}, 0.95f).ease(sky::Ease::OutElastic);
    co_await sky::Wait{0.1};
    if (WKolkoObj) sky::Tweens::scale(*WKolkoObj, {1, 1, 1}, 0.95f).ease(sky::Ease::OutElastic);
    co_await sky::Wait{0.1};
    if (ZBokuObj) sky::Tweens::scale(*ZBokuObj, {1, 1, 1}, 0.95f).ease(sky::Ease::OutElastic);
    co_await sky::Wait{0.2};
}

// Starts or stops the sound on the holder; a missing holder or source is ignored. The default
// pitch of -1 leaves the source's own pitch unchanged.
void End::sourceOn(sky::SceneObject* holder, bool on, float pitch) {
    sky::AudioSource* source = holder ? holder->getComponent<sky::AudioSource>() : nullptr;
    if (!source) return;
    if (pitch > 0) source->pitch = pitch;
    if (on)
        source->play();
    else
        source->stop();
}

sky::Routine End::NaliczanieMonet() {
    co_await sky::NextFrame{};
    setCoinCount(0);
    // setCoinCount ignores a value equal to the current one, so on a fresh screen the zero has to
    // be written to the label directly.
    if (CoinLabel) CoinLabel->setText("0");
    const PlayerManager* run = PlayerManager::instance.get();
    const int coins = run ? run->getCoinCollected() : 0;
    // A run without coins has nothing to count: no sound, no tween and no x-coins button, and the
    // record counts as looked at.
    if (coins <= 0) {
        coinsSettled_ = true;
        co_return;
    }
    sourceOn(CoinLabel ? &CoinLabel->object() : nullptr, true);
    // Counts 200 coins a second, so 500 coins take 2.5 s. The wait below is 0.1 s longer, which
    // lets the tween's completion stop the sound before the record effects begin.
    const float seconds = static_cast<float>(coins) / 200;
    sky::Tweens::property(*this, "CoinCount", sky::Value(coins), seconds)
        .ease(sky::Ease::Linear)
        .from(sky::Value(0))
        .onComplete([this] { NaKoniecMonect(); }, this);
    co_await sky::Wait{seconds + 0.1};
    if (const DataCR* data = DataCR::instance.get(); data && data->CoinsRecord < coins) CoinRekord();
    coinsSettled_ = true;
}

void End::setCoinCount(int value) {
    // Called by the tween through the CoinCount property. The pitch climbs from 0.9 at the start
    // to 1.4 at the full count: 50 of 100 coins give 1.15. The total label moves along as the old
    // total plus the count.
    if (value != CoinCountT) {
        const PlayerManager* run = PlayerManager::instance.get();
        const int coins = run ? run->getCoinCollected() : 0;
        // No coins, no rise in pitch (and no division by nothing).
        const float pitch =
            coins > 0 ? 0.9f + 0.5f * static_cast<float>(value) / static_cast<float>(coins) : 0.9f;
        if (CoinLabel)
            if (sky::AudioSource* s = CoinLabel->object().getComponent<sky::AudioSource>()) s->pitch = pitch;
        showNumber(CoinLabel.get(), value);
        if (run) showNumber(run->TotalCoinLabel.get(), asInt(value + static_cast<double>(TotalCoinTemp)));
    }
    CoinCountT = value;
}

// Runs when the coin tween completes. The x-coins button appears here, so it cannot be pressed
// while the coins are still counting.
void End::NaKoniecMonect() {
    sourceOn(CoinLabel ? &CoinLabel->object() : nullptr, false);
    show(Btn2Duble.get(), true);
    sound1("Rekord", 1.2f);
    if (Btn2Duble) {
        sky::Tweens::punchScale(*Btn2Duble, {0.5f, 0.5f, 0.5f}, 1.5f).ease(sky::Ease::Punch);
    }
}

void End::CoinRekord() {
    DataCR* data = DataCR::instance.get();
    const PlayerManager* run = PlayerManager::instance.get();
    if (!data || !run) return;
    sound1("Rekord", 1.2f);
    data->CoinsRecord = run->getCoinCollected();
    // Set before the save is written, so a later Kasuj does not treat this record as open.
    coinsSettled_ = true;
    data->SaveZmienne();
    Android::PublikujWyniki();
    showNumber(CoinRecLabel.get(), data->CoinsRecord);
    if (CoinRecLabel) CoinRecLabel->setColor(kRecordColour);
    if (RecordCoinOpis) {
        RecordCoinOpis->setColor(kRecordColour);
        sky::Tweens::punchScale(RecordCoinOpis->transform(), {0.8f, 0.8f, 0}, 1.5f).ease(sky::Ease::Punch);
        // KoniecZycia destroys the pool "P" shortly after it starts the count-up and builds its
        // replacement a frame later, so the pool is looked up at the moment of use and may be
        // absent.
        if (sky::SpawnPool* pool = sky::PoolManager::get("P"))
            if (const sky::Template* burst = sky::Engine::current().loadTemplate("Prefab/StPartGuiSmall"))
                pool->spawn(*burst, RecordCoinOpis->transform().position());
    }
}

sky::Routine End::NaliczanieDystansu() {
    co_await sky::NextFrame{};
    TwenDyst.kill();
    const PlayerManager* run = PlayerManager::instance.get();
    const int d = run ? run->Distance : 0;
    // No metres means no tween, sound or distance event; the label is set to zero and the record
    // counts as looked at.
    if (d <= 0) {
        setDystansCount(0);
        distSettled_ = true;
        co_return;
    }
    sourceOn(NaliczanieObj.get(), true);
    SaveDistance();
    if (NativeCallSDK* bridge = NativeCallSDK::Instance()) {
        bridge->index = -1;
        bridge->CloseBanner();
    }
    // Counts 100 metres a second, so 850 m take 8.5 s and this routine returns after about 8.6 s.
    const float seconds = static_cast<float>(d) / 100;
    sky::log("End: the distance counts up in ", seconds, " s");
    TwenDyst = sky::Tweens::property(*this, "DystansCount", sky::Value(d), seconds)
                   .ease(sky::Ease::Linear)
                   .onComplete([this] { NaKoniecDyst(); }, this);
    co_await sky::Wait{seconds + 0.1};
}

// stand-in: the level bar's fill and its level-up and defeat effects; the count only shows
void End::setDystansCount(int value) {
    DystansCountT = value;
    showNumber(DystanceLabel.get(), value);
}

void End::NaKoniecDyst() {
    sourceOn(NaliczanieObj.get(), false);
    // These calls go by the names registered at the end of the file. The side buttons come after 1
    // s and the advert check after 1.5 s, so the buttons are up first.
    invoke("ShowBtn", 1);
    invoke("ShowAds", 1.5f);
    if (const DataCR* data = DataCR::instance.get(); data && data->DistanceRecord < DystansCountT)
        RekordDystans();
    distSettled_ = true;
}

void End::RekordDystans() {
    DataCR* data = DataCR::instance.get();
    if (!data) return;
    sound1("Rekord", 1);
    data->DistanceRecord = DystansCountT;
    distSettled_ = true;
    data->SaveZmienne();
    Android::PublikujWyniki();
    showNumber(DystRecLabel.get(), data->DistanceRecord);
    if (DystRecLabel) DystRecLabel->setColor(kRecordColour);
    if (RecordDystOpis) {
        RecordDystOpis->setColor(kRecordColour);
        sky::Tweens::punchScale(RecordDystOpis->transform(), {0.8f, 0.8f, 0}, 1.5f).ease(sky::Ease::Punch);
        // The burst becomes a child of this screen and keeps its world position, so it moves with
        // the results afterwards.
        if (sky::SpawnPool* pool = sky::PoolManager::get("P"))
            if (const sky::Template* burst = sky::Engine::current().loadTemplate("Prefab/StPartGuiSmall"))
                if (sky::SceneObject* b = pool->spawn(*burst, RecordDystOpis->transform().position()))
                    b->transform().setParent(&transform(), true);
    }
}

void End::ShowBtn() {
    show(OrginRight.get(), true);
    show(OrginLeft.get(), true);
}

void End::ShowAds() {
    if (sky::Prefs::getInt("StartAdsTime") != 1) return;
    if (NativeCallSDK* bridge = NativeCallSDK::Instance()) bridge->GameSuccessed();
}

// Each lower bound belongs to the higher band: 499.9 gives 2 and 500 gives 3. The negated first
// test also sends NaN to -1.
int End::GetLevel(float m) {
    if (!(m >= 100)) return -1;
    if (m < 200) return 0;
    if (m < 300) return 1;
    if (m < 500) return 2;
    if (m < 800) return 3;
    if (m < 1000) return 4;
    if (m < 1500) return 5;
    if (m < 2000) return 6;
    return 7;
}

void End::SaveDistance() {
    const Master* master = Master::instance.get();
    // Without a run controller the distance is taken as 0, which gives band -1, and no event is
    // sent.
    const int band = GetLevel(master ? master->Dystans : 0);
    if (band != -1)
        NativeCallSDK::NatCallSDKGameProgress(MessageID::ReachDistance, std::to_string(band), "", "", "");
}

// ---- rewards ----

void End::BylPodwajacz() {
    startRoutine(podwajacz());
}

sky::Routine End::podwajacz() {
    co_await sky::Wait{0.2};
    PlayerManager* run = PlayerManager::instance.get();
    DataCR* data = DataCR::instance.get();
    if (!run || !data) co_return;
    if (AudioManager* audio = AudioManager::instance.get()) audio->Audio1FromString("Cash", 1.2f, 1);
    if (CoinLabel) {
        sky::Tweens::punchScale(CoinLabel->transform(), {0.5f, 0.5f, 0.5f}, 1.5f).ease(sky::Ease::Punch);
    }
    // Multiplied as long long, because four times a large int could overflow, and then clamped by
    // asInt.
    const long long four = 4LL * run->getCoinCollected();
    run->setCoinCollected(asInt(static_cast<double>(four)));
    const int paid = run->getCoinCollected();
    // The reward comes on top of what the commit paid. For a run of 100 coins the model goes to
    // 400, the label from 100 to 500, and the saved total gains 400 more. The total label, old
    // total plus 500, then agrees with the save.
    setCoinCount(asInt(static_cast<double>(CoinCountT) + paid));
    data->setTotalCoin(asInt(static_cast<double>(data->getTotalCoin()) + paid));
    data->SaveZmienne();
}

void End::ClickAward() {
    NativeCallSDK* bridge = NativeCallSDK::Instance();
    if (!bridge) {
        sky::log("End: no publisher bridge; the award is not offered");
        return;
    }
    // Nothing is paid at the click; award() runs when the bridge calls back.
    bridge->UniversaAdslEvent(
        "70", [this] { award(); }, this);
}

void End::award() {
    DataCR* data = DataCR::instance.get();
    if (!data) return;
    const int coins = LuckyBag::GetAward();
    data->setTotalCoin(asInt(static_cast<double>(data->getTotalCoin()) + coins));
    // The coins are saved before the dialog is tried, so a missing panel costs the message and not
    // the award.
    data->SaveZmienne();
    if (SystemManager* panels = SystemManager::_Instance.get())
        panels->ShowDialog(std::to_string(coins) + "金币");
    else
        sky::log("End: no publisher panels; the award of ", coins, " coins is not shown");
    // Hiding the button ends the offer on this screen.
    show(awardBtn.get(), false);
    AdsManager::AddAds("160");
}

void Btn2Duble::OnClick() {
    NativeCallSDK* bridge = NativeCallSDK::Instance();
    if (!bridge) {
        sky::log("Btn2Duble: no publisher bridge; no advert is asked for");
        return;
    }
    bridge->DoubleCions(
        [this] {
            // The results screen is looked up when the reward arrives, because it can be gone by
            // the time the advert ends. The button then hides itself, so it pays once per showing.
            if (End* results = End::instance.get()) results->BylPodwajacz();
            Android::setTimeOdReklamy(0);
            object().setActive(false);
        },
        this);
}

// The strings here are working names: the tweens find CoinCount and DystansCount through them, and
// invoke finds ShowBtn and ShowAds. A rename has to change both places.
SKY_COMPONENT(End) {
    t.field("awardBtn", &End::awardBtn)
        .field("Btn2Duble", &End::Btn2Duble)
        .field("OrginRight", &End::OrginRight)
        .field("OrginLeft", &End::OrginLeft)
        .field("OrginY", &End::OrginY)
        .field("Btn_R", &End::Btn_R)
        .field("Btn_L", &End::Btn_L)
        .field("CoinLabel", &End::CoinLabel)
        .field("DystanceLabel", &End::DystanceLabel)
        .field("CoinRecLabel", &End::CoinRecLabel)
        .field("DystRecLabel", &End::DystRecLabel)
        .field("RecordCoinOpis", &End::RecordCoinOpis)
        .field("RecordDystOpis", &End::RecordDystOpis)
        .field("NaliczanieObj", &End::NaliczanieObj)
        .field("PrelTlo", &End::PrelTlo)
        .field("WKolkoObj", &End::WKolkoObj)
        .field("ZBokuObj", &End::ZBokuObj)
        .field("KontPrinc", &End::KontPrinc)
        .property("CoinCount", &End::getCoinCount, &End::setCoinCount)
        .property("DystansCount", &End::getDystansCount, &End::setDystansCount)
        .method("Play", &End::Play)
        .method("Exit", &End::Exit)
        .method("Kasuj", &End::Kasuj)
        .method("Naliczaj", &End::Naliczaj)
        .method("ClickAward", &End::ClickAward)
        .method("BylPodwajacz", &End::BylPodwajacz)
        .method("SaveDistance", &End::SaveDistance)
        .method("ShowBtn", &End::ShowBtn)
        .method("ShowAds", &End::ShowAds);
}

SKY_COMPONENT(Btn2Duble) {
    t.method("OnClick", &Btn2Duble::OnClick);
}
