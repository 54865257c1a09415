/*
 * Builds scenes and templates from JSON and checks the resulting objects, references and load
 * timing. The fixture writes its content files to a temporary directory first. Each test body then
 * makes its own Engine, whose constructor already loads the main scene, so objects can be looked
 * up before the first step. Scene changes asked of a running engine take effect as frames are
 * stepped, which is why the tests look both before and after a step. The last test uses no Engine
 * and feeds bad text straight to a ContentLoader, reading back its error messages.
 */
#include <gtest/gtest.h>

#include "engine/core/Core.h"
#include "engine/core/Probe.h"
#include "engine/core/Register.h"
#include "support/TempContent.h"

using namespace sky;
using testsupport::TempContent;

namespace {
// A component with a field of every kind content can set.
struct Wired : Component {
    int count = 0;
    float speed = 0;
    bool flag = false;
    std::string text;
    Vec3 offset{};
    Color tint{};
    Ref<SceneObject> other;
    Ref<Transform> otherTransform;
    Ref<Probe> probe;
    TemplateRef spawnable;
    std::vector<int> list;
    // Three states: -1 means onCreate has not run, 0 that it ran with probe still empty, 1 that
    // probe was already resolved.
    int probeCreatedWhenAwake = -1;
    // Manager comes first in kMain while its probe sits under Canvas, which comes later. A 1 here
    // therefore shows that references across the scene are resolved before this object wakes, not
    // object by object in file order.
    void onCreate() override { probeCreatedWhenAwake = probe ? 1 : 0; }
};
}  // namespace

// The strings are the keys content uses, so they must match the JSON below; a key that is not
// registered is reported as an unknown field. probeCreatedWhenAwake is left out because onCreate
// sets it, not content.
SKY_COMPONENT(Wired) {
    t.field("count", &Wired::count)
        .field("speed", &Wired::speed)
        .field("flag", &Wired::flag)
        .field("text", &Wired::text)
        .field("offset", &Wired::offset)
        .field("tint", &Wired::tint)
        .field("other", &Wired::other)
        .field("otherTransform", &Wired::otherTransform)
        .field("probe", &Wired::probe)
        .field("spawnable", &Wired::spawnable)
        .field("list", &Wired::list);
}

namespace {
// References are written as object paths, and the field's type decides what is taken from the
// object found there: "Canvas/Label" gives the object for other but its Probe component for probe.
// An offset of two numbers leaves z at 0.
const char* kMain = R"({"objects": [
  {"name": "Manager", "components": [{"type": "Wired", "count": 3, "speed": 2.5, "flag": true, "text": "hi",
     "offset": [1, 2], "tint": "#FF000080", "other": "Canvas/Label", "otherTransform": "Canvas",
     "probe": "Canvas/Label", "spawnable": "Prefab/Coin", "list": [1, 2, 3]}]},
  {"name": "Canvas", "position": [10, 0, 0], "children": [
     {"name": "Label", "position": [5, 0, 0], "components": [{"type": "Probe", "label": "label"}]}]},
  {"name": "Sleeping", "active": false, "components": [{"type": "Probe", "label": "sleeping"}]}
]})";
// A template file is one object, not an "objects" list. Shine refers to its own root by name, so
// each instance has to resolve "Coin" within itself.
const char* kCoin =
    R"({"name": "Coin", "layer": 26, "tag": "Coin", "components": [{"type": "Probe", "label": "coin"}],
  "children": [{"name": "Shine", "components": [{"type": "Wired", "other": "Coin"}]}]})";
const char* kPiece =
    R"({"objects": [{"name": "Piece", "components": [{"type": "Probe", "label": "piece"}]}]})";

struct SceneTest : ::testing::Test {
    SceneTest() {
        // The journal is static and outlives a test, so entries left by an earlier one would spoil
        // the count of "sleeping.create".
        Probe::journal().clear();
        content.write("scenes/Main.json", kMain);
        content.write("scenes/Piece.json", kPiece);
        content.write("Prefab/Coin.json", kCoin);
        cfg.contentDir = content.dir();
    }
    // The Engine is a local of the test body and is destroyed before the fixture's members, so the
    // content directory outlives it.
    TempContent content;
    EngineConfig cfg;
};
}  // namespace

TEST_F(SceneTest, MainSceneLoadsWithFieldsAndReferencesResolvedBeforeAnyoneWakes) {
    Engine e(cfg);
    auto* w = e.find("Manager")->getComponent<Wired>();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->count, 3);
    EXPECT_FLOAT_EQ(w->speed, 2.5f);
    EXPECT_TRUE(w->flag);
    EXPECT_EQ(w->text, "hi");
    EXPECT_EQ(w->offset, Vec3(1, 2, 0));
    // The last two hex digits of "#FF000080" are alpha: 0x80 is 128, and 128 / 255 is about 0.502.
    EXPECT_NEAR(w->tint.a, 128 / 255.0f, 1e-6);
    EXPECT_EQ(w->other.get(), e.find("Canvas/Label"));
    EXPECT_EQ(w->otherTransform.get(), &e.find("Canvas")->transform());
    // A bare name finds a nested object too; "Label" and "Canvas/Label" reach the same one.
    EXPECT_EQ(w->probe.get(), e.find("Label")->getComponent<Probe>());
    EXPECT_EQ(w->probeCreatedWhenAwake, 1);
    EXPECT_EQ(w->list, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(w->spawnable.name(), "Coin");
    // World x is the parent's 10 plus the local 5.
    EXPECT_FLOAT_EQ(e.find("Label")->transform().position().x, 15);
    EXPECT_EQ(e.activeScene().buildIndex(), 0);
    // the inactive object was built but has not woken
    EXPECT_EQ(std::count(Probe::journal().begin(), Probe::journal().end(), "sleeping.create"), 0);
}

TEST_F(SceneTest, TemplatesInstantiateWithTheirOwnReferences) {
    Engine e(cfg);
    const Template* coin = e.loadTemplate("Prefab/Coin");
    ASSERT_NE(coin, nullptr);
    SceneObject* a = e.instantiate(*coin, {100, 50, 0}, Quat::euler(0, 0, 90));
    SceneObject* b = e.instantiate(*coin, {200, 50, 0}, {});
    EXPECT_EQ(a->layer(), 26);
    EXPECT_TRUE(a->compareTag("Coin"));
    EXPECT_EQ(a->transform().position(), Vec3(100, 50, 0));
    // Two objects named Coin now exist, so a search of the whole scene by name would give both
    // children the same root. Each must point to the root of its own instance.
    EXPECT_EQ(a->children()[0]->getComponent<Wired>()->other.get(), a);
    EXPECT_EQ(b->children()[0]->getComponent<Wired>()->other.get(), b);
    // A missing template gives null and a log entry with its path, so callers have to check the
    // result.
    EXPECT_EQ(e.loadTemplate("Prefab/Missing"), nullptr);
    EXPECT_TRUE(Log::contains("Prefab/Missing"));
}

TEST_F(SceneTest, AdditiveScenesLoadUnloadAndCancel) {
    Engine e(cfg);
    e.step();
    AsyncOp load = e.loadSceneAsync("Piece");  // asked between frames 1 and 2: done at the end of frame 2
    EXPECT_FALSE(load->done);
    EXPECT_EQ(e.find("Piece"), nullptr);
    e.step();
    EXPECT_TRUE(load->done);
    ASSERT_NE(e.find("Piece"), nullptr);
    EXPECT_NE(e.find("Manager"), nullptr);  // the main scene stays

    AsyncOp unload = e.unloadSceneAsync("Piece");
    // The returned operation can be null when there is nothing to unload, so it is tested before
    // it is dereferenced.
    ASSERT_TRUE(unload);
    e.step();
    EXPECT_TRUE(unload->done);
    EXPECT_EQ(e.find("Piece"), nullptr);
    EXPECT_EQ(e.sceneByName("Piece"), nullptr);

    // Unloading a scene that is still loading cancels the load.
    AsyncOp again = e.loadSceneAsync("Piece");
    AsyncOp cancel = e.unloadSceneAsync("Piece");
    // An uncancelled load would be done after one step, so three leave ample time for a Piece to
    // turn up by mistake.
    e.step(3);
    EXPECT_TRUE(again->cancelled);
    EXPECT_TRUE(cancel && cancel->done);
    EXPECT_EQ(e.find("Piece"), nullptr);
    EXPECT_EQ(e.unloadSceneAsync("Piece"), nullptr);  // nothing to unload

    // Two pieces of one name go with two unloads asked in the same frame.
    e.loadSceneNow("Piece", LoadMode::Additive);
    e.loadSceneNow("Piece", LoadMode::Additive);
    // Each request claims a loaded Piece that no earlier request has claimed. The first two get
    // different operations and the third finds none left, though both scenes are still there until
    // the step.
    AsyncOp first = e.unloadSceneAsync("Piece");
    AsyncOp second = e.unloadSceneAsync("Piece");
    ASSERT_TRUE(first && second);
    EXPECT_NE(first, second);
    EXPECT_EQ(e.unloadSceneAsync("Piece"), nullptr);
    e.step();
    EXPECT_EQ(e.sceneByName("Piece"), nullptr);

    AsyncOp missing = e.loadSceneAsync("NoSuchScene");
    e.step(2);
    // A failed load also counts as done, so code that waits on done does not wait forever; failed
    // has to be read as well.
    EXPECT_TRUE(missing->done);
    EXPECT_TRUE(missing->failed);
}

TEST_F(SceneTest, ReloadingTheMainSceneReplacesEverythingButKeptObjects) {
    Engine e(cfg);
    SceneObject* kept = e.createObject("Bridge");
    e.keepAcrossLoads(kept);
    // A Ref turns false once its object is destroyed, where a plain pointer would dangle. That
    // makes it fit for asking whether the old objects are gone.
    Ref<SceneObject> oldManager = e.find("Manager");
    Ref<SceneObject> keptRef = kept;
    e.loadScene(0);
    EXPECT_TRUE(oldManager);  // happens at the end of the frame
    e.step();
    EXPECT_FALSE(oldManager);
    EXPECT_TRUE(keptRef);
    // This is a new Manager from the reloaded scene, since the old one was just seen to be
    // destroyed.
    EXPECT_NE(e.find("Manager"), nullptr);
    EXPECT_NE(e.find("Bridge"), nullptr);
}

TEST_F(SceneTest, ACopyOfALoadedObjectIsBuiltFromItsContent) {
    Engine e(cfg);
    SceneObject* label = e.find("Canvas/Label");
    SceneObject* copy = e.instantiate(*label, {0, 0, 0}, {});
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->getComponent<Probe>()->label, "label");
    // a reference to the original's surroundings still names the original objects
    SceneObject* manager = e.instantiate(*e.find("Manager"), {}, {});
    EXPECT_EQ(manager->getComponent<Wired>()->other.get(), label);
}

TEST(ContentErrors, EveryErrorNamesTheFileAndThePath) {
    TempContent content;
    ContentLoader loader(content.dir());
    // The loader already exists when this file is written, yet the last check below must find it,
    // so templates cannot depend on a listing taken at construction.
    content.write("Prefab/Exists.json", R"({"name": "E"})");
    struct Case {
        const char* json;
        const char* expected;
    };
    // Each text holds a single mistake, because only the first error is compared. The expected
    // part is a substring, which leaves room for the file name in front.
    const Case cases[] = {
        {R"({"objects": [{"name": "A", "components": [{"type": "NoSuchType"}]}]})",
         "/objects/A/components/NoSuchType: unknown component type"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Wired", "nope": 1}]}]})",
         "/objects/A/components/Wired/nope: unknown field"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Wired", "count": "three"}]}]})",
         "Wired/count: expected a whole number"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Wired", "spawnable": "Prefab/Nope"}]}]})",
         "unknown template \"Prefab/Nope\""},
        {R"({"objects": [{"name": "A", "components": [{"type": "Wired", "other": "B/C"}]}]})",
         "no object at \"B/C\""},
        {R"({"objects": [{"name": "A", "layer": 40}]})", "/objects/A: \"layer\" must be"},
        {R"({"objects": [{"name": "A", "colour": 1}]})", "unknown object key \"colour\""},
        {R"({"objects": [{"name": "A", "template": "Prefab/Gone"}]})", "unknown template \"Prefab/Gone\""},
        {R"({"objects": [{"name": "A",)", "not valid JSON"},
        {R"({"things": []})", "a scene needs a list \"objects\""},
    };
    for (const Case& c : cases) {
        std::vector<std::string> errors;
        // No file of this name is written; the text is passed in directly and the name serves to
        // label the messages.
        auto scene = loader.sceneFromText(c.json, "scenes/Bad.json", &errors);
        EXPECT_EQ(scene, nullptr) << c.json;
        ASSERT_FALSE(errors.empty()) << c.json;
        EXPECT_NE(errors[0].find("scenes/Bad.json: "), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find(c.expected), std::string::npos) << errors[0];
    }
    std::vector<std::string> errors;
    // The counterpart of the failing cases: a template that exists gives a scene and leaves the
    // error list empty.
    EXPECT_NE(loader.sceneFromText(R"({"objects": [{"name": "A", "template": "Prefab/Exists"}]})", "ok.json",
                                   &errors),
              nullptr);
    EXPECT_TRUE(errors.empty());
}
