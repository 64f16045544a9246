#pragma once
// The single entry point for rewarded adverts. callBack runs only once a reward is earned;
// until the advertising feature is wired no advert is ever available, so it never runs.
#include <functional>

#include "engine/scene/Component.h"

namespace eb {

class AdsManager : public Component {
  EB_COMPONENT(AdsManager)
 public:
  static AdsManager* Instance;

  void GetReward(std::function<void()> callBack);

 protected:
  void onCreate() override;
  void onDestroy() override;
};

}  // namespace eb
