#include <csignal>
#include <iostream>
#include <string>
#include <vector>

#include "cli/run.h"

int main(int argc, char** argv) {
  // Past a file size limit a write fails with "File too large" and is
  // reported like any failed write, instead of the signal ending the run
  // with no word and a temporary file left behind.
  std::signal(SIGXFSZ, SIG_IGN);
  std::vector<std::string> words(argv + 1, argv + argc);
  int status = ordwell::run(words, std::cout, std::cerr);
  std::cout.flush();
  return status;
}
