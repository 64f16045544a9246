// Scene runtime costs against the plainest code doing the same work, measured in one run.
#include "common/Figures.h"
#include "engine/platform/Services.h"
#include "engine/scene/Component.h"
#include "engine/scene/World.h"
#include "engine/time/GameClock.h"
#include "engine/time/RoutineScheduler.h"

#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace eb;

// Pairs each engine loop with a plain one over the same number of items: world steps against
// virtual calls, resumed routines against std::function calls, instantiated copies against objects
// built by hand. Idle and Ticker populate the frame scene, and Widget carries the data of the
// 50-object template. Setup stays ahead of the timed loops. The registration at the end joins the
// pairs by benchmark name, so a renamed function has to be renamed there too.
constexpr int kObjects = 10000;
constexpr int kRoutines = 10000;
constexpr int kTemplateChildren = 7;
constexpr int kTemplateGrandchildren = 6;  // 1 + 7 + 7 * 6 = 50 objects

// Most objects of a scene do nothing per frame; one in a hundred does a little.
class Idle : public Component {
  EB_COMPONENT(Idle)
};

class Ticker : public Component {
  EB_COMPONENT(Ticker)
 public:
  long long ticks = 0;

 protected:
  // DoNotOptimize keeps the increment from being dropped; BareTicker does the same work.
  void onUpdate() override { benchmark::DoNotOptimize(++ticks); }
};

// A typical template component: a few values and references to objects around it.
class Widget : public Component {
  EB_COMPONENT(Widget)
 public:
  std::int32_t level = 0;
  float speed = 0.0f;
  std::string label;
  GameObject* target = nullptr;
  Widget* peer = nullptr;
  // Passes each data member to the sink under its name, so a member added to Widget is invisible
  // to the sink until it is listed here.
  void fields(FieldSink& f) override {
    f("level", level)("speed", speed)("label", label)("target", target)("peer", peer);
  }
};

void BM_SceneFrame10k(benchmark::State& state) {
  Services services;
  World world(services);
  // A realistic shape: 100 groups of 100 objects.
  for (int g = 0; g < kObjects / 100; ++g) {
    // The group counts as an object itself: 1 + 99 items, times 100 groups, makes the 10000
    // reported below.
    GameObject& group = world.createObject("Group " + std::to_string(g));
    for (int i = 0; i < 99; ++i) world.createObject("Item", &group).addComponent<Idle>();
    group.addComponent<Ticker>();
  }
  world.step(1.0f / 60.0f);  // first frame: onStart of everything
  for (auto _ : state) world.step(1.0f / 60.0f);
  state.SetItemsProcessed(state.iterations() * kObjects);
}

// Plays the part of an idle object: the empty update is still reached through a virtual call on a
// separately allocated object.
struct BareBase {
  virtual ~BareBase() = default;
  virtual void update() {}
};
struct BareTicker final : BareBase {
  long long ticks = 0;
  void update() override { benchmark::DoNotOptimize(++ticks); }
};

void BM_BareLoop10k(benchmark::State& state) {
  std::vector<std::unique_ptr<BareBase>> objects;
  for (int i = 0; i < kObjects; ++i) {
    // Hits i = 99, 199, up to 9999, giving 100 tickers, as many as the scene has groups.
    if (i % 100 == 99)
      objects.push_back(std::make_unique<BareTicker>());
    else
      objects.push_back(std::make_unique<BareBase>());
  }
  for (auto _ : state) {
    for (auto& o : objects) o->update();
    // Makes the compiler treat memory as read and written here, so work cannot be merged across
    // iterations.
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kObjects);
}

// Never finishes, so the routines started once serve every pass. The coroutine keeps only a
// reference to the counter, which must outlive every resumption.
Routine everyTenth(long long& resumes) {
  for (;;) {
    co_await Wait{0.1f};
    ++resumes;
  }
}

void BM_Routines10k(benchmark::State& state) {
  GameClock clock;
  RoutineScheduler scheduler(clock);
  long long resumes = 0;
  for (int i = 0; i < kRoutines; ++i) scheduler.start(everyTenth(resumes), nullptr);
  for (auto _ : state) {
    // Keep this step equal to the wait in everyTenth; a shorter one would leave passes that resume
    // nothing yet still count kRoutines items.
    clock.advance(0.1f);  // every routine is due once per pass
    scheduler.resumeDue();
  }
  benchmark::DoNotOptimize(resumes);
  state.SetItemsProcessed(state.iterations() * kRoutines);
}

void BM_Functions10k(benchmark::State& state) {
  long long calls = 0;
  std::vector<std::function<void()>> functions;
  for (int i = 0; i < kRoutines; ++i) functions.emplace_back([&calls] { ++calls; });
  for (auto _ : state) {
    for (auto& f : functions) f();
    benchmark::ClobberMemory();
  }
  benchmark::DoNotOptimize(calls);
  state.SetItemsProcessed(state.iterations() * kRoutines);
}

// Builds the 50 objects, wiring each grandchild's widget to its parent and its first sibling.
GameObject& build50(World& world, GameObject* parent) {
  GameObject& root = world.createObject("Template", parent);
  Widget& rootWidget = root.addComponent<Widget>();
  rootWidget.label = "root";
  for (int c = 0; c < kTemplateChildren; ++c) {
    GameObject& child = world.createObject("Child", &root);
    Widget& childWidget = child.addComponent<Widget>();
    childWidget.level = c;
    childWidget.target = &root;
    childWidget.peer = &rootWidget;
    // Starts at null for every child, so peers never cross from one child's leaves to another's.
    Widget* first = nullptr;
    for (int g = 0; g < kTemplateGrandchildren; ++g) {
      GameObject& leaf = world.createObject("Leaf", &child);
      leaf.rect().anchoredPosition = {static_cast<float>(g) * 10.0f, 0.0f};
      Widget& w = leaf.addComponent<Widget>();
      w.level = g;
      w.speed = 1.5f;
      w.label = "leaf";
      w.target = &child;
      // Leaf 0 gets a null peer and leaves 1 to 5 point at leaf 0. Setting first before this line
      // would make leaf 0 its own peer.
      w.peer = first;
      if (first == nullptr) first = &w;
    }
  }
  return root;
}

void BM_Instantiate50(benchmark::State& state) {
  Services services;
  World world(services);
  GameObject& templates = world.createObject("Templates");
  // Switched off before the template is built beneath it, while the copies go under the separate,
  // active parent.
  templates.setActive(false);
  GameObject& original = build50(world, &templates);
  GameObject& parent = world.createObject("Parent");
  for (auto _ : state) {
    GameObject& copy = world.instantiate(original, &parent);
    benchmark::DoNotOptimize(&copy);
    // Cleanup is left out of the measured time, and it runs every iteration so that copies do not
    // pile up under the parent.
    state.PauseTiming();
    world.destroy(copy);
    world.step(0.0f);
    state.ResumeTiming();
  }
  // The literal 50 has to follow the template constants if they change.
  state.SetItemsProcessed(state.iterations() * 50);
}

// Calls the same build50 that made the template, so both sides produce the same tree, and cleans
// up in the same untimed way.
void BM_Manual50(benchmark::State& state) {
  Services services;
  World world(services);
  GameObject& parent = world.createObject("Parent");
  for (auto _ : state) {
    GameObject& copy = build50(world, &parent);
    benchmark::DoNotOptimize(&copy);
    state.PauseTiming();
    world.destroy(copy);
    world.step(0.0f);
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * 50);
}

BENCHMARK(BM_SceneFrame10k);
BENCHMARK(BM_BareLoop10k);
BENCHMARK(BM_Routines10k);
BENCHMARK(BM_Functions10k);
BENCHMARK(BM_Instantiate50);
BENCHMARK(BM_Manual50);

// The variable exists only so that its initialiser runs the registrations during static
// initialisation.
const bool kFiguresRegistered = [] {
  eb::bench::ratioFigure("scene-frame-10k-vs-bare-loop", "BM_SceneFrame10k", "BM_BareLoop10k");
  eb::bench::ratioFigure("routines-10k-vs-functions", "BM_Routines10k", "BM_Functions10k");
  eb::bench::ratioFigure("instantiate-50-vs-manual", "BM_Instantiate50", "BM_Manual50");
  return true;
}();

}  // namespace

EB_BENCH_MAIN()
