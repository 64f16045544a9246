#include <iostream>
#include <string>
#include <vector>

#include "app/CommandLine.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  eb::CommandLineResult parsed = eb::parseCommandLine(args);
  if (!parsed.options) {
    std::cerr << "estateblock: " << parsed.error << "\n\n" << eb::usageText();
    return 2;
  }
  if (parsed.options->action == eb::CommandLine::Action::Help) {
    std::cout << eb::usageText();
    return 0;
  }
  std::cout << "estateblock " << EB_VERSION << "\n";
  return 0;
}
