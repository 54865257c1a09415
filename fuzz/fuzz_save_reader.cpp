// Fuzzes the save-file reader: any bytes must give a result or a reason, never a crash, a hang or a
// huge allocation; whatever decodes into a record must survive being written and read again; and a
// record that the game takes as its save is copied into the save data's fields with every list at
// the size the game indexes up to.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>

#include "services/DataCR.h"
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

// The save data the game reads from `bytes`: every list at its full size, and the same data again
// after a write and a read.
void saveData(std::span<const std::uint8_t> bytes) {
    using PlayerData = DataCR::PlayerData;
    std::string error;
    const auto data = PlayerData::decode(bytes, error);
    if (!data) {
        check(!error.empty(), "save data refused without a reason");
        return;
    }
#define CHECK_VALUE(...)
#define CHECK_LIST(type, name, entries) \
    check(data->name.size() >= DataCR::entries, #name " is shorter than the game indexes");
    DATACR_STORED_VALUES(CHECK_VALUE, CHECK_VALUE, CHECK_LIST)
#undef CHECK_VALUE
#undef CHECK_LIST
    const auto again = PlayerData::decode(data->encode(), error);
    check(again.has_value(), error.c_str());
    check(*again == *data, "save data read back differs from the data written");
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
    saveData(bytes);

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
