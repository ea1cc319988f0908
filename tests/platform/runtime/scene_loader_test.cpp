// Scene files and templates built through the registry: every field kind, template copies and
// their references, where references are looked up, and the messages of bad files.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "core/registry.h"
#include "core/scene.h"
#include "core/services.h"
#include "platform/runtime/scene_driver.h"
#include "platform/runtime/scene_loader.h"
#include "support/content_dir.h"

using mg::ContentError;
using mg::Ref;
using mg::SceneDriver;
using mg::SceneObject;
using mgtest::ContentDir;
using ::testing::ElementsAre;

namespace {

// Writes small JSON scenes and templates into a content folder, builds them with the scene loader,
// and checks the objects and components that come out. The components declared here exist for that
// purpose: one has a field for each kind of value under test, another records the calls made
// through bindings. The fixture registers them, supplies a "Ball" template, captures the log, and
// makes the loader on first use. Tests go through load(), which writes a file and builds it
// without waking anything, and then look objects up by path. The error tests build broken files
// and compare the whole message, then check that the running scene is unchanged.
enum class Mode { Idle, Aim, Roll };

// The object that references and bindings point at. Each operation leaves a trace in a public
// member, so a test can tell which one ran and with what argument.
class Target : public mg::Component {
public:
    void Hit() { ++hits; }
    void Say(const std::string& s) { said = s; }
    // Adds to the same counter as Hit, so one number covers both: a Hit and an Add of 10 leave 11.
    void Add(int n) { hits += n; }
    void Scale(float f) { factor = f; }
    void Toggle(bool b) { flag = b; }
    int hits = 0;
    std::string said;
    float factor = 1;
    bool flag = false;
};

// Derived from Target to test both directions: a field for Target may hold one of these, while a
// field for SpecialTarget refuses a plain Target.
class SpecialTarget : public Target {};
// Has no fields or operations. It serves as a component that is neither a Target nor an
// Everything, to be skipped by a reference or added to a copy.
class Other : public mg::Component {};

// Several members start with values other than zero or empty, so a test can tell a default that
// was kept from a value that was read.
class Everything : public mg::Component {
public:
    // Counts wake-ups, which lets tests tell an object that was merely built from one that was
    // woken.
    void OnCreate() override { ++created; }

    int count = 1;
    float speed = 0.5f;
    bool flag = false;
    std::string label = "x";
    mg::Vec2 v2;
    mg::Vec3 v3;
    mg::Vec4 v4;
    mg::Rgba colour;
    Mode mode = Mode::Idle;
    Ref<SceneObject> object;
    Ref<Target> target;
    Ref<SpecialTarget> special;
    mg::TemplateRef spawn;
    mg::ClipRef clip;
    mg::TextureRef texture;
    mg::MaterialRef material;
    mg::Binding onClick;
    // Not empty on purpose: a list in a file must replace these values, and appending to them
    // would show.
    std::vector<int> counts{7, 8};
    std::vector<Mode> modes{Mode::Roll};
    std::vector<std::string> names;
    std::vector<Ref<SceneObject>> objects;
    std::vector<Ref<Target>> targets;
    std::vector<mg::Binding> actions;
    // Left out of registerTestTypes, so a scene file cannot set it and it changes only through
    // OnCreate.
    int created = 0;
};

void registerTestTypes(mg::Registry& r) {
    // The strings are the names that a binding's "call" uses. The argument type of each method
    // decides what "arg" must be: none for Hit, a string for Say, an integer for Add.
    r.add<Target>("Target")
        .op("Hit", &Target::Hit)
        .op("Say", &Target::Say)
        .op("Add", &Target::Add)
        .op("Scale", &Target::Scale)
        .op("Toggle", &Target::Toggle);
    // Registers Hit again under this type, using the base class's method, because the tests bind
    // it with "type": "SpecialTarget".
    r.add<SpecialTarget>("SpecialTarget").op("Hit", &Target::Hit);
    r.add<Other>("Other");
    // Listed in the order of the enumerators, so that position and value agree: "Roll" is at index
    // 2 and Mode::Roll is 2. Error messages list the names in this order too. A new enumerator
    // needs its name at the same place here.
    const std::vector<std::string> modes = {"Idle", "Aim", "Roll"};
    // The strings are the keys used in scene files, and they come back in error messages as part
    // of the path or as a suggestion. Renaming one means changing the JSON and the expected
    // messages below.
    r.add<Everything>("Everything")
        .field("count", &Everything::count)
        .field("speed", &Everything::speed)
        .field("flag", &Everything::flag)
        .field("label", &Everything::label)
        .field("v2", &Everything::v2)
        .field("v3", &Everything::v3)
        .field("v4", &Everything::v4)
        .field("colour", &Everything::colour)
        .field("mode", &Everything::mode, modes)
        .field("object", &Everything::object)
        .field("target", &Everything::target)
        .field("special", &Everything::special)
        .field("spawn", &Everything::spawn)
        .field("clip", &Everything::clip)
        .field("texture", &Everything::texture)
        .field("material", &Everything::material)
        .field("onClick", &Everything::onClick)
        .field("counts", &Everything::counts)
        .field("modes", &Everything::modes, modes)
        .field("names", &Everything::names)
        .field("objects", &Everything::objects)
        .field("targets", &Everything::targets)
        .field("actions", &Everything::actions);
}

// Keeps each logged line in memory with its level in front, such as "error ...", so a test can
// compare the complete output in order.
class CapturingLog : public mg::Logger {
public:
    void log(mg::LogLevel level, std::string_view line) override {
        // Copies the text, since a string_view does not own what it points to and the lines are
        // read after the call has returned.
        lines.push_back(std::string(mg::logLevelName(level)) + " " + std::string(line));
    }
    std::vector<std::string> lines;
};

// Shared set-up. Nothing is built in the constructor; the scene stays empty until a test calls
// load() or loader().
class Loader : public ::testing::Test {
protected:
    Loader() {
        registerTestTypes(registry);
        project.tags.push_back("Player");
        // Gives layer 8 a name, so that "layer": "Wall" in a file can be checked to come out as
        // the number 8.
        project.layers[8] = "Wall";
        // The services are shared by the whole process. The old set is kept before the log is
        // replaced, and the destructor puts it back, so that no later test writes to a log that
        // has been destroyed.
        saved = mg::services();
        mg::services().log = &log;
        // Its references start with the template's own name, "Ball/Trail". Tests copy it under
        // other names and in other places to see that each copy still finds its own trail.
        dir.tmpl("Ball", R"({"name": "Ball", "tag": "Player", "components": [
            {"type": "Everything", "count": 5,
             "object": {"object": "Ball/Trail"},
             "target": {"component": "Ball/Trail", "type": "Target"}}],
            "children": [{"name": "Trail", "components": [{"type": "Target"}]}]})");
    }
    // Shuts the scene down first, while the captured log is still in place and all members still
    // exist, and then restores the services.
    ~Loader() override {
        SceneDriver::shutdown(scene);
        mg::services() = saved;
    }

    // Makes the loader on the first call and also connects it and the registry to the scene. A
    // test that uses scene.instantiate() must therefore have called load() or loader() before.
    mg::SceneLoader& loader() {
        if (!m_loader) {
            m_loader = std::make_unique<mg::SceneLoader>(dir.path(), registry, project);
            SceneDriver::setRegistry(scene, &registry);
            SceneDriver::setTemplateFactory(scene, m_loader.get());
        }
        return *m_loader;
    }
    // Writes the text as a scene file and builds it, returning the objects at the top. It does not
    // wake them; a test that needs OnCreate passes the result to SceneDriver::wake. Two loads
    // under the default name write to the same file.
    std::vector<SceneObject*> load(const std::string& text, const std::string& name = "s") {
        dir.scene(name, text);
        return loader().buildScene(scene, "scenes/" + name + ".json");
    }
    // The second argument lets the path reach inactive objects too, which the test with the
    // inactive panel needs. A missing object throws rather than returning null, because gtest's
    // ASSERT macros cannot be used in a function that returns a value; gtest reports the exception
    // as a failure of the test.
    SceneObject& at(const std::string& path) {
        SceneObject* o = scene.find(path, true);
        if (!o) throw std::runtime_error("no object " + path);
        return *o;
    }
    // Gives the first T on the object and throws if there is none, so callers may use the result
    // without a check.
    template <class T>
    T& get(const std::string& path) {
        T* c = at(path).get<T>();
        if (!c) throw std::runtime_error("no component on " + path);
        return *c;
    }

    // Members are destroyed from the bottom up, so the order counts: the loader goes first, then
    // the scene, and the folder, registry and project they were given outlive both.
    ContentDir dir;
    mg::Registry registry;
    mg::ProjectConfig project;
    mg::ServiceSet saved;
    CapturingLog log;
    mg::Scene scene;
    std::unique_ptr<mg::SceneLoader> m_loader;
};

// ---------------------------------------------------------------- values

TEST_F(Loader, EveryFieldKindIsRead) {
    // Must be written before the scene is built: a reference to a template whose file is missing
    // is an error, as the case TemplateRefMissing shows. The clip, texture and material names need
    // nothing here, since no asset check is set.
    dir.tmpl("Spark", R"({"name": "Spark"})");
    load(R"({"objects": [
        {"name": "A", "components": [{"type": "Target"}]},
        {"name": "B", "components": [{"type": "SpecialTarget"}]},
        {"name": "C", "components": [{"type": "Everything",
            "count": 42, "speed": 2.5, "flag": true, "label": "hello",
            "v2": [1, 2], "v3": [1, 2, 3], "v4": [1, 2, 3, 4], "colour": [0.5, 0.25, 1],
            "mode": "Roll",
            "object": {"object": "A"},
            "target": {"component": "B", "type": "SpecialTarget"},
            "special": {"component": "B", "type": "SpecialTarget"},
            "spawn": {"template": "Spark"},
            "clip": {"clip": "boom"}, "texture": {"texture": "grass"}, "material": {"material": "felt"},
            "onClick": {"object": "A", "type": "Target", "call": "Say", "arg": "Options"},
            "counts": [1, 2, 3], "modes": ["Aim", "Idle"], "names": ["p", "q"],
            "objects": [{"object": "A"}, {"object": "B"}],
            "targets": [{"component": "A", "type": "Target"}, {"component": "B", "type": "SpecialTarget"}],
            "actions": [{"object": "A", "type": "Target", "call": "Hit"},
                        {"object": "A", "type": "Target", "call": "Add", "arg": 10},
                        {"object": "A", "type": "Target", "call": "Scale", "arg": 3},
                        {"object": "B", "type": "SpecialTarget", "call": "Hit"}]
        }]}
    ]})");
    auto& e = get<Everything>("C");
    auto* a = at("A").get<Target>();
    // The file names this component in fields of both types: "target", which is declared for the
    // base class, and "special", declared for the class itself.
    auto* b = at("B").get<SpecialTarget>();
    EXPECT_EQ(e.count, 42);
    EXPECT_FLOAT_EQ(e.speed, 2.5f);
    EXPECT_TRUE(e.flag);
    EXPECT_EQ(e.label, "hello");
    EXPECT_EQ(e.v2, mg::Vec2(1, 2));
    EXPECT_EQ(e.v3, mg::Vec3(1, 2, 3));
    EXPECT_EQ(e.v4, mg::Vec4(1, 2, 3, 4));
    // The file gives three channels, and the fourth, alpha, is filled in as 1.
    EXPECT_EQ(e.colour, mg::Rgba(0.5f, 0.25f, 1, 1));
    EXPECT_EQ(e.mode, Mode::Roll);
    EXPECT_EQ(e.object.get(), &at("A"));
    EXPECT_EQ(e.target.get(), b);
    EXPECT_EQ(e.special.get(), b);
    EXPECT_EQ(e.spawn.name, "Spark");
    EXPECT_EQ(e.clip.name, "boom");
    EXPECT_EQ(e.texture.name, "grass");
    EXPECT_EQ(e.material.name, "felt");
    EXPECT_THAT(e.counts, ElementsAre(1, 2, 3));
    EXPECT_THAT(e.modes, ElementsAre(Mode::Aim, Mode::Idle));
    EXPECT_THAT(e.names, ElementsAre("p", "q"));
    ASSERT_EQ(e.objects.size(), 2u);
    EXPECT_EQ(e.objects[1].get(), &at("B"));
    ASSERT_EQ(e.targets.size(), 2u);
    EXPECT_EQ(e.targets[0].get(), a);
    EXPECT_EQ(e.targets[1].get(), b);

    // Reading the file must not run a binding; the call happens here, and "Options" arrives as the
    // argument of Say.
    e.onClick.invoke();
    EXPECT_EQ(a->said, "Options");
    ASSERT_EQ(e.actions.size(), 4u);
    for (auto& action : e.actions) action.invoke();
    // Hit adds 1 and Add adds 10. The onClick binding above called Say, which leaves the counter
    // alone.
    EXPECT_EQ(a->hits, 11);
    // The file wrote 3 without a fraction, which is accepted for an operation that takes a float.
    EXPECT_FLOAT_EQ(a->factor, 3.0f);
    // One call through the Hit registered for SpecialTarget, separate from the calls made on A.
    EXPECT_EQ(b->hits, 1);
}

// Covers the keys of an object itself, with a second, bare object to show what holds when they are
// left out.
TEST_F(Loader, ObjectKeysSetTheObject) {
    auto roots = load(R"({"objects": [
        {"name": "Ball", "tag": "Player", "layer": "Wall", "active": false,
         "position": [1, 2, 3], "rotation": [0, 90, 0], "scale": [2, 2, 2],
         "children": [{"name": "Shadow", "layer": 5}, {"name": "Trail"}]},
        {"name": "Plain"}
    ]})");
    ASSERT_EQ(roots.size(), 2u);
    SceneObject& ball = *roots[0];
    EXPECT_EQ(ball.name(), "Ball");
    EXPECT_EQ(ball.tag(), "Player");
    // Given by name in the file, while the shadow below gives its layer as a number. The shadow's
    // 5 is not overridden by its parent's 8.
    EXPECT_EQ(ball.layer(), 8);
    EXPECT_FALSE(ball.activeSelf());
    EXPECT_EQ(ball.localPosition(), mg::Vec3(1, 2, 3));
    // Compared with a small tolerance, since an angle stored in floats need not come back as
    // exactly 90.
    EXPECT_NEAR(ball.localEulerAngles().y, 90.0f, 1e-3f);
    EXPECT_EQ(ball.localScale(), mg::Vec3(2, 2, 2));
    ASSERT_EQ(ball.childCount(), 2u);
    EXPECT_EQ(ball.child(0)->name(), "Shadow");
    EXPECT_EQ(ball.child(0)->layer(), 5);
    EXPECT_EQ(ball.child(1)->name(), "Trail");
    SceneObject& plain = *roots[1];
    // From here on the values are defaults: no tag, layer 0, active and unscaled.
    EXPECT_EQ(plain.tag(), "Untagged");
    EXPECT_EQ(plain.layer(), 0);
    EXPECT_TRUE(plain.activeSelf());
    EXPECT_EQ(plain.localScale(), mg::Vec3::one());
}

// Three objects show three situations: no keys at all, lists given as empty, and single values
// given.
TEST_F(Loader, DefaultsStandWhereTheFileIsSilentAndListsReplaceThem) {
    load(R"({"objects": [
        {"name": "Silent", "components": [{"type": "Everything"}]},
        {"name": "Cleared", "components": [{"type": "Everything", "counts": [], "modes": []}]},
        {"name": "Off", "components": [{"type": "Everything", "enabled": false, "count": 8.0}]}
    ]})");
    auto& silent = get<Everything>("Silent");
    EXPECT_EQ(silent.count, 1);
    EXPECT_EQ(silent.label, "x");
    // The list from the member's initialiser, untouched because the file does not mention it.
    EXPECT_THAT(silent.counts, ElementsAre(7, 8));
    EXPECT_THAT(silent.modes, ElementsAre(Mode::Roll));
    EXPECT_TRUE(silent.enabled());
    // An empty list in the file is a value, not silence: it clears the 7 and 8 that the
    // constructor put there.
    EXPECT_TRUE(get<Everything>("Cleared").counts.empty());
    EXPECT_TRUE(get<Everything>("Cleared").modes.empty());
    EXPECT_FALSE(get<Everything>("Off").enabled());
    // Written as 8.0 in the file. A number with no fractional part is taken as an integer, whereas
    // 2.5 is refused in the case IntGivenFraction.
    EXPECT_EQ(get<Everything>("Off").count, 8);
}

// A field may be null, and then the reference is empty. Inside a list null is refused, as the case
// NullInAList shows.
TEST_F(Loader, NullReferencesMeanNone) {
    load(R"({"objects": [{"name": "C", "components": [{"type": "Everything",
        "object": null, "target": null, "spawn": null, "clip": null, "onClick": null}]}]})");
    auto& e = get<Everything>("C");
    EXPECT_FALSE(e.object);
    EXPECT_FALSE(e.target);
    EXPECT_TRUE(e.spawn.empty());
    EXPECT_TRUE(e.clip.empty());
    // A binding made from null has no operation, and invoking it must still be harmless.
    EXPECT_EQ(e.onClick.op, nullptr);
    e.onClick.invoke();  // does nothing
}

// C comes before HUD in the file, so its references can only be resolved once the whole tree is
// built. The stick also sits below an inactive panel, which must not hide it from the lookup.
TEST_F(Loader, ReferencesMayPointForwardsAndAtInactiveObjects) {
    load(R"({"objects": [
        {"name": "C", "components": [{"type": "Everything",
            "object": {"object": "HUD/Panel/Stick"},
            "target": {"component": "HUD/Panel/Stick", "type": "Target"}}]},
        {"name": "HUD", "children": [{"name": "Panel", "active": false,
            "children": [{"name": "Stick", "components": [{"type": "Target"}]}]}]}
    ]})");
    auto& e = get<Everything>("C");
    EXPECT_EQ(e.object.get(), &at("HUD/Panel/Stick"));
    EXPECT_EQ(e.target.get(), at("HUD/Panel/Stick").get<Target>());
}

// A has an Other and then two Targets. The reference skips the component of another type and
// settles on the earlier Target.
TEST_F(Loader, AComponentReferenceTakesTheFirstOfItsType) {
    load(R"({"objects": [
        {"name": "A", "components": [{"type": "Other"}, {"type": "Target"}, {"type": "Target"}]},
        {"name": "C", "components": [{"type": "Everything", "target": {"component": "A", "type": "Target"}}]}
    ]})");
    EXPECT_EQ(get<Everything>("C").target.get(), at("A").getAll<Target>()[0]);
}

TEST_F(Loader, AssetNamesGoThroughTheirCheck) {
    // The check is set for one kind of field and answers whether a name exists. A false answer
    // turns into an error at the field that used the name.
    loader().setAssetCheck(mg::FieldKind::ClipRef, [](const std::string& n) { return n == "boom"; });
    load(R"({"objects": [{"name": "C", "components": [{"type": "Everything", "clip": {"clip": "boom"}}]}]})");
    EXPECT_EQ(get<Everything>("C").clip.name, "boom");
    dir.scene("bad",
              R"({"objects": [{"name": "C", "components": [{"type": "Everything", "clip": {"clip": "bam"}}]}]})");
    try {
        loader().buildScene(scene, "scenes/bad.json");
        // Reached only if the build did not throw. FAIL ends the test at once, so a silent success
        // cannot pass.
        FAIL() << "no error";
    } catch (const ContentError& e) {
        EXPECT_EQ(std::string(e.what()),
                  dir.path() + R"(/scenes/bad.json: objects[0].components[0].clip: no clip "bam")");
    }
}

// ---------------------------------------------------------------- hooks and the kept-alive set

TEST_F(Loader, BuiltObjectsWaitForTheirWake) {
    // The objects are complete and can be found at this point, but OnCreate has not run. That gap
    // lets a caller finish the whole scene before any component starts.
    auto roots = load(R"({"objects": [{"name": "C", "components": [{"type": "Everything"}]}]})");
    auto& e = get<Everything>("C");
    EXPECT_EQ(e.created, 0);
    SceneDriver::wake(scene, roots);
    EXPECT_EQ(e.created, 1);
}

// The returned list has both objects in the order of the file, while the scene splits them: the
// music is in keptAlive() and no longer among roots().
TEST_F(Loader, KeptAliveObjectsMoveToTheLastingSetAndAreStillReturned) {
    auto roots = load(R"({"objects": [{"name": "Music", "keepAlive": true}, {"name": "Level"}]})");
    ASSERT_EQ(roots.size(), 2u);
    EXPECT_TRUE(roots[0]->keptAlive());
    EXPECT_FALSE(roots[1]->keptAlive());
    EXPECT_THAT(scene.keptAlive(), ElementsAre(roots[0]));
    EXPECT_THAT(scene.roots(), ElementsAre(roots[1]));
}

TEST_F(Loader, ASceneFindsKeptAliveObjectsButNotTheSceneItReplaces) {
    load(R"({"objects": [{"name": "Music", "keepAlive": true, "components": [{"type": "Target"}]},
                         {"name": "OldLevel"}]})",
         "first");
    // "Music" is not in this file. The reference resolves because the object was kept alive from
    // the first load.
    load(R"({"objects": [{"name": "C", "components": [{"type": "Everything",
                "target": {"component": "Music", "type": "Target"}}]}]})");
    EXPECT_EQ(get<Everything>("C").target.get(), at("Music").get<Target>());

    dir.scene("stale", R"({"objects": [{"name": "D", "components": [{"type": "Everything",
                "object": {"object": "OldLevel"}}]}]})");
    // OldLevel was an ordinary root of the first load, so the new file may not refer to it, and
    // building throws instead of binding to an object that is about to go.
    EXPECT_THROW(loader().buildScene(scene, "scenes/stale.json"), ContentError);
}

// ---------------------------------------------------------------- templates

TEST_F(Loader, ACopyTakesOverridesAndKeepsItsOwnReferences) {
    // Three entries: a copy that is renamed, moved and nested, a plain copy at the top, and an
    // object outside both that points into the first.
    load(R"({"objects": [{"name": "Holder", "children": [
        {"template": "Ball", "name": "Ball2", "position": [1, 2, 3],
         "components": [{"type": "Everything", "speed": 2}, {"type": "Other"}],
         "children": [{"name": "Extra"}]}]},
        {"template": "Ball"},
        {"name": "Watcher", "components": [{"type": "Everything", "object": {"object": "Holder/Ball2/Trail"}}]}
    ]})");
    SceneObject& copy = at("Holder/Ball2");
    EXPECT_EQ(copy.tag(), "Player");
    EXPECT_EQ(copy.localPosition(), mg::Vec3(1, 2, 3));
    ASSERT_EQ(copy.components().size(), 2u);  // Everything changed in place, Other added
    auto& e = *copy.get<Everything>();
    // Comes from the template, while the speed checked next comes from the entry. An override
    // changes the fields it names and leaves the rest of the component as the template set it.
    EXPECT_EQ(e.count, 5);
    EXPECT_FLOAT_EQ(e.speed, 2.0f);
    EXPECT_NE(copy.get<Other>(), nullptr);
    // The template's own children come first, and those of the entry are added after them.
    ASSERT_EQ(copy.childCount(), 2u);
    EXPECT_EQ(copy.child(0)->name(), "Trail");
    EXPECT_EQ(copy.child(1)->name(), "Extra");
    // The template wrote "Ball/Trail": its own trail, though the copy is renamed and nested.
    EXPECT_EQ(e.object.get(), &at("Holder/Ball2/Trail"));
    EXPECT_EQ(e.target.get(), at("Holder/Ball2/Trail").get<Target>());
    // A second copy points at its own trail, not the first one's.
    auto& plain = get<Everything>("Ball");
    EXPECT_EQ(plain.object.get(), &at("Ball/Trail"));
    // Seen from outside, the copy goes by its name and place in the scene, not by the name written
    // in the template.
    EXPECT_EQ(get<Everything>("Watcher").object.get(), &at("Holder/Ball2/Trail"));
}

TEST_F(Loader, AnOverrideReplacesATemplateReferenceBeforeItIsLookedUp) {
    // No object called "Menu" exists in the scene below. Looking it up while the template is read
    // would fail, so the test passes only if overrides are applied first.
    dir.tmpl("Button", R"({"name": "Button", "components": [{"type": "Everything",
        "onClick": {"object": "Menu", "type": "Target", "call": "Hit"}}]})");
    load(R"({"objects": [
        {"name": "Options", "components": [{"type": "Target"}]},
        {"template": "Button", "components": [{"type": "Everything",
            "onClick": {"object": "Options", "type": "Target", "call": "Say", "arg": "Options"}}]}
    ]})");
    get<Everything>("Button").onClick.invoke();
    EXPECT_EQ(get<Target>("Options").said, "Options");
}

// A path in a template is tried inside the copy first and in the scene around it after that.
// "Rack/Inner/Trail" is found inside, while "Scoreboard" is not part of the template and is found
// among the scene's objects.
TEST_F(Loader, TemplatesNestAndLookOutwardsForWhatTheyLack) {
    dir.tmpl("Rack", R"({"name": "Rack", "components": [{"type": "Everything",
            "object": {"object": "Rack/Inner/Trail"}, "target": {"component": "Scoreboard", "type": "Target"}}],
        "children": [{"template": "Ball", "name": "Inner"}]})");
    load(R"({"objects": [{"template": "Rack", "name": "Rack1"},
                         {"name": "Scoreboard", "components": [{"type": "Target"}]}]})");
    EXPECT_EQ(get<Everything>("Rack1").object.get(), &at("Rack1/Inner/Trail"));
    EXPECT_EQ(get<Everything>("Rack1").target.get(), at("Scoreboard").get<Target>());
    // The inner Ball wrote "Ball/Trail" and was renamed "Inner" by the rack. Its reference still
    // lands on its own trail, two levels of copying deep.
    EXPECT_EQ(get<Everything>("Rack1/Inner").object.get(), &at("Rack1/Inner/Trail"));
}

TEST_F(Loader, ATemplateMayBuildOnAnother) {
    // The template's top object is itself a copy, with overrides of its own. The count of 5 comes
    // from Ball, the colour from here, and Ball's reference to its trail follows the new name.
    dir.tmpl("RedBall", R"({"template": "Ball", "name": "RedBall",
        "components": [{"type": "Everything", "colour": [1, 0, 0]}]})");
    load(R"({"objects": [{"template": "RedBall"}]})");
    auto& e = get<Everything>("RedBall");
    EXPECT_EQ(e.count, 5);
    EXPECT_EQ(e.colour, mg::Rgba(1, 0, 0, 1));
    EXPECT_EQ(e.object.get(), &at("RedBall/Trail"));
}

TEST_F(Loader, RunTimeCopiesWakeThroughTheSceneAndSeeIt) {
    // Calling load() also connects the loader to the scene, without which instantiate() below
    // would have no source of templates.
    SceneDriver::wake(scene, load(R"({"objects": [{"name": "Level", "components": [{"type": "Target"}]}]})"));
    dir.tmpl("Pointer", R"({"name": "Pointer", "components": [{"type": "Everything",
        "target": {"component": "Level", "type": "Target"}}]})");
    // The template's reference to "Level" leads out of the copy into the running scene, to the
    // very object that becomes its parent.
    SceneObject* copy = scene.instantiate(mg::TemplateRef{"Pointer"}, &at("Level"));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->parent(), &at("Level"));
    auto& e = get<Everything>("Level/Pointer");
    EXPECT_EQ(e.target.get(), &get<Target>("Level"));
    // No wake call appears in this test after the copy is made: instantiate() wakes what it
    // builds, and does so once.
    EXPECT_EQ(e.created, 1);
}

// During play a faulty template must not stop the program, so instantiate() logs the error and
// returns null where buildScene() throws.
TEST_F(Loader, ABadRunTimeCopyIsLoggedAndLeavesNothing) {
    load(R"({"objects": [{"name": "Level"}]})");
    dir.tmpl("Broken", R"({"name": "Broken", "children": [{"name": "Part"}],
        "components": [{"type": "Everything", "object": {"object": "Nowhere"}}]})");
    EXPECT_EQ(scene.instantiate(mg::TemplateRef{"Broken"}, &at("Level")), nullptr);
    EXPECT_EQ(scene.instantiate(mg::TemplateRef{"Missing"}), nullptr);
    // The broken template has a child and a component, so part of it may exist when the reference
    // fails. None of it may remain below the level or among the roots.
    EXPECT_EQ(at("Level").childCount(), 0u);
    EXPECT_EQ(scene.roots().size(), 1u);
    // One line for each failed copy, in the order of the calls, and nothing else.
    EXPECT_THAT(log.lines, ElementsAre("error " + dir.path() +
                                           R"(/templates/Broken.json: components[0].object: no object "Nowhere")",
                                       "error " + dir.path() +
                                           "/templates/Missing.json: cannot read the file: it does not exist"));
}

// ---------------------------------------------------------------- errors

struct ErrorCase {
    // Becomes the name of the test, so it must be unique in the table and hold only letters,
    // digits and underscores.
    const char* label;
    const char* scene;  // scenes/s.json; null: no such file
    // Template name to file text, written before the scene is built. The fixture's "Ball" is there
    // in addition.
    std::map<std::string, std::string> templates;
    const char* message;  // "@" stands for the content folder
};

// Adds a parameter to the fixture, so each case starts with its own folder, scene and loader.
class LoaderErrors : public Loader, public ::testing::WithParamInterface<ErrorCase> {};

// Puts the folder's path in place of each "@". The search goes on behind the inserted path, so an
// "@" in the path itself is not replaced again and the loop ends. With the folder /tmp/x,
// "@/scenes/s.json" becomes "/tmp/x/scenes/s.json".
std::string expand(std::string text, const std::string& dir) {
    for (size_t at = text.find('@'); at != std::string::npos; at = text.find('@', at + dir.size()))
        text.replace(at, 1, dir);
    return text;
}

TEST_P(LoaderErrors, NameTheFileThePathAndTheProblemAndLeaveNothing) {
    const ErrorCase& c = GetParam();
    // Something already running, which a failed build must not disturb.
    load(R"({"objects": [{"name": "Music", "keepAlive": true}, {"name": "Current"}]})", "running");
    // Copies of both lists, taken before the failing build, since comparing references with
    // themselves would prove nothing.
    const auto rootsBefore = scene.roots();
    const auto keptBefore = scene.keptAlive();
    for (const auto& [name, text] : c.templates) dir.tmpl(name, text);
    if (c.scene) dir.scene("s", c.scene);
    // Stays in place if nothing is thrown, so the comparison below fails and shows that the file
    // was accepted.
    std::string message = "(no error)";
    try {
        loader().buildScene(scene, "scenes/s.json");
    } catch (const ContentError& e) {
        message = e.what();
    }
    EXPECT_EQ(message, expand(c.message, dir.path()));
    // Catches leftovers of a build that stopped halfway. In ErrorAfterAKeptAliveObject the first
    // entry is fine and marked to be kept alive, and it must not stay behind when the second one
    // fails.
    EXPECT_EQ(scene.roots(), rootsBefore);
    EXPECT_EQ(scene.keptAlive(), keptBefore);
    EXPECT_EQ(at("Current").childCount(), 0u);
}

// Wraps one component of object "C" (after an object "A" with a Target) into a scene file.
#define WITH_FIELDS(fields)                                                                                            \
    R"({"objects": [{"name": "A", "components": [{"type": "Target"}]}, {"name": "C", "children": [{"name": "Kid"}], )" \
    R"("components": [{"type": "Everything", )" fields R"(}]}]})"

// Messages give the file, the path to the value and the problem. Cases written with WITH_FIELDS
// have paths starting "objects[1].components[0]", because A is objects[0]. A near miss such as
// "cont" gets a suggestion, "zzzzzz" none. An error inside a template names the template's file
// first and then each place that copied it, from the inside out: in TemplateCycle, B.json fails,
// copied at A.json, copied at the scene's objects[0].
const ErrorCase LOADER_ERRORS[] = {
    {"MissingFile", nullptr, {}, "@/scenes/s.json: cannot read the file: it does not exist"},
    {"NotAnObject", "[]", {}, "@/scenes/s.json: expected an object, got []"},
    {"UnknownTopKey", R"({"objects": [], "setings": {}})", {}, R"(@/scenes/s.json: unknown key "setings")"},
    {"NoObjects", "{}", {}, R"(@/scenes/s.json: expected the key "objects", the list of objects)"},
    {"ObjectWithoutName",
     R"({"objects": [{"tag": "Player"}]})",
     {},
     R"(@/scenes/s.json: objects[0]: an object needs a "name")"},
    {"NameWithSlash",
     R"({"objects": [{"name": "A/B"}]})",
     {},
     R"(@/scenes/s.json: objects[0].name: expected a name that is not empty and holds no "/", got "A/B")"},
    {"UnknownObjectKey",
     R"({"objects": [{"name": "A", "postion": [0, 0, 0]}]})",
     {},
     R"(@/scenes/s.json: objects[0]: unknown key "postion" (did you mean "position"?))"},
    {"ChildError",
     R"({"objects": [{"name": "A", "children": [{"name": "B"}, {"name": "C", "active": 1}]}]})",
     {},
     "@/scenes/s.json: objects[0].children[1].active: expected a boolean, got 1"},
    {"UnknownTag",
     R"({"objects": [{"name": "A", "tag": "Playr"}]})",
     {},
     R"(@/scenes/s.json: objects[0].tag: unknown tag "Playr" (did you mean "Player"?))"},
    {"UnknownLayerName",
     R"({"objects": [{"name": "A", "layer": "Wal"}]})",
     {},
     R"(@/scenes/s.json: objects[0].layer: unknown layer "Wal" (did you mean "Wall"?))"},
    {"LayerNumberOutOfRange",
     R"({"objects": [{"name": "A", "layer": 32}]})",
     {},
     "@/scenes/s.json: objects[0].layer: expected a layer number 0 to 31, got 32"},
    {"BadPosition",
     R"({"objects": [{"name": "A", "position": [0, 1]}]})",
     {},
     "@/scenes/s.json: objects[0].position: expected an array of 3 numbers, got [0,1]"},
    {"KeepAliveBelowTheTop",
     R"({"objects": [{"name": "A", "children": [{"name": "B", "keepAlive": true}]}]})",
     {},
     "@/scenes/s.json: objects[0].children[0].keepAlive: only an object at the top can be kept alive"},
    {"ErrorAfterAKeptAliveObject",
     R"({"objects": [{"name": "M", "keepAlive": true}, {"name": "B", "tag": "Nope"}]})",
     {},
     R"(@/scenes/s.json: objects[1].tag: unknown tag "Nope")"},
    {"ComponentNotAnObject",
     R"({"objects": [{"name": "A", "components": [3]}]})",
     {},
     "@/scenes/s.json: objects[0].components[0]: expected an object, got 3"},
    {"ComponentWithoutType",
     R"({"objects": [{"name": "A", "components": [{"count": 3}]}]})",
     {},
     R"(@/scenes/s.json: objects[0].components[0]: a component needs a "type")"},
    {"UnknownType",
     R"({"objects": [{"name": "A", "components": [{"type": "Evrything"}]}]})",
     {},
     R"(@/scenes/s.json: objects[0].components[0].type: unknown component type "Evrything" (did you mean "Everything"?))"},
    {"UnknownField",
     WITH_FIELDS(R"("cont": 3)"),
     {},
     R"(@/scenes/s.json: objects[1].components[0]: unknown field "cont" of Everything (did you mean "count"?))"},
    {"UnknownFieldNoLikeness",
     WITH_FIELDS(R"("zzzzzz": 3)"),
     {},
     R"(@/scenes/s.json: objects[1].components[0]: unknown field "zzzzzz" of Everything)"},
    {"IntGivenString",
     WITH_FIELDS(R"("count": "eight")"),
     {},
     R"(@/scenes/s.json: objects[1].components[0].count: expected an integer, got "eight")"},
    {"IntGivenFraction",
     WITH_FIELDS(R"("count": 2.5)"),
     {},
     "@/scenes/s.json: objects[1].components[0].count: expected an integer, got 2.5"},
    {"FloatGivenBool",
     WITH_FIELDS(R"("speed": true)"),
     {},
     "@/scenes/s.json: objects[1].components[0].speed: expected a number, got true"},
    {"StringGivenNumber",
     WITH_FIELDS(R"("label": 3)"),
     {},
     "@/scenes/s.json: objects[1].components[0].label: expected a string, got 3"},
    {"Vec4TooShort",
     WITH_FIELDS(R"("v4": [1, 2, 3])"),
     {},
     "@/scenes/s.json: objects[1].components[0].v4: expected an array of 4 numbers, got [1,2,3]"},
    {"ColourChannelOutOfRange",
     WITH_FIELDS(R"("colour": [1, 2, 0])"),
     {},
     "@/scenes/s.json: objects[1].components[0].colour[1]: expected a colour channel from 0 to 1, got 2"},
    {"ColourTooLong",
     WITH_FIELDS(R"("colour": [1, 1, 1, 1, 1])"),
     {},
     "@/scenes/s.json: objects[1].components[0].colour: expected a colour (an array of 3 or 4 numbers 0..1), got "
     "[1,1,1,1,1]"},
    {"UnknownEnumName",
     WITH_FIELDS(R"("mode": "Rol")"),
     {},
     R"(@/scenes/s.json: objects[1].components[0].mode: expected one of Idle, Aim, Roll, got "Rol")"},
    {"EnumInAList",
     WITH_FIELDS(R"("modes": ["Aim", 1])"),
     {},
     "@/scenes/s.json: objects[1].components[0].modes[1]: expected one of Idle, Aim, Roll, got 1"},
    {"ListGivenValue",
     WITH_FIELDS(R"("counts": 3)"),
     {},
     "@/scenes/s.json: objects[1].components[0].counts: expected an array, each element an integer, got 3"},
    {"NullInAList",
     WITH_FIELDS(R"("objects": [{"object": "A"}, null])"),
     {},
     R"(@/scenes/s.json: objects[1].components[0].objects[1]: expected an object reference {"object": path}, got null)"},
    {"ObjectRefAsString",
     WITH_FIELDS(R"("object": "A")"),
     {},
     R"(@/scenes/s.json: objects[1].components[0].object: expected an object reference {"object": path}, got "A")"},
    {"DanglingObject",
     WITH_FIELDS(R"("object": {"object": "HUD/PlayPanel/Stik"})"),
     {},
     R"(@/scenes/s.json: objects[1].components[0].object: no object "HUD/PlayPanel/Stik")"},
    {"PathsStartAtARoot",
     WITH_FIELDS(R"("object": {"object": "Kid"})"),
     {},
     R"(@/scenes/s.json: objects[1].components[0].object: no object "Kid")"},
    {"NoComponentOfThatType",
     WITH_FIELDS(R"("target": {"component": "C/Kid", "type": "Target"})"),
     {},
     R"(@/scenes/s.json: objects[1].components[0].target: no Target on "C/Kid")"},
    {"ComponentOfUnknownType",
     WITH_FIELDS(R"("target": {"component": "A", "type": "Targit"})"),
     {},
     R"(@/scenes/s.json: objects[1].components[0].target.type: unknown component type "Targit" (did you mean "Target"?))"},
    {"ComponentTheFieldCannotHold",
     WITH_FIELDS(R"("special": {"component": "A", "type": "Target"})"),
     {},
     "@/scenes/s.json: objects[1].components[0].special: a Target cannot go in this field, which holds a SpecialTarget"},
    {"ComponentRefMissingType",
     WITH_FIELDS(R"("target": {"component": "A"})"),
     {},
     R"(@/scenes/s.json: objects[1].components[0].target: expected a component reference {"component": path, "type": T}, got {"component":"A"})"},
    {"BindingToNoObject",
     WITH_FIELDS(R"("onClick": {"object": "Nope", "type": "Target", "call": "Hit"})"),
     {},
     R"(@/scenes/s.json: objects[1].components[0].onClick: no object "Nope")"},
    {"BindingUnknownOp",
     WITH_FIELDS(R"("onClick": {"object": "A", "type": "Target", "call": "Hitt"})"),
     {},
     R"(@/scenes/s.json: objects[1].components[0].onClick.call: Target has no operation "Hitt" (did you mean "Hit"?))"},
    {"BindingArgOfWrongKind",
     WITH_FIELDS(R"("onClick": {"object": "A", "type": "Target", "call": "Say", "arg": 3})"),
     {},
     "@/scenes/s.json: objects[1].components[0].onClick.arg: expected a string, got 3"},
    {"BindingArgMissing",
     WITH_FIELDS(R"("onClick": {"object": "A", "type": "Target", "call": "Add"})"),
     {},
     R"(@/scenes/s.json: objects[1].components[0].onClick: Target.Add takes an integer as "arg")"},
    {"BindingArgNotTaken",
     WITH_FIELDS(R"("onClick": {"object": "A", "type": "Target", "call": "Hit", "arg": 1})"),
     {},
     "@/scenes/s.json: objects[1].components[0].onClick.arg: Target.Hit takes no argument"},
    {"BindingUnknownKey",
     WITH_FIELDS(R"("onClick": {"object": "A", "type": "Target", "call": "Hit", "args": 1})"),
     {},
     R"(@/scenes/s.json: objects[1].components[0].onClick: unknown key "args" (did you mean "arg"?))"},
    {"BindingTypeMissingOnObject",
     WITH_FIELDS(
         R"("actions": [{"object": "A", "type": "Target", "call": "Hit"}, {"object": "C", "type": "Target", "call": "Hit"}])"),
     {},
     R"(@/scenes/s.json: objects[1].components[0].actions[1]: no Target on "C")"},
    {"TemplateRefMissing",
     WITH_FIELDS(R"("spawn": {"template": "Spark"})"),
     {},
     R"(@/scenes/s.json: objects[1].components[0].spawn: no template "Spark" (@/templates/Spark.json does not exist))"},
    {"TemplateRefOutside",
     WITH_FIELDS(R"("spawn": {"template": "../scenes/s"})"),
     {},
     R"(@/scenes/s.json: objects[1].components[0].spawn: no template "../scenes/s": not a name inside templates/)"},
    {"EmptyClipName",
     WITH_FIELDS(R"("clip": {"clip": ""})"),
     {},
     R"(@/scenes/s.json: objects[1].components[0].clip.clip: expected a clip name, got "")"},
    {"MissingTemplate",
     R"({"objects": [{"template": "Nope"}]})",
     {},
     R"(@/scenes/s.json: objects[0].template: no template "Nope" (@/templates/Nope.json does not exist))"},
    {"ErrorInsideATemplate",
     R"({"objects": [{"name": "Holder", "children": [{"template": "T"}]}]})",
     {{"T", R"({"name": "T", "components": [{"type": "Everything", "count": "x"}]})"}},
     R"(@/templates/T.json: components[0].count: expected an integer, got "x" (copied at @/scenes/s.json: objects[0].children[0]))"},
    {"BadJsonInATemplate",
     R"({"objects": [{"template": "T"}]})",
     {{"T", R"({"name": })"}},
     "@/templates/T.json: parse error at line 1, column 10: syntax error while parsing value - unexpected '}'; "
     "expected '[', '{', or a literal (copied at @/scenes/s.json: objects[0])"},
    {"HugeNumberInATemplate",
     R"({"objects": [{"template": "T"}]})",
     {{"T", R"({"name": "T", "position": [1e400, 0, 0]})"}},
     "@/templates/T.json: parse error at line 1, column 32: the number 1e400 is too large "
     "(copied at @/scenes/s.json: objects[0])"},
    {"DanglingReferenceInATemplate",
     R"({"objects": [{"template": "T", "name": "Renamed"}]})",
     {{"T", R"({"name": "T", "components": [{"type": "Everything", "object": {"object": "T/Gone"}}]})"}},
     R"(@/templates/T.json: components[0].object: no object "T/Gone" (copied at @/scenes/s.json: objects[0]))"},
    {"TemplateCycle",
     R"({"objects": [{"template": "A"}]})",
     {{"A", R"({"template": "B"})"}, {"B", R"({"name": "B", "children": [{"template": "A"}]})"}},
     "@/templates/B.json: children[0].template: template cycle: A -> B -> A (copied at @/templates/A.json) "
     "(copied at @/scenes/s.json: objects[0])"},
    {"TemplateCopiesItself",
     R"({"objects": [{"template": "A"}]})",
     {{"A", R"({"template": "A"})"}},
     "@/templates/A.json: template: template cycle: A -> A (copied at @/scenes/s.json: objects[0])"},
    {"AmbiguousOverride",
     R"({"objects": [{"template": "Two", "components": [{"type": "Target", "enabled": false}]}]})",
     {{"Two", R"({"name": "Two", "components": [{"type": "Target"}, {"type": "Target"}]})"}},
     "@/scenes/s.json: objects[0].components[0].type: the template has 2 Target components; an entry cannot tell "
     "which to change"},
    {"UnknownKeyInACopy",
     R"({"objects": [{"template": "Ball", "nmae": "X"}]})",
     {},
     R"(@/scenes/s.json: objects[0]: unknown key "nmae" (did you mean "name"?))"},
};

#undef WITH_FIELDS

INSTANTIATE_TEST_SUITE_P(Cases, LoaderErrors, ::testing::ValuesIn(LOADER_ERRORS),
                         [](const auto& p) { return std::string(p.param.label); });

// A megabyte of name is one short line, with no suggestion: comparing it with every known name
// would cost its length times theirs, during play too.
TEST_F(Loader, HugeNamesAreQuotedShortAndGetNoSuggestion) {
    // 1 << 20 is 1,048,576 letters. They match the first letter of "Everything", a known name.
    const std::string huge(1 << 20, 'E');
    // A name is cut to 60 characters: 57 of its own and three dots.
    const std::string shown = std::string(57, 'E') + "...";
    struct Case {
        const char* label;
        std::string scene;
        std::string message;
    };
    // The expected texts follow that cut. "Everything" has 10 letters, so substr(10) leaves 47 of
    // the E's and the dots, again 60 in all. For the template the path is shortened as well, to
    // MAX_SHOWN_PATH: the folder, 11 characters of "/templates/", the E's and 3 dots, which is
    // where the 14 comes from. The last words are the operating system's own.
    const Case cases[] = {
        {"Type", R"({"objects": [{"name": "A", "components": [{"type": ")" + huge + R"("}]}]})",
         R"(objects[0].components[0].type: unknown component type ")" + shown + "\""},
        {"TypeLikeAKnownOne", R"({"objects": [{"name": "A", "components": [{"type": "Everything)" + huge + R"("}]}]})",
         R"(objects[0].components[0].type: unknown component type "Everything)" + shown.substr(10) + "\""},
        {"Field", R"({"objects": [{"name": "A", "components": [{"type": "Everything", ")" + huge + R"(": 1}]}]})",
         R"(objects[0].components[0]: unknown field ")" + shown + "\" of Everything"},
        {"Key", R"({"objects": [{"name": "A", ")" + huge + R"(": 1}]})", R"(objects[0]: unknown key ")" + shown + "\""},
        {"Tag", R"({"objects": [{"name": "A", "tag": ")" + huge + R"("}]})",
         R"(objects[0].tag: unknown tag ")" + shown + "\""},
        {"Template", R"({"objects": [{"template": ")" + huge + R"("}]})",
         R"(objects[0].template: no template ")" + shown + R"(" ()" + dir.path() + "/templates/" +
             std::string(mg::content::MAX_SHOWN_PATH - dir.path().size() - 14, 'E') + "...: File name too long)"},
    };
    for (const auto& c : cases) {
        dir.scene("s", c.scene);
        std::string message = "(no error)";
        try {
            loader().buildScene(scene, "scenes/s.json");
        } catch (const ContentError& e) {
            message = e.what();
        }
        // The label is printed on a failure, as all cases share this one line.
        EXPECT_EQ(message, dir.path() + "/scenes/s.json: " + c.message) << c.label;
    }
}

// A template name that leaves templates/, or a file there that is no regular file, says so
// rather than "does not exist".
TEST_F(Loader, TemplatesThatCannotBeReadSayWhy) {
    namespace fs = std::filesystem;
    // A folder whose name ends in .json: the path exists but cannot be read as a template.
    fs::create_directories(dir.path() + "/templates/Folder.json");
    // The link's target is relative to templates/, and no such file is there. The next link points
    // to itself, so following it never reaches a file.
    fs::create_symlink("Nowhere.json", dir.path() + "/templates/Dangling.json");
    fs::create_symlink("Loop.json", dir.path() + "/templates/Loop.json");
    struct Case {
        const char* name;
        std::string message;
    };
    // The first three are valid names, so the message gives the path and the reason. The last two
    // are refused for the name alone, with no path. "../scenes/s" even names a file that exists,
    // the scene being built, so the refusal cannot come from a missing file.
    const Case cases[] = {
        {"Folder", R"(no template "Folder" (@/templates/Folder.json: not a regular file))"},
        {"Dangling", R"(no template "Dangling" (@/templates/Dangling.json: not a regular file (a link to nothing)))"},
        {"Loop", R"(no template "Loop" (@/templates/Loop.json: not a regular file (a loop of symbolic links)))"},
        {"../scenes/s", R"(no template "../scenes/s": not a name inside templates/)"},
        {"/etc/passwd", R"(no template "/etc/passwd": not a name inside templates/)"},
    };
    for (const auto& c : cases) {
        dir.scene("s", std::string(R"({"objects": [{"template": ")") + c.name + R"("}]})");
        std::string message = "(no error)";
        try {
            loader().buildScene(scene, "scenes/s.json");
        } catch (const ContentError& e) {
            message = e.what();
        }
        EXPECT_EQ(message, expand("@/scenes/s.json: objects[0].template: " + c.message, dir.path())) << c.name;
    }
}

// Tries a path that climbs out, an absolute one, and one that begins inside scenes/ and leaves by
// its second "..". The message repeats the name as it was given, without tidying it.
TEST_F(Loader, SceneFilesStayInsideTheFolder) {
    dir.write("outside.json", R"({"objects": []})");
    for (const char* file : {"../outside.json", "/etc/passwd", "scenes/../../outside.json"}) {
        try {
            loader().buildScene(scene, file);
            // ADD_FAILURE records the failure and carries on, so the remaining names are still
            // tried.
            ADD_FAILURE() << file << " was read";
        } catch (const ContentError& e) {
            EXPECT_EQ(std::string(e.what()), dir.path() + "/" + file + ": not a file inside the content folder");
        }
    }
}

// 300 objects, each the child of the one before, pass the limit of 256. The loader must answer
// with an error instead of recursing until the stack runs out.
TEST_F(Loader, RunawayNestingIsAnError) {
    std::string text = R"({"objects": [)";
    for (int i = 0; i < 300; ++i) text += R"({"name": "N", "children": [)";
    // Each "]}" closes one list of children and its object; the final pair closes the list of
    // objects and the file.
    for (int i = 0; i < 300; ++i) text += "]}";
    text += "]}";
    dir.scene("deep", text);
    try {
        loader().buildScene(scene, "scenes/deep.json");
        FAIL() << "no error";
    } catch (const ContentError& e) {
        // Only part of the message is compared, which leaves out the file and anything else
        // printed before the problem.
        EXPECT_THAT(std::string(e.what()), ::testing::HasSubstr(": objects nest more than 256 levels deep"));
    }
    EXPECT_TRUE(scene.roots().empty());
}

TEST_F(Loader, BadJsonGivesLineAndColumn) {
    dir.scene("s", "{\"objects\": [\n  {\"name\": \"A\",}\n]}");
    try {
        loader().buildScene(scene, "scenes/s.json");
        FAIL() << "no error";
    } catch (const ContentError& e) {
        EXPECT_THAT(std::string(e.what()),
                    ::testing::StartsWith(dir.path() + "/scenes/s.json: parse error at line 2, column "));
    }
}

}  // namespace
