// The main window's questions as a benchmark answers them: no dialog shows,
// the open dialog gives File, every yes/no question gets Yes, and a message
// is printed and counted, since a run that shows one has failed.
#pragma once

#include <cstdio>
#include <string>

#include "foundation/types.h"
#include "wordgen/gui/prog.h"

class TBenchProgDialogs : public TProgDialogs {
 public:
  std::string File;
  bool Yes = true;
  int Messages = 0;

  void MessageBox(TMessageKind, const std::string&, const std::string& text) override {
    std::fprintf(stderr, "unexpected message: %s\n", text.c_str());
    ++Messages;
  }
  std::string InputEdit(const std::string&, const std::string&, const std::string&, const std::string&,
                        const std::string&) override {
    return NulMarker();
  }
  void InputMemo(const std::string&, const std::string&, const std::string&, const std::string&,
                 const std::string&) override {}
  std::string OpenFile(const std::string&, const std::string&) override { return File; }
  std::string SaveFile(const std::string&, const std::string&, const std::string&, const std::string&,
                       int32_t&) override {
    return {};
  }
  void SetClipboardText(const std::string&) override {}
  bool AskYesNo(const std::string&, const std::string&, const std::string&, const std::string&) override { return Yes; }
};
