#pragma once
// The offer to watch a rewarded advert, opened before the advert in most flows. The readiness
// check runs when the panel is enabled, so callers activate the panel first and then set
// `action` (which open() does in that order). `action` is expected to call GetReward itself.
#include "engine/scene/Component.h"
#include "engine/ui/Text.h"

#include <functional>
#include <string>

namespace eb {

class AdPanel : public Component {
  EB_COMPONENT(AdPanel)
 public:
  std::function<void()> action;
  GameObject* Yes = nullptr;
  GameObject* No = nullptr;
  Text* t = nullptr;
  // The general offer, or the key of it in the world's texts.
  std::string text;
  std::string textKey;
  // Optional: a control that dismisses the panel (needed while Yes and No are hidden).
  GameObject* Dismiss = nullptr;

  void fields(FieldSink& f) override {
    f("Yes", Yes)("No", No)("t", t)("text", text)("textKey", textKey)("Dismiss", Dismiss);
  }
  std::string takeTexts(const TextTable& texts) override;

  // Activates the panel, then sets its action. Opening an open panel checks readiness again.
  // `bonus` names what the advert gives ("Watch an advert: x3 profit for 5 min"); without one the
  // panel shows the general offer.
  void open(std::function<void()> a, std::string bonus = {});
  // What the panel says while an advert is ready.
  std::string offerText() const;
  void yes();
  void close();

 protected:
  void onCreate() override;
  void onEnable() override;

 private:
  void showReadiness();
  std::string bonus_;
};

}  // namespace eb
