/*
 * Fetches text over HTTP, with a worker thread for each transfer, and gives the results back in
 * the engine's frame. fetchText wraps a request in a Job; a refused address is marked finished at
 * once, an accepted one gets a worker that runs curl. The module's onInput later takes out the
 * finished jobs, joins their threads, fills in the shared TextDownload and calls onDone. At
 * shutdown one abort flag, which the running transfers poll, stops them all before their threads
 * are joined.
 */
#include "engine/platform/Download.h"

#include <curl/curl.h>

#include <atomic>
#include <cctype>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Module.h"

namespace sky {

namespace {

// http:// or https:// (any case), with no spaces or control characters anywhere.
bool allowedUrl(const std::string& url, std::string& why) {
    // Only the address is lowered, so the prefix passed in has to be lower case.
    auto starts = [&](std::string_view p) {
        if (url.size() < p.size()) return false;
        for (size_t i = 0; i < p.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(url[i])) != p[i]) return false;
        return true;
    };
    if (!starts("http://") && !starts("https://")) {
        why = "only http and https addresses are fetched";
        return false;
    }
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7f) {
            why = "the address holds spaces or control characters";
            return false;
        }
    return true;
}

// Held by unique_ptr so that its address stays fixed while jobs_ grows or shrinks: the worker and
// curl both keep pointers to it.
struct Job {
    TextDownloadPtr request;  // touched on the main thread only
    std::function<void(const TextDownload&)> onDone;
    std::string url;
    long timeoutMs = 0;
    size_t maxBytes = 0;
    // Written by the worker before `finished` is set, read by the main thread after.
    std::string body;
    long status = 0;
    std::string error;
    bool ok = false;
    // Tells a stop at the size limit from other write errors.
    bool tooLong = false;
    std::thread worker;
    std::atomic<bool> finished{false};
};

// An answer of exactly maxBytes still fits: with a limit of 1000 and 900 bytes held, a block of
// 100 is taken and one of 101 ends the transfer.
size_t onBody(char* data, size_t size, size_t count, void* user) {
    auto* job = static_cast<Job*>(user);
    const size_t n = size * count;
    if (job->body.size() + n > job->maxBytes) {
        job->tooLong = true;
        return 0;  // curl stops with a write error
    }
    job->body.append(data, n);
    return n;
}

// A result other than zero makes curl give up the transfer. `user` is the module's abort flag,
// shared by its workers.
int onProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<std::atomic<bool>*>(user)->load() ? 1 : 0;
}

void fetch(Job& job, std::atomic<bool>& abort) {
    CURL* curl = curl_easy_init();
    if (!curl) {
        job.error = "could not start a transfer";
        return;
    }
    char errbuf[CURL_ERROR_SIZE] = {0};
    curl_easy_setopt(curl, CURLOPT_URL, job.url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    // allowedUrl sees just the first address, so redirects need their own limit to the same
    // protocols.
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
    // Keeps curl from using signals for timeouts, which do not work well with several threads.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, job.timeoutMs);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, std::min(job.timeoutMs, 10000L));
    curl_easy_setopt(curl, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(curl, CURLOPT_USERAGENT, "skyburrow");
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errbuf);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &onBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &job);
    // Without this curl would not call onProgress, and an abort would go unnoticed until the
    // transfer ended.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &onProgress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &abort);
    const CURLcode rc = curl_easy_perform(curl);
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &job.status);
    curl_easy_cleanup(curl);
    // Checked before rc, because stopping at the limit also makes curl return an error, with a
    // less useful message.
    if (job.tooLong) {
        job.error = "the answer is longer than " + std::to_string(job.maxBytes) + " bytes";
    } else if (rc != CURLE_OK) {
        job.error = errbuf[0] ? errbuf : curl_easy_strerror(rc);
    } else if (job.status >= 400) {
        // curl counts a reply such as 404 as a completed transfer, so it has to be turned into a
        // failure here.
        job.error = "HTTP " + std::to_string(job.status);
    } else {
        job.ok = true;
        // A byte-order mark would show as stray glyphs at the top of the text.
        if (job.body.rfind("\xEF\xBB\xBF", 0) == 0) job.body.erase(0, 3);
    }
    // A failed download hands over no partial text.
    if (!job.ok) job.body.clear();
}

// Owns the downloads of one engine: starts their workers, hands finished ones over in frame step 1
// and stops every worker when the engine shuts down.
class DownloadModule final : public Module {
public:
    explicit DownloadModule(Engine&) {
        static std::once_flag once;
        // Global setup runs once per program, before the first worker can use curl.
        std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
        current_ = this;
    }
    ~DownloadModule() override {
        stopAll();
        // A newer module may have taken over current_, and then it must stay.
        if (current_ == this) current_ = nullptr;
    }
    static DownloadModule* current() { return current_; }

    // busy_ goes up before the thread exists, so a quick worker cannot lower it first and waitIdle
    // cannot miss it. `j` stays valid after the move, since only the pointer moves.
    void start(std::unique_ptr<Job> job) {
        Job& j = *job;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            ++busy_;
        }
        jobs_.push_back(std::move(job));
        j.worker = std::thread([this, &j] {
            fetch(j, abort_);
            // `finished` and busy_ change under one lock, so once waitIdle returns true the next
            // handOver finds every started job ready.
            std::lock_guard<std::mutex> lock(mutex_);
            j.finished = true;
            --busy_;
            idle_.notify_all();
        });
    }

    // Results that failed before a worker was needed go out with the next hand-over too.
    void fail(std::unique_ptr<Job> job, std::string why) {
        // No thread is started, and onDone waits for handOver instead of running inside fetchText.
        job->error = std::move(why);
        job->finished = true;
        jobs_.push_back(std::move(job));
    }

    void onInput() override { handOver(); }
    void onShutdown() override { stopAll(); }

    // Waits for transfers only; results are still delivered by onInput. Returns false when the
    // time runs out first.
    bool waitIdle(double maxSeconds) {
        std::unique_lock<std::mutex> lock(mutex_);
        return idle_.wait_for(lock, std::chrono::duration<double>(maxSeconds), [this] { return busy_ == 0; });
    }
    // Includes jobs that have finished but are not handed over yet.
    int pending() const { return static_cast<int>(jobs_.size()); }

private:
    void handOver() {
        // Finished jobs leave jobs_ before any callback runs, because onDone may call fetchText,
        // which adds to jobs_ and would invalidate the iterator.
        std::vector<std::unique_ptr<Job>> done;
        for (auto it = jobs_.begin(); it != jobs_.end();) {
            if ((*it)->finished) {
                done.push_back(std::move(*it));
                it = jobs_.erase(it);
            } else {
                ++it;
            }
        }
        for (auto& job : done) {
            if (job->worker.joinable()) job->worker.join();
            TextDownload& r = *job->request;
            r.ok = job->ok;
            r.status = job->status;
            r.text = std::move(job->body);
            r.error = job->error;
            r.progress = 1;
            r.done = true;
            if (!r.ok) logWarning("download failed: ", r.url, ": ", r.error);
            if (job->onDone) job->onDone(r);
        }
    }

    // The flag goes up before the first join, so the transfers wind down together. Jobs dropped
    // here get no onDone. A second call, from the destructor after onShutdown, finds nothing left
    // to join.
    void stopAll() {
        abort_ = true;
        for (auto& job : jobs_)
            if (job->worker.joinable()) job->worker.join();
        jobs_.clear();
    }

    static inline DownloadModule* current_ = nullptr;
    std::vector<std::unique_ptr<Job>> jobs_;
    std::atomic<bool> abort_{false};
    std::mutex mutex_;
    std::condition_variable idle_;
    int busy_ = 0;
};
SKY_MODULE(DownloadModule, -50);

}  // namespace

TextDownloadPtr Downloads::fetchText(std::string url, std::function<void(const TextDownload&)> onDone,
                                     float timeoutSeconds) {
    auto request = std::make_shared<TextDownload>();
    request->url = url;
    DownloadModule* m = DownloadModule::current();
    // The request comes back already done, and onDone is not called.
    if (!m) {
        logError("download of ", url, " with no running engine");
        request->error = "no engine";
        request->done = true;
        return request;
    }
    auto job = std::make_unique<Job>();
    job->request = request;
    job->onDone = std::move(onDone);
    job->url = std::move(url);
    const float t = timeoutSeconds > 0 ? timeoutSeconds : defaultTimeout;
    // At least 1, because curl reads a timeout of 0 as no limit: 0.0004 seconds would otherwise be
    // cut to 0.
    job->timeoutMs = std::max(1L, static_cast<long>(t * 1000));
    job->maxBytes = maxBytes;
    std::string why;
    if (!allowedUrl(job->url, why))
        m->fail(std::move(job), why);
    else
        m->start(std::move(job));
    return request;
}

// With no engine there is nothing to wait for, which counts as success.
bool Downloads::waitForWorkers(double maxSeconds) {
    DownloadModule* m = DownloadModule::current();
    return !m || m->waitIdle(maxSeconds);
}

int Downloads::pending() {
    DownloadModule* m = DownloadModule::current();
    return m ? m->pending() : 0;
}

}  // namespace sky
