// The composed-form keys of names on several threads at once: the normaliser
// that one thread sets up is seen whole by the others. Also built into the
// ThreadSanitizer test, which sees every access of ours to it.
#include "filelist/core/nfc_key.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "test_support.h"

namespace {

const std::string kComposed = "Caf\xC3\xA9";
const std::string kDecomposed = "Cafe\xCC\x81";

// In a process of its own, where nothing has needed the normaliser before:
// one thread is the first to need it, another needs it afterwards, with
// nothing but a relaxed flag between them (which orders nothing), as two
// readers of the finder meet names beyond ASCII one after the other. The
// second must find the normaliser set up for it by what it calls itself.
TEST(NFCKey, NormaliserSetUpByOneThreadServesAnother) {
  const char* const kChild = "SYLLABRIX_NFC_KEY_FRESH_PROCESS";
  if (std::getenv(kChild) == nullptr) {
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    const testsupport::CommandResult r =
        testsupport::RunCommand(std::string(kChild) + "=1 " + testsupport::ShellQuote(self) +
                                " --gtest_filter=NFCKey.NormaliserSetUpByOneThreadServesAnother 2>&1");
    EXPECT_EQ(r.exitCode, 0) << r.out;
    EXPECT_NE(r.out.find("[  PASSED  ] 1 test"), std::string::npos) << r.out;
    return;
  }
  std::atomic<bool> firstDone{false};
  std::string first, second;
  std::thread one([&] {
    first = NFCKey(kDecomposed);
    firstDone.store(true, std::memory_order_relaxed);
  });
  std::thread two([&] {
    while (!firstDone.load(std::memory_order_relaxed)) std::this_thread::yield();
    second = NFCKey(kDecomposed + " 2");
  });
  one.join();
  two.join();
  EXPECT_EQ(first, kComposed);
  EXPECT_EQ(second, kComposed + " 2");
}

}  // namespace
