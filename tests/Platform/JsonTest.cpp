#include <gtest/gtest.h>

#include <map>
#include <string>

#include "Platform/Json.h"
#include "Support/TestEnvironment.h"

namespace {

// One object of `keys` members, "k0" to "k<keys - 1>", each holding its number.
std::string wideObject(int keys)
{
    std::string text = "{";
    for (int i = 0; i < keys; ++i)
        text += (i ? ",\"k" : "\"k") + std::to_string(i) + "\":" + std::to_string(i);
    return text + "}";
}

// The same edits on either JSON type, and what the object then writes.
template<class J>
std::string edited(const std::string& text)
{
    J doc = J::parse(text);
    std::string seen;
    for (const char* key : { "a", "b", "k3", "k40", "none" })
        seen += std::to_string(doc.count(key)) + (doc.contains(key) ? doc.at(key).dump() : std::string("-")) + ";";
    doc["added"] = 1;
    doc["a"] = "again";
    doc.erase("b");
    doc.erase("k5");
    if (doc.size() > 10)
        doc.erase(doc.find("k7"), std::next(doc.find("k7"), 3));
    doc.emplace("a", 2);
    doc.emplace("emplaced", 3);
    doc.update(J { { "k2", "updated" }, { "new", true } });
    const J more { { "a", 9 }, { "inserted", 4 } };
    doc.insert(more.cbegin(), more.cend());
    bool threw = false;
    try {
        static_cast<void>(std::as_const(doc).at("none"));
    } catch (const typename J::out_of_range&) {
        threw = true;
    }
    const J copy = doc;
    const J reordered = J::parse(J(doc).dump());
    return seen + doc.dump() + (threw ? " threw" : " found") + (copy == doc && reordered == doc ? " equal" : " differ")
        + (doc.find("added") != doc.end() ? " added" : " lost") + (doc.value("k3", J()) == J(3) ? " k3" : "");
}

} // namespace

// The code's JSON type answers as nlohmann's ordered one does, whether an object is small or
// large enough to be indexed: members in the order given, a key read again keeps the place of
// the first and takes the last value, edits and lookups alike.
TEST(Json, ObjectsKeepTheOrderAndAnswersOfAnOrderedObject)
{
    std::string wide = wideObject(60);
    wide.insert(1, R"("b":"first","a":0,"k40":"before",)");
    wide.insert(wide.size() - 1, R"(,"b":"last","k3":[1,{"z":1,"y":2,"z":3}])");
    const std::string cases[] = {
        "{}",
        R"({"b": 1, "a": 2})",
        R"({"a": 1, "b": 2, "a": 3})",
        R"({"z": {"y": 1, "x": 2, "y": 3}, "a": [{"d": 1, "c": 2}]})",
        wideObject(11),
        wideObject(12),
        wideObject(13),
        wide,
    };
    for (const std::string& text : cases) {
        SCOPED_TRACE(text.substr(0, 80));
        EXPECT_EQ(OrderedJson::parse(text).dump(), nlohmann::ordered_json::parse(text).dump());
        EXPECT_EQ(edited<OrderedJson>(text), edited<nlohmann::ordered_json>(text));
    }
    // Built member by member past the index's start, and compared in order.
    OrderedJson built = OrderedJson::object();
    for (int i = 40; i-- > 0;)
        built["m" + std::to_string(i)] = i;
    EXPECT_EQ(built.begin().key(), "m39");
    EXPECT_EQ(built.at("m0"), 0);
    OrderedJson sorted = OrderedJson::object();
    for (int i = 0; i < 40; ++i)
        sorted["m" + std::to_string(i)] = i;
    EXPECT_NE(built, sorted) << "objects compare in order, as the ordered type's do";
    built.clear();
    EXPECT_TRUE(built.empty());
    EXPECT_FALSE(built.contains("m3"));
}

// Reading an object of n keys and finding each of them takes time linear in n: eight times the
// keys take about eight times as long, where searching the members read so far for each new key
// takes sixty-four.
TEST(Json, AWideObjectIsReadAndSearchedInLinearTime)
{
    const std::map<int, std::string> texts { { 5'000, wideObject(5'000) }, { 40'000, wideObject(40'000) } };
    const auto readAndFind = [&texts](int keys) {
        const OrderedJson doc = OrderedJson::parse(texts.at(keys));
        int found = 0;
        for (int i = 0; i < keys; i += 16)
            found += doc.contains("k" + std::to_string(i)) ? 1 : 0;
        ASSERT_EQ(found, (keys + 15) / 16);
        ASSERT_EQ(doc.size(), std::size_t(keys));
    };
    const double factor = testing_support::growthFactor(5'000, 40'000, readAndFind, 16);
    EXPECT_LT(factor, 16) << "eight times the keys took " << factor << " times as long";
}
