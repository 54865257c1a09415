/*
 * Carries the game's requests to the SDK as static calls on one plug-in class, and turns the
 * numeric codes the SDK sends back into game effects. Most placements first ask whether they may
 * go ahead, judge the first field of the answer, and then send a command under the same id.
 * Rewarded placements also park a callback in a slot, and SDKCallNAT later picks the slot by the
 * code and runs it. Purchases park nothing; their codes credit the player directly. Both
 * directions share the slots, the music's mute flag and the input mask, so a change to one side
 * usually needs its counterpart checked.
 */
#include "publisher/NativeCallSDK.h"

#include <charconv>

#include "engine/audio/Audio.h"
#include "engine/core/Module.h"
#include "engine/core/Register.h"
#include "engine/platform/NativeBridge.h"
#include "engine/platform/Storage.h"
#include "publisher/DialogMgr.h"
#include "publisher/SystemManager.h"
#include "services/AudioManager.h"
#include "services/DataCR.h"

namespace {

// The plug-in class, looked up on every call: a plug-in registered again (a test's double, the
// desktop plug-in after it) takes the next call.
sky::NativeClass plugin() {
    return sky::NativeBridge::findClass(NativeCallSDK::kPluginClass);
}

// Checked before plugin() is used, so a missing class ends in a log line and a plain failure for
// the caller, with no call attempted.
bool havePlugin() {
    if (sky::NativeBridge::hasClass(NativeCallSDK::kPluginClass)) return true;
    sky::log("not find java class ", NativeCallSDK::kPluginClass);
    return false;
}

// Each engine starts with no bridge (the last one went with its engine).
class BridgeLifetime final : public sky::Module {
public:
    // forget() also clears the quitting flag that the previous bridge's onDestroy set. If it
    // stayed set, Instance() would go on returning null under the new engine.
    explicit BridgeLifetime(sky::Engine&) { NativeCallSDK::forget(); }
    ~BridgeLifetime() override { NativeCallSDK::forget(); }
};
SKY_MODULE(BridgeLifetime, -39);

// a1 and a2 from the arguments: two give both, one gives a1, anything else none.
std::pair<std::string, std::string> argumentsOf(const std::vector<std::string>& args) {
    if (args.size() == 2) return {args[0], args[1]};
    if (args.size() == 1) return {args[0], "strNull"};
    // Three or more arguments are not cut down to two: {"a", "b", "c"} also sends "strNull" twice.
    // The plug-in call takes exactly three strings, so an absent one is filled in, not left out.
    return {"strNull", "strNull"};
}

// Accepts the text only if the number uses up all of it: "54" gives 54, while "54x", " 54", an
// empty text or a value too large for int give nothing. A leading minus is accepted.
std::optional<int> wholeNumber(std::string_view text) {
    int v = 0;
    const auto r = std::from_chars(text.data(), text.data() + text.size(), v);
    if (r.ec != std::errc() || r.ptr != text.data() + text.size() || text.empty()) return std::nullopt;
    return v;
}

// Touches only the music source, and does nothing when the audio manager or its source is absent.
void muteMusic(bool mute) {
    AudioManager* sound = AudioManager::instance.get();
    sky::AudioSource* music = sound ? sound->MusicSource.get() : nullptr;
    if (music) music->mute = mute;
}

void toast() {
    DialogMgr::ShowInfo("暂无广告");
}

// Without the panels object the request is only logged; it is not remembered for later.
void showMask(bool on) {
    SystemManager* panels = SystemManager::_Instance.get();
    if (!panels) {
        sky::log("NativeCallSDK: no publisher panels; the input mask is not ", on ? "shown" : "hidden");
        return;
    }
    panels->ShowMask(on);
}

bool startAdsTime() {
    return sky::Prefs::getInt("StartAdsTime") == 1;
}

}  // namespace

// ---- the plug-in's calls ----

bool NativeCallSDK::NatCallSDK(const std::string& id, const std::vector<std::string>& args) {
    std::string listed;
    // Built for the log only. Each argument is followed by a comma, so {"a", "b"} is listed as
    // "a,b,".
    for (const std::string& a : args) listed += a + ",";
    sky::log("NativeCallSDK: ", id, " ", listed);
    if (!havePlugin()) return false;
    const auto [a1, a2] = argumentsOf(args);
    // The result tells only whether the call itself went through. What the SDK did with the
    // command comes later, as a message to SDKCallNAT.
    const sky::NativeResult r = plugin().callStatic("NatCallIOS", {id, a1, a2});
    if (!r.ok) {
        sky::log("not find func ", r.error);
        return false;
    }
    return true;
}

std::vector<std::string> NativeCallSDK::NatCallSDKReturnString(const std::string& id,
                                                               const std::vector<std::string>& args,
                                                               bool* reached) {
    sky::log("abc + 查询 ", id);
    if (reached) *reached = false;
    sky::NativeResult r;
    if (havePlugin()) {
        const auto [a1, a2] = argumentsOf(args);
        r = plugin().callStatic("NatCallIOSBackString", {id, a1, a2});
    }
    if (!r.ok) {
        sky::log("not find func ", r.error);
        // This fallback lets placements that wait for "1" carry on without an SDK, while a
        // purchase, which waits for "0", stops. Callers that must tell it from a real "1" look at
        // `reached`.
        return {"1"};
    }
    if (reached) *reached = true;
    // At least one field always comes out, which is why callers take front() unchecked. Empty
    // fields are kept: "1,,5" gives "1", "" and "5", and an empty answer gives a single "".
    std::vector<std::string> fields;
    size_t from = 0;
    for (;;) {
        const size_t comma = r.value.find(',', from);
        fields.push_back(r.value.substr(from, comma == std::string::npos ? std::string::npos : comma - from));
        if (comma == std::string::npos) break;
        from = comma + 1;
    }
    return fields;
}

void NativeCallSDK::NatCallSDKGameProgress(const std::string& name, const std::string& a1,
                                           const std::string& a2, const std::string& a3,
                                           const std::string& a4) {
    if (!havePlugin()) return;
    const sky::NativeResult r = plugin().callStatic("getGameProgress", {name, a1, a2, a3, a4});
    if (!r.ok) sky::log("not find func ", r.error);
}

void NativeCallSDK::NatCallSDKGameProgressKQSDK(const std::string& key, const std::string& value) {
    if (!havePlugin()) return;
    const sky::NativeResult r = plugin().callStatic("getGameProgressKQSDK", {key, value});
    if (!r.ok) sky::log("not find func ", r.error);
}

// ---- stored rewards ----

NativeCallSDK::StoredAction NativeCallSDK::store(Action action, sky::Component* owner) {
    // hasOwner is recorded separately because a reference whose component has gone looks just like
    // one that was never set. runOnce needs the difference: no owner means run, a lost owner means
    // drop.
    StoredAction s;
    s.run = std::move(action);
    s.owner = owner;
    s.hasOwner = owner != nullptr;
    return s;
}

void NativeCallSDK::runOnce(StoredAction& slot) {
    if (!slot) return;
    // Taken out before it runs, so an action that asks for the same placement again can store a
    // new reward without having it wiped afterwards.
    StoredAction taken = std::move(slot);
    // A moved-from std::function may still hold something, so the slot is reset explicitly to make
    // it test as empty.
    slot = {};
    // Actions often capture their owner, as ReviveBtn does with `this`, so running one after the
    // owner has gone would touch a destroyed object. The slot is already empty here, so the reward
    // is dropped for good.
    if (taken.hasOwner && !taken.owner) {
        sky::log("NativeCallSDK: the reward's screen has gone; nothing is granted");
        return;
    }
    taken.run();
}

void NativeCallSDK::rewarded(const char* id, StoredAction& slot, Action action, sky::Component* owner,
                             bool withToast) {
    bool reached = false;
    const std::vector<std::string> answer = NatCallSDKReturnString(id, {}, &reached);
    if (answer.front() != "1") {
        if (withToast) toast();
        return;
    }
    // Only a message from the SDK lifts the mute. With no plug-in the answer is the fallback "1"
    // but `reached` is false, so the music keeps playing.
    if (reached) muteMusic(true);
    // Stored before the command is sent, so a message that comes back during the call already
    // finds its reward. A reward still waiting in this slot is replaced.
    slot = store(std::move(action), owner);
    NatCallSDK(id);
}

// Returns true only when the command reached the SDK. An answer of "3" goes ahead with `orThree`
// and stops here without it; any other answer but "1" stops in both cases.
bool NativeCallSDK::interstitial(const char* id, bool orThree, bool mask) {
    const std::string first = NatCallSDKReturnString(id).front();
    if (first != "1" && !(orThree && first == "3")) return false;
    const bool sent = NatCallSDK(id);
    if (sent && mask) showMask(true);
    return sent;
}

// Nothing is stored here: the purchase comes back to SDKCallNAT as a code equal to the id, 0 to 3,
// and is credited there.
void NativeCallSDK::purchase(const char* id) {
    if (NatCallSDKReturnString(id).front() == "0") NatCallSDK(id);
}

// ---- placements ----

void NativeCallSDK::CollectDoubleCions() {
    purchase(ADsID::CollectDoubleCions);
}
void NativeCallSDK::BuyCions_6000() {
    purchase(ADsID::BuyCions_6000);
}
void NativeCallSDK::BuyCions_15000() {
    purchase(ADsID::BuyCions_15000);
}
void NativeCallSDK::BuyCions_80000() {
    purchase(ADsID::BuyCions_80000);
}

void NativeCallSDK::ResurgenceAds(Action action, sky::Component* owner) {
    sky::log("NativeCallSDK: ResurgenceAds, placement 54");
    bool reached = false;
    const std::vector<std::string> answer = NatCallSDKReturnString(ADsID::ResurgenceAds, {}, &reached);
    // The revive is asked for whatever the answer; only an advert that may show mutes the music.
    if (reached && answer.front() == "1") muteMusic(true);
    // Stored on any answer, unlike in rewarded(), which gives up unless the first field is "1".
    ResurgenceAdsAction = store(std::move(action), owner);
    NatCallSDK(ADsID::ResurgenceAds);
}
void NativeCallSDK::DoubleCions(Action action, sky::Component* owner) {
    rewarded(ADsID::DoubleCions, DoubleCionsAction, std::move(action), owner);
}
void NativeCallSDK::Retroactive(Action action, sky::Component* owner) {
    rewarded(ADsID::Retroactive, RetroactiveAction, std::move(action), owner);
}
void NativeCallSDK::Cions_100Ads(Action action, sky::Component* owner) {
    rewarded(ADsID::Cions_100Ads, Cions_100AdsAction, std::move(action), owner);
}
void NativeCallSDK::Cions_200Ads(Action action, sky::Component* owner) {
    rewarded(ADsID::Cions_200Ads, Cions_200AdsAction, std::move(action), owner);
}
void NativeCallSDK::Cions_400Ads(Action action, sky::Component* owner) {
    rewarded(ADsID::Cions_400Ads, Cions_400AdsAction, std::move(action), owner);
}
void NativeCallSDK::Cions_1200Ads(Action action, sky::Component* owner) {
    rewarded(ADsID::Cions_1200Ads, Cions_1200AdsAction, std::move(action), owner);
}
void NativeCallSDK::StartLotteryAds(Action action, sky::Component* owner) {
    rewarded(ADsID::Lottery, StartLotteryAdsAction, std::move(action), owner);
}
void NativeCallSDK::TrialAds(Action action, sky::Component* owner) {
    rewarded(ADsID::Trial, TrialAdsAction, std::move(action), owner);
}
void NativeCallSDK::AddHealthAds(Action action, sky::Component* owner) {
    rewarded(ADsID::AddHealth, AddHealthAdsAction, std::move(action), owner);
}
void NativeCallSDK::FreeGlodAds(Action action, sky::Component* owner) {
    rewarded(ADsID::FreeGlod, FreeGlodAdsAction, std::move(action), owner);
}
void NativeCallSDK::ResumHealthPackage(Action action, sky::Component* owner) {
    rewarded(ADsID::ResumHealth, ResumHealthAction, std::move(action), owner, false);
}
void NativeCallSDK::BossResumHealthAds(Action action, sky::Component* owner) {
    rewarded(ADsID::BossResumHealth, BossResumHealthAdsAction, std::move(action), owner);
}
void NativeCallSDK::BossNalotMeteoAds(Action action, sky::Component* owner) {
    rewarded(ADsID::BossNalotMeteo, BossNalotMeteoAdsAction, std::move(action), owner);
}
void NativeCallSDK::DoubleCoinsAds(Action action, sky::Component* owner) {
    rewarded(ADsID::DoubleCoins, DoubleCoinsAdsAction, std::move(action), owner);
}
void NativeCallSDK::DoubleCoinsAchievementAds(Action action, sky::Component* owner) {
    rewarded(ADsID::DoubleAchievementCoins, DoubleCoinsAchievementAdsAction, std::move(action), owner);
}
void NativeCallSDK::UniversaAdslEvent(const std::string& id, Action action, sky::Component* owner) {
    // The ids share one slot, so only the latest request is kept, and a message with any code from
    // 70 to 78 runs it.
    rewarded(id.c_str(), UniversalAction, std::move(action), owner);
}
void NativeCallSDK::ShowNext(Action action, sky::Component* owner) {
    rewarded("124", NextAdsAction, std::move(action), owner, false);
}

void NativeCallSDK::KaiPing() {
    // The event is reported only if the command got through, not merely because the answer allowed
    // it.
    if (interstitial("103", true, false)) NatCallSDKGameProgress(MessageID::Scene_Stage_KaiPing);
}
void NativeCallSDK::PushGame() {
    sky::log("游戏暂停");
    interstitial(ADsID::Push, true, true);
}
void NativeCallSDK::OpenMap() {
    sky::log("OpenMap");
    interstitial(ADsID::OpenMap, true, false);
}
void NativeCallSDK::QuitGame() {
    NatCallSDK(ADsID::QuitGame);
}
void NativeCallSDK::CloseBanner() {
    sky::log("关闭  Banner");
    NatCallSDK(ADsID::CloseBanner);
}
void NativeCallSDK::Loading(Action action, sky::Component* owner) {
    const std::string first = NatCallSDKReturnString(ADsID::Loading).front();
    // Stored before the branch because both paths finish through this slot.
    LoadingSuccess = store(std::move(action), owner);
    if (first == "1" || first == "3") {
        NatCallSDK(ADsID::Loading);
        // A fallback for when message 113 does not come, including when the command never reached
        // the SDK. Whichever comes first runs the action; the other finds the slot empty.
        invoke("LoadSuccessed", 10);
    } else {
        // Nothing will be shown, so loading goes on at once.
        runOnce(LoadingSuccess);
    }
}
void NativeCallSDK::GameSuccessed() {
    sky::log("闯关成功");
    interstitial(ADsID::GameSuccesed, true, true);
}
void NativeCallSDK::OpenShop() {
    interstitial(ADsID::OpenShop, true, true);
}
void NativeCallSDK::TrialShop() {
    interstitial(ADsID::TrialShop, true, true);
}
void NativeCallSDK::Show() {
    if (NativeCallSDK* bridge = Instance()) bridge->TrialShop();
}
void NativeCallSDK::DialogAds() {
    interstitial(ADsID::Dialog, false, false);
}
void NativeCallSDK::ClosedAds() {
    interstitial(ADsID::Closed, false, false);
}
void NativeCallSDK::AddHealthPackage() {
    interstitial(ADsID::HealtPackage, false, false);
}
void NativeCallSDK::BossPackage() {
    interstitial(ADsID::BossPackage, false, false);
}
void NativeCallSDK::InformationBoard() {
    if (startAdsTime()) interstitial(ADsID::InformationBoard, true, true);
}
void NativeCallSDK::ShowMain() {
    NatCallSDK(ADsID::MainIcon);
}
void NativeCallSDK::ShowGame() {
    NatCallSDK(ADsID::GameIcon);
}
void NativeCallSDK::InitAndroid(Action action, sky::Component* owner) {
    NatCallSDK(ADsID::initAndroid);
    // This action waits for code 801 or 802, not for a code equal to the id that was sent.
    InitAndroidAction = store(std::move(action), owner);
}
void NativeCallSDK::UniversalEvent(const std::string& id) {
    interstitial(id.c_str(), false, false);
}
// The stored action runs on code 90, whatever `id` is. The id travels twice, as the command and as
// its first argument: "90" is sent as ("90", "90", "strNull").
void NativeCallSDK::NatCallSDKAction(Action closeUI, const std::string& id, sky::Component* owner) {
    _closeUI = store(std::move(closeUI), owner);
    NatCallSDK(id, {id});
}

// ---- messages from the SDK ----

NativeCallSDK::StoredAction* NativeCallSDK::slotOf(int code) {
    // Returns the slot itself, not a copy, so that runOnce can empty it. The codes from 54 to 69
    // and 124 repeat the ids their placements send, so an id and its case must change together.
    switch (code) {
        case 54:
            return &ResurgenceAdsAction;
        case 55:
            return &DoubleCionsAction;
        case 56:
            return &RetroactiveAction;
        case 57:
            return &Cions_100AdsAction;
        case 58:
            return &Cions_200AdsAction;
        case 59:
            return &Cions_400AdsAction;
        case 60:
            return &Cions_1200AdsAction;
        case 61:
            return &StartLotteryAdsAction;
        case 62:
            return &TrialAdsAction;
        case 63:
            return &AddHealthAdsAction;
        case 64:
            return &FreeGlodAdsAction;
        case 65:
            return &ResumHealthAction;
        case 66:
            return &BossResumHealthAdsAction;
        case 67:
            return &BossNalotMeteoAdsAction;
        case 68:
            return &DoubleCoinsAdsAction;
        case 69:
            return &DoubleCoinsAchievementAdsAction;
        case 90:
            return &_closeUI;
        case 124:
            return &NextAdsAction;
        default:
            break;
    }
    if (code >= 70 && code <= 78) return &UniversalAction;
    return nullptr;
}

void NativeCallSDK::SDKCallNAT(std::string text) {
    sky::log("NativeCallSDK: SDKCallNAT ", text);
    if (text.empty()) return;
    // With no "|" in the text, find gives npos and substr keeps the whole of it, so "54" and
    // "54|x" both give 54.
    const std::optional<int> parsed = wholeNumber(std::string_view(text).substr(0, text.find('|')));
    if (!parsed) return;
    const int code = *parsed;
    // Done before the slot is looked up, so the music returns even when no reward is waiting or
    // its owner has gone.
    if ((code >= 50 && code <= 100) || code == 106 || code == 115) muteMusic(false);
    // A known code ends here even if its slot is empty, so a repeated message grants nothing and
    // the switch below never sees these codes.
    if (StoredAction* slot = slotOf(code)) {
        runOnce(*slot);
        return;
    }
    DataCR* data = DataCR::instance.get();
    switch (code) {
        case 0:
            // The flag makes a repeated message harmless: the doubler is set, saved and announced
            // once.
            if (data && !data->CoinDubler) {
                data->CoinDubler = true;
                data->SaveZmienne();
                DialogMgr::ShowInfo("购买成功");
            }
            break;
        case 1:
        case 2:
        case 3:
            if (data) {
                static constexpr int kPacks[] = {6000, 15000, 80000};
                // The case labels keep the index within 0 to 2; code 2, for example, adds
                // kPacks[1], 15000 coins.
                data->setTotalCoin(data->getTotalCoin() + kPacks[code - 1]);
                data->SaveZmienne();
                DialogMgr::ShowInfo("购买成功");
            }
            break;
        // These are the ids of the placements that put the mask up. A new placement sent with the
        // mask needs its code here, or the mask would stay.
        case 105:
        case 114:
        case 118:
        case 119:
        case 132:
            showMask(false);
            break;
        case 113:
            sky::log("loading");
            sky::Time::setTimeScale(1);
            // Stops the fallback timer from Loading; left running, it could finish a later loading
            // request too early.
            cancelInvoke("LoadSuccessed");
            runOnce(LoadingSuccess);
            break;
        case 151:
            if (isBoardAds && startAdsTime()) InformationBoard();
            break;
        case 801:
        case 802:
            // The opening placement is asked for before the waiting start-up action runs.
            KaiPing();
            runOnce(InitAndroidAction);
            break;
        default:
            break;
    }
}

// Despite its name it stores the name it is given and returns nothing.
void NativeCallSDK::GetCompanyName(std::string name) {
    companyName = std::move(name);
}

// Loading's timer and the cancel in SDKCallNAT name this method by string, so a rename has to be
// made there as well.
void NativeCallSDK::LoadSuccessed() {
    runOnce(LoadingSuccess);
}

// Overwrites whatever value was stored, which opens the InformationBoard placement from here on.
void NativeCallSDK::onStart() {
    sky::Prefs::setInt("StartAdsTime", 1);
}

// The strings are the names used from outside the class, so they must stay as they are even if a
// C++ member is renamed.
SKY_COMPONENT(NativeCallSDK) {
    t.field("index", &NativeCallSDK::index)
        .field("ShowLotteryCount", &NativeCallSDK::ShowLotteryCount)
        .field("propCount", &NativeCallSDK::propCount)
        .method("SDKCallNAT", &NativeCallSDK::SDKCallNAT)
        .method("GetCompanyName", &NativeCallSDK::GetCompanyName)
        .method("LoadSuccessed", &NativeCallSDK::LoadSuccessed);
}
