/*
 * Checks TStringArena. Add stores a text and returns a TArenaStr that View turns back into the
 * text; reference 0 is the empty text. AddShared gives equal texts one reference, while Add of the
 * same text gives a new one. Compact takes a visitor that hands each live reference to a callback,
 * which rewrites it in place. AddParts keeps several texts under one reference, and Part reads
 * them back given their count.
 */
#include "foundation/string_arena.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(StringArena, KeepsEveryTextWhateverItsLength) {
  TStringArena arena;
  EXPECT_EQ(arena.Add(""), 0u);
  EXPECT_EQ(arena.View(0), "");
  // Lengths around the block sizes and the long-text limit.
  std::vector<std::string> texts;
  std::vector<TArenaStr> refs;
  for (size_t length : {1u, 15u, 16u, 4095u, 4096u, 4097u, 70000u, 262144u, 262145u, 1u << 21}) {
    texts.push_back(std::string(length, static_cast<char>('a' + texts.size())));
    refs.push_back(arena.Add(texts.back()));
  }
  for (int i = 0; i < 5000; ++i) {
    texts.push_back("text " + std::to_string(i));
    refs.push_back(arena.Add(texts.back()));
  }
  for (size_t i = 0; i < texts.size(); ++i) ASSERT_EQ(arena.View(refs[i]), texts[i]) << i;
  // Bytes with the value 0 are kept like any other.
  const std::string nul("a\0b", 3);
  EXPECT_EQ(arena.View(arena.Add(nul)), nul);
  // A copy reads every text through the same references as the arena it was copied from.
  const TStringArena copy = arena;
  for (size_t i = 0; i < texts.size(); ++i) ASSERT_EQ(copy.View(refs[i]), texts[i]) << i;
  // Moved away, the texts go along; the arena left behind starts anew
  // rather than writing into the blocks it gave up.
  const TStringArena moved = std::move(arena);
  for (size_t i = 0; i < texts.size(); ++i) ASSERT_EQ(moved.View(refs[i]), texts[i]) << i;
  const TArenaStr again = arena.Add("again");  // NOLINT(bugprone-use-after-move)
  EXPECT_EQ(arena.View(again), "again");
  EXPECT_EQ(moved.View(refs.back()), texts.back());
}

TEST(StringArena, SharedTextsAndCompaction) {
  TStringArena arena;
  const TArenaStr a = arena.AddShared("/home/a.txt");
  EXPECT_EQ(arena.AddShared("/home/a.txt"), a);
  EXPECT_NE(arena.Add("/home/a.txt"), a);
  std::vector<TArenaStr> live = {a, a, arena.Add("x")};
  for (int i = 0; i < 1000; ++i) arena.Add("garbage garbage garbage");
  const size_t before = arena.BytesAdded();
  // The visitor is called once and gives each live reference to fn, duplicates included, so fn can
  // rewrite them in place.
  arena.Compact(
      [&](auto&& fn) {
        for (TArenaStr& r : live) fn(r);
      },
      true);
  EXPECT_LT(arena.BytesAdded(), before);
  // Only the live texts remain: the shared path is 11 bytes and is stored once, plus 1 byte for
  // "x", giving 12.
  EXPECT_EQ(arena.BytesAdded(), std::string("/home/a.txt").size() + 1);
  EXPECT_EQ(live[0], live[1]);
  EXPECT_EQ(arena.View(live[0]), "/home/a.txt");
  EXPECT_EQ(arena.View(live[2]), "x");
}

}  // namespace

namespace {

TEST(StringArena, SeveralTextsUnderOneReference) {
  TStringArena arena;
  // Parts that are all empty take no space and give reference 0.
  EXPECT_EQ(arena.AddParts({"", "", ""}), 0u);
  const std::string long1(300, 'x');
  const std::string long2(20000, 'y');
  const TArenaStr ref = arena.AddParts({"Ann", "", long1, "c", long2});
  EXPECT_EQ(arena.Part(ref, 5, 0), "Ann");
  EXPECT_EQ(arena.Part(ref, 5, 1), "");
  EXPECT_EQ(arena.Part(ref, 5, 2), long1);
  EXPECT_EQ(arena.Part(ref, 5, 3), "c");
  EXPECT_EQ(arena.Part(ref, 5, 4), long2);
  // An index equal to the part count, and any part of reference 0, read as "".
  EXPECT_EQ(arena.Part(ref, 5, 5), "");
  EXPECT_EQ(arena.Part(0, 5, 0), "");
}

}  // namespace
