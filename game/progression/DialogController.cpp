#include "game/progression/DialogController.h"

#include "game/core/CurrencyFormat.h"

namespace eb {

DialogController* DialogController::Instance = nullptr;

void DialogController::onCreate() { Instance = this; }

void DialogController::onDestroy() {
  if (Instance == this) Instance = nullptr;
}

void DialogController::OpenDialog(const std::string& title, const std::string& totalcoins,
                                  std::function<void()> actionAfterClose) {
  if (Title != nullptr) Title->text = title;
  if (TotalCoins != nullptr) TotalCoins->text = ::eb::StringToCurrentcy(totalcoins, false);
  amount_ = totalcoins;
  afterClose_ = std::move(actionAfterClose);
}

void DialogController::CloseDialog() {}

}  // namespace eb
