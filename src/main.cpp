/*
 * Hands the command-line words to ordwell::run and exits with its status.
 */
#include <iostream>
#include <string>
#include <vector>

#include "cli/run.h"

int main(int argc, char** argv) {
  std::vector<std::string> words(argv + 1, argv + argc);
  int status = ordwell::run(words, std::cout, std::cerr);
  std::cout.flush();
  return status;
}
