/*
 * Answers the game's native calls on the desktop. A command enters at natCallIOS, answers() turns
 * it into messages, and each one either goes straight to the bridge object or is parked in the
 * single Advert record while a panel covers the screen and game time stands still. The
 * SimulatedAdverts module polls the real clock and, once the time is up, lets the game go on and
 * sends the parked message. answers() and availability() depend only on their arguments.
 */
#include "publisher/sdk/DesktopSdk.h"

#include <charconv>
#include <optional>

#include "engine/core/Core.h"
#include "engine/core/Module.h"
#include "engine/platform/NativeBridge.h"
#include "engine/ui/UIWidget.h"
#include "publisher/NativeCallSDK.h"

namespace publisher {

namespace {

// The whole string has to be one integer. For "12a" the parse stops at the "a", so r.ptr is not
// the end and the id counts as no number; an empty id or a value too large for int fails as well.
std::optional<int> number(const std::string& id) {
    int v = 0;
    const auto r = std::from_chars(id.data(), id.data() + id.size(), v);
    if (r.ec != std::errc() || r.ptr != id.data() + id.size() || id.empty()) return std::nullopt;
    return v;
}

// With no current engine this is false, so a call made that early gets the plain, non-simulated
// answer.
bool simulating() {
    const sky::Engine* engine = sky::Engine::tryCurrent();
    return engine && engine->config().simulateSdk;
}

// The advert in flight: the reward message goes out when its real time is up.
struct Advert {
    bool showing = false;
    double until = 0;
    // The time scale from before the advert, put back when it ends.
    float heldScale = 1;
    std::string message;
    sky::Ref<sky::SceneObject> screen;
};
Advert& advert() {
    // Built on first use, so it does not depend on the order in which static objects are
    // initialised.
    static Advert a;
    return a;
}

// A full-screen dark panel with a line of text, over everything.
void showAdvertScreen() {
    sky::Engine& engine = sky::Engine::current();
    sky::SceneObject* screen = engine.createObject("SimulatedAdvert");
    screen->setLayer(5);
    auto* mask = screen->addComponent<sky::UIInputMask>();
    mask->setColor({0.05f, 0.05f, 0.08f, 0.92f});
    mask->sortingOrder = 30000;
    sky::SceneObject* line = engine.createObject("Text", screen);
    line->setLayer(5);
    auto* label = line->addComponent<sky::UILabel>();
    label->fontSize = 40;
    // One above the panel's order, so that the text lies over the dark colour and not under it.
    label->sortingOrder = 30001;
    label->raycastTarget = false;
    label->setText("Advert (simulated)");
    advert().screen = screen;
}

void startAdvert(const std::string& message) {
    Advert& a = advert();
    if (a.showing) return;  // one advert at a time; a second request while one shows gets nothing
    a.showing = true;
    // Real time is needed here: the scaled clock stops once the scale is 0, and the advert would
    // never end.
    a.until = sky::Time::realtimeSinceStartup() + DesktopSdk::kAdvertSeconds;
    a.message = message;
    // Read before the scale is set to 0; the other way round 0 would be held and the game would
    // stay stopped after the advert.
    a.heldScale = sky::Time::timeScale();
    sky::Time::setTimeScale(0);
    showAdvertScreen();
    sky::log("DesktopSdk: a simulated advert shows for ", DesktopSdk::kAdvertSeconds, " s");
}

// Ends the simulated advert when its real time is up: the game goes on and the reward is sent.
class SimulatedAdverts final : public sky::Module {
public:
    // The record is static and outlives the module, so it is emptied at both ends; an advert cut
    // short under one engine does not carry over to the next.
    explicit SimulatedAdverts(sky::Engine&) { advert() = {}; }
    ~SimulatedAdverts() override { advert() = {}; }
    void onInput() override {
        Advert& a = advert();
        if (!a.showing || sky::Time::realtimeSinceStartup() < a.until) return;
        a.showing = false;
        // Only a scale still at 0 is replaced. If other code chose another scale during the
        // advert, that choice stands.
        if (sky::Time::timeScale() == 0) sky::Time::setTimeScale(a.heldScale);
        if (sky::SceneObject* s = a.screen.get()) sky::destroy(s);
        sky::log("DesktopSdk: the simulated advert ends; message ", a.message);
        sky::NativeBridge::sendMessage(NativeCallSDK::kTypeName, "SDKCallNAT", a.message);
    }
};
SKY_MODULE(SimulatedAdverts, -41);

std::string natCallIOS(const sky::NativeArgs& a) {
    const std::string& id = a[0];
    sky::log("DesktopSdk: command ", id, " (", a[1], ", ", a[2], ")");
    bool shows = false;
    const bool simulate = simulating();
    // The range expression is evaluated before the loop body runs, so `shows` is already filled in
    // when it is tested. It is one flag for the whole answer, not one for each message.
    for (const std::string& message : DesktopSdk::answers(id, simulate, &shows)) {
        if (shows)
            startAdvert(message);
        else
            sky::NativeBridge::sendMessage(NativeCallSDK::kTypeName, "SDKCallNAT", message);
    }
    return {};
}

struct Registration {
    // Runs while static objects are initialised, so install() may only register handlers; whether
    // to simulate is asked later, at each call.
    Registration() { DesktopSdk::install(); }
};
const Registration registered;

}  // namespace

// Purchase ids are settled before `simulate` is looked at: "2" gives "1" either way, while "60"
// gives "1" only when simulating. An id that is not a number takes the second path too.
std::string DesktopSdk::availability(const std::string& id, bool simulate) {
    const std::optional<int> n = number(id);
    if (n && *n >= 0 && *n <= 3) return "1";  // no purchases here
    return simulate ? "1" : "0";
}

// `shows` is cleared first, so a caller never reads a stale value on the early returns. When
// simulating, "57" gives "57|0" with an advert, "105" gives "105|0" without one, and "120" gives
// nothing.
std::vector<std::string> DesktopSdk::answers(const std::string& id, bool simulate, bool* shows) {
    if (shows) *shows = false;
    if (!simulate) return {};
    const std::optional<int> n = number(id);
    if (!n) return {};
    if (*n >= 50 && *n <= 100) {
        if (shows) *shows = true;
        return {id + "|0"};
    }
    switch (*n) {
        case 105:
        case 114:
        case 118:
        case 119:
        case 132:
            return {id + "|0"};  // the interstitial closes: its mask goes
        default:
            return {};
    }
}

bool DesktopSdk::advertShowing() {
    return advert().showing;
}

void DesktopSdk::install() {
    // Each number is the method's argument count and has to cover the highest index its handler
    // reads, such as a[4] for 5.
    sky::NativeBridge::define(NativeCallSDK::kPluginClass)
        .method("NatCallIOS", 3, natCallIOS)
        .method("NatCallIOSBackString", 3,
                [](const sky::NativeArgs& a) { return availability(a[0], simulating()); })
        .method("getGameProgress", 5,
                [](const sky::NativeArgs& a) {
                    sky::log("DesktopSdk: getGameProgress ", a[0], "|", a[1], "|", a[2], "|", a[3], "|",
                             a[4]);
                    return std::string();
                })
        .method("getAndRe", 3,
                [](const sky::NativeArgs& a) {
                    sky::log("DesktopSdk: state query ", a[0], " (no answer here)");
                    return std::string();
                })
        .method("getGameProgressKQSDK", 2, [](const sky::NativeArgs& a) {
            sky::log("DesktopSdk: key ", a[0], " = ", a[1]);
            return std::string();
        });
}

}  // namespace publisher
