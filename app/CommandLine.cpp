/*
 * Declares the game's options and subcommands to CLI11, parses the arguments once and turns the
 * outcome into a CommandLine or a one-line error. The helpers at the top check option texts;
 * declare ties them to the options, whose callbacks write straight into the CommandLine.
 * parseCommandLine then settles the action from what was parsed, while usageText builds the same
 * declarations only to print their help. The CommandLine and Parser must both stay in place while
 * CLI11 works, because the options refer to their fields.
 */
#include "app/CommandLine.h"

#include "engine/text/TextTable.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>

namespace eb {
namespace {

// The speed and delay limits are also written out in the messages of --speed and --ad-delay, so
// change both together.
constexpr int kMaxWindowSide = 16384;
constexpr double kMaxSpeed = 100000.0;
constexpr double kMaxAdDelay = 60.0;

std::optional<int> parseInt(const std::string& s) {
  int v = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  // The whole text must be the number: "450px" stops early, an empty text gives an error code, and
  // so does a value too large for int.
  if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
  return v;
}

std::optional<double> parseNumber(const std::string& s) {
  // strtod would read nothing from an empty text and stop at its end, which the test below would
  // take for a complete 0.
  if (s.empty()) return std::nullopt;
  // strtod accepts "inf", "nan" and hex; only plain decimals are wanted.
  for (char c : s)
    if (!((c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+' || c == 'e' || c == 'E'))
      return std::nullopt;
  char* end = nullptr;
  double v = std::strtod(s.c_str(), &end);
  // Catches what the character filter lets through: "1-2" stops early, and "1e999" overflows to
  // infinity.
  if (end != s.c_str() + s.size() || !std::isfinite(v)) return std::nullopt;
  return v;
}

// Splits at the first 'x' and writes w and h only on success. "450x800" gives 450 and 800; in
// "450x800x2" the second part is "800x2", which parseInt refuses.
bool parseWindow(const std::string& s, int& w, int& h) {
  auto x = s.find('x');
  if (x == std::string::npos) return false;
  auto pw = parseInt(s.substr(0, x));
  auto ph = parseInt(s.substr(x + 1));
  if (!pw || !ph || *pw <= 0 || *ph <= 0 || *pw > kMaxWindowSide || *ph > kMaxWindowSide) return false;
  w = *pw;
  h = *ph;
  return true;
}

// A check of an option's text: CLI11 reports "--NAME: " followed by what the check returns.
CLI::Validator check(std::function<bool(const std::string&)> accepts, std::string isNot) {
  // An empty result tells CLI11 that the value is accepted; other text is the complaint. For
  // --speed 0 it is "'0' is not a number above 0 (at most 100000)".
  return CLI::Validator(
      [accepts = std::move(accepts), isNot = std::move(isNot)](std::string& value) {
        return accepts(value) ? std::string() : "'" + value + "' is not " + isNot;
      },
      "");
}

// The upper bound always belongs to the range, the lower one only with lowIncluded: 0 is refused
// for --speed but accepted for --ad-delay. The bounds are captured by value, since the check runs
// long after this call returns.
CLI::Validator numberIn(double low, bool lowIncluded, double high, std::string isNot) {
  return check(
      [=](const std::string& v) {
        auto n = parseNumber(v);
        return n && (lowIncluded ? *n >= low : *n > low) && *n <= high;
      },
      std::move(isNot));
}

const CLI::Validator kNotEmpty(
    [](std::string& value) { return value.empty() ? std::string("needs a value") : std::string(); }, "");

constexpr const char* kScriptHelp =
    "play a script (tap, drag, wait, repeat, expect..., back, reload,\n"
    "screenshot FILE, focus lost|gained, ads always|never|flaky, ad-close,\n"
    "ad-watch, expect-ad none|rewarded|interstitial, window SECONDS)";

constexpr const char* kFooter =
    "Exit codes: 0 done, 1 failure (a script expectation, a missing file), 2 wrong arguments.";

struct Parser {
  CLI::App app{"Estate Block, an idle tycoon game.", "estateblock"};
  // Pairs each declared subcommand with the function that runs it. The App pointers belong to app,
  // so they hold only while this Parser lives.
  std::vector<std::pair<const CLI::App*, SubcommandRun>> runs;
  bool version = false;
};

// Every option writes into cl as it is read; the subcommands register from their list.
void declare(Parser& p, CommandLine& cl) {
  CLI::App& app = p.app;
  auto formatter = std::make_shared<CLI::Formatter>();
  formatter->column_width(27);
  app.formatter(formatter);
  // Has to come before the options are added: CLI11 copies these defaults into an option when it
  // is created.
  app.option_defaults()->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
  app.footer(kFooter);
  // None or one: without a subcommand the game itself is played.
  app.require_subcommand(0, 1);

  app.set_help_flag("-h,--help", "show this text (after a subcommand: its own)");
  // A text option: its value may not be empty.
  const auto text = [&app](const char* name, std::string& into, const char* typeName, const char* help) {
    app.add_option(name, into, help)->type_name(typeName)->check(kNotEmpty);
  };
  app.add_flag("--version", p.version, "show the version and the commit it was built from");
  app.add_option_function<std::string>(
         "--window",
         [&cl](const std::string& v) {
           // The result can be ignored because the check below has already accepted this text by
           // the time the callback runs.
           parseWindow(v, cl.windowWidth, cl.windowHeight);
           cl.windowSet = true;
         },
         "window size in points (default 450x800)")
      ->type_name("WxH")
      ->check(check(
          [](const std::string& v) {
            // Scratch values, so that checking a text changes nothing in cl.
            int w = 0, h = 0;
            return parseWindow(v, w, h);
          },
          "a size such as 450x800"));
  app.add_flag("--fullscreen", cl.fullscreen, "start in fullscreen (F11 toggles it)");
  text("--data-dir", cl.dataDir, "DIR", "folder of the save (default: the per-user data folder)");
  text("--assets-dir", cl.assetsDir, "DIR",
       "folder of the game's scenes, pictures and sounds (default:\n"
       "$ESTATEBLOCK_ASSETS, else ../share/estateblock beside the\nprogram's folder, else the source tree)");
  app.add_flag("--headless", cl.headless,
               "no window and no drawing (a screenshot draws its frame);\n"
               "steps a fixed 1/60 s as fast as possible");
  // runFor stays empty unless the option is given, which keeps a limit of 0 seconds apart from no
  // limit at all.
  app.add_option_function<double>(
         "--run-for", [&cl](double v) { cl.runFor = v; },
         "exit after this many seconds of game time (a script ends\nby itself)")
      ->type_name("SECONDS")
      ->check(numberIn(0.0, true, HUGE_VAL, "a number of seconds (0 or more)"));
  app.add_option("--speed", cl.speed, "game seconds per real second; headless, each step is N/60 s")
      ->type_name("N")
      ->check(numberIn(0.0, false, kMaxSpeed, "a number above 0 (at most 100000)"));
  app.add_option_function<int>(
         "--fps", [&cl](int v) { cl.fps = v; },
         "frames per second of the window (default 60; 30 saves a\nlaptop's battery); kept for later starts")
      ->type_name("N")
      ->check(numberIn(1.0, true, 240.0, "a number of frames from 1 to 240"));
  app.add_flag("--frame-stats", cl.frameStats,
               "on exit, print how long the window's frames took to make\n(50th and 99th percentile, without "
               "the wait)");
  text("--screenshot", cl.screenshot, "FILE", "write the last frame as a PNG on exit");
  text("--script", cl.script, "FILE", kScriptHelp);
  app.add_flag("--fresh", cl.fresh, "delete the save in the data folder and start from an empty one");
  text("--scene", cl.scene, "FILE",
       "scene to load, in the assets folder or a path (default\nscenes/game.scene.json)");
  text("--font", cl.font, "FILE", "TrueType font for labels (default: DejaVuSans through\nfontconfig)");
  app.add_option(
         "--locale", cl.locale,
         "language of the texts: assets/text/LOCALE.json (default en;\n"
         "$ESTATEBLOCK_LOCALE); \"pseudo\" lengthens and accents every\ntext to find labels too small")
      ->type_name("LOCALE")
      ->envname("ESTATEBLOCK_LOCALE")
      ->check(check(TextTable::validLocale, "a locale (lower-case letters, digits and '-')"));
  text("--store-host", cl.storeHost, "HOST", "host of the app store page the rating prompt opens");
  text("--package-id", cl.packageId, "ID", "the app's package identifier on that store");
  // The dereference relies on the check below, which refuses a text that parseAdFill cannot read
  // before this callback runs.
  app.add_option_function<std::string>(
         "--ads", [&cl](const std::string& v) { cl.adFill = *parseAdFill(v); },
         "how often the promo adverts load: every time (default),\n"
         "never (the offer panel says no advert is available), or\n"
         "about every other time")
      ->type_name("always|never|flaky")
      ->check(
          check([](const std::string& v) { return parseAdFill(v).has_value(); }, "always, never or flaky"));
  app.add_option_function<double>(
         "--ad-delay", [&cl](double v) { cl.adDelay = v; },
         "how long an advert takes to load (default 1 in a window;\n"
         "0 headless or with a script, where every advert report\n"
         "arrives before the next frame, so runs repeat exactly)")
      ->type_name("SECONDS")
      ->check(numberIn(0.0, true, kMaxAdDelay, "a number of seconds from 0 to 60"));

  for (const Subcommand& s : subcommands()) {
    CLI::App* command = app.add_subcommand(s.name, s.description);
    // setUp runs now, before parsing, so that the subcommand's own options are known to CLI11; the
    // function it returns is kept for later.
    p.runs.emplace_back(command, s.setUp(*command));
  }
}

// CLI11 says only "A subcommand is required": name the command, its choices and the word that
// was none of them.
std::string missingSubcommand(const CLI::App& top) {
  // Walks down the subcommands that were parsed to the deepest one, joining their names into a
  // path. For "prefs lst" the walk ends at prefs, and the message closes with "(not 'lst')".
  const CLI::App* at = &top;
  std::string path;
  while (!at->get_subcommands().empty()) {
    at = at->get_subcommands().front();
    path += (path.empty() ? "" : " ") + at->get_name();
  }
  std::string choices;
  // The filter that accepts everything matters: without one, CLI11 lists only the subcommands that
  // were parsed, and here none was.
  for (const CLI::App* sub : at->get_subcommands([](const CLI::App*) { return true; }))
    choices += (choices.empty() ? "" : ", ") + sub->get_name();
  std::string text = path + " needs one of " + choices;
  // Asks for the leftovers of the subcommands too, since the unknown word may have been left with
  // one of them.
  const std::vector<std::string> left = top.remaining(true);
  if (!left.empty()) text += " (not '" + left.front() + "')";
  return text;
}

// Keeps the promise of a one-line error: line breaks become spaces, and those left at the end are
// trimmed.
std::string oneLine(std::string text) {
  std::replace(text.begin(), text.end(), '\n', ' ');
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

}  // namespace

CommandLineResult parseCommandLine(const std::vector<std::string>& args) {
  CommandLine cl;
  Parser p;
  declare(p, cl);
  std::vector<std::string> reversed(args.rbegin(), args.rend());  // as CLI11 reads them
  // CallForHelp and RequiredError both derive from ParseError, so the general handler must stay
  // last.
  try {
    p.app.parse(reversed);
  } catch (const CLI::CallForHelp&) {
    cl.action = CommandLine::Action::Help;
    cl.helpText = p.app.help();  // of the subcommand it was asked of, if any
    return {cl, {}};
  } catch (const CLI::RequiredError& e) {
    const std::string what = e.what();
    // CLI11 throws RequiredError for missing options as well, so the text decides whether the
    // message is replaced by the fuller one.
    return {std::nullopt,
            oneLine(what.find("subcommand") != std::string::npos ? missingSubcommand(p.app) : what)};
  } catch (const CLI::ParseError& e) {
    return {std::nullopt, oneLine(e.what())};
  }
  // Set before the loop, so a subcommand given together with --version takes over the action.
  if (p.version) cl.action = CommandLine::Action::Version;
  for (auto& [command, run] : p.runs) {
    if (!command->parsed()) continue;
    cl.action = CommandLine::Action::Subcommand;
    cl.subcommand = command->get_name();
    // This copy is called after the parser is gone, so what setUp returns must own the values it
    // reads, as setUpCheck does with a shared pointer, and must not refer to the CLI::App.
    cl.run = run;
  }
  return {cl, {}};
}

std::string usageText() {
  // Nothing is parsed into this one; it only gives the options fields to refer to and supplies the
  // defaults.
  CommandLine cl;
  Parser p;
  declare(p, cl);
  return p.app.help();
}

}  // namespace eb
