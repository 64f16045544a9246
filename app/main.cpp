/*
 * Passes the arguments after the program's name to runEstateBlock and returns its result as the
 * exit status.
 */
#include <iostream>
#include <string>
#include <vector>

#include "app/GameApp.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  return eb::runEstateBlock(args, std::cout, std::cerr);
}
