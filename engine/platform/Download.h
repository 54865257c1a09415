// Text downloads over http and https. A download runs on a worker thread of its own; its result is
// handed over on the main thread at the start of a later frame (frame step 1), so a routine can wait
// for it with `co_await WaitAsync{download}` and game code never sees a half-written result.
//
// Life cycle: started -> running on its worker -> done (text, or failed: empty text, a reason and a
// log line). Timeouts, refused connections, HTTP errors (status 400 and above), over-long answers and
// addresses that are not http or https all fail the same way; nothing is thrown.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Routine.h"

namespace sky {

struct TextDownload : AsyncState {
    std::string url;
    std::string text;  // empty when it failed
    bool ok = false;
    long status = 0;    // the HTTP status, 0 when no answer came
    std::string error;  // why it failed
};
using TextDownloadPtr = std::shared_ptr<TextDownload>;

class Downloads {
public:
    // Starts fetching `url` as text, giving up after `timeoutSeconds` (0: defaultTimeout). `onDone`
    // runs on the main thread when the result is handed over. Needs a running engine.
    static TextDownloadPtr fetchText(std::string url, std::function<void(const TextDownload&)> onDone = {},
                                     float timeoutSeconds = 0);
    // Blocks until no worker is busy any more, or `maxSeconds` have passed (false then). The results
    // are still handed over by the next frame. For tests and tools.
    static bool waitForWorkers(double maxSeconds);
    // Downloads started and not yet handed over.
    static int pending();

    static inline float defaultTimeout = 15;
    // Answers longer than this fail.
    static inline size_t maxBytes = 4 * 1024 * 1024;
};

}  // namespace sky
