// Fake peer tools for the benchmark checks' tests: a folder of its own put
// in place of PATH (or before it) for the lifetime of the object.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "paired_runs.h"

namespace benchtest {

class TFakePath {
 public:
  // beforeRealTools: the fakes come first and the real tools stay reachable.
  explicit TFakePath(const bench::TWorkDir& work, bool beforeRealTools = false)
      : FBin(work.Path() / "bin"), FOld(std::getenv("PATH") ? std::getenv("PATH") : "") {
    std::filesystem::create_directories(FBin);
    ::setenv("PATH", (beforeRealTools ? FBin.string() + ":" + FOld : FBin.string()).c_str(), 1);
  }
  ~TFakePath() { ::setenv("PATH", FOld.c_str(), 1); }
  TFakePath(const TFakePath&) = delete;
  TFakePath& operator=(const TFakePath&) = delete;

  const std::filesystem::path& Bin() const { return FBin; }

  // Only the tools given are installed, each a shell script running its text.
  void Install(const std::vector<std::pair<std::string, std::string>>& tools) {
    for (const auto& e : std::filesystem::directory_iterator(FBin)) std::filesystem::remove(e.path());
    for (const auto& [name, script] : tools) InstallFile(name, "#!/bin/sh\n" + script + "\n");
  }

  // One tool of the given text, beside what is installed.
  void InstallFile(const std::string& name, const std::string& text) {
    std::ofstream(FBin / name) << text;
    std::filesystem::permissions(FBin / name, std::filesystem::perms::owner_all);
  }

 private:
  std::filesystem::path FBin;
  std::string FOld;
};

}  // namespace benchtest
