#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

// The .NET binary record stream (MS-NRBF) that the save files are written in.
//
// Two layers:
// - Records: a class with named members of the kinds our save files use (Int32, Boolean, string or
//   null, List<Int32>, List<Boolean>, Int32[] and Boolean[] or null). `encode` writes one, and
//   `decodeRecord` reads one back and checks it is the class the caller expects.
// - Documents: every object of a stream by id, whatever the root is (a class, a string, an array).
//   `decode` builds one and rejects anything malformed; `toRecord` and `toValue` turn its objects
//   into the record layer.
// Nothing here throws on bad input: a failed decode returns the reason.
namespace sky::nrbf {

/// Why a decode failed, in words a log line can carry.
struct Error {
    std::string message;
};

/// Either a value or the Error that prevented it.
template <class T>
class Result {
public:
    Result(T value) : value_(std::move(value)) {}
    Result(Error error) : error_(std::move(error.message)) {}

    /// True when a value is held.
    explicit operator bool() const { return value_.has_value(); }
    /// The held value; only valid when the result is true.
    T& operator*() { return *value_; }
    const T& operator*() const { return *value_; }
    T* operator->() { return &*value_; }
    const T* operator->() const { return &*value_; }
    /// The reason for failure; empty when a value is held.
    const std::string& error() const { return error_; }

private:
    std::optional<T> value_;
    std::string error_;
};

// ---- Records ------------------------------------------------------------------------------------

/// A System.Collections.Generic.List<T>: its entries and the length of the array behind them.
template <class T>
struct List {
    std::vector<T> entries;
    // Length of the backing array; the writer raises it to entries.size() when smaller.
    std::int32_t capacity = 0;
    // .NET's modification counter; carried through, nothing reads it.
    std::int32_t version = 0;

    bool operator==(const List&) const = default;
};

/// A member's value; which alternative it holds decides the member's type in the stream.
/// Strings and arrays may be null (nullopt); lists may not.
using Value = std::variant<std::int32_t, bool, std::optional<std::string>, List<std::int32_t>, List<bool>,
                           std::optional<std::vector<std::int32_t>>, std::optional<std::vector<bool>>>;

/// One named member of a record.
struct Member {
    std::string name;
    Value value;

    bool operator==(const Member&) const = default;
};

// The library every save file names for its classes.
inline constexpr std::string_view kLibraryName =
    "Skyburrow, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
// The platform's names for the two list types; the Boolean one is 128 bytes long.
inline constexpr std::string_view kInt32ListClass =
    "System.Collections.Generic.List`1[[System.Int32, mscorlib, Version=4.0.0.0, Culture=neutral, "
    "PublicKeyToken=b77a5c561934e089]]";
inline constexpr std::string_view kBooleanListClass =
    "System.Collections.Generic.List`1[[System.Boolean, mscorlib, Version=4.0.0.0, Culture=neutral, "
    "PublicKeyToken=b77a5c561934e089]]";

/// A class instance with its members in stream order.
struct Record {
    std::string className;
    std::string libraryName{kLibraryName};  // empty for a class of the platform's own library
    std::vector<Member> members;

    /// The first member called `name`, or null when there is none.
    const Member* find(std::string_view name) const;

    bool operator==(const Record&) const = default;
};

/// Encodes `record` as one whole stream: header, library, the record, its lists and arrays, end.
/// Object ids are given in the order the objects are met: the record is 1, the library 2, then
/// strings, lists and arrays from 3 on; lists and arrays follow the record in member order, and the
/// lists' backing arrays follow them. A second list of the same element type reuses the first one's
/// description.
std::vector<std::uint8_t> encode(const Record& record);

/// Decodes a stream whose root must be a class named `className` with exactly `memberCount` members.
Result<Record> decodeRecord(std::span<const std::uint8_t> bytes, std::string_view className,
                            std::size_t memberCount);

/// Pads `entries` with 0 / false up to `fullSize`, for lists saved shorter than the game now uses.
template <class T>
void padTo(std::vector<T>& entries, std::size_t fullSize) {
    if (entries.size() < fullSize) entries.resize(fullSize);
}

// ---- Documents ----------------------------------------------------------------------------------

enum class PrimitiveType : std::uint8_t {
    Boolean = 1,
    Byte = 2,
    Char = 3,
    Decimal = 5,
    Double = 6,
    Int16 = 7,
    Int32 = 8,
    Int64 = 9,
    SByte = 10,
    Single = 11,
    TimeSpan = 12,
    DateTime = 13,
    UInt16 = 14,
    UInt32 = 15,
    UInt64 = 16,
    Null = 17,
    String = 18,
};

enum class BinaryType : std::uint8_t {
    Primitive = 0,
    String = 1,
    Object = 2,
    SystemClass = 3,
    Class = 4,
    ObjectArray = 5,
    StringArray = 6,
    PrimitiveArray = 7,
};

/// The declared type of a member or of an array's elements.
struct TypeInfo {
    // Object also stands for members of classes written without types.
    BinaryType binary = BinaryType::Object;
    PrimitiveType primitive = PrimitiveType::Null;  // for Primitive and PrimitiveArray
    std::string className;                          // for SystemClass and Class
    std::int32_t libraryId = 0;                     // for Class
};

struct MemberInfo {
    std::string name;
    TypeInfo type;
};

/// A class description, shared by every object written with it.
struct ClassInfo {
    std::string name;
    std::int32_t libraryId = 0;  // 0 for a class of the platform's own library
    std::string library;
    std::vector<MemberInfo> members;
};

struct Null {};
/// A primitive value as its little-endian bits, zero-extended (Boolean: the byte as written).
struct Primitive {
    PrimitiveType type = PrimitiveType::Null;
    std::uint64_t bits = 0;
};
struct Reference {
    std::int32_t id = 0;
};
/// A member's or element's value: null, an inline primitive, or the id of an object.
using Slot = std::variant<Null, Primitive, Reference>;

struct ClassObject {
    std::shared_ptr<const ClassInfo> info;
    std::vector<Slot> values;  // one per info->members, in the same order
};

struct PrimitiveArray {
    PrimitiveType type = PrimitiveType::Null;
    std::int32_t length = 0;
    std::vector<std::uint8_t> data;  // length entries, little-endian as written
};

struct ObjectArray {
    TypeInfo elementType;
    std::vector<Slot> elements;
};

/// Anything a stream can give an id to; strings are plain std::string.
using Object = std::variant<ClassObject, std::string, PrimitiveArray, ObjectArray>;

/// Every object of a stream by id, and which one is the root.
struct Document {
    std::int32_t rootId = 0;
    std::map<std::int32_t, Object> objects;

    /// The object with id `id`, or null when there is none.
    const Object* find(std::int32_t id) const;
};

/// Decodes one whole stream, whatever its root; every reference in the result resolves.
/// Rejects truncation, unknown or misplaced records, duplicate or dangling ids, negative or
/// oversized lengths and bytes after the message end, without allocating more than the stream
/// could describe.
Result<Document> decode(std::span<const std::uint8_t> bytes);

/// Converts the class object `id` into a Record, failing on members of kinds a record cannot hold.
Result<Record> toRecord(const Document& doc, std::int32_t id);

/// Converts object `id` into a value: a string, an Int32 or Boolean array, or a List of either.
Result<Value> toValue(const Document& doc, std::int32_t id);

}  // namespace sky::nrbf
