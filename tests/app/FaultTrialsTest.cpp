// The faults an attacker tried, played against the real program: each bad content file stops it
// with exit 1 and a message naming file, object and field; a second program on a save in use is
// refused while the save can still be read; a value of another kind is read by its meaning.
#include "tests/app/ProgramFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace eb {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

using Outcome = test::ProgramOutcome;
using test::slurp;

// Starting and waiting are separate steps here, so that one program can stay alive while others
// run against the same data folder. The tag picks the output files, and two programs alive at once
// need different tags or they would overwrite each other's output.
class FaultTrials : public test::ProgramFolder {
 protected:
  FaultTrials() : ProgramFolder("eb-faults") {}

  // Starts the program; a run that does not end within a minute is killed (a hang is a failure).
  pid_t spawn(std::vector<std::string> args, const std::string& tag) {
    pid_t pid = fork();
    if (pid == 0) {
      if (chdir(dir.c_str()) != 0) _exit(127);
      if (!freopen((dir / (tag + ".out")).c_str(), "w", stdout) ||
          !freopen((dir / (tag + ".err")).c_str(), "w", stderr))
        _exit(127);
      setenv("SDL_AUDIODRIVER", "dummy", 1);
      // A pending alarm survives execv, so the limit applies to the program itself. When it runs
      // out, the default action of SIGALRM ends the process.
      alarm(60);
      std::vector<char*> argv;
      std::string exe = EB_ESTATEBLOCK_EXE;
      argv.push_back(exe.data());
      for (auto& a : args) argv.push_back(a.data());
      argv.push_back(nullptr);
      execv(exe.c_str(), argv.data());
      _exit(127);
    }
    return pid;
  }
  // Must be called once for each spawned process, with the same tag, since it both collects the
  // process and reads the files named after that tag.
  Outcome wait(pid_t pid, const std::string& tag) {
    int status = 0;
    waitpid(pid, &status, 0);
    Outcome r;
    // Death by a signal is reported as the negative signal number. A run ended by the alarm gives
    // -SIGALRM, which cannot be mistaken for an exit code.
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
    r.out = slurp(dir / (tag + ".out"));
    r.err = slurp(dir / (tag + ".err"));
    return r;
  }
  // Uses the fixed tag "run", so calls must follow one another. It may be used while a process
  // with another tag, such as "first", is still running.
  Outcome run(std::vector<std::string> args) { return wait(spawn(std::move(args), "run"), "run"); }
  // There is no --fresh here, so the save carries over from run to run; a test that wants an empty
  // one adds the option itself.
  std::vector<std::string> game(std::vector<std::string> more) {
    std::vector<std::string> args = {"--headless", "--data-dir", (dir / "data").string()};
    args.insert(args.end(), more.begin(), more.end());
    return args;
  }
};

// The first component of the type anywhere in the scene.
Json* componentOf(Json& objects, const std::string& type) {
  // Searches depth first: an object's own components, then its children, then the next sibling.
  // The result points into the given tree, so edits through it change the scene, and it stays
  // usable only while the arrays around it are not resized.
  for (Json& o : objects) {
    if (o.contains("components"))
      for (Json& c : o["components"])
        if (c.value("type", "") == type) return &c;
    if (o.contains("children"))
      if (Json* found = componentOf(o["children"], type)) return found;
  }
  // Nothing of that type in this subtree. The recursive call relies on the null to go on with the
  // next object; the test cases dereference the result directly, so the types they name must exist
  // in the shipped scene.
  return nullptr;
}

// The first picture path of the scene.
Json* firstPicture(Json& j) {
  // rfind with start position 0 can match only at the very beginning, which makes it a test for
  // the prefix. The ordered JSON type keeps members in file order, so the same picture is found
  // each time.
  if (j.is_string()) return j.get<std::string>().rfind("pictures/", 0) == 0 ? &j : nullptr;
  if (j.is_object() || j.is_array())
    for (auto& [key, value] : j.items())
      if (Json* found = firstPicture(value)) return found;
  return nullptr;
}

TEST_F(FaultTrials, ContentMistakesStopTheGameWithFileObjectAndField) {
  struct Case {
    const char* name;
    std::function<void(Json&)> spoil;
    std::vector<std::string> said;  // all in the message
  };
  // Returns a reference to the fields inside the scene passed in, not a copy, so assigning or
  // erasing through it spoils that scene directly.
  auto house = [](Json& scene) -> Json& {
    return (*componentOf(scene["objects"], "HouseController"))["fields"];
  };
  // Each entry makes one mistake and lists pieces of the expected message. Note how a removed
  // Price is reported as the value 0, while an explicit null is reported as a wrong type. Where a
  // message contains a name taken from the shipped scene, it is split into the parts before and
  // after that name.
  const Case cases[] = {
      {"the estate template removed",
       [&](Json& s) { house(s).erase("House"); },
       {"/Game: HouseController.House: must name an object"}},
      {"the floor designs empty",
       [&](Json& s) { house(s)["Floors"] = Json::array(); },
       {"/Game: HouseController.Floors: needs at least 1 entries (it has 0)"}},
      {"a catalogue price removed",
       [&](Json& s) { house(s)["buidings"][2].erase("Price"); },
       {"/Game: HouseController.buidings[2].Price: must be at least 1 (it is 0)"}},
      {"an empty catalogue",
       [&](Json& s) { house(s)["buidings"] = Json::array(); },
       {"/Game: HouseController.buidings: needs at least 1 entries (it has 0)"}},
      {"a negative construction time",
       [&](Json& s) { house(s)["buidings"][0]["TimeBuilding"] = -5; },
       {"/Game: HouseController.buidings[0].TimeBuilding: must be at least 0 (it is -5)"}},
      {"two siblings of one name",
       [](Json& s) {
         // An exact copy keeps the name of the first object, which gives the scene two top-level
         // siblings that cannot be told apart by path.
         Json copy = s["objects"][0];
         s["objects"].push_back(copy);
       },
       {"objects[", "a sibling is already named"}},
      {"a missing prefab",
       [](Json& s) {
         s["objects"].push_back(Json{{"prefab", "prefabs/gone.prefab.json"}, {"name", "Gone"}});
       },
       {"prefabs/gone.prefab.json: cannot read the file (needed by ", "spoilt.scene.json: objects["}},
      // Put in as text below: the JSON library's own writer recurses.
      {"objects nested nine thousand deep",
       [](Json& s) {
         // Only a marker: its compact text is searched for after the dump and replaced by the deep
         // nesting.
         s["objects"].push_back(Json{{"name", "DEEP"}});
       },
       {"children[0]: objects nest deeper than 256 levels"}},
      {"a catalogue of ten thousand entries",
       [&](Json& s) {
         Json& types = house(s)["buidings"];
         // A copy, not a reference, because the array it comes from grows in the loop below. The
         // entries also share one name, yet the expected complaint is the number of entries, 10000
         // against a limit of 1000.
         const Json first = types[0];
         while (types.size() < 10000) types.push_back(first);
       },
       {"/Game: HouseController.buidings: holds at most 1000 entries (it has 10000)"}},
      {"a construction time of null",
       [&](Json& s) { house(s)["buidings"][0]["TimeBuilding"] = nullptr; },
       {"/Game: HouseController.buidings[0].TimeBuilding: expected a number, not null"}},
      {"a revenue coefficient of null",
       [&](Json& s) { house(s)["buidings"][1]["RevenueCoefficient"] = nullptr; },
       {"/Game: HouseController.buidings[1].RevenueCoefficient: expected a number, not null"}},
      {"a negative revenue coefficient",
       [&](Json& s) { house(s)["buidings"][0]["RevenueCoefficient"] = -5; },
       {"/Game: HouseController.buidings[0].RevenueCoefficient: must be at least 0 (it is -5)"}},
      {"two estate types of one name",
       [&](Json& s) { house(s)["buidings"][3]["Name"] = house(s)["buidings"][1]["Name"]; },
       {"/Game: HouseController.buidings[3]: the name \"", "\" is taken by buidings[1]"}},
      {"two managers of one name",
       [](Json& s) {
         // Reached through the component's type, so the case does not depend on where in the scene
         // the managers are kept.
         Json& managers = (*componentOf(s["objects"], "ManagersController"))["fields"]["managers"];
         managers[2]["Name"] = managers[0]["Name"];
       },
       {"ManagersController.managers[2]: the name \"", "\" is taken by managers[0]"}},
      {"a NUL inside an estate name",
       [&](Json& s) { house(s)["buidings"][0]["Name"] = std::string("Ki\0osk", 6); },
       {"/Game: HouseController.buidings[0].Name: holds a NUL character"}},
      {"a picture that does not exist",
       [](Json& s) { *firstPicture(s) = "pictures/scenery/gone.png"; },
       {": Image.sprite: the picture \"pictures/scenery/gone.png\" is not a file below assets/"}},
      {"a picture outside the assets folder",
       [](Json& s) { *firstPicture(s) = "../../../../etc/passwd"; },
       {": Image.sprite: a picture path must name a file inside the assets folder "
        "(\"../../../../etc/passwd\")"}},
  };
  // Parsed once and never changed. Each case spoils its own copy, so mistakes do not pile up from
  // one case to the next.
  const Json shipped = Json::parse(std::ifstream(std::string(EB_ASSETS_DIR) + "/scenes/game.scene.json"));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Json scene = shipped;
    c.spoil(scene);
    const fs::path file = dir / "spoilt.scene.json";
    std::string text = scene.dump();
    // dump() without an indent writes no spaces, so the marker appears in exactly this form. Only
    // the deep case contains it, and the other cases skip the block.
    if (const auto at = text.find(R"({"name":"DEEP"})"); at != std::string::npos) {
      std::string deep;
      // Builds 9000 objects that each open a children array, one innermost object, and then 9000
      // closing pairs. The text stays valid JSON, so the refusal must come from the depth limit of
      // 256 and not from a syntax error.
      for (int i = 0; i < 9000; ++i) deep += R"({"name":"L","children":[)";
      deep += R"({"name":"L"})";
      for (int i = 0; i < 9000; ++i) deep += "]}";
      text.replace(at, std::string(R"({"name":"DEEP"})").size(), deep);
    }
    std::ofstream(file) << text;
    const auto started = std::chrono::steady_clock::now();
    Outcome r = run(game({"--fresh", "--run-for", "1", "--scene", file.string()}));
    EXPECT_EQ(r.code, 1) << r.err;
    EXPECT_NE(r.err.find("spoilt.scene.json"), std::string::npos) << r.err;
    // Every piece has to be present, but their order is not checked.
    for (const std::string& part : c.said) EXPECT_NE(r.err.find(part), std::string::npos) << r.err;
    // Stricter than the 60 s alarm: even the huge and the deeply nested scene must be refused
    // within 30 s, starting the program included.
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(30));
  }
}

TEST_F(FaultTrials, ASecondGameOnASaveInUseIsRefusedWhilePrefsStillReads) {
  ASSERT_EQ(run(game({"prefs", "set", "totalCoins", "text", "4242"})).code, 0);
  // This process has to hold the save during all the checks up to the kill. It gets its own tag
  // because the runs in between write to the files of "run".
  const pid_t first = spawn(game({"--run-for", "600"}), "first");
  // The first holds the save once its lock file names it.
  const fs::path lock = dir / "data" / "prefs.db.lock";
  // Polls up to 600 times with 50 ms between, about 30 s in all. If the lock file never names the
  // process, the loop simply ends and the checks below fail.
  for (int i = 0; i < 600 && slurp(lock).find(std::to_string(first)) == std::string::npos; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));

  Outcome second = run(game({"--run-for", "1"}));
  EXPECT_EQ(second.code, 1);
  // execv keeps the process number, so the value fork returned is the one the refused program must
  // report.
  EXPECT_NE(second.err.find("in use by another running estateblock (process " + std::to_string(first) + ")"),
            std::string::npos)
      << second.err;
  // --fresh is refused the same way, and deletes nothing first.
  Outcome fresh = run(game({"--fresh", "--run-for", "1"}));
  EXPECT_EQ(fresh.code, 1);
  EXPECT_NE(fresh.err.find("in use by another running estateblock"), std::string::npos) << fresh.err;
  EXPECT_TRUE(fs::exists(dir / "data" / "prefs.db"));
  Outcome get = run(game({"prefs", "get", "totalCoins"}));
  EXPECT_EQ(get.code, 0) << get.err;
  // The value is still the one stored at the start, so the refused --fresh run removed neither the
  // file nor its contents.
  EXPECT_EQ(get.out, "4242\n");
  EXPECT_EQ(run(game({"prefs", "list"})).code, 0);
  EXPECT_EQ(run(game({"prefs", "set", "totalCoins", "text", "1"})).code, 1) << "a writer waits its turn";

  kill(first, SIGTERM);
  // Collects the ended process before the last read, so the save is no longer held. The value must
  // still be 4242, as the refused set was not applied later.
  wait(first, "first");
  EXPECT_EQ(run(game({"prefs", "get", "totalCoins"})).out, "4242\n");
}

TEST_F(FaultTrials, ACoinTotalSavedAsAnIntIsReadAsThoseCoins) {
  ASSERT_EQ(run(game({"prefs", "set", "totalCoins", "int", "500000"})).code, 0);
  Outcome r = run(game({"--run-for", "1"}));
  ASSERT_EQ(r.code, 0) << r.err;
  // The game starts normally and reports the conversion on standard error, naming the key, the
  // stored kind and the text it was read as.
  EXPECT_NE(r.err.find("totalCoins was saved as an integer (500000), read as \"500000\""), std::string::npos)
      << r.err;
  Outcome list = run(game({"prefs", "list"}));
  // After the run the key is listed as text with the same digits, so the conversion was also
  // written to the save. Tabs separate key, type and value.
  EXPECT_NE(list.out.find("totalCoins\ttext\t500000"), std::string::npos) << list.out;
}

}  // namespace
}  // namespace eb
