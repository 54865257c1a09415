// The skyburrow program itself, run as a player runs it: its exit codes, what it prints to the
// terminal and to its log file, and how it ends on a signal.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "support/TempContent.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

// The program, built next to this test program.
fs::path program() {
    return fs::read_symlink("/proc/self/exe").parent_path() / "skyburrow";
}

std::string readAll(int fd) {
    std::string out;
    char chunk[4096];
    for (ssize_t n; (n = ::read(fd, chunk, sizeof chunk)) != 0;) {
        if (n < 0) {
            if (errno == EINTR) continue;
            break;
        }
        out.append(chunk, static_cast<std::size_t>(n));
    }
    return out;
}

struct Finished {
    int exitCode = -1;  // the status of a normal exit; -1 when a signal ended it
    std::string out, err;
};

// Runs the program with `args`. With `stopWhen`, waits until standard error shows that text, then
// sends `signal` (nothing is timed: the program's own output says when it is playing).
Finished run(const std::vector<std::string>& args, const char* stopWhen = nullptr, int signal = 0) {
    int outPipe[2], errPipe[2];
    EXPECT_EQ(::pipe(outPipe), 0);
    EXPECT_EQ(::pipe(errPipe), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, outPipe[1], 1);
    posix_spawn_file_actions_adddup2(&actions, errPipe[1], 2);
    posix_spawn_file_actions_addclose(&actions, outPipe[0]);
    posix_spawn_file_actions_addclose(&actions, errPipe[0]);
    std::vector<std::string> argv = {program().string()};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<char*> cargs;
    for (std::string& a : argv) cargs.push_back(a.data());
    cargs.push_back(nullptr);
    pid_t pid = 0;
    const int spawned = ::posix_spawn(&pid, cargs[0], &actions, nullptr, cargs.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(outPipe[1]);
    ::close(errPipe[1]);
    Finished f;
    EXPECT_EQ(spawned, 0) << program();
    if (spawned != 0) return f;

    if (stopWhen) {
        char chunk[4096];
        for (ssize_t n;
             f.err.find(stopWhen) == std::string::npos && (n = ::read(errPipe[0], chunk, sizeof chunk)) != 0;)
            if (n > 0) f.err.append(chunk, static_cast<std::size_t>(n));
        ::kill(pid, signal);
    }
    f.err += readAll(errPipe[0]);
    f.out = readAll(outPipe[0]);
    ::close(outPipe[0]);
    ::close(errPipe[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (WIFEXITED(status)) f.exitCode = WEXITSTATUS(status);
    return f;
}

std::size_t lineCount(const std::string& text) {
    return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
}

std::string readFile(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

TEST(Program, AStopSignalEndsTheGameThroughItsNormalQuitAtTheEndOfAFrame) {
    const struct {
        const char* name;
        int signal;
    } cases[] = {{"SIGINT", SIGINT}, {"SIGTERM", SIGTERM}, {"SIGHUP", SIGHUP}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::TempFolder data;
        // --verbose prints the automatic player's first line once the game is playing.
        const Finished f = run({"--headless", "--autoplay", "--frames", "100000000", "--report", "--verbose",
                                "--data-dir", data.dir().string()},
                               "Autoplay: the tutorial is marked as shown", c.signal);
        EXPECT_EQ(f.exitCode, 128 + c.signal) << f.err;
        EXPECT_NE(f.out.find("\"frames\":"), std::string::npos) << "the report line is printed: " << f.out;
        const std::string log = readFile(data.dir() / "skyburrow.log");
        EXPECT_NE(log.find("stopped by signal " + std::to_string(c.signal)), std::string::npos) << log;
    }
}

TEST(Program, ExitCodesAndWhatTheTerminalShows) {
    testsupport::TempContent broken;  // no main scene at all
    broken.write("scenes/Other.json", R"({"objects": []})");
    testsupport::TempFolder data;
    const struct {
        const char* name;
        std::vector<std::string> args;
        int exitCode;
        const char* says;  // on standard output or error
    } cases[] = {
        {"help", {"--help"}, 0, "--verbose"},
        {"an unknown option", {"--loud"}, 2, "unknown option --loud"},
        {"a screenshot size that is no size",
         {"--screenshot-size", "720by1280"},
         2,
         "--screenshot-size needs"},
        {"a main scene that cannot be loaded",
         {"--headless", "--frames", "5", "--content", broken.dir().string(), "--data-dir",
          data.dir().string()},
         1,
         "no scene named \"Main\""},
        {"ten seconds of play",
         {"--headless", "--autoplay", "--frames", "600", "--data-dir", data.dir().string()},
         0,
         ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Finished f = run(c.args);
        EXPECT_EQ(f.exitCode, c.exitCode) << f.err;
        EXPECT_NE((f.out + f.err).find(c.says), std::string::npos) << f.out << f.err;
    }

    // The game's own lines go to the log file, not to the terminal, and the last run's file is kept.
    const Finished quiet =
        run({"--headless", "--autoplay", "--frames", "600", "--data-dir", data.dir().string()});
    EXPECT_LT(lineCount(quiet.err), 5u) << quiet.err;
    const std::string log = readFile(data.dir() / "skyburrow.log");
    EXPECT_GT(lineCount(log), lineCount(quiet.err));
    EXPECT_TRUE(fs::exists(data.dir() / "skyburrow.log.1"));
}

TEST(Program, TheScreenshotIsDrawnAtTheSizeAsked) {
    testsupport::TempFolder data;
    const fs::path shot = data.dir() / "portrait.png";
    const Finished f = run({"--headless", "--frames", "2", "--data-dir", data.dir().string(), "--screenshot",
                            shot.string(), "--screenshot-size", "720x1280"});
    ASSERT_EQ(f.exitCode, 0) << f.err;
    // A PNG gives its width and height as big-endian words at bytes 16 and 20.
    const std::string png = readFile(shot);
    ASSERT_GE(png.size(), 24u);
    auto word = [&](size_t at) {
        uint32_t v = 0;
        for (size_t i = 0; i < 4; ++i) v = v << 8 | static_cast<unsigned char>(png[at + i]);
        return v;
    };
    EXPECT_EQ(word(16), 720u);
    EXPECT_EQ(word(20), 1280u);
}

}  // namespace
