#include "app/CommandLine.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace eb {
namespace {

constexpr int kMaxWindowSide = 16384;
constexpr double kMaxSpeed = 100000.0;
constexpr double kMaxAdDelay = 60.0;

std::optional<int> parseInt(const std::string& s) {
  int v = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
  return v;
}

std::optional<double> parseNumber(const std::string& s) {
  if (s.empty()) return std::nullopt;
  // strtod accepts "inf", "nan" and hex; only plain decimals are wanted.
  for (char c : s)
    if (!((c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+' || c == 'e' || c == 'E'))
      return std::nullopt;
  char* end = nullptr;
  double v = std::strtod(s.c_str(), &end);
  if (end != s.c_str() + s.size() || !std::isfinite(v)) return std::nullopt;
  return v;
}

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

}  // namespace

CommandLineResult parseCommandLine(const std::vector<std::string>& args) {
  CommandLine cl;
  auto fail = [](std::string why) { return CommandLineResult{std::nullopt, std::move(why)}; };

  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Options that take a value read it from the next argument.
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) return false;
      out = args[++i];
      return true;
    };
    std::string v;

    if (a == "prefs") {
      cl.action = CommandLine::Action::Prefs;
      cl.prefsArgs.assign(args.begin() + static_cast<std::ptrdiff_t>(i) + 1, args.end());
      return {cl, {}};
    }
    if (a == "--help" || a == "-h") {
      cl.action = CommandLine::Action::Help;
    } else if (a == "--version") {
      if (cl.action != CommandLine::Action::Help) cl.action = CommandLine::Action::Version;
    } else if (a == "--fullscreen") {
      cl.fullscreen = true;
    } else if (a == "--headless") {
      cl.headless = true;
    } else if (a == "--fresh") {
      cl.fresh = true;
    } else if (a == "--window") {
      if (!value(v)) return fail("--window needs a size such as 450x800");
      if (!parseWindow(v, cl.windowWidth, cl.windowHeight))
        return fail("--window: '" + v + "' is not a size such as 450x800");
      cl.windowSet = true;
    } else if (a == "--run-for") {
      if (!value(v)) return fail("--run-for needs a number of seconds");
      auto n = parseNumber(v);
      if (!n || *n < 0.0) return fail("--run-for: '" + v + "' is not a number of seconds (0 or more)");
      cl.runFor = *n;
    } else if (a == "--speed") {
      if (!value(v)) return fail("--speed needs a number");
      auto n = parseNumber(v);
      if (!n || *n <= 0.0 || *n > kMaxSpeed)
        return fail("--speed: '" + v + "' is not a number above 0 (at most 100000)");
      cl.speed = *n;
    } else if (a == "--ads") {
      if (!value(v)) return fail("--ads needs always, never or flaky");
      auto fill = parseAdFill(v);
      if (!fill) return fail("--ads: '" + v + "' is not always, never or flaky");
      cl.adFill = *fill;
    } else if (a == "--ad-delay") {
      if (!value(v)) return fail("--ad-delay needs a number of seconds");
      auto n = parseNumber(v);
      if (!n || *n < 0.0 || *n > kMaxAdDelay)
        return fail("--ad-delay: '" + v + "' is not a number of seconds from 0 to 60");
      cl.adDelay = *n;
    } else if (a == "--data-dir" || a == "--screenshot" || a == "--script" || a == "--scene" ||
               a == "--font" || a == "--store-host" || a == "--package-id") {
      if (!value(v) || v.empty()) return fail(a + " needs a value");
      if (a == "--data-dir")
        cl.dataDir = v;
      else if (a == "--screenshot")
        cl.screenshot = v;
      else if (a == "--script")
        cl.script = v;
      else if (a == "--scene")
        cl.scene = v;
      else if (a == "--font")
        cl.font = v;
      else if (a == "--store-host")
        cl.storeHost = v;
      else
        cl.packageId = v;
    } else {
      return fail("unknown argument '" + a + "'");
    }
  }
  return {cl, {}};
}

std::string usageText() {
  return R"(Usage: estateblock [OPTIONS]
       estateblock [--data-dir DIR] prefs list | get KEY | set KEY KIND VALUE

Options:
  --help                 show this text
  --version              show the version
  --window WxH           window size in points (default 450x800)
  --fullscreen           start in fullscreen (F11 toggles it)
  --data-dir DIR         folder of the save (default: the per-user data folder)
  --headless             no window and no drawing (a screenshot draws its frame); steps a fixed
                         1/60 s as fast as possible
  --run-for SECONDS      exit after this many seconds of game time (a script ends by itself)
  --speed N              game seconds per real second; headless, each step is N/60 s
  --screenshot FILE      write the last frame as a PNG on exit
  --script FILE          play a script (tap, drag, wait, expect..., screenshot FILE,
                         focus lost|gained, ads always|never|flaky, ad-close, ad-watch,
                         expect-ad none|rewarded|interstitial)
  --fresh                delete the save in the data folder and start from an empty one
  --scene FILE           scene to load (default assets/scenes/game.scene.json)
  --font FILE            TrueType font for labels (default: DejaVuSans through fontconfig)
  --store-host HOST      host of the app store page the rating prompt opens
  --package-id ID        the app's package identifier on that store
  --ads always|never|flaky
                         how often the promo adverts load: every time (default), never (the
                         offer panel says no advert is available), or about every other time
  --ad-delay SECONDS     how long an advert takes to load (default 1 in a window; 0 headless
                         or with a script, where every advert report arrives before the next
                         frame, so runs repeat exactly)

prefs:
  list                   every stored key with its kind and value
  get KEY                one value
  set KEY KIND VALUE     KIND is text, int or float

Exit codes: 0 done, 1 failure (a script expectation, a missing file), 2 wrong arguments.
)";
}

}  // namespace eb
