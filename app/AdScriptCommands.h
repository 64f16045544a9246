#pragma once
// Script commands that play the promo adverts the way a player meets them:
//
//   ads always|never|flaky       the fill of the loads that finish from now on
//   ad-close                     tap the card's close button (an early close pays nothing)
//   ad-watch                     let the card's countdown run to its end, then the frames that
//                                deliver its reports (a rewarded advert pays)
//   expect-ad none|rewarded|interstitial   what the player sees on screen now
namespace eb {

class ScriptRunner;
class PromoAdService;

class AdScriptCommands {
 public:
  // The service must outlive the runner.
  static void addTo(ScriptRunner& runner, PromoAdService& ads);
};

}  // namespace eb
