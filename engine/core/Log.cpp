/*
 * Sends each log line to up to three places: standard error, an open file and a capture in memory.
 * One shared state holds the capture, the echo settings and the file, so they apply to the whole
 * process. The echo settings limit standard error alone; the file and the capture take lines of
 * every level.
 */
#include "engine/core/Log.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace sky {
namespace {
// Tests can write a great many lines; the capture keeps the newest ones.
constexpr size_t kMaxCaptured = 20000;
// A long session's log file stays far from filling a disk.
constexpr size_t kMaxFileBytes = 16u << 20;

struct LogState {
    std::vector<LogLine> lines;
    bool echo = true;
    LogLevel echoLevel = LogLevel::Warning;
    std::FILE* file = nullptr;
    size_t fileBytes = 0;
};

// Built on first use, so logging works even from another file's static initialisers.
LogState& state() {
    static LogState s;
    return s;
}

const char* prefix(LogLevel level) {
    return level == LogLevel::Error ? "error: " : level == LogLevel::Warning ? "warning: " : "";
}

void writeToFile(LogState& s, LogLevel level, const std::string& text) {
    if (!s.file || s.fileBytes >= kMaxFileBytes) return;
    const char* p = prefix(level);
    // Counts the newline too: a warning "abc" adds 9 + 3 + 1 = 13 bytes. The line that reaches the
    // limit gives way to the notice, and the count then stops later calls above.
    s.fileBytes += std::strlen(p) + text.size() + 1;
    if (s.fileBytes >= kMaxFileBytes) {
        std::fputs("warning: the log file is full; later lines are not kept\n", s.file);
        std::fflush(s.file);
        return;
    }
    std::fprintf(s.file, "%s%s\n", p, text.c_str());
}
}  // namespace

void Log::write(LogLevel level, std::string text) {
    auto& s = state();
    if (s.echo && level >= s.echoLevel) std::fprintf(stderr, "%s%s\n", prefix(level), text.c_str());
    writeToFile(s, level, text);
    // Dropping half at once keeps the costly shift rare: at 20000 lines the oldest 10000 go.
    if (s.lines.size() >= kMaxCaptured) s.lines.erase(s.lines.begin(), s.lines.begin() + kMaxCaptured / 2);
    // Comes last because it moves the text away.
    s.lines.push_back({level, std::move(text)});
}

const std::vector<LogLine>& Log::lines() {
    return state().lines;
}
void Log::clear() {
    state().lines.clear();
}
void Log::setEcho(bool echo) {
    state().echo = echo;
}
void Log::setEchoLevel(LogLevel level) {
    state().echoLevel = level;
}

void Log::openFile(const std::filesystem::path& file) {
    closeFile();
    std::filesystem::path previous = file;
    previous += ".1";
    // Must precede the open, whose O_TRUNC would empty the previous log.
    std::rename(file.c_str(), previous.c_str());
    // Never through a link: the log is the game's own file in its own folder.
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644);
    std::FILE* f = fd >= 0 ? ::fdopen(fd, "w") : nullptr;
    if (!f) {
        // Saved first, as close may change errno.
        const int err = errno;
        if (fd >= 0) ::close(fd);
        std::fprintf(stderr, "warning: cannot write the log file %s: %s\n", file.c_str(), std::strerror(err));
        return;
    }
    // Line buffering hands each finished line to the system at once.
    std::setvbuf(f, nullptr, _IOLBF, 0);
    auto& s = state();
    s.file = f;
    s.fileBytes = 0;
}

void Log::closeFile() {
    auto& s = state();
    if (s.file) std::fclose(s.file);
    s.file = nullptr;
}

bool Log::contains(std::string_view fragment) {
    for (const auto& l : state().lines)
        if (l.text.find(fragment) != std::string::npos) return true;
    return false;
}

}  // namespace sky
