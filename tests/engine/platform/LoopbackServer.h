// A small HTTP server on the loopback interface for download tests (cpp-httplib): fixed answers by
// path, optionally late, "404 not found" for any other path.
#pragma once

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <map>
#include <string>
#include <thread>

namespace testsupport {

class LoopbackServer {
public:
    struct Answer {
        int status = 200;
        std::string body;
        int delayMs = 0;  // a peer that answers late
    };

    LoopbackServer() {
        server_.Get(".*", [this](const httplib::Request& request, httplib::Response& response) {
            serve(request, response);
        });
        port_ = server_.bind_to_any_port("127.0.0.1");  // listening from here on: no request is lost
        thread_ = std::thread([this] {
            server_.listen_after_bind();
            ended_ = true;
        });
        // stop() does nothing to a server whose loop has not begun, and that loop would then never
        // end: wait for it before any test can end.
        while (!server_.is_running() && !ended_) std::this_thread::yield();
    }
    ~LoopbackServer() {
        stopping_ = true;  // late answers give up waiting
        server_.stop();
        thread_.join();
    }
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    // Set the answers before any request is made.
    void answer(const std::string& path, Answer a) { answers_[path] = std::move(a); }
    std::string url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }

private:
    void serve(const httplib::Request& request, httplib::Response& response) {
        Answer a{404, "not found", 0};
        if (auto it = answers_.find(request.path); it != answers_.end()) a = it->second;
        for (int waited = 0; waited < a.delayMs && !stopping_; waited += 10)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        response.status = a.status;
        response.set_content(a.body, "text/plain; charset=utf-8");
    }

    httplib::Server server_;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    std::atomic<bool> ended_{false};
    std::map<std::string, Answer> answers_;
    std::thread thread_;
};

}  // namespace testsupport
