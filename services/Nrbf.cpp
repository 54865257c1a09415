/*
 * Writes a flat record as an MS-NRBF stream and reads such streams back. Encoding puts out the
 * header, library and root class, then drains a queue of the lists and arrays that the root refers
 * to. Decoding has two stages: Reader parses the bytes into a Document of objects keyed by id,
 * with values still raw and links still ids, and toRecord then turns the root class into typed
 * member values. Reader checks links only after the message end, so the second stage can count on
 * each reference having a target. Failures travel up as an Error with a message.
 */
#include "services/Nrbf.h"

#include <algorithm>
#include <deque>
#include <limits>

namespace sky::nrbf {
namespace {

// The byte that opens each record. The format sets these numbers, so they must not be renumbered.
// The encoder writes only some of the kinds; the reader tells apart all of them, if only to refuse
// some by name.
enum RecordType : std::uint8_t {
    kHeader = 0,
    kClassWithId = 1,
    kSystemClassWithMembers = 2,
    kClassWithMembers = 3,
    kSystemClassWithMembersAndTypes = 4,
    kClassWithMembersAndTypes = 5,
    kBinaryObjectString = 6,
    kBinaryArray = 7,
    kMemberPrimitiveTyped = 8,
    kMemberReference = 9,
    kObjectNull = 10,
    kMessageEnd = 11,
    kBinaryLibrary = 12,
    kObjectNullMultiple256 = 13,
    kObjectNullMultiple = 14,
    kArraySinglePrimitive = 15,
    kArraySingleObject = 16,
    kArraySingleString = 17,
    kMethodCall = 21,
    kMethodReturn = 22,
};

// Ids the encoder gives to the root and its library; objects written later count up from 3. The
// reader does not rely on them and takes the root id from the header.
constexpr std::int32_t kRootId = 1;
constexpr std::int32_t kLibraryId = 2;
// The prefixes stop at the comma after the element type, so the assembly name and version that
// follow do not affect the match.
constexpr std::string_view kListPrefix = "System.Collections.Generic.List`1[[";
constexpr std::string_view kInt32ListPrefix = "System.Collections.Generic.List`1[[System.Int32,";
constexpr std::string_view kBooleanListPrefix = "System.Collections.Generic.List`1[[System.Boolean,";

// Joins several lambdas into one visitor by inheriting the call operator of each, so that
// std::visit picks the overload by the alternative held.
template <class... F>
struct Overloaded : F... {
    using F::operator()...;
};
template <class... F>
Overloaded(F...) -> Overloaded<F...>;

// Size in bytes of a primitive that has a fixed size; 0 for the ones we do not read (Char is
// variable-length UTF-8, Decimal is text) and for values that are not primitive types at all.
std::size_t primitiveSize(PrimitiveType type) {
    switch (type) {
        case PrimitiveType::Boolean:
        case PrimitiveType::Byte:
        case PrimitiveType::SByte:
            return 1;
        case PrimitiveType::Int16:
        case PrimitiveType::UInt16:
            return 2;
        case PrimitiveType::Int32:
        case PrimitiveType::UInt32:
        case PrimitiveType::Single:
            return 4;
        case PrimitiveType::Int64:
        case PrimitiveType::UInt64:
        case PrimitiveType::Double:
        case PrimitiveType::TimeSpan:
        case PrimitiveType::DateTime:
            return 8;
        default:
            // Zero doubles as the mark for an unsupported type: readPrimitiveType refuses it
            // before any value of that type is read.
            return 0;
    }
}

// ---- Writing ------------------------------------------------------------------------------------

class Writer {
public:
    void u8(std::uint8_t v) { out.push_back(v); }
    void i32(std::int32_t v) {
        // Shifting the unsigned form gives the two's complement bytes, low byte first: 298 goes
        // out as 2A 01 00 00 and -1 as four FF bytes.
        const auto u = static_cast<std::uint32_t>(v);
        for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<std::uint8_t>(u >> shift));
    }
    // Length-prefixed: the byte count in 7-bit groups, low group first, then the bytes.
    void str(std::string_view s) {
        auto n = static_cast<std::uint32_t>(s.size());
        while (n >= 0x80) {
            // The high bit says that another group follows. A length of 300 gives AC here (its low
            // seven bits, 2C, plus 80), and the remaining 2 is written after the loop as 02.
            u8(static_cast<std::uint8_t>(n | 0x80));
            n >>= 7;
        }
        u8(static_cast<std::uint8_t>(n));
        out.insert(out.end(), s.begin(), s.end());
    }
    void primitive(PrimitiveType type) { u8(static_cast<std::uint8_t>(type)); }
    void entry(std::int32_t v) { i32(v); }
    void entry(bool v) { u8(v ? 1 : 0); }

    // Object id, class name and members with their types, as the typed class records carry them.
    void classInfo(std::int32_t id, std::string_view name, const std::vector<MemberInfo>& members) {
        i32(id);
        str(name);
        i32(static_cast<std::int32_t>(members.size()));
        // The format stores the description by column, not by member: first all names, then all
        // type bytes, then the extra type data. The loops cannot be merged without changing the
        // layout.
        for (const MemberInfo& m : members) str(m.name);
        for (const MemberInfo& m : members) u8(static_cast<std::uint8_t>(m.type.binary));
        for (const MemberInfo& m : members) {
            // Only these kinds carry extra data here. A member declared as String has none, so
            // nothing is written for it, and the reader's readAdditionalInfo must skip it in the
            // same way.
            if (m.type.binary == BinaryType::Primitive || m.type.binary == BinaryType::PrimitiveArray) {
                primitive(m.type.primitive);
            } else if (m.type.binary == BinaryType::SystemClass) {
                str(m.type.className);
            }
        }
    }

    std::vector<std::uint8_t> out;
};

template <class T>
constexpr PrimitiveType primitiveOf() {
    // Anything that is not bool counts as Int32, so this must be used only with the two element
    // types that lists and arrays hold.
    return std::is_same_v<T, bool> ? PrimitiveType::Boolean : PrimitiveType::Int32;
}

TypeInfo typeInfo(BinaryType binary, PrimitiveType primitive = PrimitiveType::Null,
                  std::string_view className = {}) {
    TypeInfo type;
    type.binary = binary;
    type.primitive = primitive;
    type.className = className;
    return type;
}

// The type a member holding `value` is declared with.
TypeInfo declaredType(const Value& value) {
    // The kind held decides, not its content: a null string is still declared as String and a null
    // array still as its array type.
    return std::visit(Overloaded{
                          [](std::int32_t) { return typeInfo(BinaryType::Primitive, PrimitiveType::Int32); },
                          [](bool) { return typeInfo(BinaryType::Primitive, PrimitiveType::Boolean); },
                          [](const std::optional<std::string>&) { return typeInfo(BinaryType::String); },
                          [](const List<std::int32_t>&) {
                              return typeInfo(BinaryType::SystemClass, PrimitiveType::Null, kInt32ListClass);
                          },
                          [](const List<bool>&) {
                              return typeInfo(BinaryType::SystemClass, PrimitiveType::Null,
                                              kBooleanListClass);
                          },
                          [](const std::optional<std::vector<std::int32_t>>&) {
                              return typeInfo(BinaryType::PrimitiveArray, PrimitiveType::Int32);
                          },
                          [](const std::optional<std::vector<bool>>&) {
                              return typeInfo(BinaryType::PrimitiveArray, PrimitiveType::Boolean);
                          },
                      },
                      value);
}

std::vector<MemberInfo> listMembers(PrimitiveType element) {
    return {
        {"_items", typeInfo(BinaryType::PrimitiveArray, element)},
        {"_size", typeInfo(BinaryType::Primitive, PrimitiveType::Int32)},
        {"_version", typeInfo(BinaryType::Primitive, PrimitiveType::Int32)},
    };
}

template <class T>
void writeArray(Writer& w, std::int32_t id, const std::vector<T>& entries, std::size_t length) {
    // The caller must pass a length no smaller than the entry count, because the header announces
    // `length` values. Three entries with a length of 8 are followed by five zero or false values.
    w.u8(kArraySinglePrimitive);
    w.i32(id);
    w.i32(static_cast<std::int32_t>(length));
    w.primitive(primitiveOf<T>());
    // Copying each entry into a T turns the proxy of std::vector<bool> into a real bool, so the
    // one-byte entry overload is chosen.
    for (T e : entries) w.entry(e);
    for (std::size_t i = entries.size(); i < length; ++i) w.entry(T{});
}

// An object that the record refers to and that is written after it.
struct Pending {
    std::int32_t id;
    const Value* value;
    bool backingArray;  // for a list: its _items array rather than the list object
};

}  // namespace

const Member* Record::find(std::string_view name) const {
    // A linear search in stored order: of two members with the same name the first is returned,
    // and an unknown name gives null.
    for (const Member& m : members) {
        if (m.name == name) return &m;
    }
    return nullptr;
}

const Object* Document::find(std::int32_t id) const {
    auto it = objects.find(id);
    return it == objects.end() ? nullptr : &it->second;
}

std::vector<std::uint8_t> encode(const Record& record) {
    Writer w;
    w.u8(kHeader);
    w.i32(kRootId);
    w.i32(-1);  // header id: no remoting headers
    // Major version 1 and minor version 0, the only pair that readHeader accepts.
    w.i32(1);
    w.i32(0);

    w.u8(kBinaryLibrary);
    w.i32(kLibraryId);
    w.str(record.libraryName);

    std::vector<MemberInfo> members;
    // The types are worked out before anything is written because the description of all members
    // precedes their values.
    for (const Member& m : record.members) members.push_back({m.name, declaredType(m.value)});
    w.u8(kClassWithMembersAndTypes);
    w.classInfo(kRootId, record.className, members);
    // The library id closes a class record of this kind, after the member types and before the
    // first value. The reader expects it in the same place.
    w.i32(kLibraryId);

    // Referenced objects go out breadth-first, the way .NET's own formatter orders them, and take
    // their ids in the order they are first referenced.
    std::int32_t nextId = kLibraryId + 1;
    std::deque<Pending> queue;
    // Writes only a link in place of the value and queues the object itself. Taking the id and
    // queueing in one step keeps ids and writing order in line, so no id is announced without its
    // object following.
    auto refer = [&](const Value& value, bool backingArray) {
        const std::int32_t id = nextId++;
        w.u8(kMemberReference);
        w.i32(id);
        queue.push_back({id, &value, backingArray});
    };
    for (const Member& m : record.members) {
        std::visit(Overloaded{
                       [&](std::int32_t v) { w.entry(v); },
                       [&](bool v) { w.entry(v); },
                       [&](const std::optional<std::string>& s) {
                           // A null takes no object id. A string that is present is written in
                           // place, but still uses up an id, so the numbering of the lists after
                           // it shifts.
                           if (!s) return w.u8(kObjectNull);
                           w.u8(kBinaryObjectString);
                           w.i32(nextId++);
                           w.str(*s);
                       },
                       [&](const List<std::int32_t>&) { refer(m.value, false); },
                       [&](const List<bool>&) { refer(m.value, false); },
                       [&](const auto& array) {
                           // The overloads above win for their own kinds, which leaves this one
                           // the two optional arrays. A null array is never queued.
                           if (!array) return w.u8(kObjectNull);
                           refer(m.value, false);
                       },
                   },
                   m.value);
    }

    // Element type -> id of the list object that carries the description the later ones reuse.
    std::map<PrimitiveType, std::int32_t> listDescriptions;
    auto writeListOrItems = [&](const Pending& p, const auto& list) {
        using T = typename std::decay_t<decltype(list.entries)>::value_type;
        if (p.backingArray) {
            // A negative capacity counts as 0, and the array is never shorter than its entries:
            // with 3 entries, a capacity of 8 gives length 8 and a capacity of -1 gives length 3.
            const auto capacity = static_cast<std::size_t>(std::max(list.capacity, 0));
            return writeArray(w, p.id, list.entries, std::max(capacity, list.entries.size()));
        }
        const PrimitiveType element = primitiveOf<T>();
        // The first list of an element type carries the full description, and later ones name that
        // list's id instead. Two Int32 lists alone in a record get ids 3 and 4: list 3 is written
        // in full, list 4 as a ClassWithId pointing at 3, and their arrays follow as 5 and 6.
        if (auto it = listDescriptions.find(element); it != listDescriptions.end()) {
            w.u8(kClassWithId);
            w.i32(p.id);
            w.i32(it->second);
        } else {
            listDescriptions[element] = p.id;
            w.u8(kSystemClassWithMembersAndTypes);
            w.classInfo(p.id, std::is_same_v<T, bool> ? kBooleanListClass : kInt32ListClass,
                        listMembers(element));
        }
        // These three values must keep the order of listMembers: _items, _size, _version. The size
        // is the entry count and not the capacity, so a reader can tell entries from filler.
        refer(*p.value, true);
        w.i32(static_cast<std::int32_t>(list.entries.size()));
        w.i32(list.version);
    };
    while (!queue.empty()) {
        // Copied before the pop because the front element is destroyed by it, and writing a list
        // pushes its backing array onto the same queue.
        const Pending p = queue.front();
        queue.pop_front();
        if (const auto* list = std::get_if<List<std::int32_t>>(p.value)) {
            writeListOrItems(p, *list);
        } else if (const auto* list = std::get_if<List<bool>>(p.value)) {
            writeListOrItems(p, *list);
        } else if (const auto* array = std::get_if<std::optional<std::vector<std::int32_t>>>(p.value)) {
            // The dereference holds because encode queues an array only when it has a value.
            writeArray(w, p.id, **array, (*array)->size());
        } else if (const auto* array = std::get_if<std::optional<std::vector<bool>>>(p.value)) {
            writeArray(w, p.id, **array, (*array)->size());
        }
    }

    w.u8(kMessageEnd);
    return std::move(w.out);
}

// ---- Reading ------------------------------------------------------------------------------------

namespace {

// Inline objects nest by recursion; a hostile stream must not be able to exhaust the stack.
constexpr int kMaxDepth = 64;

// Parses one stream from front to back and is used for a single run(), which moves the document
// out. Methods return false on failure with the message in error_, and callers pass the false
// straight up, so nothing more is read after the first failure.
class Reader {
public:
    explicit Reader(std::span<const std::uint8_t> in)
        // How many member values and array elements the whole stream may hold. Each costs at least
        // a byte of stream except nulls written as runs, so this only bounds what runs can cost us.
        : in_(in), slotBudget_(in.size() * 2 + 65536) {}

    Result<Document> run() {
        if (!readHeader()) return Error{error_};
        for (;;) {
            std::uint8_t type = 0;
            if (!u8(type)) return Error{error_};
            // Leaves the loop without reading further; the check below it then insists that this
            // record was the last byte of the stream.
            if (type == kMessageEnd) break;
            if (type == kBinaryLibrary) {
                if (!readLibrary()) return Error{error_};
                continue;
            }
            std::int32_t id = 0;
            if (!readObject(type, id)) return Error{error_};
        }
        if (pos_ != in_.size()) {
            fail(std::to_string(in_.size() - pos_) + " bytes follow the message end");
            return Error{error_};
        }
        // Must come after the whole stream is read, since a library or object may be defined later
        // than the place that names it.
        if (!resolve()) return Error{error_};
        return std::move(doc_);
    }

private:
    bool fail(const std::string& message) {
        // Keeps the first message, which is the closest to the cause. The position is the reading
        // position at that moment, so it can lie just past the value complained about.
        if (error_.empty()) error_ = "byte " + std::to_string(pos_) + ": " + message;
        return false;
    }
    bool failAfterReading(const std::string& message) {
        // Carries no byte position because resolve finds these faults after the last byte, where
        // the position would say nothing.
        error_ = message;
        return false;
    }
    // Relies on pos_ never passing the end of the input; otherwise the unsigned subtraction would
    // wrap to a huge number.
    std::size_t left() const { return in_.size() - pos_; }

    bool need(std::size_t n) {
        // Compares with the bytes left and does not add to pos_, so a very large n cannot wrap
        // around and pass.
        if (n <= left()) return true;
        return fail("stream ends " + std::to_string(n - left()) + " bytes early");
    }
    bool u8(std::uint8_t& v) {
        if (!need(1)) return false;
        v = in_[pos_++];
        return true;
    }
    bool bits(std::size_t n, std::uint64_t& v) {
        if (!need(n)) return false;
        v = 0;
        // The first byte is the lowest. Widening to 64 bits before the shift matters, as an
        // eight-byte value shifts its last byte by 56. Shorter values leave the upper bits zero.
        for (std::size_t i = 0; i < n; ++i) v |= std::uint64_t{in_[pos_ + i]} << (8 * i);
        pos_ += n;
        return true;
    }
    bool i32(std::int32_t& v) {
        std::uint64_t b = 0;
        if (!bits(4, b)) return false;
        v = static_cast<std::int32_t>(static_cast<std::uint32_t>(b));
        return true;
    }
    bool count(std::int32_t& v, const char* what) {
        if (!i32(v)) return false;
        // Callers convert lengths and counts to unsigned types afterwards, where a negative number
        // would turn into an enormous one.
        if (v < 0) return fail(std::string("negative ") + what + " " + std::to_string(v));
        return true;
    }
    bool str(std::string& s) {
        std::uint32_t length = 0;
        for (int i = 0;; ++i) {
            std::uint8_t b = 0;
            if (!u8(b)) return false;
            // The fifth group holds the top bits of a non-negative Int32: at most 3 of them.
            if (i == 4 && b > 0x07) return fail("string length prefix out of range");
            // Undoes Writer::str: for AC 02, the first group gives 2C (44) and the second 2
            // shifted by 7 (256), together 300. The limit on the fifth group also rules out its
            // continuation bit, so the loop ends after five bytes at the latest.
            length |= std::uint32_t{b & 0x7Fu} << (7 * i);
            if (!(b & 0x80)) break;
        }
        // Checked before the copy, so a false length neither allocates memory nor reads past the
        // input.
        if (length > left()) {
            return fail("string of " + std::to_string(length) + " bytes but only " + std::to_string(left()) +
                        " left");
        }
        s.assign(reinterpret_cast<const char*>(in_.data() + pos_), length);
        pos_ += length;
        return true;
    }
    bool spend(std::size_t slots) {
        // Charged before the slots are stored. A six-byte null run could otherwise claim 255
        // values, or millions with the longer kind; a 100-byte stream may hold 65736 slots in all.
        // Comparing first keeps the subtraction from wrapping.
        if (slots > slotBudget_) return fail("more values than a stream of this size can describe");
        slotBudget_ -= slots;
        return true;
    }

    bool readHeader() {
        std::uint8_t type = 0;
        if (!u8(type)) return false;
        if (type != kHeader) return fail("stream does not start with a header record");
        std::int32_t headerId = 0, major = 0, minor = 0;
        // The header id is read to move past it but is not checked. The root id is kept as given,
        // and resolve later makes sure that such an object exists.
        if (!i32(doc_.rootId) || !i32(headerId) || !i32(major) || !i32(minor)) return false;
        if (major != 1 || minor != 0) {
            return fail("format version " + std::to_string(major) + "." + std::to_string(minor) +
                        " is not 1.0");
        }
        return true;
    }

    bool readLibrary() {
        std::int32_t id = 0;
        std::string name;
        if (!i32(id) || !str(name)) return false;
        // emplace leaves an existing entry alone and reports it, so a second definition is refused
        // and cannot replace the first name.
        if (!libraries_.emplace(id, std::move(name)).second)
            return fail("library id " + std::to_string(id) + " defined twice");
        return true;
    }

    bool readPrimitiveType(PrimitiveType& type) {
        std::uint8_t raw = 0;
        if (!u8(raw)) return false;
        type = static_cast<PrimitiveType>(raw);
        // Size 0 covers both unknown numbers and known types of no fixed size, so the array and
        // value readers that use an accepted type have a size above zero to work with.
        if (primitiveSize(type) == 0)
            return fail("primitive type " + std::to_string(raw) + " is not supported");
        return true;
    }

    bool readPrimitive(PrimitiveType type, Slot& slot) {
        // Only the raw bits are kept, with the type beside them. int32Of and plainOf give them a
        // meaning later, so types that a record cannot hold still parse here.
        Primitive p{type, 0};
        if (!bits(primitiveSize(type), p.bits)) return false;
        slot = p;
        return true;
    }

    bool readBinaryType(TypeInfo& type) {
        std::uint8_t raw = 0;
        if (!u8(raw)) return false;
        // Tested on the raw byte before the cast, so the switches on the type only see values up
        // to PrimitiveArray.
        if (raw > static_cast<std::uint8_t>(BinaryType::PrimitiveArray)) {
            return fail("unknown binary type " + std::to_string(raw));
        }
        type.binary = static_cast<BinaryType>(raw);
        return true;
    }

    bool readAdditionalInfo(TypeInfo& type) {
        switch (type.binary) {
            case BinaryType::Primitive:
            case BinaryType::PrimitiveArray:
                return readPrimitiveType(type.primitive);
            case BinaryType::SystemClass:
                return str(type.className);
            case BinaryType::Class:
                // A class type names its library by id as well. Both parts have to be consumed, or
                // the next member's data would be read from the wrong place.
                return str(type.className) && i32(type.libraryId);
            default:
                return true;
        }
    }

    // Claims `id` for an object whose contents are read next; the entry is filled in afterwards.
    bool claim(std::int32_t id, Object*& slot) {
        if (id == 0) return fail("object id 0");
        // The entry is made before the contents are read, so an object nested inside cannot take
        // the same id. The pointer handed out stays in use while nested objects are added, so the
        // container must not move its elements on insertion.
        auto [it, inserted] = doc_.objects.try_emplace(id);
        if (!inserted) return fail("object id " + std::to_string(id) + " defined twice");
        slot = &it->second;
        return true;
    }

    // Reads the object record of type `type` (already consumed), top-level or inline in a value.
    bool readObject(std::uint8_t type, std::int32_t& id) {
        // The recursion runs from here through readClass or an array reader to readSlots, readSlot
        // and back. The test precedes the increment, so 64 levels pass and the 65th fails, with
        // the counter left balanced.
        if (depth_ >= kMaxDepth)
            return fail("objects nested more than " + std::to_string(kMaxDepth) + " deep");
        ++depth_;
        const bool ok = readObjectBody(type, id);
        --depth_;
        return ok;
    }

    bool readObjectBody(std::uint8_t type, std::int32_t& id) {
        switch (type) {
            case kClassWithId:
            case kSystemClassWithMembers:
            case kClassWithMembers:
            case kSystemClassWithMembersAndTypes:
            case kClassWithMembersAndTypes:
                return readClass(type, id);
            case kBinaryObjectString: {
                Object* slot = nullptr;
                std::string value;
                // The short-circuit order is the order in the stream: id first, then the claim,
                // then the text. A repeated id fails before its string is read.
                if (!i32(id) || !claim(id, slot) || !str(value)) return false;
                *slot = std::move(value);
                return true;
            }
            case kArraySinglePrimitive:
                return readArraySinglePrimitive(id);
            case kArraySingleObject:
            case kArraySingleString: {
                TypeInfo element;
                // Both record kinds imply their element type and do not store it, so it is filled
                // in here for the shared element reader.
                element.binary = type == kArraySingleString ? BinaryType::String : BinaryType::Object;
                std::int32_t length = 0;
                Object* slot = nullptr;
                if (!i32(id) || !claim(id, slot) || !count(length, "array length")) return false;
                return readObjectArray(element, length, *slot);
            }
            case kBinaryArray:
                return readBinaryArray(id);
            case kHeader:
                return fail("a second header record");
            case kMessageEnd:
                return fail("message end where an object belongs");
            case kMemberPrimitiveTyped:
            case kMemberReference:
            case kObjectNull:
            case kObjectNullMultiple256:
            case kObjectNullMultiple:
                // These records stand for a value inside a class or array. readSlot consumes them
                // before it calls readObject, so one that arrives here is out of place.
                return fail("record type " + std::to_string(type) + " outside a member or element");
            case kMethodCall:
            case kMethodReturn:
                return fail("remoting call records are not supported");
            default:
                return fail("unknown record type " + std::to_string(type));
        }
    }

    bool readClass(std::uint8_t type, std::int32_t& id) {
        std::shared_ptr<const ClassInfo> info;
        if (type == kClassWithId) {
            std::int32_t metadataId = 0;
            if (!i32(id) || !i32(metadataId)) return false;
            // The id may be that of any class object read so far, including one that itself
            // borrowed its description, because each claimed class is entered in descriptions_
            // further down.
            auto it = descriptions_.find(metadataId);
            if (it == descriptions_.end()) {
                return fail("class description " + std::to_string(metadataId) + " used before it is defined");
            }
            info = it->second;
        } else {
            // Kept non-const here so that resolve can fill in the library name later. Objects that
            // share the description see the name through the same pointer.
            auto described = std::make_shared<ClassInfo>();
            std::int32_t memberCount = 0;
            if (!i32(id) || !str(described->name) || !count(memberCount, "member count")) return false;
            // Every member needs at least its name's length byte.
            if (static_cast<std::size_t>(memberCount) > left()) {
                return fail(std::to_string(memberCount) + " members cannot fit in the " +
                            std::to_string(left()) + " bytes left");
            }
            described->members.resize(static_cast<std::size_t>(memberCount));
            for (MemberInfo& m : described->members) {
                if (!str(m.name)) return false;
            }
            if (type == kSystemClassWithMembersAndTypes || type == kClassWithMembersAndTypes) {
                // Two passes, because all the type bytes come before the first piece of extra type
                // data, as in Writer::classInfo.
                for (MemberInfo& m : described->members) {
                    if (!readBinaryType(m.type)) return false;
                }
                for (MemberInfo& m : described->members) {
                    if (!readAdditionalInfo(m.type)) return false;
                }
            }
            // The system class records have no library id. Reading one for them would swallow the
            // first four bytes of their values.
            if (type == kClassWithMembers || type == kClassWithMembersAndTypes) {
                if (!i32(described->libraryId)) return false;
                if (described->libraryId == 0) return fail("class '" + described->name + "' names library 0");
                // Queued for resolve, because the library's own record may come later, even among
                // this object's values.
                needLibrary_.push_back(described);
            }
            info = described;
        }

        Object* slot = nullptr;
        if (!claim(id, slot)) return false;
        // Entered before the values are read, so an object nested among them can already reuse
        // this description. claim has refused repeated ids by now, so no earlier description is
        // overwritten.
        descriptions_[id] = info;
        ClassObject object{info, {}};
        if (!readSlots(
                info->members.size(), [&](std::size_t i) -> const TypeInfo& { return info->members[i].type; },
                object.values)) {
            return false;
        }
        *slot = std::move(object);
        return true;
    }

    bool readArraySinglePrimitive(std::int32_t& id) {
        Object* slot = nullptr;
        std::int32_t length = 0;
        PrimitiveArray array;
        // Id, length and element type come in this order, and the short-circuit stops at the first
        // part that fails.
        if (!i32(id) || !claim(id, slot) || !count(length, "array length") ||
            !readPrimitiveType(array.type)) {
            return false;
        }
        array.length = length;
        if (!readPrimitiveData(array)) return false;
        *slot = std::move(array);
        return true;
    }

    bool readPrimitiveData(PrimitiveArray& array) {
        // Multiplied in 64 bits: 536870912 entries of 8 bytes make 4294967296, which in 32 bits
        // would wrap to 0 and pass the check below. The data must really be in the stream, so it
        // is not charged to the slot budget.
        const std::uint64_t size = std::uint64_t(array.length) * primitiveSize(array.type);
        if (size > left()) {
            return fail("array of " + std::to_string(array.length) + " entries needs " +
                        std::to_string(size) + " bytes but only " + std::to_string(left()) + " left");
        }
        array.data.assign(in_.begin() + pos_, in_.begin() + pos_ + size);
        pos_ += size;
        return true;
    }

    bool readBinaryArray(std::int32_t& id) {
        Object* slot = nullptr;
        std::uint8_t shape = 0;
        std::int32_t rank = 0, length = 0;
        if (!i32(id) || !claim(id, slot) || !u8(shape) || !i32(rank)) return false;
        // Single (0) and jagged (1) arrays of rank 1 are laid out like the single-array records;
        // rectangular arrays and ones with lower bounds never occur in our files.
        if (shape > 1 || rank != 1) {
            return fail("array shape " + std::to_string(shape) + " of rank " + std::to_string(rank) +
                        " is not supported");
        }
        TypeInfo element;
        if (!count(length, "array length") || !readBinaryType(element) || !readAdditionalInfo(element))
            return false;
        // Primitive elements become the same PrimitiveArray that the single-array record gives, so
        // the conversion to lists has one form to handle.
        if (element.binary == BinaryType::Primitive) {
            PrimitiveArray array{element.primitive, length, {}};
            if (!readPrimitiveData(array)) return false;
            *slot = std::move(array);
            return true;
        }
        return readObjectArray(element, length, *slot);
    }

    bool readObjectArray(const TypeInfo& element, std::int32_t length, Object& slot) {
        // The element type is stored once for the whole array. readSlots asks for it at each index
        // and gets the same answer.
        ObjectArray array{element, {}};
        if (!readSlots(
                static_cast<std::size_t>(length), [&](std::size_t) -> const TypeInfo& { return element; },
                array.elements)) {
            return false;
        }
        slot = std::move(array);
        return true;
    }

    // Reads `n` member values or array elements, the i-th of declared type typeAt(i).
    template <class TypeAt>
    bool readSlots(std::size_t n, TypeAt typeAt, std::vector<Slot>& out) {
        if (!spend(n)) return false;
        // Null runs let n exceed the bytes left, so n alone is no basis for reserving. With 10
        // bytes left and n at 5000, room for 10 is reserved and the vector grows if runs really
        // fill the rest.
        out.reserve(std::min(n, left()));
        while (out.size() < n) {
            const std::size_t i = out.size();
            // One record fills one slot unless readSlot reports a longer run. Since runs of 0 are
            // refused, each pass adds at least one value and the loop comes to an end.
            std::size_t run = 1;
            Slot slot;
            if (!readSlot(typeAt(i), slot, run)) return false;
            // With 5 members and 2 already read, a run of 3 fits exactly and a run of 4 is
            // refused. The check must precede the loop below, which asks for the types of the
            // covered indexes.
            if (run > n - i) {
                return fail("a run of " + std::to_string(run) + " nulls where " + std::to_string(n - i) +
                            " values are left");
            }
            // Starts at the second value because readSlot has dealt with the first: a primitive
            // there would have been read as raw bytes and not as a null record.
            for (std::size_t k = i + 1; k < i + run; ++k) {
                if (typeAt(k).binary == BinaryType::Primitive)
                    return fail("a run of nulls covers a primitive value");
            }
            out.insert(out.end(), run, slot);
        }
        return true;
    }

    // Reads one value; a run of nulls sets `run` to how many values it stands for.
    bool readSlot(const TypeInfo& type, Slot& slot, std::size_t& run) {
        // A value declared as primitive is stored as bare bytes with no record byte in front, so
        // this has to be decided before one is read.
        if (type.binary == BinaryType::Primitive) return readPrimitive(type.primitive, slot);
        std::uint8_t record = 0;
        // .NET puts a class's library record right before the class's first object, which may be
        // in the middle of another object's values.
        for (;;) {
            if (!u8(record)) return false;
            if (record != kBinaryLibrary) break;
            if (!readLibrary()) return false;
        }
        switch (record) {
            case kObjectNull:
                slot = Null{};
                return true;
            case kObjectNullMultiple256: {
                std::uint8_t n = 0;
                if (!u8(n)) return false;
                if (n == 0) return fail("a run of 0 nulls");
                run = n;
                slot = Null{};
                return true;
            }
            case kObjectNullMultiple: {
                std::int32_t n = 0;
                if (!i32(n)) return false;
                // Tested while still signed: a negative count converted to size_t would look like
                // a huge run.
                if (n <= 0) return fail("a run of " + std::to_string(n) + " nulls");
                run = static_cast<std::size_t>(n);
                slot = Null{};
                return true;
            }
            case kMemberReference: {
                std::int32_t id = 0;
                if (!i32(id)) return false;
                if (id == 0) return fail("reference to object id 0");
                // Only the id is kept. The target may not have been read yet, so resolve looks it
                // up at the end.
                slot = Reference{id};
                return true;
            }
            case kMemberPrimitiveTyped: {
                // Only a member or element typed as any object can hold a boxed primitive.
                if (type.binary != BinaryType::Object)
                    return fail("a typed primitive where an object belongs");
                PrimitiveType primitive{};
                // The boxed value brings its own type byte, which takes the place of the declared
                // type.
                return readPrimitiveType(primitive) && readPrimitive(primitive, slot);
            }
            default: {
                std::int32_t id = 0;
                // An object written in place goes into the document under its own id, and the slot
                // keeps just a reference. Later steps therefore treat inline and separate objects
                // alike.
                if (!readObject(record, id)) return false;
                slot = Reference{id};
                return true;
            }
        }
    }

    // Library names and references may point forward, so both are checked once everything is read.
    bool resolve() {
        for (const auto& info : needLibrary_) {
            auto it = libraries_.find(info->libraryId);
            if (it == libraries_.end()) {
                return failAfterReading("class '" + info->name + "' names library " +
                                        std::to_string(info->libraryId) +
                                        ", which the stream does not define");
            }
            // Written through the shared description, so objects that borrowed it by ClassWithId
            // get the library name too.
            info->library = it->second;
        }
        auto check = [&](const std::vector<Slot>& slots) {
            for (const Slot& s : slots) {
                const auto* ref = std::get_if<Reference>(&s);
                // Checks only that the target exists, not its kind. References may form a cycle;
                // this loop does not follow them, so it still ends.
                if (ref && !doc_.objects.contains(ref->id)) {
                    return failAfterReading("reference to object " + std::to_string(ref->id) +
                                            ", which the stream does not define");
                }
            }
            return true;
        };
        for (const auto& [id, object] : doc_.objects) {
            if (const auto* c = std::get_if<ClassObject>(&object); c && !check(c->values)) return false;
            if (const auto* a = std::get_if<ObjectArray>(&object); a && !check(a->elements)) return false;
        }
        // The root id came from the header before any object was read, so this is the first point
        // where it can be tested.
        if (!doc_.objects.contains(doc_.rootId)) {
            return failAfterReading("root object " + std::to_string(doc_.rootId) + " is not in the stream");
        }
        return true;
    }

    std::span<const std::uint8_t> in_;
    std::size_t pos_ = 0;
    std::string error_;
    std::size_t slotBudget_;
    int depth_ = 0;
    Document doc_;
    std::map<std::int32_t, std::string> libraries_;
    // Class descriptions by the id of the object that carried them, for ClassWithId records.
    std::map<std::int32_t, std::shared_ptr<const ClassInfo>> descriptions_;
    std::vector<std::shared_ptr<ClassInfo>> needLibrary_;
};

// ---- Converting to records ----------------------------------------------------------------------

std::optional<std::int32_t> int32Of(const Slot& slot) {
    const auto* p = std::get_if<Primitive>(&slot);
    if (!p || p->type != PrimitiveType::Int32) return std::nullopt;
    // Drops the upper half, which is zero for a four-byte value, then reads the rest as signed:
    // bits of FFFFFFFF give -1.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(p->bits));
}

std::optional<Value> plainOf(const Primitive& p) {
    if (p.type == PrimitiveType::Int32)
        return Value{static_cast<std::int32_t>(static_cast<std::uint32_t>(p.bits))};
    // Any nonzero byte counts as true, so a file need not use exactly 1.
    if (p.type == PrimitiveType::Boolean) return Value{p.bits != 0};
    return std::nullopt;
}

template <class T>
std::vector<T> entriesOf(const PrimitiveArray& array, std::size_t n) {
    // The caller must keep n within the array's length and pass a T that matches its type. For n
    // below the length the tail is left out, which is how a list sheds its spare capacity.
    std::vector<T> out(n);
    const std::size_t size = primitiveSize(array.type);
    for (std::size_t i = 0; i < n; ++i) {
        std::uint32_t v = 0;
        // Builds the entry from its own bytes, low byte first. Entry 1 of an Int32 array comes
        // from bytes 4 to 7, and a Boolean takes a single byte. The 32-bit accumulator suffices
        // for these two types.
        for (std::size_t b = 0; b < size; ++b) v |= std::uint32_t{array.data[i * size + b]} << (8 * b);
        if constexpr (std::is_same_v<T, bool>) {
            out[i] = v != 0;
        } else {
            out[i] = static_cast<std::int32_t>(v);
        }
    }
    return out;
}

const Slot* memberSlot(const ClassObject& object, std::string_view name) {
    for (std::size_t i = 0; i < object.info->members.size(); ++i) {
        // Values and member descriptions run in parallel, as readSlots fills exactly one value per
        // described member, so an index found in one is valid in the other.
        if (object.info->members[i].name == name) return &object.values[i];
    }
    return nullptr;
}

Result<Value> listOf(const Document& doc, const ClassObject& object) {
    const ClassInfo& info = *object.info;
    // Only the general list prefix is tested here. The element type is taken from the backing
    // array, and fitsDeclared compares the outcome with the member's declaration.
    if (!info.name.starts_with(kListPrefix)) return Error{"class '" + info.name + "' is not a list"};
    const Slot* items = memberSlot(object, "_items");
    const Slot* size = memberSlot(object, "_size");
    const Slot* version = memberSlot(object, "_version");
    // Each step passes null on, so a missing member, a null or primitive value and a target of the
    // wrong kind all end in the one error below.
    const auto* itemsRef = items ? std::get_if<Reference>(items) : nullptr;
    const Object* itemsObject = itemsRef ? doc.find(itemsRef->id) : nullptr;
    const auto* array = itemsObject ? std::get_if<PrimitiveArray>(itemsObject) : nullptr;
    if (!array) return Error{"list has no primitive array in _items"};
    const auto n = size ? int32Of(*size) : std::nullopt;
    if (!n) return Error{"list has no Int32 _size"};
    // The size comes from the file and limits the copy out of the array, so it must lie within it.
    // An array of 4 with size 2 gives two entries and capacity 4; size 5 is refused.
    if (*n < 0 || *n > array->length) {
        return Error{"list _size " + std::to_string(*n) + " outside its array of " +
                     std::to_string(array->length)};
    }
    // A list without a _version member is accepted as version 0, whereas one of the wrong type is
    // an error.
    std::int32_t v = 0;
    if (version) {
        const auto versionValue = int32Of(*version);
        if (!versionValue) return Error{"list _version is not an Int32"};
        v = *versionValue;
    }
    const auto count = static_cast<std::size_t>(*n);
    if (array->type == PrimitiveType::Int32)
        return Value{List<std::int32_t>{entriesOf<std::int32_t>(*array, count), array->length, v}};
    if (array->type == PrimitiveType::Boolean)
        return Value{List<bool>{entriesOf<bool>(*array, count), array->length, v}};
    return Error{"list of primitive type " + std::to_string(static_cast<int>(array->type)) +
                 " is neither Int32 nor Boolean"};
}

// Whether `value` is the alternative a member declared as `type` must hold.
bool fitsDeclared(const TypeInfo& type, const Value& value) {
    switch (type.binary) {
        case BinaryType::SystemClass:
            // The declaration has to agree with the elements really found: a member declared as a
            // list of Int32 whose backing array holds Booleans is refused here.
            if (type.className.starts_with(kInt32ListPrefix))
                return std::holds_alternative<List<std::int32_t>>(value);
            if (type.className.starts_with(kBooleanListPrefix))
                return std::holds_alternative<List<bool>>(value);
            return false;
        case BinaryType::PrimitiveArray:
            if (type.primitive == PrimitiveType::Int32) {
                return std::holds_alternative<std::optional<std::vector<std::int32_t>>>(value);
            }
            if (type.primitive == PrimitiveType::Boolean) {
                return std::holds_alternative<std::optional<std::vector<bool>>>(value);
            }
            return false;
        case BinaryType::String:
            return std::holds_alternative<std::optional<std::string>>(value);
        default:
            return true;  // an untyped member takes whatever it refers to
    }
}

Result<Value> memberValue(const Document& doc, const MemberInfo& member, const Slot& slot) {
    const TypeInfo& type = member.type;
    // Looks at the declaration alone and runs first, so a member of some other class is refused
    // even when its value is null.
    const bool heldKind =
        type.binary == BinaryType::Primitive || type.binary == BinaryType::Object ||
        type.binary == BinaryType::String ||
        (type.binary == BinaryType::SystemClass &&
         (type.className.starts_with(kInt32ListPrefix) || type.className.starts_with(kBooleanListPrefix))) ||
        (type.binary == BinaryType::PrimitiveArray &&
         (type.primitive == PrimitiveType::Int32 || type.primitive == PrimitiveType::Boolean));
    if (!heldKind) {
        const std::string named = type.className.empty() ? "" : " '" + type.className + "'";
        return Error{"member '" + member.name + "' is of a type" + named + " a record does not hold"};
    }
    if (const auto* p = std::get_if<Primitive>(&slot)) {
        // Also reached by a boxed primitive in a member typed as any object, which is why the
        // value's own type is checked here and not the declared one.
        if (auto v = plainOf(*p)) return *v;
        return Error{"member '" + member.name + "' has primitive type " +
                     std::to_string(static_cast<int>(p->type)) + ", which a record does not hold"};
    }
    if (std::holds_alternative<Null>(slot)) {
        // Each accepted null becomes an empty optional of the declared kind, so writing the record
        // again declares the same type. Lists have no null form in a record and fall through to
        // the error.
        if (type.binary == BinaryType::String) return Value{std::optional<std::string>{}};
        if (type.binary == BinaryType::PrimitiveArray && type.primitive == PrimitiveType::Int32) {
            return Value{std::optional<std::vector<std::int32_t>>{}};
        }
        if (type.binary == BinaryType::PrimitiveArray && type.primitive == PrimitiveType::Boolean) {
            return Value{std::optional<std::vector<bool>>{}};
        }
        return Error{"member '" + member.name + "' is null, which its type does not allow here"};
    }
    // readSlot makes only primitives, nulls and references, and the first two have returned by
    // now, so the slot holds a reference. The nested error is prefixed with the member's name.
    auto value = toValue(doc, std::get<Reference>(slot).id);
    if (!value) return Error{"member '" + member.name + "': " + value.error()};
    // toValue goes by the object it finds, so a member declared as String that refers to an array
    // is caught only here.
    if (!fitsDeclared(type, *value))
        return Error{"member '" + member.name + "' holds a value of another type"};
    return value;
}

}  // namespace

Result<Document> decode(std::span<const std::uint8_t> bytes) {
    return Reader(bytes).run();
}

Result<Value> toValue(const Document& doc, std::int32_t id) {
    const Object* object = doc.find(id);
    if (!object) return Error{"object " + std::to_string(id) + " is not in the stream"};
    // Wrapped in an optional because a string member may also be null, and both cases must be the
    // same alternative of Value.
    if (const auto* s = std::get_if<std::string>(object)) return Value{std::optional<std::string>{*s}};
    // Goes at most one link further, from the list to its backing array, so references that form a
    // cycle cannot make the conversion loop.
    if (const auto* c = std::get_if<ClassObject>(object)) return listOf(doc, *c);
    if (const auto* a = std::get_if<PrimitiveArray>(object)) {
        // The length was checked for a negative value when the array was read, so the conversion
        // keeps its value. Unlike in a list, the whole array counts.
        const auto n = static_cast<std::size_t>(a->length);
        if (a->type == PrimitiveType::Int32) return Value{std::optional{entriesOf<std::int32_t>(*a, n)}};
        if (a->type == PrimitiveType::Boolean) return Value{std::optional{entriesOf<bool>(*a, n)}};
    }
    return Error{"object " + std::to_string(id) + " is of a kind a record does not hold"};
}

Result<Record> toRecord(const Document& doc, std::int32_t id) {
    const Object* object = doc.find(id);
    const auto* c = object ? std::get_if<ClassObject>(object) : nullptr;
    if (!c) return Error{"object " + std::to_string(id) + " is not a class"};
    // The library name is there because resolve filled it in before the document was handed out.
    Record record{c->info->name, c->info->library, {}};
    record.members.reserve(c->values.size());
    for (std::size_t i = 0; i < c->values.size(); ++i) {
        auto value = memberValue(doc, c->info->members[i], c->values[i]);
        // The first member that cannot be held fails the whole record, so a caller gets all the
        // members or none.
        if (!value) return Error{value.error()};
        record.members.push_back({c->info->members[i].name, std::move(*value)});
    }
    return record;
}

Result<Record> decodeRecord(std::span<const std::uint8_t> bytes, std::string_view className,
                            std::size_t memberCount) {
    auto doc = decode(bytes);
    if (!doc) return Error{doc.error()};
    // The root is known to exist after resolve, but it may be a string or an array, in which case
    // get_if gives null.
    const auto* root = std::get_if<ClassObject>(doc->find(doc->rootId));
    if (!root) return Error{"the root object is not a class"};
    // Name and member count are compared before any member is converted, so a stream of another
    // class is reported as that and not as a puzzling error about one of its members.
    if (root->info->name != className) {
        return Error{"expected class '" + std::string(className) + "', found '" + root->info->name + "'"};
    }
    if (root->info->members.size() != memberCount) {
        return Error{"class '" + root->info->name + "' has " + std::to_string(root->info->members.size()) +
                     " members, expected " + std::to_string(memberCount)};
    }
    return toRecord(*doc, doc->rootId);
}

}  // namespace sky::nrbf
