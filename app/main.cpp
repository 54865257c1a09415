// skyburrow: the command line, then the window loop or the headless loop.
#include <signal.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "app/Report.h"
#include "engine/core/Core.h"
#include "engine/platform/Storage.h"
#include "engine/render/Window.h"

namespace {

struct Options {
    bool headless = false;
    bool autoplay = false;
    // Optional, because 0 is a real limit: --frames 0 runs no frame, while leaving the option out
    // sets no limit.
    std::optional<long> frames;
    std::optional<double> seconds;
    uint64_t seed = 1;
    std::string dataDir, contentDir, screenshot;
    int shotWidth = 0, shotHeight = 0;  // the screenshot's size; 0: the window's (1280x720 headless)
    bool report = false, simulateSdk = false, dev = false, fullscreen = false, verbose = false;
};

const char* kHelp =
    "usage: skyburrow [options]\n"
    "  --headless         run without a window (also chosen when there is no display)\n"
    "  --autoplay         a simple player holds and releases the finger by the ground ahead\n"
    "  --frames N         stop after N frames\n"
    "  --seconds N        stop after N seconds of game frames\n"
    "  --seed N           seed of the random source (default 1)\n"
    "  --data-dir DIR     keep the save file and settings in DIR\n"
    "  --content DIR      read the game's content from DIR\n"
    "  --screenshot FILE  write a PNG of the last frame\n"
    "  --screenshot-size WxH  draw that PNG at this size, e.g. 720x1280 (default: the window's)\n"
    "  --report           print one JSON line of figures at the end\n"
    "  --simulate-sdk     show simulated adverts and grant their rewards\n"
    "  --dev              developer keys and panels\n"
    "  --fullscreen       open the window full screen\n"
    "  --verbose          print every log line, the game's debug lines too\n"
    "  --help             this text\n"
    "A headless run with no --frames or --seconds plays 60 seconds with --autoplay.\n"
    "The terminal shows warnings and errors; every line goes to skyburrow.log in the data folder\n"
    "(the previous run's to skyburrow.log.1).\n";

// The options that only switch something on.
struct Switch {
    const char* name;
    bool Options::*field;
};
// parse looks here before its own branches, so a new switch needs a row, its bool in Options and a
// line in kHelp.
const Switch kSwitches[] = {
    {"--headless", &Options::headless}, {"--autoplay", &Options::autoplay},
    {"--report", &Options::report},     {"--simulate-sdk", &Options::simulateSdk},
    {"--dev", &Options::dev},           {"--fullscreen", &Options::fullscreen},
    {"--verbose", &Options::verbose},
};

// Returns the exit code 2, so parse and main can pass a usage error straight on.
int usageError(const std::string& message) {
    std::fprintf(stderr, "skyburrow: %s\n(see skyburrow --help)\n", message.c_str());
    return 2;
}

// Succeeds only when the whole text is a number: "12x" leaves end at the x and "" leaves it at the
// start, and both fail. Callers must not use `out` after false, since it may already have been
// written.
template <class T>
bool parseNumber(const char* text, T& out) {
    char* end = nullptr;
    // The strto functions set errno on a range error but never clear it, so an old value would
    // make a good number fail.
    errno = 0;
    if constexpr (std::is_floating_point_v<T>)
        out = static_cast<T>(std::strtod(text, &end));
    else if constexpr (std::is_unsigned_v<T>) {
        // strtoull accepts "-1" and wraps it to the largest value, so the sign is refused before
        // the call.
        if (*text == '-') return false;
        out = static_cast<T>(std::strtoull(text, &end, 10));
    } else
        out = static_cast<T>(std::strtol(text, &end, 10));
    return errno == 0 && end && end != text && *end == '\0';
}

// Returns 0 when the options are good, 1 after --help, 2 on a bad option.
int parse(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Takes the next argument as the option's value and moves i past it, so the loop does not
        // read it as an option. An option that comes last gets nullptr.
        auto value = [&](const char* what) -> const char* {
            if (i + 1 >= argc) return nullptr;
            (void)what;
            return argv[++i];
        };
        // Names must match whole: "--seed=5" matches nothing here or below and ends as an unknown
        // option.
        const auto on = std::find_if(std::begin(kSwitches), std::end(kSwitches),
                                     [&](const Switch& s) { return a == s.name; });
        if (on != std::end(kSwitches)) {
            o.*(on->field) = true;
        } else if (a == "--help" || a == "-h") {
            std::fputs(kHelp, stdout);
            // Arguments are read in order, so a bad option before --help still ends with 2, and
            // anything after it is not looked at.
            return 1;
        } else if (a == "--frames") {
            const char* v = value("N");
            long n = 0;
            if (!v || !parseNumber(v, n) || n < 0)
                return usageError("--frames needs a whole number of 0 or more");
            o.frames = n;
        } else if (a == "--seconds") {
            const char* v = value("N");
            double s = 0;
            // strtod also reads "nan" and "inf": !(s >= 0) refuses the first, which s < 0 would
            // let through, and the upper bound refuses the second.
            if (!v || !parseNumber(v, s) || !(s >= 0) || s > 1e7)
                return usageError("--seconds needs a number of 0 or more");
            o.seconds = s;
        } else if (a == "--seed") {
            const char* v = value("N");
            if (!v || !parseNumber(v, o.seed)) return usageError("--seed needs a whole number of 0 or more");
        } else if (a == "--screenshot-size") {
            const char* v = value("WxH");
            const char* x = v ? std::strchr(v, 'x') : nullptr;
            int w = 0, h = 0;
            // Splits at the first x: "720x1280" gives 720 and 1280, and "720x1280x2" fails because
            // "1280x2" is no number. !x must come first, as the string is built from the range v
            // to x.
            if (!x || !parseNumber(std::string(v, x).c_str(), w) || !parseNumber(x + 1, h) || w < 1 ||
                h < 1 || w > 8192 || h > 8192)
                return usageError("--screenshot-size needs a width and a height such as 720x1280");
            o.shotWidth = w;
            o.shotHeight = h;
        } else if (a == "--data-dir" || a == "--content" || a == "--screenshot") {
            const char* v = value("DIR");
            // An empty path is refused, so an empty string in Options can only mean that the
            // option was not given.
            if (!v || !*v) return usageError(a + " needs a path");
            (a == "--data-dir" ? o.dataDir : a == "--content" ? o.contentDir : o.screenshot) = v;
        } else {
            return usageError("unknown option " + a);
        }
    }
    return 0;
}

// A signal to stop (SIGINT, SIGTERM, SIGHUP) ends the game through its normal quit at the end of the
// current frame; a second one ends it at once by the default action.
volatile sig_atomic_t g_stopSignal = 0;

void onStopSignal(int signal) {
    // Only stores the number, as little else is allowed inside a signal handler; the loop in main
    // acts on it.
    g_stopSignal = signal;
}

void catchStopSignals() {
    struct sigaction action {};
    action.sa_handler = onStopSignal;
    // The default action comes back for the delivered signal alone: after one SIGINT a second
    // SIGINT kills the process, while a first SIGTERM is still caught.
    action.sa_flags = SA_RESETHAND;
    sigemptyset(&action.sa_mask);
    for (int signal : {SIGINT, SIGTERM, SIGHUP}) sigaction(signal, &action, nullptr);
}

bool displayAvailable() {
    const char* x = std::getenv("DISPLAY");
    const char* w = std::getenv("WAYLAND_DISPLAY");
    // A variable that is set but empty counts as no display.
    return (x && *x) || (w && *w);
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    // Help is a success, so parse's 1 becomes exit code 0, while 2 is passed on.
    if (int r = parse(argc, argv, o)) return r == 1 ? 0 : r;
    // Must come before the next test, so that a machine without a display also gets the 60 second
    // limit and does not play on without end.
    if (!o.headless && !displayAvailable()) o.headless = true;
    if (o.headless && !o.frames && !o.seconds) {
        o.seconds = 60;
        o.autoplay = true;
    }

    sky::EngineConfig cfg;
    cfg.headless = o.headless;
    cfg.seed = o.seed;
    cfg.dev = o.dev;
    cfg.fullscreen = o.fullscreen;
    cfg.simulateSdk = o.simulateSdk;
    if (!o.dataDir.empty()) cfg.dataDir = o.dataDir;
    if (!o.contentDir.empty()) cfg.contentDir = o.contentDir;
    std::error_code ec;
    // With ec given, a path that cannot be read counts as missing and does not throw.
    if (!std::filesystem::is_directory(cfg.contentDir / "scenes", ec))
        return usageError("no game content in " + cfg.contentDir.string());

    if (o.verbose) sky::Log::setEchoLevel(sky::LogLevel::Debug);
    // The log's path comes from the data folder, so the folder is set first; the log opens before
    // the engine is built so that it can hold the engine's start-up messages.
    sky::DataFolder::set(cfg.dataDir);
    sky::Log::openFile(sky::DataFolder::path() / "skyburrow.log");
    // Caught from here on, a signal during start-up is kept in the flag and takes effect after the
    // first frame.
    catchStopSignals();

    sky::Engine engine(cfg);
    // The engine has said why; without its main scene there is no game to play.
    if (!engine.sceneByName(engine.mainSceneName())) return 1;
    skyburrow::RunFigures figures;
    skyburrow::startRun(engine, o.autoplay);

    // -1 stands for no limit; parse refuses negative values, so it cannot clash with a given one.
    const long maxFrames = o.frames ? *o.frames : -1;
    const double maxSeconds = o.seconds ? *o.seconds : -1;
    using Clock = std::chrono::steady_clock;
    while (!engine.quitRequested()) {
        // Tested before the frame: with --frames 3 the fourth pass finds 3 counted and leaves.
        if (maxFrames >= 0 && static_cast<long>(figures.frames) >= maxFrames) break;
        // The small margin absorbs rounding: a clock at 0.9999999999 counts as 1 second and does
        // not cost an extra frame.
        if (maxSeconds >= 0 && engine.time().unscaledTime + 1e-9 >= maxSeconds) break;
        // The window paces real frames (and handles its events inside the frame's input step);
        // headless runs use the fixed frame time so that every run is reproducible.
        double dt = o.headless ? cfg.frameTime : sky::Window::waitNextFrame();
        // Skipped passes are not added to the figures, so they do not use up --frames.
        if (engine.inBackground()) continue;  // minimised: nothing runs until the window is back
        skyburrow::beforeFrame(engine, o.autoplay);
        // The frame's cost is the game's work: not the automatic player's look ahead above, and not
        // the wait for the display's flip inside the frame.
        auto begin = Clock::now();
        engine.frame(dt);
        const double presentMs = sky::Window::lastPresentSeconds() * 1000;
        // A frame of 16 ms with 12 ms of presenting counts as 4 ms of work; addFrame raises a
        // negative difference to 0.
        figures.addFrame(std::chrono::duration<double, std::milli>(Clock::now() - begin).count() - presentMs,
                         presentMs);
        if (!skyburrow::afterFrame(engine)) break;
        // Read between frames, so the frame in progress is finished before the engine is told to
        // quit.
        if (g_stopSignal) engine.quit();
    }
    int rc = 0;
    // Taken after the loop while the engine still exists. A failed write sets the exit code but
    // does not hold back the report.
    if (!o.screenshot.empty() && !skyburrow::screenshot(engine, o.screenshot, o.shotWidth, o.shotHeight))
        rc = 1;
    if (o.report) std::printf("%s\n", skyburrow::reportLine(engine, figures).c_str());
    if (g_stopSignal) {
        sky::log("skyburrow: stopped by signal ", static_cast<int>(g_stopSignal));
        // The shell's convention for a death by signal: SIGINT is 2 and gives 130. A failed
        // screenshot keeps its 1.
        if (rc == 0) rc = 128 + g_stopSignal;
    }
    return rc;
}
