/*
 * Checks the NRBF encoder and decoder against byte streams spelled out by hand, against fixture
 * files, and against each other in round trips. Stream builds the bytes, while the record builders
 * supply values that encode turns into bytes. In the other direction decode yields a document of
 * objects keyed by id, toValue and toRecord narrow that document to the supported value kinds, and
 * decodeRecord also checks the class name and member count. The refusal tests start from a valid
 * stream, change one spot or cut it short, and look for the reason in the error text.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "services/Nrbf.h"

namespace sky::nrbf {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Streams written out by hand, so the codec is checked against the format and not against itself.
struct Stream {
    Bytes bytes;

    // Takes ints so that literals and computed values fit one braced list without a cast at each
    // call; just the low byte of each is kept. Like the other builders it returns the stream, so a
    // record can be written as one chain.
    Stream& u8(std::initializer_list<int> values) {
        for (int v : values) bytes.push_back(static_cast<std::uint8_t>(v));
        return *this;
    }
    // Little-endian, as the format stores integers: 9 becomes 09 00 00 00 and -1 becomes FF FF FF
    // FF. The shifts work on the unsigned copy so that negative values split into the same four
    // bytes as their two's complement form.
    Stream& i32(std::int32_t v) {
        const auto u = static_cast<std::uint32_t>(v);
        return u8({int(u & 0xFF), int((u >> 8) & 0xFF), int((u >> 16) & 0xFF), int(u >> 24)});
    }
    Stream& raw(std::string_view s) {
        bytes.insert(bytes.end(), s.begin(), s.end());
        return *this;
    }
    // Short strings only: their length prefix is one byte. Longer ones spell the prefix out.
    Stream& str(std::string_view s) {
        // From 128 on, the length needs a second prefix byte, so a longer name written here would
        // make the reader take the wrong length. The check is non-fatal: the bytes are still
        // appended and the test is marked as failed.
        EXPECT_LT(s.size(), 128u);
        return u8({int(s.size())}).raw(s);
    }
    // Record type 0, the root object's id, a header id of -1, then major version 1 and minor
    // version 0: 17 bytes in all. Several refusal cases search for parts of this sequence, so a
    // change here affects their patterns too.
    Stream& header(std::int32_t root = 1) { return u8({0x00}).i32(root).i32(-1).i32(1).i32(0); }
    Stream& int32ListName() { return u8({0x7E}).raw(kInt32ListClass); }
    // The length is stored seven bits at a time, lowest first, with the top bit meaning that
    // another byte follows. 80 01 is therefore 0 + 1 * 128 = 128, while 7E above is 126 in a
    // single byte. Both prefixes are fixed by hand and must match the lengths of the two class
    // name constants.
    Stream& booleanListName() { return u8({0x80, 0x01}).raw(kBooleanListClass); }
    // Writes the member count and names but no member types, because the record types 02 and 03
    // have none. Callers using a typed record append the types themselves.
    Stream& listMembers() { return i32(3).str("_items").str("_size").str("_version"); }
};

Bytes fixture(const char* name) {
    // Climbs from this source file to the tests directory, giving tests/fixtures/nrbf/<name>. The
    // result doesn't depend on the working directory as long as the compiler recorded a usable
    // path in __FILE__.
    const auto path =
        std::filesystem::path(__FILE__).parent_path().parent_path() / "fixtures" / "nrbf" / name;
    std::ifstream in(path, std::ios::binary);
    // Non-fatal, so an unreadable file yields an empty buffer and the caller's decode then reports
    // the second failure.
    EXPECT_TRUE(in) << path;
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

List<std::int32_t> ints(std::vector<std::int32_t> entries) {
    // The count is taken before the move empties the vector. It becomes the capacity, so these
    // lists have no spare slots, and the version is 0.
    const auto n = static_cast<std::int32_t>(entries.size());
    return {std::move(entries), n, 0};
}

List<bool> bools(std::vector<bool> entries) {
    const auto n = static_cast<std::int32_t>(entries.size());
    return {std::move(entries), n, 0};
}

std::vector<std::int32_t> intsOf50(std::initializer_list<std::int32_t> head) {
    std::vector<std::int32_t> v(head);
    padTo(v, 50);
    return v;
}

std::vector<bool> boolsOf50(std::initializer_list<bool> head) {
    std::vector<bool> v(head);
    padTo(v, 50);
    return v;
}

// A save record as a player some way into the game would have it.
Record playerData(std::optional<std::string> dataCloud) {
    // Member order is part of the encoding, and other tests count on the contents: 34 members,
    // with five integer lists and five Boolean lists. Adding a member or a list means updating
    // those numbers in the writer test. A dataCloud of nullopt is a null string, which must stay
    // distinct from the empty string.
    return Record{
        "DataCR+PlayerData",
        std::string(kLibraryName),
        {
            {"LevelExp", 7},
            {"TotalCoin", 10'004'210},
            {"CoinsRecord", 812},
            {"DistanceRecord", 2417},
            {"Intro", true},
            {"AudioOff", false},
            {"MusicOff", true},
            {"Tutorial", true},
            {"LikeFacebook", true},
            {"LikeTwitter", false},
            {"LikeYouTube", true},
            {"SingleUseItems", bools(boolsOf50({true, false, true}))},
            {"UgradeItems", ints(intsOf50({5, 3, 0, 1, 2, 2, 0, 0, 0, 0, 0, 4}))},
            {"UpgradeEquipItem", ints(intsOf50({0, 2}))},
            {"UpgradeEquipItemBool", bools(boolsOf50({false, true}))},
            {"MultipleItems", ints(intsOf50({0, 0, 3}))},
            {"EquipItems", bools(boolsOf50({true, true}))},
            {"EquipItemsBool", bools(boolsOf50({false, true}))},
            {"WeightPowerUpRodz", ints(intsOf50({}))},
            {"AchivBool", bools(boolsOf50({true, true, false, true}))},
            {"DistanceAchiveded", 1960},
            {"RemoveAdds", true},
            {"IleRazyEnd", 41},
            {"CoinDubler", false},
            {"StoredFlag", true},
            {"JakiJezyk", 3},
            {"PierwszyRazJezyk", true},
            {"TestPusta", false},
            {"Kroki", 57},
            {"Test", ints(std::vector<std::int32_t>(10))},
            {"AskReview", true},
            {"DataCloud", std::move(dataCloud)},
            {"ExtToalCoin", -2'000'000'000},
            {"BylaReklamaQv2", true},
        },
    };
}

// The developer panel's record: primitive arrays in place of lists, one of them possibly null.
Record developerData(std::optional<std::vector<std::int32_t>> intTable) {
    std::vector<Member> members{{"Exp", 3}, {"Lew", 0}, {"TablicaInt", std::move(intTable)}, {"LevelExp", 1}};
    for (const char* name : {"LevelExpS", "TotalCoin", "CoinsRecord", "DistanceRecord"}) {
        // The string_view makes this a comparison of text; comparing the two character pointers
        // directly would compare addresses.
        members.push_back({name, std::string_view(name) == "TotalCoin" ? 100 : 0});
    }
    for (const char* name :
         {"Intro", "AudioOff", "MusicOff", "Tutorial", "LikeFacebook", "LikeTwitter", "LikeYouTube"}) {
        members.push_back({name, false});
    }
    // Wrapping the vector in an optional selects the bare array alternative of a member value,
    // which is encoded as a primitive array with no list object around it. The List helpers above
    // would select the other form.
    auto boolArray = [](bool first) { return std::optional{boolsOf50({first})}; };
    auto intArray = [] { return std::optional{intsOf50({})}; };
    members.push_back({"SingleUseItems", boolArray(true)});
    members.push_back({"UgradeItems", intArray()});
    members.push_back({"UpgradeEquipItem", intArray()});
    members.push_back({"UpgradeEquipItemBool", boolArray(false)});
    members.push_back({"MultipleItems", intArray()});
    members.push_back({"EquipItems", boolArray(false)});
    members.push_back({"EquipItemsBool", boolArray(false)});
    members.push_back({"WeightPowerUpRodz", intArray()});
    members.push_back({"AchivBool", boolArray(false)});
    return Record{"MyData+PlayerData", std::string(kLibraryName), std::move(members)};
}

// Small enough to spell out in full, and using every kind of member the writer knows.
Record smallRecord() {
    return Record{
        "Small",
        std::string(kLibraryName),
        {
            {"Level", 7},
            {"Intro", true},
            {"Cloud", std::optional<std::string>{}},
            {"Name", std::optional<std::string>{"Zo\xC3\xAB"}},
            {"Upgrades", List<std::int32_t>{{5, -1}, 4, 2}},
            {"Owned", bools({true, false})},
            {"Counts", List<std::int32_t>{}},
            {"Extra", std::optional{std::vector<std::int32_t>{9}}},
            {"None", std::optional<std::vector<bool>>{}},
        },
    };
}

// Ids run through the whole stream: 1 is the root, 2 the library, 3 the string, 4 to 6 the lists,
// 7 the bare array and 8 to 10 the arrays behind the lists. The refusal cases patch this output by
// searching for byte patterns, so those patterns must stay unique in it.
Bytes smallRecordBytes() {
    Stream s;
    s.header();
    s.u8({0x0C}).i32(2).str(kLibraryName);
    // Record type 05 is a class with member names and types. It has the object id, the class name
    // and the member count, and the nine names follow.
    s.u8({0x05}).i32(1).str("Small").i32(9);
    s.str("Level")
        .str("Intro")
        .str("Cloud")
        .str("Name")
        .str("Upgrades")
        .str("Owned")
        .str("Counts")
        .str("Extra")
        .str("None");
    // One kind per member, in member order: 0 is a primitive, 1 a string, 3 a system class and 7
    // an array of primitives.
    s.u8({0, 0, 1, 1, 3, 3, 3, 7, 7});
    // The details that some kinds need, again in member order. Primitives and primitive arrays
    // name their element type, 08 for Int32 and 01 for Boolean, and lists name their class.
    // Strings need nothing, so Cloud and Name leave no trace here.
    s.u8({0x08, 0x01}).int32ListName().booleanListName().int32ListName().u8({0x08, 0x01});
    // The id of the library defined above closes the class description; the values start right
    // after it.
    s.i32(2);
    // Values: the string is inline and takes the first free id; lists and arrays are referenced.
    s.i32(7).u8({0x01}).u8({0x0A}).u8({0x06}).i32(3).u8({4, 'Z', 'o', 0xC3, 0xAB});
    // Four references, to Upgrades, Owned, Counts and the array of Extra, then 0A for the null
    // None. The objects they point to come later in the stream.
    s.u8({0x09}).i32(4).u8({0x09}).i32(5).u8({0x09}).i32(6).u8({0x09}).i32(7).u8({0x0A});
    // The lists, each naming its backing array by the next free id; the third reuses the first's description.
    s.u8({0x04}).i32(4).int32ListName().listMembers().u8({7, 0, 0, 8, 8, 8}).u8({0x09}).i32(8).i32(2).i32(2);
    // Another element type is another class, so this list needs its own full description. It
    // differs from the first in the name and in the element type 01; _size and _version remain
    // Int32.
    s.u8({0x04})
        .i32(5)
        .booleanListName()
        .listMembers()
        .u8({7, 0, 0, 1, 8, 8})
        .u8({0x09})
        .i32(9)
        .i32(2)
        .i32(0);
    // Record type 01 is an object with id 6 that borrows the description of object 4, so its
    // values follow at once: array 10, size 0 and version 0.
    s.u8({0x01}).i32(6).i32(4).u8({0x09}).i32(10).i32(0).i32(0);
    // Arrays in the order they were referenced; a list's array is as long as its capacity.
    s.u8({0x0F}).i32(7).i32(1).u8({0x08}).i32(9);
    // Length 4 and not 2, because the two unused slots of the capacity are written as zeros. The
    // list's _size of 2 is what tells a reader where the entries end.
    s.u8({0x0F}).i32(8).i32(4).u8({0x08}).i32(5).i32(-1).i32(0).i32(0);
    // Booleans take one byte each, so two entries add two bytes where Int32 entries would add
    // eight.
    s.u8({0x0F}).i32(9).i32(2).u8({0x01, 1, 0});
    // An empty list still refers to an array, so one of length 0 is written and not a null.
    s.u8({0x0F}).i32(10).i32(0).u8({0x08});
    s.u8({0x0B});
    return s.bytes;
}

std::size_t countOf(const Bytes& haystack, const Bytes& needle) {
    std::size_t n = 0;
    // Moves on by one byte after a match, so overlapping matches count as well: AA AA occurs twice
    // in AA AA AA. The needle must not be empty.
    for (auto it = haystack.begin();
         (it = std::search(it, haystack.end(), needle.begin(), needle.end())) != haystack.end(); ++it) {
        ++n;
    }
    return n;
}

// ---- Writer -------------------------------------------------------------------------------------

TEST(NrbfWriter, WritesEveryMemberKindInTheDocumentedLayout) {
    EXPECT_EQ(encode(smallRecord()), smallRecordBytes());
}

TEST(NrbfWriter, SaveRecordStartsWithHeaderLibraryAndClassAndDescribesEachListTypeOnce) {
    const Bytes bytes = encode(playerData(std::nullopt));

    Stream start;
    start.header().u8({0x0C}).i32(2).str(kLibraryName).u8({0x05}).i32(1).str("DataCR+PlayerData").i32(34);
    // Must be fatal and come first: the three-iterator std::equal below reads as many bytes as the
    // expected start has, whatever the length of the output.
    ASSERT_GE(bytes.size(), start.bytes.size());
    EXPECT_TRUE(std::equal(start.bytes.begin(), start.bytes.end(), bytes.begin()));

    // Five lists of each type name it in the member types; only the first list object of each
    // type carries the name again, the other four point to it by id.
    Stream boolName, intName;
    boolName.booleanListName();
    intName.int32ListName();
    EXPECT_EQ(countOf(bytes, boolName.bytes), 6u);
    EXPECT_EQ(countOf(bytes, intName.bytes), 6u);
    // The same count without the length prefix shows that the name doesn't also occur somewhere
    // behind a different prefix.
    EXPECT_EQ(countOf(bytes, Bytes(kBooleanListClass.begin(), kBooleanListClass.end())), 6u);
    EXPECT_EQ(bytes.back(), 0x0B);
}

TEST(NrbfCodec, RecordsSurviveARoundTrip) {
    struct Case {
        const char* name;
        Record record;
    } cases[] = {
        {"save, fresh cloud string", playerData(std::nullopt)},
        {"save, cloud string emptied by a reset", playerData("")},
        {"save, cloud string beyond ASCII", playerData("Za\xC5\xBC\xC3\xB3\xC5\x82\xC4\x87 \xE4\xBA\x91")},
        {"developer, one-entry array", developerData(std::vector<std::int32_t>{1})},
        {"developer, no array", developerData(std::nullopt)},
        {"every member kind", smallRecord()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The expected name and member count come from the record itself, so a failure here is
        // about the encoding and not about a mismatched expectation.
        const auto decoded = decodeRecord(encode(c.record), c.record.className, c.record.members.size());
        ASSERT_TRUE(decoded) << decoded.error();
        EXPECT_EQ(*decoded, c.record);
    }
}

// ---- Reader: what .NET itself writes ------------------------------------------------------------

TEST(NrbfReader, ReadsDotNetListWithSizeBelowCapacity) {
    const auto doc = decode(fixture("list-int32.bin"));
    ASSERT_TRUE(doc) << doc.error();
    // A missing id or an object of another kind both end as a null pointer here, which the next
    // assertion catches before anything is dereferenced.
    const auto* list = std::get_if<ClassObject>(doc->find(doc->rootId));
    ASSERT_TRUE(list);
    EXPECT_EQ(list->info->name, kInt32ListClass);
    EXPECT_EQ(list->info->library, "");

    const auto value = toValue(*doc, doc->rootId);
    ASSERT_TRUE(value) << value.error();
    // The backing array has eight slots, but just the five within _size come back as entries. The
    // capacity of 8 is kept beside them, followed by the version 5, so that encoding can restore
    // the full array length.
    EXPECT_EQ(*value, Value(List<std::int32_t>{{1, 2, 3, 5, 8}, 8, 5}));
}

TEST(NrbfReader, ReadsDotNetUserClassWithLibraryStringAndNull) {
    const auto doc = decode(fixture("class-with-library.bin"));
    ASSERT_TRUE(doc) << doc.error();
    const auto* root = std::get_if<ClassObject>(doc->find(doc->rootId));
    ASSERT_TRUE(root);
    const ClassInfo& info = *root->info;
    EXPECT_EQ(info.name, "Touki.Resources.RegisteredPayload");
    EXPECT_EQ(info.library, "FixtureGenerator, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null");
    ASSERT_EQ(info.members.size(), 3u);
    EXPECT_EQ(info.members[0].name, "Name");
    EXPECT_EQ(info.members[0].type.binary, BinaryType::String);
    EXPECT_EQ(info.members[1].name, "Number");
    EXPECT_EQ(info.members[1].type.primitive, PrimitiveType::Int32);
    EXPECT_EQ(info.members[2].name, "Next");
    EXPECT_EQ(info.members[2].type.binary, BinaryType::Class);
    // The class refers to itself by name, which is how a chain of such objects is described
    // without repeating the description.
    EXPECT_EQ(info.members[2].type.className, info.name);

    // Strings are objects with ids of their own, so the member holds a reference even where the
    // string was written inline. The text is found through the document.
    const auto* name = std::get_if<Reference>(&root->values[0]);
    ASSERT_TRUE(name);
    EXPECT_EQ(std::get<std::string>(*doc->find(name->id)), "root");
    EXPECT_EQ(std::get<Primitive>(root->values[1]).bits, 42u);
    EXPECT_TRUE(std::holds_alternative<Null>(root->values[2]));

    // A class-typed member is outside what a record holds, and the error says which one.
    const auto record = toRecord(*doc, doc->rootId);
    // decode accepts the stream because its structure is valid; toRecord is the stage that narrows
    // to supported members. Next is refused for its declared type although its value is null.
    ASSERT_FALSE(record);
    EXPECT_NE(record.error().find("'Next'"), std::string::npos) << record.error();
}

TEST(NrbfReader, ReadsDotNetBareArrayAsRoot) {
    const auto doc = decode(fixture("int32-array.bin"));
    ASSERT_TRUE(doc) << doc.error();
    // Dereferencing the lookup is fine because decode fails when the root id isn't in the stream.
    ASSERT_TRUE(std::holds_alternative<PrimitiveArray>(*doc->find(doc->rootId)));
    const auto value = toValue(*doc, doc->rootId);
    ASSERT_TRUE(value) << value.error();
    EXPECT_EQ(*value, Value(std::optional{std::vector<std::int32_t>{2, 3, 5, 7}}));
}

// ---- Reader: other layouts the format allows ----------------------------------------------------

// Each stream holds the record R { n = 42, s = "hi", l = List<int> {1, 2} (capacity 3, version 4) }.
TEST(NrbfReader, AcceptsEveryLayoutOfTheSameRecord) {
    // Stops after the library id so that each case can lay out the three values in its own way.
    // The stream must define library 2 itself.
    auto typedRoot = [](Stream& s) {
        s.u8({0x05})
            .i32(1)
            .str("R")
            .i32(3)
            .str("n")
            .str("s")
            .str("l")
            .u8({0, 1, 3, 8})
            .int32ListName()
            .i32(2);
    };
    // Leaves out the values too: the next thing in the stream must be _items, as an array or a
    // reference to one, then _size and _version.
    auto typedList = [](Stream& s, std::int32_t id) {
        s.u8({0x04}).i32(id).int32ListName().listMembers().u8({7, 0, 0, 8, 8, 8});
    };
    // Three slots for a list of size 2, so the final 0 is spare capacity and mustn't show up as an
    // entry.
    auto items = [](Stream& s, std::int32_t id) {
        s.u8({0x0F}).i32(id).i32(3).u8({0x08}).i32(1).i32(2).i32(0);
    };

    struct Case {
        const char* name;
        Stream stream;
    };
    std::vector<Case> cases;
    {
        // The reference c is used within its block alone, since the next emplace_back may move the
        // vector's storage.
        Case& c = cases.emplace_back(Case{"without member types, primitives boxed", {}});
        Stream& s = c.stream;
        s.header().u8({0x0C}).i32(2).str("Lib");
        s.u8({0x03}).i32(1).str("R").i32(3).str("n").str("s").str("l").i32(2);
        // Record type 03 gives no member types, so a primitive has to announce itself: 08 for a
        // typed primitive, 08 for Int32, then the value 42.
        s.u8({0x08, 0x08}).i32(42).u8({0x06}).i32(3).str("hi").u8({0x09}).i32(4);
        s.u8({0x02}).i32(4).int32ListName().listMembers();
        s.u8({0x09}).i32(5).u8({0x08, 0x08}).i32(2).u8({0x08, 0x08}).i32(4);
        items(s, 5);
        s.u8({0x0B});
    }
    {
        Case& c = cases.emplace_back(Case{"list and its array inline in the values", {}});
        Stream& s = c.stream;
        s.header().u8({0x0C}).i32(2).str("Lib");
        typedRoot(s);
        s.i32(42).u8({0x06}).i32(3).str("hi");
        // No reference stands before the list: the object itself is the value of l, and its array
        // is in turn the value of _items.
        typedList(s, 4);
        items(s, 5);
        // These two belong to the list that was opened before the array, so the reader has to
        // return to it once the array is complete.
        s.i32(2).i32(4).u8({0x0B});
    }
    {
        Case& c = cases.emplace_back(Case{"root last, everything referenced backwards", {}});
        Stream& s = c.stream;
        s.header();
        // Objects come before their users here, so this case works only if the root is found by
        // the id in the header and not by its position.
        items(s, 5);
        typedList(s, 4);
        s.u8({0x09}).i32(5).i32(2).i32(4);
        s.u8({0x06}).i32(3).str("hi");
        s.u8({0x0C}).i32(2).str("Lib");
        typedRoot(s);
        s.i32(42).u8({0x09}).i32(3).u8({0x09}).i32(4).u8({0x0B});
    }
    {
        Case& c = cases.emplace_back(Case{"items as a general single-dimension array", {}});
        Stream& s = c.stream;
        s.header().u8({0x0C}).i32(2).str("Lib");
        typedRoot(s);
        s.i32(42).u8({0x06}).i32(3).str("hi").u8({0x09}).i32(4);
        typedList(s, 4);
        s.u8({0x09}).i32(5).i32(2).i32(4);
        // Record type 07 describes the same array in general terms: id 5, shape 0 for a single
        // dimension, rank 1, length 3, kind 0 for primitive and element type 08, followed by the
        // entries.
        s.u8({0x07}).i32(5).u8({0x00}).i32(1).i32(3).u8({0x00, 0x08}).i32(1).i32(2).i32(0);
        s.u8({0x0B});
    }

    const Record expected{
        "R",
        "Lib",
        {{"n", 42}, {"s", std::optional<std::string>{"hi"}}, {"l", List<std::int32_t>{{1, 2}, 3, 4}}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto decoded = decodeRecord(c.stream.bytes, "R", 3);
        ASSERT_TRUE(decoded) << decoded.error();
        EXPECT_EQ(*decoded, expected);
    }
}

TEST(NrbfReader, ExpandsRunsOfNullsInMembersAndArrays) {
    Stream members;
    members.header().u8({0x04}).i32(1).str("S").i32(3).str("a").str("b").str("c").u8({1, 1, 1});
    // 0D has a one-byte count, so one record fills both a and b with null and the next value, "x",
    // belongs to c.
    members.u8({0x0D, 2}).u8({0x06}).i32(2).str("x").u8({0x0B});
    const auto record = decodeRecord(members.bytes, "S", 3);
    ASSERT_TRUE(record) << record.error();
    EXPECT_EQ(record->members[0].value, Value(std::optional<std::string>{}));
    EXPECT_EQ(record->members[1].value, Value(std::optional<std::string>{}));
    EXPECT_EQ(record->members[2].value, Value(std::optional<std::string>{"x"}));

    Stream array;
    // A string array of five: 0E has a four-byte count of 3 for the first slots, then comes the
    // string "z" with id 2, then a single null. 3 + 1 + 1 fills the array exactly before the
    // message end.
    array.header().u8({0x11}).i32(1).i32(5).u8({0x0E}).i32(3).u8({0x06}).i32(2).str("z").u8({0x0A, 0x0B});
    const auto doc = decode(array.bytes);
    ASSERT_TRUE(doc) << doc.error();
    const auto& elements = std::get<ObjectArray>(*doc->find(1)).elements;
    ASSERT_EQ(elements.size(), 5u);
    for (std::size_t i : {0u, 1u, 2u, 4u}) EXPECT_TRUE(std::holds_alternative<Null>(elements[i])) << i;
    EXPECT_EQ(std::get<Reference>(elements[3]).id, 2);
}

TEST(NrbfReader, ShortListsPadToTheGamesFullSize) {
    Record saved{"Small", std::string(kLibraryName), {{"Owned", bools({true, false, true})}}};
    const auto decoded = decodeRecord(encode(saved), "Small", 1);
    ASSERT_TRUE(decoded) << decoded.error();
    // Decoding keeps the saved length of three; bringing a list to full size is a separate step
    // for the caller.
    auto entries = std::get<List<bool>>(decoded->find("Owned")->value).entries;
    padTo(entries, 50);
    ASSERT_EQ(entries.size(), 50u);
    EXPECT_TRUE(entries[0] && !entries[1] && entries[2]);
    // Still two true entries, so the 47 added ones are false.
    EXPECT_EQ(std::count(entries.begin(), entries.end(), true), 2);

    std::vector<std::int32_t> longer(60, 1);
    // Padding only ever grows a list: 60 entries stay 60 when 50 are asked for.
    padTo(longer, 50);
    EXPECT_EQ(longer.size(), 60u);
}

// ---- Reader: what it refuses --------------------------------------------------------------------

Bytes patched(Bytes bytes, const Bytes& from, const Bytes& to) {
    const auto at = std::search(bytes.begin(), bytes.end(), from.begin(), from.end());
    EXPECT_NE(at, bytes.end()) << "pattern not found";
    EXPECT_EQ(std::search(at + 1, bytes.end(), from.begin(), from.end()), bytes.end())
        << "pattern not unique";
    if (at == bytes.end()) return bytes;
    // Kept as an offset because erase invalidates the iterator that the insertion would otherwise
    // need.
    const auto offset = at - bytes.begin();
    bytes.erase(at, at + static_cast<std::ptrdiff_t>(from.size()));
    bytes.insert(bytes.begin() + offset, to.begin(), to.end());
    return bytes;
}

// Takes the stream by value because the builder chain returns a reference into a temporary; the
// bytes are copied out before that temporary ends.
Bytes b(Stream s) {
    return s.bytes;
}

TEST(NrbfReader, RejectsCorruptStreamsWithTheReason) {
    const Bytes good = smallRecordBytes();
    const Bytes library = b(Stream().u8({0x0C}).i32(2).str(kLibraryName));
    Bytes twoLibraries = library;
    twoLibraries.insert(twoLibraries.end(), library.begin(), library.end());
    // The whole value of the member Name, so a case can put another kind of record in its place or
    // change the string's length prefix.
    const Bytes nameValue = b(Stream().u8({0x06}).i32(3).u8({4, 'Z', 'o', 0xC3, 0xAB}));
    Bytes trailing = good;
    trailing.push_back(0x00);

    struct Case {
        const char* name;
        // Some of the numbers are worked out: 2147483647 Int32 entries need four times as many
        // bytes, 8589934588, which no longer fits 32 bits. The prefix FF FF FF FF 07 spells
        // 2147483647 in five groups of seven bits, and ending it in 7F pushes the value past
        // Int32.
        Bytes bytes;
        const char* error;
        // These defaults describe the unpatched record. Just the first two cases override them, to
        // provoke a mismatch with a stream that is otherwise valid.
        const char* className = "Small";
        std::size_t memberCount = 9;
    } cases[] = {
        {"class of another name", good, "expected class 'Other', found 'Small'", "Other"},
        {"class with other members", good, "has 9 members, expected 34", "Small", 34},
        {"no header", patched(good, {0x00, 1, 0, 0, 0, 0xFF}, {0x0C, 1, 0, 0, 0, 0xFF}),
         "does not start with a header"},
        {"format version 2",
         patched(good, {0xFF, 0xFF, 0xFF, 0xFF, 1, 0, 0, 0}, {0xFF, 0xFF, 0xFF, 0xFF, 2, 0, 0, 0}),
         "format version 2.0 is not 1.0"},
        {"root never defined", patched(good, {0x00, 1, 0, 0, 0, 0xFF}, {0x00, 99, 0, 0, 0, 0xFF}),
         "root object 99 is not in the stream"},
        {"unknown record type",
         patched(good, b(Stream().u8({0x05}).i32(1).str("Small")),
                 b(Stream().u8({0x13}).i32(1).str("Small"))),
         "unknown record type 19"},
        {"remoting call record",
         patched(good, b(Stream().u8({0x05}).i32(1).str("Small")),
                 b(Stream().u8({0x15}).i32(1).str("Small"))),
         "remoting call records are not supported"},
        {"unknown binary type", patched(good, {0, 0, 1, 1, 3}, {9, 0, 1, 1, 3}), "unknown binary type 9"},
        {"unsupported primitive type", patched(good, {0x08, 0x01, 0x7E}, {0x03, 0x01, 0x7E}),
         "primitive type 3 is not supported"},
        {"negative member count",
         patched(good, b(Stream().str("Small").i32(9)), b(Stream().str("Small").i32(-1))),
         "negative member count -1"},
        {"member count beyond the stream",
         patched(good, b(Stream().str("Small").i32(9)), b(Stream().str("Small").i32(0x7FFFFFFF))),
         "members cannot fit"},
        {"dangling reference", patched(good, b(Stream().u8({0x09}).i32(7)), b(Stream().u8({0x09}).i32(99))),
         "reference to object 99, which the stream does not define"},
        {"duplicate object id", patched(good, b(Stream().u8({0x06}).i32(3)), b(Stream().u8({0x06}).i32(1))),
         "object id 1 defined twice"},
        {"object id 0", patched(good, b(Stream().u8({0x06}).i32(3)), b(Stream().u8({0x06}).i32(0))),
         "object id 0"},
        {"library never defined", patched(good, b(Stream().u8({0x0C}).i32(2)), b(Stream().u8({0x0C}).i32(3))),
         "names library 2, which the stream does not define"},
        {"library defined twice", patched(good, library, twoLibraries), "library id 2 defined twice"},
        {"description used before defined",
         patched(good, b(Stream().u8({0x01}).i32(6).i32(4)), b(Stream().u8({0x01}).i32(6).i32(42))),
         "class description 42 used before it is defined"},
        {"negative array length",
         patched(good, b(Stream().u8({0x0F}).i32(7).i32(1)), b(Stream().u8({0x0F}).i32(7).i32(-1))),
         "negative array length -1"},
        {"array longer than the stream",
         patched(good, b(Stream().u8({0x0F}).i32(7).i32(1)), b(Stream().u8({0x0F}).i32(7).i32(0x7FFFFFFF))),
         "array of 2147483647 entries needs 8589934588 bytes"},
        {"string longer than the stream",
         patched(good, nameValue, b(Stream().u8({0x06}).i32(3).u8({0xFF, 0xFF, 0xFF, 0xFF, 0x07}))),
         "string of 2147483647 bytes but only"},
        {"string length beyond Int32",
         patched(good, nameValue, b(Stream().u8({0x06}).i32(3).u8({0xFF, 0xFF, 0xFF, 0xFF, 0x7F}))),
         "string length prefix out of range"},
        {"list size beyond its array",
         patched(good, b(Stream().u8({0x09}).i32(8).i32(2)), b(Stream().u8({0x09}).i32(8).i32(5))),
         "list _size 5 outside its array of 4"},
        {"list negative size",
         patched(good, b(Stream().u8({0x09}).i32(8).i32(2)), b(Stream().u8({0x09}).i32(8).i32(-3))),
         "list _size -3 outside"},
        {"Boolean list holding Int32 entries",
         patched(good, b(Stream().u8({0x09}).i32(9).i32(2)), b(Stream().u8({0x09}).i32(8).i32(2))),
         "member 'Owned' holds a value of another type"},
        {"string member referring to a list", patched(good, nameValue, b(Stream().u8({0x09}).i32(4))),
         "member 'Name' holds a value of another type"},
        {"null list",
         patched(good, b(Stream().u8({0x09}).i32(4).u8({0x09}).i32(5)), b(Stream().u8({0x0A, 0x09}).i32(5))),
         "member 'Upgrades' is null"},
        {"boxed primitive in a string member", patched(good, nameValue, b(Stream().u8({0x08, 0x08}).i32(5))),
         "a typed primitive where an object belongs"},
        {"message end inside the values", patched(good, nameValue, {0x0B}),
         "message end where an object belongs"},
        {"reference outside any member", patched(good, {0x0B}, b(Stream().u8({0x09}).i32(1).u8({0x0B}))),
         "record type 9 outside a member"},
        {"run of nulls past the last member",
         patched(good, b(Stream().u8({0x0A, 0x04}).i32(4)), b(Stream().u8({0x0D, 2, 0x04}).i32(4))),
         "a run of 2 nulls where 1 values are left"},
        {"run of no nulls",
         patched(good, b(Stream().u8({0x0A, 0x04}).i32(4)), b(Stream().u8({0x0D, 0, 0x04}).i32(4))),
         "a run of 0 nulls"},
        {"bytes after the message end", trailing, "1 bytes follow the message end"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto decoded = decodeRecord(c.bytes, c.className, c.memberCount);
        ASSERT_FALSE(decoded);
        // Matches a part of the message, so its wording around that part may change without
        // touching this table.
        EXPECT_NE(decoded.error().find(c.error), std::string::npos) << decoded.error();
    }
}

TEST(NrbfReader, RejectsEveryTruncationAndSurvivesEveryByteFlip) {
    const Bytes streams[] = {
        smallRecordBytes(),
        encode(playerData("cloud")),
        encode(developerData(std::vector<std::int32_t>{1})),
        fixture("list-int32.bin"),
        fixture("class-with-library.bin"),
        fixture("int32-array.bin"),
    };
    for (const Bytes& stream : streams) {
        // Makes sure the complete stream is accepted first, since otherwise the refusals below
        // would prove nothing about the cut.
        ASSERT_TRUE(decode(stream)) << decode(stream).error();
        // Covers every proper prefix, from no bytes at all to the stream without its final message
        // end byte.
        for (std::size_t n = 0; n < stream.size(); ++n) {
            const auto cut = decode(std::span(stream).first(n));
            ASSERT_FALSE(cut) << "cut at " << n;
            ASSERT_FALSE(cut.error().empty());
        }
        // Any outcome is fine here as long as it is an outcome: sanitizers watch the rest.
        for (std::size_t i = 0; i < stream.size(); ++i) {
            // One byte is changed at a time: its lowest bit, its highest bit, or all eight. That
            // turns counts and ids into neighbouring, huge or negative values.
            for (std::uint8_t flip : {0x01, 0x80, 0xFF}) {
                Bytes bad = stream;
                bad[i] ^= flip;
                const auto doc = decode(bad);
                // A changed stream may still decode, so the second stage has to cope with whatever
                // objects came out of it.
                if (doc) (void)toRecord(*doc, doc->rootId);
            }
        }
    }
}

TEST(NrbfReader, RefusesNestingDeeperThanTheStackAllows) {
    // Each object holds the next one inline, a thousand deep.
    Stream s;
    // Kind 2 is a plain object, which needs no further type details, so the value of next follows
    // directly.
    s.header().u8({0x04}).i32(1).str("N").i32(1).str("next").u8({2});
    for (int id = 2; id <= 1000; ++id) s.u8({0x01}).i32(id).i32(1);
    // A null for the innermost member and a proper message end, so that the depth is the one
    // reason left to refuse the stream.
    s.u8({0x0A, 0x0B});
    const auto doc = decode(s.bytes);
    ASSERT_FALSE(doc);
    EXPECT_NE(doc.error().find("nested more than 64 deep"), std::string::npos) << doc.error();
}

TEST(NrbfReader, RefusesNullRunsThatWouldOutgrowTheStream) {
    // One description of 1000 string members, then objects of 14 bytes that each claim all of them
    // null: without a cap, 20000 such objects would ask for 20 million values.
    Stream s;
    s.header().u8({0x04}).i32(1).str("W").i32(1000);
    for (int i = 0; i < 1000; ++i) s.str("m");
    for (int i = 0; i < 1000; ++i) s.u8({1});
    // A count of 1000 doesn't fit the single byte of 0D, hence the four-byte form.
    s.u8({0x0E}).i32(1000);
    // Type, id, description id, null record and count are 1 + 4 + 4 + 1 + 4 = 14 bytes. The 19998
    // objects come to about 280 KB, yet claim 1000 values apiece.
    for (int id = 2; id < 20000; ++id) s.u8({0x01}).i32(id).i32(1).u8({0x0E}).i32(1000);
    s.u8({0x0B});
    const auto doc = decode(s.bytes);
    ASSERT_FALSE(doc);
    EXPECT_NE(doc.error().find("more values than a stream of this size can describe"), std::string::npos)
        << doc.error();
}

}  // namespace
}  // namespace sky::nrbf
