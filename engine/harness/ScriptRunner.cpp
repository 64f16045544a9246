/*
 * Splits script text into lines, looks up the first word of each in a table of commands and hands
 * the rest of the line to the function found there. The built-in commands parse their arguments
 * with the small helpers at the top, then act on the harness or compare what it reports. Failure
 * travels back as a false return and a message: a command describes the problem, repeat puts its
 * count in front, and runText adds the script name and line number. The built-ins are registered
 * by the constructor, so commands added later can replace them.
 */
#include "engine/harness/ScriptRunner.h"

#include "engine/core/FloatText.h"
#include "engine/harness/ManualDeviceClock.h"
#include "engine/harness/TestHarness.h"
#include "engine/input/BackRequest.h"
#include "engine/prefs/PrefValue.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/scene/World.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>
#include <utility>

namespace eb {

namespace {

// Counted in game seconds; this is the one day that a single wait line may ask for.
constexpr double kLongestWait = 86400.0;
constexpr long long kMostRepeats = 10000;

// The carriage return at the end goes too: scripts are read in binary mode, so lines ending in
// \r\n still carry it.
std::string_view trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

// Infinity and NaN are refused here. A NaN would pass a check such as seconds < 0 in the callers,
// because comparisons with it are false.
bool parseDouble(std::string_view s, double& out) {
  return readFloat(s, out) && std::isfinite(out);
}

// The whole text has to be the number: "10x" stops before the end and fails, as does a value too
// large for long long. Blanks are not skipped either.
bool parseInt(std::string_view s, long long& out) {
  if (s.empty()) return false;
  const char* end = s.data() + s.size();
  auto [ptr, ec] = std::from_chars(s.data(), end, out);
  return ec == std::errc() && ptr == end;
}

// Puts a text in quotes for an error message, with line breaks and quotes escaped so that it stays
// on one line. Backslashes are left as they are.
std::string shown(std::string_view s) {
  std::string out = "\"";
  for (char c : s) {
    if (c == '\n')
      out += "\\n";
    else if (c == '"')
      out += "\\\"";
    else
      out += c;
  }
  return out + "\"";
}

// A single path: quoted, or the whole rest of the line (paths may hold spaces).
bool wholePath(std::string_view args, std::string& path, std::string& error) {
  args = trim(args);
  if (!args.empty() && args.front() == '"') {
    // nextArgument moves args past the closing quote, so whatever is left there is a second
    // argument. In the unquoted case below nothing is split off, and "/A/Slot 1" stays one path.
    if (!ScriptRunner::nextArgument(args, path) || !trim(args).empty()) {
      error = "expected one path";
      return false;
    }
  } else {
    path = std::string(args);
  }
  // Reached by an empty line rest and by a pair of quotes with nothing between them.
  if (path.empty()) {
    error = "expected a path";
    return false;
  }
  return true;
}

// "2026-12-24T10:00:00" (local time of the device).
bool parseLocalTime(std::string_view s, int (&parts)[6]) {
  // The length is tested first, so the fixed indexes here and the offsets below stay inside the
  // text.
  if (s.size() != 19 || s[4] != '-' || s[7] != '-' || (s[10] != 'T' && s[10] != ' ') || s[13] != ':' ||
      s[16] != ':')
    return false;
  const int offsets[6] = {0, 5, 8, 11, 14, 17};
  const int lengths[6] = {4, 2, 2, 2, 2, 2};
  for (int i = 0; i < 6; ++i) {
    const char* begin = s.data() + offsets[i];
    auto [ptr, ec] = std::from_chars(begin, begin + lengths[i], parts[i]);
    // Each field must use up its full width: in "2026-1x-05" the month stops after one digit and
    // the time is refused.
    if (ec != std::errc() || ptr != begin + lengths[i]) return false;
  }
  return parts[1] >= 1 && parts[1] <= 12 && parts[2] >= 1 && parts[2] <= 31 && parts[3] <= 23 &&
         parts[4] <= 59 && parts[5] <= 59;
}

}  // namespace

ScriptRunner::ScriptRunner(TestHarness& harness, std::ostream& out) : harness_(harness), out_(out) {
  addBuiltins();
}

// A name that is already in the table gets the new function and usage in place of the old ones.
void ScriptRunner::addCommand(const std::string& name, Command command, std::string usage) {
  commands_[name] = Entry{std::move(command), std::move(usage)};
}

// From "/A/Slot 1" /B, with the quotes, it takes /A/Slot 1 and leaves the blank and /B in args,
// ready for the next call. The argument is cleared first, so after a failure on empty args it
// holds nothing from an earlier call.
bool ScriptRunner::nextArgument(std::string_view& args, std::string& argument) {
  args = trim(args);
  argument.clear();
  if (args.empty()) return false;
  if (args.front() != '"') {
    // Without a blank the end is npos: substr then takes everything, and args becomes empty.
    std::size_t end = args.find_first_of(" \t");
    argument = std::string(args.substr(0, end));
    args = end == std::string_view::npos ? std::string_view{} : args.substr(end);
    return true;
  }
  for (std::size_t i = 1; i < args.size(); ++i) {
    char c = args[i];
    // A backslash takes the next character literally, which lets an argument hold a quote. Unlike
    // in unescape(), \n here gives the letter n, not a line break.
    if (c == '\\' && i + 1 < args.size()) {
      argument += args[++i];
    } else if (c == '"') {
      args = args.substr(i + 1);
      return true;
    } else {
      argument += c;
    }
  }
  return false;  // no closing quote
}

std::string ScriptRunner::unescape(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '\\' && i + 1 < text.size()) {
      char n = text[++i];
      out += n == 'n' ? '\n' : n == 't' ? '\t' : n;
    } else {
      out += c;
    }
  }
  return out;
}

int ScriptRunner::runFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    // No line has been run, so this message carries the path without a line number.
    error_ = path + ": cannot read the script";
    return 1;
  }
  std::ostringstream text;
  text << in.rdbuf();
  return runText(text.str(), path);
}

// Clears the error and line number of an earlier run first, so one runner can play several scripts
// in turn.
int ScriptRunner::runText(std::string_view script, const std::string& name) {
  error_.clear();
  line_ = 0;
  std::size_t pos = 0;
  // With <=, a script ending in a line break gets one last empty line, which is skipped. When no
  // break is left, end is the size and pos becomes size + 1, which ends the loop.
  while (pos <= script.size()) {
    std::size_t end = script.find('\n', pos);
    if (end == std::string_view::npos) end = script.size();
    std::string_view lineText = trim(script.substr(pos, end - pos));
    pos = end + 1;
    // Counted before blank lines and comments are skipped, so the number matches the one an editor
    // shows.
    ++line_;
    if (lineText.empty() || lineText.front() == '#') continue;
    std::string message;
    if (runCommand(lineText, message)) continue;
    error_ = name + ":" + std::to_string(line_) + ": " + message;
    return 1;
  }
  return 0;
}

// Leaves error_ and line_ alone and reports through message. That lets repeat call it again from
// inside a running command, with each level adding its own prefix.
bool ScriptRunner::runCommand(std::string_view lineText, std::string& message) {
  std::size_t gap = lineText.find_first_of(" \t");
  std::string command(lineText.substr(0, gap));
  std::string_view args = gap == std::string_view::npos ? std::string_view{} : trim(lineText.substr(gap));
  auto it = commands_.find(command);
  if (it == commands_.end()) {
    message = "unknown command " + shown(command) + "; commands:";
    // The table is a map, so the usages are listed in order of command name.
    for (const auto& [n, entry] : commands_) message += "\n  " + entry.usage;
    return false;
  }
  if (it->second.command(*this, args, message)) return true;
  // A command that returns false without a text still gives the script's author something to read.
  if (message.empty()) message = command + " failed";
  return false;
}

// The functions capture nothing and reach the harness through the runner they are given.
void ScriptRunner::addBuiltins() {
  addCommand(
      "repeat",
      [](ScriptRunner& r, std::string_view args, std::string& error) {
        std::string count;
        long long times = 0;
        // nextArgument moves args past the count: "40 tap /Canvas/Shop/Buy" gives 40 and leaves
        // the tap command. The tests run left to right, so times is compared after it has been
        // read.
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
        // Each pass looks the command up and parses its arguments anew. If the third of 40 taps
        // fails, the message reads "repeat: time 3 of 40: tap: ...", with the tap's own reason at
        // the end.
        for (long long i = 1; i <= times; ++i) {
          std::string message;
          if (r.runCommand(args, message)) continue;
          error = "repeat: time " + std::to_string(i) + " of " + std::to_string(times) + ": " + message;
          return false;
        }
        return true;
      },
      "repeat COUNT COMMAND...");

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
          error = "wait: at most " + std::to_string(static_cast<int>(kLongestWait)) +
                  " game seconds in one line, got " + shown(args);
          return false;
        }
        // This can fail although the number is fine: when the game's time scale stays at 0, the
        // harness gives up after its limit of real seconds.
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
        // The upper limit also keeps the count within an int for the cast below.
        if (!parseInt(args, count) || count < 0 || count > 100000000) {
          error = "frames: expected a number of frames, got " + shown(args);
          return false;
        }
        r.harness().frames(static_cast<int>(count));
        return true;
      },
      "frames COUNT");

  addCommand(
      "tap",
      [](ScriptRunner& r, std::string_view args, std::string& error) {
        std::string path;
        // The helper writes its reason into error, and the command's name is then put in front of
        // it.
        if (!wholePath(args, path, error)) {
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
        // Leftover text is refused, which catches unquoted paths with spaces: /A/Slot 1 /A/Slot 2
        // splits into four words, and the drag would otherwise start from /A/Slot.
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
      "clock",
      [](ScriptRunner& r, std::string_view args, std::string& error) {
        // Null when the run uses another kind of device clock, as an attached world may.
        ManualDeviceClock* clock = r.harness().deviceClock();
        if (clock == nullptr) {
          error = "clock: the device clock of this run cannot be set";
          return false;
        }
        if (!args.empty() && (args.front() == '+' || args.front() == '-')) {
          // The plus is dropped but the minus stays, so the number itself carries the direction.
          std::string_view number = args.substr(args.front() == '+' ? 1 : 0);
          double seconds = 0;
          if (!parseDouble(number, seconds)) {
            error = "clock: expected +SECONDS or -SECONDS, got " + shown(args);
            return false;
          }
          // llround has no defined result beyond the range of long long, so the size is limited
          // before the multiplication. fabs applies the same limit in both directions.
          if (std::fabs(seconds) > 1e11) {
            error = "clock: " + shown(args) + " is too far";
            return false;
          }
          // Goes through ticks because advance() takes whole seconds; "+0.5" moves the clock by
          // half a second.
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
        CivilTime civil{parts[0], parts[1], parts[2], parts[3], parts[4], parts[5], 0};
        // The value is marked as local, so set() subtracts the current offset: with an offset of
        // 3600, 10:00:00 is stored as 09:00:00 UTC.
        clock->set(DateTime::fromCivil(civil, true));
        return true;
      },
      "clock +SECONDS | -SECONDS | YYYY-MM-DDTHH:MM:SS");

  addCommand(
      "expect-text",
      [](ScriptRunner& r, std::string_view args, std::string& error) {
        std::string path;
        if (!nextArgument(args, path)) {
          error = "expect-text: expected a path and a text";
          return false;
        }
        std::string_view rest = trim(args);
        // Two quotes alone mean the empty text; quotes around anything else are part of the
        // expected text. Blanks at the end of the line have been trimmed by now, so they cannot be
        // expected.
        std::string expected = rest == "\"\"" ? std::string() : unescape(rest);
        std::optional<std::string> actual = r.harness().text(path);
        if (!actual) {
          error = "expect-text: " + r.harness().error();
          // An unquoted path is cut at its first blank and the remainder lands in the text. The
          // hint is given when that may have happened: no object was found and some text followed.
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
        // Splits at the last blank, not the first, so that a path with spaces needs no quotes:
        // "/A/Slot 1 true" gives the path /A/Slot 1 and the flag true.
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
        // An empty result means that no object was found, which is an error even when false was
        // expected.
        std::optional<bool> actual = r.harness().active(path);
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
        // An inactive object still exists and fails this check; expect-active with false is the
        // test for a hidden one.
        if (r.harness().find(path) != nullptr) {
          error = "expect-missing: " + path + " exists";
          return false;
        }
        return true;
      },
      "expect-missing PATH");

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
          // A float can be written in several ways, so after the texts differ both are read as
          // numbers: a stored 1.5 matches an expected 1.50. Other kinds must match as text.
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
        // A key that is absent fails even when the expected value is empty.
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
        std::string_view rest = trim(args);
        std::string text = rest == "\"\"" ? std::string() : unescape(rest);
        auto kind = PrefValue::kindFromName(kindName);
        if (!kind) {
          error = "set-pref: the kind must be text, int or float, not " + shown(kindName);
          return false;
        }
        // The kind and value are both checked before the store is touched, so a bad line changes
        // nothing in it.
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
        // The kind chosen by name also picks which member of the parsed value is read.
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
        prefs->save();
        return true;
      },
      "set-pref KEY text|int|float VALUE");

  addCommand(
      "expect-log",
      [](ScriptRunner& r, std::string_view args, std::string& error) {
        std::string wanted = unescape(trim(args));
        // An empty text would be found in any message, and the check would prove nothing.
        if (wanted.empty()) {
          error = "expect-log: expected a text to look for";
          return false;
        }
        // Searches from the start of the capture, including messages from before a reload, so an
        // old message can satisfy the check.
        const auto& messages = r.harness().logMessages();
        for (const auto& m : messages)
          if (m.message.find(wanted) != std::string::npos) return true;
        error = "expect-log: no log message holds " + shown(wanted);
        // The size is unsigned, so subtracting 3 from a shorter list would wrap round. With 10
        // messages this starts at index 7 and shows the last three.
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

  addCommand(
      "reload",
      [](ScriptRunner& r, std::string_view args, std::string& error) {
        if (!trim(args).empty()) {
          error = "reload takes no arguments";
          return false;
        }
        if (!r.harness().reload()) {
          error = "reload: " + r.harness().error();
          return false;
        }
        return true;
      },
      "reload");

  addCommand(
      "dump",
      [](ScriptRunner& r, std::string_view args, std::string& error) {
        if (!trim(args).empty()) {
          error = "dump takes no arguments";
          return false;
        }
        // The one built-in that writes to the output stream; the flush puts the texts out before
        // the next command runs.
        r.out() << r.harness().dump();
        r.out().flush();
        return true;
      },
      "dump");
}

}  // namespace eb
