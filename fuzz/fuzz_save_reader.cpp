// Fuzzes the save-file reader: any bytes must give a result or a reason, never a crash, a hang or a
// huge allocation; and whatever decodes into a record must survive being written and read again.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>

#include "services/Nrbf.h"

namespace nrbf = sky::nrbf;

namespace {

void check(bool ok, const char* what) {
    if (ok) return;
    std::fprintf(stderr, "fuzz_save_reader: %s\n", what);
    std::abort();
}

// A decoded record written out again reads back as the same record.
void roundTrip(const nrbf::Record& record) {
    const auto again = nrbf::decodeRecord(nrbf::encode(record), record.className, record.members.size());
    check(static_cast<bool>(again), again.error().c_str());
    check(*again == record, "a record read back differs from the one written");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);

    // The two records the game's save files hold.
    for (const auto& [className, members] :
         {std::pair{"DataCR+PlayerData", 34}, std::pair{"MyData+PlayerData", 24}}) {
        const auto record = nrbf::decodeRecord(bytes, className, members);
        check(record || !record.error().empty(), "a failed decode without a reason");
        if (record) roundTrip(*record);
    }

    // The whole document: every object converts, or says why not.
    const auto doc = nrbf::decode(bytes);
    if (!doc) {
        check(!doc.error().empty(), "a failed decode without a reason");
        return 0;
    }
    for (const auto& [id, object] : doc->objects) {
        (void)nrbf::toValue(*doc, id);
        if (std::holds_alternative<nrbf::ClassObject>(object)) {
            const auto record = nrbf::toRecord(*doc, id);
            if (record) roundTrip(*record);
        }
    }
    return 0;
}
