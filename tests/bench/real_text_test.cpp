// The counter benchmark's real text, made from a small tree of documents:
// the files it takes and leaves out, the order it takes them in, and the
// bytes it makes blanks. A byte beyond ASCII that reached the text would be
// read as one character by the counter and as another by an awk in the C
// locale, and the whole case would be "not measured".
#include <gtest/gtest.h>
#include <unistd.h>
#include <zlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "real_text.h"

namespace {

namespace fs = std::filesystem;

class RealTextTest : public testing::Test {
 protected:
  void SetUp() override {
    std::string tmpl = (fs::temp_directory_path() / "syllabrix-real-text-XXXXXX").string();
    ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
    FRoot = tmpl;
  }
  void TearDown() override { fs::remove_all(FRoot); }

  std::string Path(const std::string& name) const { return (FRoot / name).string(); }

  void Write(const std::string& name, const std::string& bytes) const {
    fs::create_directories(fs::path(Path(name)).parent_path());
    std::ofstream(Path(name), std::ios::binary) << bytes;
  }

  void WriteGzip(const std::string& name, const std::string& bytes) const {
    fs::create_directories(fs::path(Path(name)).parent_path());
    gzFile f = gzopen(Path(name).c_str(), "wb");
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(gzwrite(f, bytes.data(), static_cast<unsigned>(bytes.size())), static_cast<int>(bytes.size()));
    ASSERT_EQ(gzclose(f), Z_OK);
  }

  fs::path FRoot;
};

TEST_F(RealTextTest, TakesReadableDocumentsInPathOrderAsPrintableAscii) {
  WriteGzip("man/man1/b.1.gz", ".TH B 1\nbee\n");
  Write("man/man1/a.1", "ay\r\n");
  // A byte beyond ASCII in a hundred or more is kept, made a blank; the
  // control characters but tab and line feed too.
  Write("man/man3/latin.3", "caf\xC3\xA9" + std::string(200, 'x') + "\x01\ttab\n");
  // Left out: a translation, more than one byte in a hundred beyond ASCII,
  // a NUL, an empty file, a link to a page taken already.
  Write("man/de/man1/a.1", "deutsch\n");
  Write("man/man1/utf.1", "\xD0\xB4\xD0\xB0 words\n");
  Write("man/man1/nul.1", std::string("n\0ul\n", 5));
  Write("man/man1/empty.1", "");
  fs::create_symlink(Path("man/man1/a.1"), Path("man/man1/c.1"));
  Write("doc/pkg/README", "read me\n");

  const std::string whole =
      "ay \n.TH B 1\nbee\ncaf  " + std::string(200, 'x') + " \ttab\nread me\n";
  const bench::TRealText made =
      bench::MakeRealText({{Path("man"), true}, {Path("doc"), false}}, whole.size());
  EXPECT_EQ(made.Text, whole);
  EXPECT_EQ(made.Files, (std::vector<size_t>{3, 1}));
  EXPECT_EQ(made.Found, whole.size());

  // Cut at the size asked for, the second folder not needed.
  const bench::TRealText first = bench::MakeRealText({{Path("man"), true}, {Path("doc"), false}}, 10);
  EXPECT_EQ(first.Text, whole.substr(0, 10));
  EXPECT_EQ(first.Files, (std::vector<size_t>{2, 0}));
}

TEST_F(RealTextTest, TooFewDocumentsGiveNoText) {
  Write("man/man1/a.1", "only this\n");
  const bench::TRealText made = bench::MakeRealText({{Path("man"), true}, {Path("missing"), false}}, 1000);
  EXPECT_TRUE(made.Text.empty());
  EXPECT_EQ(made.Found, 10u);
  EXPECT_TRUE(bench::MakeRealText({{Path("missing"), true}}, 1).Text.empty());
}

}  // namespace
