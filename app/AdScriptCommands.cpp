/*
 * Registers the script commands that set, close, sit through and check promo adverts. Handlers
 * hold the advert service by reference and take the harness from the runner that calls them, so no
 * state is kept here between commands. A handler checks its words before it acts, and on failure
 * fills error and returns false. Commands that end an advert also run the settling frames, so the
 * next script line sees the outcome.
 */
#include "app/AdScriptCommands.h"

#include "engine/harness/ScriptRunner.h"
#include "engine/harness/TestHarness.h"
#include "engine/platform/common/PromoAdService.h"
#include "engine/scene/World.h"
#include "game/services/PromoAdOverlay.h"

#include <cmath>
#include <string>

namespace eb {
namespace {

// Frames after the card ends in which the service's reports reach the game: one to deliver
// them, one more for a report that a handler's new load caused.
constexpr int kSettleFrames = 2;

// expect-ad compares these words as text with its argument, so they must stay the same as the
// words it accepts.
const char* kindName(PromoAdKind kind) {
  switch (kind) {
    case PromoAdKind::None:
      return "none";
    case PromoAdKind::Interstitial:
      return "interstitial";
    case PromoAdKind::Rewarded:
      return "rewarded";
  }
  // Reached only by a value outside the enumerators.
  return "none";
}

// The card the player sees, if any overlay shows one.
PromoAdOverlay* overlayShowingCard(World& world) {
  // An overlay with no card, or with an inactive one, is passed over and the first match wins.
  // Callers must test for null.
  for (PromoAdOverlay* overlay : world.componentsOfType<PromoAdOverlay>())
    if (overlay->card != nullptr && overlay->card->activeInHierarchy()) return overlay;
  return nullptr;
}

// The view is taken by value, so looking for one more word leaves the caller's args as they were.
// For "ad-close now" the error reads "unexpected 'now'; usage: ad-close".
bool noMoreArguments(std::string_view args, const char* usage, std::string& error) {
  std::string extra;
  if (!ScriptRunner::nextArgument(args, extra)) return true;
  error = std::string("unexpected '") + extra + "'; usage: " + usage;
  return false;
}

}  // namespace

void AdScriptCommands::addTo(ScriptRunner& runner, PromoAdService& ads) {
  runner.addCommand(
      "ads",
      [&ads](ScriptRunner&, std::string_view args, std::string& error) {
        std::string word;
        std::optional<AdFill> fill;
        if (ScriptRunner::nextArgument(args, word)) fill = parseAdFill(word);
        // Empty both when the word is missing and when parseAdFill refuses it, so one message
        // serves both cases.
        if (!fill) {
          error = "ads needs always, never or flaky";
          return false;
        }
        if (!noMoreArguments(args, "ads always|never|flaky", error)) return false;
        // Set only after both checks, so a refused line leaves the fill as it was.
        ads.setFill(*fill);
        return true;
      },
      "ads always|never|flaky");

  runner.addCommand(
      "ad-close",
      [&ads](ScriptRunner& r, std::string_view args, std::string& error) {
        if (!noMoreArguments(args, "ad-close", error)) return false;
        TestHarness& harness = r.harness();
        PromoAdOverlay* overlay = overlayShowingCard(harness.world());
        // Both sides must agree: a card in the scene and an advert in the service.
        if (overlay == nullptr || ads.presentation().kind == PromoAdKind::None) {
          error = "ad-close: no advert is on screen";
          return false;
        }
        if (overlay->closeButton == nullptr || !overlay->closeButton->activeInHierarchy()) {
          error = "ad-close: the advert cannot be closed yet";
          return false;
        }
        // Through the button, as a finger would.
        if (!harness.tap(overlay->closeButton->path())) {
          error = "ad-close: " + harness.error();
          return false;
        }
        harness.frames(kSettleFrames);
        return true;
      },
      "ad-close");

  runner.addCommand(
      "ad-watch",
      [&ads](ScriptRunner& r, std::string_view args, std::string& error) {
        if (!noMoreArguments(args, "ad-watch", error)) return false;
        TestHarness& harness = r.harness();
        PromoAdPresentation shown = ads.presentation();
        if (shown.kind == PromoAdKind::None) {
          error = "ad-watch: no advert is on screen";
          return false;
        }
        // The countdown runs on real seconds, one frame delta a frame; a little slack on top.
        const float delta =
            harness.frameDelta() > 0.0f ? harness.frameDelta() : TestHarness::kDefaultFrameDelta;
        // With 5 seconds remaining and a delta of 0.5 the limit is 10 + 10 = 20 frames. The limit
        // keeps a stuck countdown from hanging the script, and the fallback above keeps the
        // division away from zero.
        const int limit = static_cast<int>(std::ceil(shown.remaining / delta)) + 10;
        // Tells this advert from a later one: if another takes its place during the wait, this one
        // is over.
        const std::uint64_t sequence = shown.sequence;
        for (int i = 0; i < limit; ++i) {
          shown = ads.presentation();
          if (shown.kind == PromoAdKind::None || shown.sequence != sequence || shown.remaining <= 0.0f) break;
          harness.frames(1);
        }
        // Read again because the loop can run out right after a frame, before its own test has
        // seen what that frame did.
        shown = ads.presentation();
        if (shown.kind != PromoAdKind::None && shown.sequence == sequence && shown.remaining > 0.0f) {
          error = "ad-watch: the countdown did not end";
          return false;
        }
        harness.frames(kSettleFrames);
        return true;
      },
      "ad-watch");

  runner.addCommand(
      "expect-ad",
      [&ads](ScriptRunner& r, std::string_view args, std::string& error) {
        std::string want;
        if (!ScriptRunner::nextArgument(args, want) ||
            (want != "none" && want != "rewarded" && want != "interstitial")) {
          error = "expect-ad needs none, rewarded or interstitial";
          return false;
        }
        if (!noMoreArguments(args, "expect-ad none|rewarded|interstitial", error)) return false;
        // What the service shows and what the player sees must agree.
        const bool cardShown = overlayShowingCard(r.harness().world()) != nullptr;
        // A mismatch between service and card is turned into a phrase that equals none of the
        // accepted words, so the comparison below fails and the phrase explains why.
        std::string seen = kindName(ads.presentation().kind);
        if (seen != "none" && !cardShown) seen += " advert without its card on screen";
        if (seen == "none" && cardShown) seen = "a card with no advert behind it";
        if (seen != want) {
          error = "expected advert " + want + ", found " + seen;
          return false;
        }
        return true;
      },
      "expect-ad none|rewarded|interstitial");
}

}  // namespace eb
