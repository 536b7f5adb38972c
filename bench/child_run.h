#pragma once
// Runs this benchmark program again as a child process in one of its modes, so that each side of a
// comparison has a process of its own: its own heap, its own resident size, nothing left from the
// other side. The child prints its figures as numbers on one line.
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace bench {

inline std::vector<double> RunChild(const std::vector<std::string>& arguments) {
  std::string command = std::filesystem::read_symlink("/proc/self/exe").string();
  for (const std::string& argument : arguments) command += " '" + argument + "'";
  FILE* child = popen(command.c_str(), "r");
  if (child == nullptr) throw std::runtime_error("cannot start " + command);
  std::string output;
  char buffer[256];
  while (std::fgets(buffer, sizeof buffer, child) != nullptr) output += buffer;
  if (pclose(child) != 0) throw std::runtime_error(command + " failed: " + output);
  std::istringstream numbers(output);
  std::vector<double> figures;
  for (double figure; numbers >> figure;) figures.push_back(figure);
  return figures;
}

}  // namespace bench
