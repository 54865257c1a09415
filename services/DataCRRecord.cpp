// The save record's codec: DataCR::PlayerData to and from the MS-NRBF record, by the member table
// made from DATACR_STORED_VALUES. It needs nothing of the running game, so the save reader's fuzzer
// builds it on its own.
#include <iterator>
#include <variant>

#include "services/DataCR.h"

namespace nrbf = sky::nrbf;

namespace {

using PlayerData = DataCR::PlayerData;
using MemberField =
    std::variant<int PlayerData::*, bool PlayerData::*, std::optional<std::string> PlayerData::*,
                 std::vector<int> PlayerData::*, std::vector<bool> PlayerData::*>;

// Ties the name a member has in the record to the PlayerData field that holds it. The variant
// keeps the field's exact type, so this one table drives both toRecord and fromRecord.
struct MemberSpec {
    const char* name;
    MemberField field;
    std::size_t fullSize = 0;  // lists only
};

#define DATACR_MEMBER(type, name, ...) {#name, &PlayerData::name},
#define DATACR_LIST_MEMBER(type, name, entries) {#name, &PlayerData::name, DataCR::entries},
// Lists go through a macro of their own because their rows also carry the full size; a scalar row
// leaves fullSize at 0.
const MemberSpec kMembers[] = {DATACR_STORED_VALUES(DATACR_MEMBER, DATACR_MEMBER, DATACR_LIST_MEMBER)};
#undef DATACR_MEMBER
#undef DATACR_LIST_MEMBER
// decode demands a record of exactly kMemberCount members. If the table had another length, decode
// would refuse the very records that encode writes.
static_assert(std::size(kMembers) == DataCR::kMemberCount);

template <class T>
nrbf::List<T> listOf(const std::vector<T>& entries) {
    // Capacity equals the entry count, so the encoder adds no filler to the backing array; the
    // list version goes out as 0.
    return {entries, static_cast<std::int32_t>(entries.size()), 0};
}

// Copies a list read from a file into `out`, padded to the size the game indexes up to.
template <class T>
bool readList(const nrbf::Value& value, std::vector<T>& out, std::size_t fullSize) {
    const auto* list = std::get_if<nrbf::List<T>>(&value);
    if (!list) return false;
    // Replaces whatever the field held by default, so that only the file's entries are padded.
    out = list->entries;
    nrbf::padTo(out, fullSize);
    return true;
}

}  // namespace

nrbf::Record DataCR::PlayerData::toRecord() const {
    nrbf::Record record;
    record.className = kClassName;
    record.members.reserve(kMemberCount);
    for (const MemberSpec& spec : kMembers) {
        nrbf::Value value = std::visit(
            [&](auto field) -> nrbf::Value {
                const auto& v = this->*field;
                using T = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<T, std::vector<int>> || std::is_same_v<T, std::vector<bool>>) {
                    return listOf(v);
                } else {
                    return v;
                }
            },
            spec.field);
        // Members go out in table order, and the encoder keeps that order.
        record.members.push_back({spec.name, std::move(value)});
    }
    return record;
}

std::optional<DataCR::PlayerData> DataCR::PlayerData::fromRecord(const nrbf::Record& record,
                                                                 std::string& error) {
    // On failure this object is dropped, so the caller never gets a half-filled one. Members are
    // looked up by name, so their order in the file does not matter.
    PlayerData data;
    for (const MemberSpec& spec : kMembers) {
        const nrbf::Member* member = record.find(spec.name);
        if (!member) {
            error = std::string("member '") + spec.name + "' is missing";
            return std::nullopt;
        }
        const bool fits = std::visit(
            [&](auto field) {
                auto& out = data.*field;
                using T = std::decay_t<decltype(out)>;
                if constexpr (std::is_same_v<T, std::vector<int>> || std::is_same_v<T, std::vector<bool>>) {
                    return readList(member->value, out, spec.fullSize);
                } else {
                    // Nothing is converted: an Int32 where a bool is stored is a misfit. A null
                    // string does fit, as an empty optional.
                    const auto* v = std::get_if<T>(&member->value);
                    if (v) out = *v;
                    return v != nullptr;
                }
            },
            spec.field);
        if (!fits) {
            error = std::string("member '") + spec.name + "' is not of its stored type";
            return std::nullopt;
        }
    }
    return data;
}

std::vector<std::uint8_t> DataCR::PlayerData::encode() const {
    return nrbf::encode(toRecord());
}

std::optional<DataCR::PlayerData> DataCR::PlayerData::decode(std::span<const std::uint8_t> bytes,
                                                             std::string& error) {
    // With the count checked here and each table name required by fromRecord, a record with an
    // extra or doubled member fails as well.
    auto record = nrbf::decodeRecord(bytes, kClassName, kMemberCount);
    if (!record) {
        error = record.error();
        return std::nullopt;
    }
    return fromRecord(*record, error);
}
