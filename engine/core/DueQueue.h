// Requests that take effect some frames after they are made (scene loads and unloads, template and
// clip loads) wait in a queue, each entry with the `dueFrame` it is due at.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

namespace sky {

// Takes out of `queue`, in the order they were queued, the entries due by `frame` and hands each to
// `handle`; an entry that `handle` queues is handled in the same pass when it is already due.
template <class Entry, class Handle>
void takeDue(std::vector<Entry>& queue, uint64_t frame, Handle&& handle) {
    for (size_t i = 0; i < queue.size();) {
        if (queue[i].dueFrame > frame) {
            ++i;
            continue;
        }
        Entry entry = std::move(queue[i]);
        queue.erase(queue.begin() + static_cast<long>(i));
        handle(entry);
    }
}

}  // namespace sky
