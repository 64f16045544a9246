/*
 * Fills the runner's command table with the built-in commands, each a lambda that captures nothing
 * and gets the runner as an argument. A command usually takes its arguments apart, refuses bad
 * ones with a message that opens with its own name, then asks the TestHarness to act or to report,
 * and passes on the harness's error() where a call fails. No command keeps anything for the next
 * line: what carries over lives in the harness, its world, its clock and its preference store.
 */
#include "engine/core/FloatText.h"
#include "engine/harness/ManualDeviceClock.h"
#include "engine/harness/ScriptRunner.h"
#include "engine/harness/ScriptText.h"
#include "engine/harness/TestHarness.h"
#include "engine/input/BackRequest.h"
#include "engine/prefs/PrefValue.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/scene/World.h"

#include <charconv>
#include <cmath>
#include <sstream>
#include <utility>

// The built-in script commands, in groups (the list is in ScriptRunner.h).
namespace eb {

using namespace scripttext;

namespace {

constexpr double kLongestWait = 86400.0;
constexpr long long kMostRepeats = 10000;

}  // namespace

// The repeat: a command again and again.
void ScriptRunner::addFlowCommands() {
  // Each round goes back through runCommand, so repeat works for commands added later too, and for
  // repeat itself: "repeat 10 repeat 20 frames 1" runs 200 frames. The limit on the count holds
  // for each level on its own. The lambda may call the private runCommand because it is written
  // inside a member function.
  addCommand(
      "repeat",
      [](ScriptRunner& r, std::string_view args, std::string& error) {
        std::string count;
        long long times = 0;
        // The order of the tests matters: parseInt sees count only once an argument was read, and
        // times is compared only once it was parsed. nextArgument empties count first, so the
        // message can show it in each case.
        if (!nextArgument(args, count) || !parseInt(count, times) || times < 1 || times > kMostRepeats) {
          error =
              "repeat: expected a count from 1 to " + std::to_string(kMostRepeats) + ", got " + shown(count);
          return false;
        }
        args = trim(args);
        if (args.empty()) {
          error = "repeat: expected a command after the count";
          return false;
        }
        for (long long i = 1; i <= times; ++i) {
          std::string message;
          // runCommand gets its own copy of the args view, so each round starts from the same
          // text. The first failure ends the loop, and its message is wrapped with the round, as
          // in "time 3 of 40".
          if (r.runCommand(args, message)) continue;
          error = "repeat: time " + std::to_string(i) + " of " + std::to_string(times) + ": " + message;
          return false;
        }
        return true;
      },
      "repeat COUNT COMMAND...");
}

// The time: the game clock and the device clock.
void ScriptRunner::addTimeCommands() {
  addCommand(
      "wait",
      [](ScriptRunner& r, std::string_view args, std::string& error) {
        double seconds = 0;
        if (!parseDouble(args, seconds) || seconds < 0) {
          error = "wait: expected game seconds (0 or more), got " + shown(args);
          return false;
        }
        // A typo of a few zeros should not keep a test run busy for hours.
        if (seconds > kLongestWait) {
          // Cast to int so that the message says 86400 and not 86400.000000.
          error = "wait: at most " + std::to_string(static_cast<int>(kLongestWait)) +
                  " game seconds in one line, got " + shown(args);
          return false;
        }
        if (!r.harness().advance(seconds)) {
          error = "wait: " + r.harness().error();
          return false;
        }
        return true;
      },
      "wait SECONDS");

  addCommand(
      "frames",
      [](ScriptRunner& r, std::string_view args, std::string& error) {
        long long count = 0;
        // The upper limit also keeps the cast to int below in range: 100000000 fits a 32-bit int.
        if (!parseInt(args, count) || count < 0 || count > 100000000) {
          error = "frames: expected a number of frames, got " + shown(args);
          return false;
        }
        r.harness().frames(static_cast<int>(count));
        return true;
      },
      "frames COUNT");

  addCommand(
      "clock",
      [](ScriptRunner& r, std::string_view args, std::string& error) {
        ManualDeviceClock* clock = r.harness().deviceClock();
        if (clock == nullptr) {
          error = "clock: the device clock of this run cannot be set";
          return false;
        }
        // A leading sign means a move relative to now, anything else a local time. The test for
        // empty comes first because front() needs at least one character.
        if (!args.empty() && (args.front() == '+' || args.front() == '-')) {
          // The '+' is cut off, while '-' stays as the sign of the number: "+3600" is parsed as
          // "3600", "-60" as "-60".
          std::string_view number = args.substr(args.front() == '+' ? 1 : 0);
          double seconds = 0;
          if (!parseDouble(number, seconds)) {
            error = "clock: expected +SECONDS or -SECONDS, got " + shown(args);
            return false;
          }
          // Checked before the conversion to ticks, since llround has no defined result outside
          // the range of long long. 1e11 seconds are about 3,170 years.
          if (std::fabs(seconds) > 1e11) {
            error = "clock: " + shown(args) + " is too far";
            return false;
          }
          // Goes through ticks and set() instead of advance(), which takes whole seconds only. So
          // "clock +0.5" moves the clock by half a second, rounded to the nearest tick.
          clock->set(clock->utcNow().plusTicks(
              std::llround(seconds * static_cast<double>(DateTime::kTicksPerSecond))));
          return true;
        }
        int parts[6] = {};
        if (!parseLocalTime(args, parts)) {
          error = "clock: expected +SECONDS, -SECONDS or a local time like 2026-12-24T10:00:00, got " +
                  shown(args);
          return false;
        }
        // The clock reads a local value with its current offset: at an offset of 3600 seconds,
        // 10:00:00 in the script is the instant 09:00:00 UTC.
        CivilTime civil{parts[0], parts[1], parts[2], parts[3], parts[4], parts[5], 0};
        clock->set(DateTime::fromCivil(civil, true));
        return true;
      },
      "clock +SECONDS | -SECONDS | YYYY-MM-DDTHH:MM:SS");
}

// The input: taps, drags and the back key.
void ScriptRunner::addInputCommands() {
  addCommand(
      "tap",
      [](ScriptRunner& r, std::string_view args, std::string& error) {
        std::string path;
        if (!wholePath(args, path, error)) {
          // The reason is already in error, so the command's name is put in front of it.
          error = "tap: " + error;
          return false;
        }
        if (!r.harness().tap(path)) {
          error = "tap: " + r.harness().error();
          return false;
        }
        return true;
      },
      "tap PATH");

  addCommand(
      "drag",
      [](ScriptRunner& r, std::string_view args, std::string& error) {
        std::string from, to;
        // Runs left to right, each call taking one path off args, and whatever is left over then
        // fails the line. Without quotes, "drag /A/Slot 1 /B" reads as from "/A/Slot", to "1",
        // with "/B" left over, and is refused.
        if (!nextArgument(args, from) || !nextArgument(args, to) || !trim(args).empty()) {
          error = "drag: expected two paths (quote a path that holds spaces)";
          return false;
        }
        if (!r.harness().drag(from, to)) {
          error = "drag: " + r.harness().error();
          return false;
        }
        return true;
      },
      "drag FROM_PATH TO_PATH");

  addCommand(
      "back",
      [](ScriptRunner& r, std::string_view args, std::string& error) {
        if (!trim(args).empty()) {
          error = "back takes no arguments";
          return false;
        }
        // As the back key arrives: between frames, then the next frame runs.
        sendBack(r.harness().world());
        r.harness().frames(1);
        return true;
      },
      "back");
}

// The expectations: what the screen and the log show.
void ScriptRunner::addExpectations() {
  addCommand(
      "expect-text",
      [](ScriptRunner& r, std::string_view args, std::string& error) {
        std::string path;
        if (!nextArgument(args, path)) {
          error = "expect-text: expected a path and a text";
          return false;
        }
        std::string_view rest = trim(args);
        // Only a rest of exactly two quotes is special. Other quotes belong to the expected text,
        // so "1.5K" written in quotes expects the quotes on the label too. Leaving the text out
        // also expects the empty text.
        std::string expected = rest == "\"\"" ? std::string() : unescape(rest);
        std::optional<std::string> actual = r.harness().text(path);
        if (!actual) {
          error = "expect-text: " + r.harness().error();
          // "expect-text /A/Slot 1 5" looks for the text "1 5" at "/A/Slot". The hint is added
          // only where that can be the cause: nothing is found at the path and more text followed
          // it.
          if (r.harness().find(path) == nullptr && !rest.empty())
            error += " (quote a path that holds spaces)";
          return false;
        }
        if (*actual != expected) {
          error = "expect-text " + path + ": expected " + shown(expected) + ", got " + shown(*actual);
          return false;
        }
        return true;
      },
      "expect-text PATH TEXT");

  addCommand(
      "expect-active",
      [](ScriptRunner& r, std::string_view args, std::string& error) {
        args = trim(args);
        // The flag is split off at the last blank, so the path may hold spaces without quotes:
        // "/A/Slot 1 true" gives the path "/A/Slot 1". A line of one word has no path and is
        // refused, even if the word is true.
        std::size_t gap = args.find_last_of(" \t");
        std::string_view flag = gap == std::string_view::npos ? args : args.substr(gap + 1);
        if (gap == std::string_view::npos || (flag != "true" && flag != "false")) {
          error = "expect-active: expected a path and true or false";
          return false;
        }
        std::string path;
        if (!wholePath(args.substr(0, gap), path, error)) {
          error = "expect-active: " + error;
          return false;
        }
        std::optional<bool> actual = r.harness().active(path);
        // No answer is not the same as false: the line then fails even when it expects false.
        if (!actual) {
          error = "expect-active: " + r.harness().error();
          return false;
        }
        bool expected = flag == "true";
        if (*actual != expected) {
          error = "expect-active " + path + ": expected " + std::string(flag) + ", got " +
                  (*actual ? "true" : "false");
          return false;
        }
        return true;
      },
      "expect-active PATH true|false");

  addCommand(
      "expect-missing",
      [](ScriptRunner& r, std::string_view args, std::string& error) {
        std::string path;
        if (!wholePath(trim(args), path, error)) {
          error = "expect-missing: " + error;
          return false;
        }
        if (r.harness().find(path) != nullptr) {
          error = "expect-missing: " + path + " exists";
          return false;
        }
        return true;
      },
      "expect-missing PATH");

  addCommand(
      "expect-log",
      [](ScriptRunner& r, std::string_view args, std::string& error) {
        // Trimmed before it is unescaped, so a line break or tab written as \n or \t at either end
        // still counts.
        std::string wanted = unescape(trim(args));
        // An empty text is found in every string, so the expectation would pass as soon as
        // anything had been logged.
        if (wanted.empty()) {
          error = "expect-log: expected a text to look for";
          return false;
        }
        const auto& messages = r.harness().logMessages();
        for (const auto& m : messages)
          if (m.message.find(wanted) != std::string::npos) return true;
        error = "expect-log: no log message holds " + shown(wanted);
        // The sizes are unsigned, so subtracting 3 from a shorter list would wrap around. With 5
        // messages the list starts at index 2, with 2 messages at 0.
        std::size_t from = messages.size() > 3 ? messages.size() - 3 : 0;
        if (messages.empty())
          error += " (nothing was logged)";
        else
          error += "; the last ones:";
        for (std::size_t i = from; i < messages.size(); ++i) error += "\n  " + messages[i].message;
        return false;
      },
      "expect-log TEXT");

  addCommand(
      "dump",
      [](ScriptRunner& r, std::string_view args, std::string& error) {
        if (!trim(args).empty()) {
          error = "dump takes no arguments";
          return false;
        }
        r.out() << r.harness().dump();
        // Flushed here so that the dump is handed on before the next command runs.
        r.out().flush();
        return true;
      },
      "dump");
}

// The the store: saved values and a new start.
void ScriptRunner::addStoreCommands() {
  addCommand(
      "expect-pref",
      [](ScriptRunner& r, std::string_view args, std::string& error) {
        std::string key;
        if (!nextArgument(args, key)) {
          error = "expect-pref: expected a key and a value";
          return false;
        }
        std::string_view rest = trim(args);
        std::string expected = rest == "\"\"" ? std::string() : unescape(rest);
        PreferenceStore* prefs = r.harness().prefs();
        if (prefs == nullptr) {
          error = "expect-pref: this run has no preference store";
          return false;
        }
        for (const auto& entry : prefs->entries()) {
          if (entry.key != key) continue;
          bool same = entry.value == expected;
          // Values are compared as text first; only a stored float gets a second chance as a
          // number, so 1.50 matches a stored 1.5. An expected value that does not parse stays a
          // mismatch.
          if (!same && entry.kind == PreferenceStore::Kind::Float) {
            auto a = PrefValue::parseFloat(entry.value);
            auto b = PrefValue::parseFloat(expected);
            same = a && b && *a == *b;
          }
          if (!same) {
            error = "expect-pref " + key + ": expected " + shown(expected) + ", got " + shown(entry.value);
            return false;
          }
          return true;
        }
        error = "expect-pref " + key + ": the store has no such key";
        return false;
      },
      "expect-pref KEY VALUE");

  addCommand(
      "set-pref",
      [](ScriptRunner& r, std::string_view args, std::string& error) {
        std::string key, kindName;
        if (!nextArgument(args, key) || !nextArgument(args, kindName)) {
          error = "set-pref: expected KEY KIND VALUE";
          return false;
        }
        // Key and kind are single arguments, but the value is all that remains, so it may hold
        // blanks without quotes. Two quotes alone store the empty text.
        std::string_view rest = trim(args);
        std::string text = rest == "\"\"" ? std::string() : unescape(rest);
        auto kind = PrefValue::kindFromName(kindName);
        if (!kind) {
          error = "set-pref: the kind must be text, int or float, not " + shown(kindName);
          return false;
        }
        // Kind, value and store are all checked before the first write, so a refused line leaves
        // the stored values as they were.
        auto value = PrefValue::parse(*kind, text);
        if (!value) {
          error = "set-pref: " + shown(text) + " does not read as " + kindName;
          return false;
        }
        PreferenceStore* prefs = r.harness().prefs();
        if (prefs == nullptr) {
          error = "set-pref: this run has no preference store";
          return false;
        }
        // A kind added to PreferenceStore needs its own case here; without one the line would pass
        // and store nothing.
        switch (*kind) {
          case PreferenceStore::Kind::Text:
            prefs->setString(key, value->text);
            break;
          case PreferenceStore::Kind::Int:
            prefs->setInt(key, value->integer);
            break;
          case PreferenceStore::Kind::Float:
            prefs->setFloat(key, value->real);
            break;
        }
        // Saved with each line, so a reload on the next one starts from the new value.
        prefs->save();
        return true;
      },
      "set-pref KEY text|int|float VALUE");

  addCommand(
      "reload",
      [](ScriptRunner& r, std::string_view args, std::string& error) {
        if (!trim(args).empty()) {
          error = "reload takes no arguments";
          return false;
        }
        // Commands ask the harness for the world or an object anew on each line, so none of them
        // holds on to something from the scene before the reload.
        if (!r.harness().reload()) {
          error = "reload: " + r.harness().error();
          return false;
        }
        return true;
      },
      "reload");
}

}  // namespace eb
