#include "frame/core/markup_layout.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>

#include "foundation/utf8.h"

namespace {

// Every character is 10 wide (11 in bold), a line is 15 high, "pic" is 30 x 40.
class TFakeMeasurer : public TMarkupMeasurer {
 public:
  int32_t TextWidth(std::string_view text, const TMarkupFontStyle& style) const override {
    return static_cast<int32_t>(UTF8Length(text)) * (style.Bold ? 11 : 10);
  }
  int32_t TextHeight(std::string_view) const override { return 15; }
  bool PictureSize(const std::string& name, int32_t& w, int32_t& h) const override {
    if (name != "pic") return false;
    w = 30;
    h = 40;
    return true;
  }
};

struct TRun {
  std::string Text;
  int32_t X, Y;
  bool operator==(const TRun&) const = default;
};
std::ostream& operator<<(std::ostream& os, const TRun& r) {
  return os << "{" << r.Text << "," << r.X << "," << r.Y << "}";
}

TMarkupLayout Layout(const std::string& markup, int32_t width = 250, TMarkupPanelParams p = {}) {
  p.Width = width;
  TFakeMeasurer m;
  TMarkupRemembered remembered;
  return LayoutMarkup(markup, p, m, remembered);
}

std::vector<TRun> Runs(const TMarkupLayout& l) {
  std::vector<TRun> runs;
  for (const TMarkupDrawItem& i : l.Items) runs.push_back({i.Text, i.X, i.Y});
  return runs;
}

TEST(MarkupLayout, EmptyMarkupHasOneLineOfHeight) {
  TMarkupPanelParams p;
  p.Padding = 2;
  p.PaddingTop = 3;
  p.PaddingBottom = 4;
  p.StartY = 5;
  p.LineHeight = 1;
  const TMarkupLayout l = Layout("", 250, p);
  EXPECT_TRUE(l.Items.empty());
  EXPECT_EQ(l.ContentHeight, 2 + 3 + 5 + 16 + 2 + 4);
}

TEST(MarkupLayout, BlanksAroundTags) {
  // A lone blank between two tags gives no gap; a blank that ends a run stays.
  EXPECT_EQ(Runs(Layout("a<b> </b>c")), (std::vector<TRun>{{"a", 0, 0}, {"c", 10, 0}}));
  EXPECT_EQ(Runs(Layout("a <b>b</b>")), (std::vector<TRun>{{"a ", 0, 0}, {"b", 20, 0}}));
  // A run after text whose first word does not fit starts the next line without its blanks.
  EXPECT_EQ(Runs(Layout("aaaaaaa<i> bbbb</i>", 100)), (std::vector<TRun>{{"aaaaaaa", 0, 0}, {"bbbb", 0, 15}}));
}

TEST(MarkupLayout, LongRunsAndWrapping) {
  // At a blank.
  EXPECT_EQ(Runs(Layout("hello world foo", 100)), (std::vector<TRun>{{"hello", 0, 0}, {"world foo", 0, 15}}));
  // Without a blank: cut after the last character that fits.
  EXPECT_EQ(Runs(Layout("abcdefghijklmno", 100)), (std::vector<TRun>{{"abcdefghi", 0, 0}, {"jklmno", 0, 15}}));
  // Not even one character fits: the whole rest stands on one line.
  EXPECT_EQ(Runs(Layout("abc", 5)), (std::vector<TRun>{{"abc", 0, 0}}));
  // Chinese or Japanese text wraps between any two characters.
  EXPECT_EQ(Runs(Layout("中文字符测试", 35)), (std::vector<TRun>{{"中文字", 0, 0}, {"符测试", 0, 15}}));
  EXPECT_EQ(Runs(Layout("日本語のテキストです", 45)),
            (std::vector<TRun>{{"日本語の", 0, 0}, {"テキスト", 0, 15}, {"です", 0, 30}}));
  EXPECT_EQ(Layout("hello world foo", 100).ContentHeight, 30);
}

// Lines break by the Unicode line-breaking rules: closing punctuation stays at
// the end of its line, opening punctuation at the start of the next.
TEST(MarkupLayout, CjkLinesDoNotStartWithClosingPunctuation) {
  const struct {
    const char* Markup;
    int32_t Width;
    std::vector<TRun> Runs;
  } kCases[] = {
      {"日本語です。次", 55, {{"日本語で", 0, 0}, {"す。次", 0, 15}}},
      {"中文字符，测试", 45, {{"中文字", 0, 0}, {"符，测试", 0, 15}}},
      {"ヒントは「1〜3」です", 55, {{"ヒントは", 0, 0}, {"「1〜3」", 0, 15}, {"です", 0, 30}}},
      {"提示：完成。", 55, {{"提示：完", 0, 0}, {"成。", 0, 15}}},
      {"word (note) end", 110, {{"word", 0, 0}, {"(note) end", 0, 15}}},
  };
  for (const auto& c : kCases) EXPECT_EQ(Runs(Layout(c.Markup, c.Width)), c.Runs) << c.Markup;
  // Ideographs after a tag go on in the same line.
  EXPECT_EQ(Runs(Layout("aaaa<b>中文字符</b>", 75)),
            (std::vector<TRun>{{"aaaa", 0, 0}, {"中文字", 40, 0}, {"符", 0, 15}}));
}

// A web address stays whole on one line, in a link's text and in plain text,
// unless it alone is wider than the line; the text around it still breaks.
TEST(MarkupLayout, WebAddressesStayWholeOnALine) {
  const struct {
    const char* Markup;
    int32_t Width;
    std::vector<TRun> Runs;
  } kCases[] = {
      // Japanese and Chinese text around a link.
      {"詳しくは<a=www.pellwick.example/questions>www.pellwick.example/questions</a>をご覧ください。",
       320,
       {{"詳しくは", 0, 0}, {"www.pellwick.example/questions", 0, 15}, {"を", 300, 15}, {"ご覧ください。", 0, 30}}},
      {"请访问<a=x.example/ab>www.pellwick.example/questions</a>。",
       320,
       {{"请访问", 0, 0}, {"www.pellwick.example/questions", 0, 15}, {"。", 300, 15}}},
      // A plain address after a German text, as in a message.
      {"Mehr Informationen: www.pellwick.example/de/syllabrix",
       350,
       {{"Mehr Informationen:", 0, 0}, {"www.pellwick.example/de/syllabrix", 0, 15}}},
      // Between ideographs the address is a run of its own.
      {"详见www.pellwick.example/questions了解",
       320,
       {{"详见", 0, 0}, {"www.pellwick.example/questions了", 0, 15}, {"解", 0, 30}}},
      // Wider than the line: cut where the line ends, as any long word.
      {"see www.pellwick.example/questions",
       150,
       {{"see", 0, 0}, {"www.pellwick.e", 0, 15}, {"xample/questio", 0, 30}, {"ns", 0, 45}}},
      // A sentence's full stop is no address: the words break as before.
      {"one two. three four", 110, {{"one two.", 0, 0}, {"three four", 0, 15}}},
      // A path after a blank moves to the next line whole, apart from the word before it.
      {"Lists are kept in the folder /usr/share/syllabrix now.",
       300,
       {{"Lists are kept in the folder", 0, 0}, {"/usr/share/syllabrix now.", 0, 15}}},
      {"Lists are kept in the folder /usr/share/syllabrix now.",
       210,
       {{"Lists are kept in", 0, 0}, {"the folder", 0, 15}, {"/usr/share/syllabrix", 0, 30}, {"now.", 0, 45}}},
      // Wider than the line, the path alone is cut where the line ends.
      {"the folder /usr/share/syllabrix now",
       150,
       {{"the folder", 0, 0}, {"/usr/share/syl", 0, 15}, {"labrix now", 0, 30}}},
      {"Mehr: (/usr/share/syllabrix)", 250, {{"Mehr:", 0, 0}, {"(/usr/share/syllabrix)", 0, 15}}},
      // After a tab as after a blank; the tab ends its line, where the rules
      // put a break after a tab.
      {"Lists are kept in the folder\t/usr/share/syllabrix now.",
       300,
       {{"Lists are kept in the folder\t", 0, 0}, {"/usr/share/syllabrix now.", 0, 15}}},
      {"folder\t/usr/share/syllabrix now.", 260, {{"folder\t", 0, 0}, {"/usr/share/syllabrix now.", 0, 15}}},
  };
  for (const auto& c : kCases) EXPECT_EQ(Runs(Layout(c.Markup, c.Width)), c.Runs) << c.Markup;
}

TEST(MarkupLayout, WrappedLinkGivesTwoAreas) {
  const TMarkupLayout l = Layout("<a=x.com/p>aaaa bbbb</a> c", 70);
  ASSERT_EQ(l.Links.size(), 2u);
  EXPECT_EQ(l.Links[0].Text, "x.com/p");
  EXPECT_EQ(l.Links[0].Bounds, (TMarkupRect{0, 0, 40, 15}));
  EXPECT_EQ(l.Links[1].Bounds, (TMarkupRect{0, 15, 40, 30}));
  EXPECT_TRUE(l.Links[1].Bounds.Contains(0, 15));
  EXPECT_FALSE(l.Links[1].Bounds.Contains(40, 15));
  // Link text takes the link colour, the text after it the colour from before.
  EXPECT_EQ(l.Items[0].Color, (TMarkupColor{false, 0xFF0000}));
  EXPECT_EQ(l.Items.back().Color, TMarkupColor{});
}

TEST(MarkupLayout, ColourForms) {
  struct TCase {
    std::string Markup;
    TMarkupColor Colour;
    std::string FirstText;
  };
  const TCase cases[] = {
      {"<col=f00>r", {false, RGBToColor(255, 0, 0)}, "r"},
      {"<col=ff0000>r", {false, RGBToColor(255, 0, 0)}, "r"},
      {"<col=0A0b0C>r", {false, RGBToColor(10, 11, 12)}, "r"},
      {"<col=zzzzzz>r", {}, "r"},         // right length, no colour: nothing happens
      {"<col=ff00>r", {}, "<col=ff00>"},  // ten characters: drawn as text
      {"<col=f00></col>r", {}, "r"},
  };
  for (const TCase& c : cases) {
    const TMarkupLayout l = Layout(c.Markup);
    ASSERT_FALSE(l.Items.empty()) << c.Markup;
    EXPECT_EQ(l.Items[0].Text, c.FirstText) << c.Markup;
    EXPECT_EQ(l.Items.back().Color, c.Colour) << c.Markup;
  }
}

TEST(MarkupLayout, StrayTagsAreText) {
  EXPECT_EQ(Runs(Layout("a</a>b")), (std::vector<TRun>{{"a", 0, 0}, {"</a>", 10, 0}, {"b", 50, 0}}));
  EXPECT_EQ(Runs(Layout("</hint><B>x")), (std::vector<TRun>{{"</hint>", 0, 0}, {"<B>", 70, 0}, {"x", 100, 0}}));
  EXPECT_EQ(Runs(Layout("<a=x>y")), (std::vector<TRun>{{"<a=x>", 0, 0}, {"y", 50, 0}}));
  EXPECT_TRUE(Layout("<a=x>y").Links.empty());
  EXPECT_EQ(Runs(Layout("<setx=abc>z")), (std::vector<TRun>{{"z", 0, 0}}));  // a bad number does nothing
}

TEST(MarkupLayout, UnmatchedOpeningBracketEndsTheScan) {
  // Run on another thread so that a scan that never ends fails instead of hanging.
  auto result = std::async(std::launch::async, [] {
    return std::vector<std::vector<TRun>>{Runs(Layout("ab<cd")), Runs(Layout("x<b>y<")), Runs(Layout("<<<"))};
  });
  ASSERT_EQ(result.wait_for(std::chrono::seconds(10)), std::future_status::ready);
  const auto runs = result.get();
  EXPECT_EQ(runs[0], (std::vector<TRun>{{"ab<cd", 0, 0}}));
  EXPECT_EQ(runs[1], (std::vector<TRun>{{"x", 0, 0}, {"y<", 10, 0}}));
  EXPECT_EQ(runs[2], (std::vector<TRun>{{"<<<", 0, 0}}));
}

TEST(MarkupLayout, CursorTagsPicturesAndHints) {
  TFakeMeasurer m;
  TMarkupPanelParams p;
  TMarkupRemembered remembered;
  const TMarkupLayout l = LayoutMarkup(
      "a<p>b<p2>c<br>d<setx=50>e<movey=5>f<remx><movex=7>g<setremx>h<img=pic>i<img=none>j<hint=tip>k</hint>", p, m,
      remembered);
  EXPECT_EQ(Runs(l), (std::vector<TRun>{{"a", 0, 0},
                                        {"b", 0, 25},
                                        {"c", 0, 50},
                                        {"d", 0, 65},
                                        {"e", 50, 65},
                                        {"f", 60, 70},
                                        {"g", 77, 70},
                                        {"h", 70, 70},
                                        {"pic", 80, 70},
                                        {"i", 110, 95},
                                        {"j", 120, 95},
                                        {"k", 130, 95}}));
  EXPECT_TRUE(l.Items[8].IsPicture);
  EXPECT_EQ(remembered.X, 70);
  ASSERT_EQ(l.Hints.size(), 1u);
  EXPECT_EQ(l.Hints[0].Text, "tip");
  EXPECT_EQ(l.Hints[0].Bounds, (TMarkupRect{130, 95, 140, 110}));
  EXPECT_TRUE(l.ShowHint);
  EXPECT_EQ(l.ContentHeight, 110);
  // Bold text is measured in bold.
  EXPECT_EQ(Runs(Layout("<b>ab</b>c")), (std::vector<TRun>{{"ab", 0, 0}, {"c", 22, 0}}));
  // A column limits the wrap; the start of the line can move.
  EXPECT_EQ(Runs(Layout("<column=40>aaa bbb", 250)), (std::vector<TRun>{{"aaa", 0, 0}, {"bbb", 0, 15}}));
  EXPECT_EQ(Runs(Layout("<setstartx=20>a<br>b")), (std::vector<TRun>{{"a", 20, 0}, {"b", 20, 15}}));
}

// The direction of each line's pieces: the paragraph's, from its first strong
// character; the panel's mirroring only decides where a line starts.
struct TDirectedRun {
  std::string Text;
  int32_t X;
  bool RightToLeft;
  bool operator==(const TDirectedRun&) const = default;
};
std::ostream& operator<<(std::ostream& os, const TDirectedRun& r) {
  return os << "{" << r.Text << "," << r.X << "," << (r.RightToLeft ? "rtl" : "ltr") << "}";
}

TEST(MarkupLayout, EachParagraphReadsInItsOwnDirection) {
  const struct {
    const char* Name;
    std::string Markup;
    bool MirroredPanel;
    std::vector<TDirectedRun> Runs;
    std::vector<TMarkupRect> Links;
  } kCases[] = {
      // From the right edge: "first." nearest to it, "Read the " farthest, so
      // that the sentence reads left to right; the link moves with its word.
      {"English in a mirrored panel",
       "Read the <a=link:5>notes</a> first.",
       true,
       {{" first.", 0, false}, {"notes", 70, false}, {"Read the ", 120, false}},
       {{70, 0, 120, 15}}},
      // An Arabic paragraph there keeps its order; the blank before the
      // paragraph mark takes no room.
      {"Arabic in a mirrored panel",
       "اقرأ <a=link:6>الملاحظات</a> أولاً. <p>",
       true,
       {{"اقرأ ", 0, true}, {"الملاحظات", 50, true}, {" أولاً.", 140, true}},
       {{50, 0, 140, 15}}},
      // English inside an Arabic paragraph reads left to right as one stretch,
      // even across items: "the" stands left of "notes".
      {"English words in an Arabic paragraph",
       "اقرأ <b>the </b><a=link:7>notes</a> أولاً",
       true,
       {{"اقرأ ", 0, true}, {"notes", 50, false}, {"the ", 100, false}, {" أولاً", 144, true}},
       {{50, 0, 100, 15}}},
      // An Arabic paragraph in a left-to-right panel reads from the right of its line.
      {"Arabic in a left-to-right panel",
       "مرحبا <a=link:1>عالم</a>",
       false,
       {{"عالم", 0, true}, {"مرحبا ", 40, true}},
       {{0, 0, 40, 15}}},
      // An Arabic word inside an English sentence: only the word is turned.
      {"An Arabic word in English",
       "say <a=link:2>مرحبا</a> now",
       false,
       {{"say ", 0, false}, {"مرحبا", 40, true}, {" now", 90, false}},
       {{40, 0, 90, 15}}},
  };
  for (const auto& c : kCases) {
    TMarkupPanelParams p;
    p.RightToLeft = c.MirroredPanel;
    const TMarkupLayout l = Layout(c.Markup, 250, p);
    std::vector<TDirectedRun> runs;
    for (const TMarkupDrawItem& i : l.Items) runs.push_back({i.Text, i.X, i.RightToLeft});
    EXPECT_EQ(runs, c.Runs) << c.Name;
    std::vector<TMarkupRect> links;
    for (const TMarkupArea& a : l.Links) links.push_back(a.Bounds);
    EXPECT_EQ(links, c.Links) << c.Name;
  }
}

TEST(MarkupLayout, MirroredPanelKeepsLinesPicturesAndHintsInPlace) {
  TMarkupPanelParams p;
  p.RightToLeft = true;
  // Each line of a wrapped English paragraph starts at the leading edge and
  // reads left to right; a paragraph of Arabic after it is read right to left.
  const TMarkupLayout l = Layout("aaa <hint=h>bbb</hint> ccc ddd eee<p>عربي نص", 100, p);
  std::vector<TDirectedRun> runs;
  for (const TMarkupDrawItem& i : l.Items) runs.push_back({i.Text, i.X, i.RightToLeft});
  EXPECT_EQ(
      runs,
      (std::vector<TDirectedRun>{
          {"bbb", 0, false}, {"aaa ", 30, false}, {"ccc ddd", 0, false}, {"eee", 0, false}, {"عربي نص", 0, true}}));
  ASSERT_EQ(l.Hints.size(), 1u);
  EXPECT_EQ(l.Hints[0].Bounds, (TMarkupRect{0, 0, 30, 15}));
  // The directions are resolved over the whole paragraph: the slash at the end
  // of an address cut at the line's end stays with the address it belongs to.
  const TMarkupLayout wrapped = Layout("نص x.example/more", 110, p);
  runs.clear();
  for (const TMarkupDrawItem& i : wrapped.Items) runs.push_back({i.Text, i.X, i.RightToLeft});
  EXPECT_EQ(runs, (std::vector<TDirectedRun>{{"نص", 0, true}, {"x.example/", 0, false}, {"more", 0, false}}));
  // A picture and the text around it stay where a mirrored panel puts them.
  EXPECT_EQ(Runs(Layout("ab<img=pic>cd", 250, p)), (std::vector<TRun>{{"ab", 0, 0}, {"pic", 20, 0}, {"cd", 50, 25}}));
  // A paragraph without a strong character takes the panel's direction.
  EXPECT_TRUE(Layout("…", 250, p).Items[0].RightToLeft);
  EXPECT_FALSE(Layout("…", 250).Items[0].RightToLeft);
}

TEST(MarkupAutoCreate, LinksAndLineBreaks) {
  struct TCase {
    std::string In, Out;
  };
  const TCase cases[] = {
      {"see www.pellwick.com/prog. More", "see <a=www.pellwick.com/prog>www.pellwick.com/prog</a>. More"},
      {"go to x.com/a.", "go to <a=x.com/a>x.com/a</a>."},
      {"go to x.com/a b", "go to <a=x.com/a>x.com/a</a> b"},
      {"go to x.com/a", "go to <a=x.com/a>x.com/a</a>"},
      {"host x.com alone", "host x.com alone"},
      {"caps X.COM/A here", "caps X.COM/A here"},
      {"x.com/a at the start", "x.com/a at the start"},
  };
  for (const TCase& c : cases) EXPECT_EQ(GetAutoCreatedHTML(c.In, true, false), c.Out) << c.In;
  EXPECT_EQ(GetAutoCreatedHTML("a\nb\r\nc", false, true), "a<p>b\r<p>c");
  EXPECT_EQ(GetAutoCreatedHTML("a\nb x.com/a", false, false), "a\nb x.com/a");
}

TEST(MarkupClick, CompletionAndActions) {
  struct TCase {
    std::string Target;
    TMarkupClick::TKind Kind;
    int32_t ID;
    std::string URL;
  };
  const TCase cases[] = {
      {"link:7", TMarkupClick::LinkID, 7, ""},
      {"link: 7 ", TMarkupClick::LinkID, 7, ""},
      {"link:x", TMarkupClick::Nothing, 0, ""},
      {"www.a.com/b", TMarkupClick::OpenURL, 0, "http://www.a.com/b"},
      {"a.com/b", TMarkupClick::OpenURL, 0, "http://www.a.com/b"},
      {"es.a.com/b", TMarkupClick::OpenURL, 0, "http://es.a.com/b"},
      {"fr.a.com", TMarkupClick::OpenURL, 0, "http://fr.a.com"},
      // A target that has a scheme keeps it.
      {"https://x", TMarkupClick::OpenURL, 0, "https://x"},
      {"http://a.org/p", TMarkupClick::OpenURL, 0, "http://a.org/p"},
      {"mailto:a@b.c", TMarkupClick::OpenURL, 0, "mailto:a@b.c"},
  };
  for (const TCase& c : cases) {
    const TMarkupClick click = MarkupLinkClick(c.Target, "", "");
    EXPECT_EQ(click.Kind, c.Kind) << c.Target;
    EXPECT_EQ(click.ID, c.ID) << c.Target;
    EXPECT_EQ(click.URL, c.URL) << c.Target;
  }
  EXPECT_EQ(MarkupLinkClick("www.PellWick.com/x", "&rf=1", "pellwick").URL, "http://www.PellWick.com/x&rf=1");
  EXPECT_EQ(MarkupLinkClick("www.pellwick.com/x", "&rf=1", "PELLWICK").URL, "http://www.pellwick.com/x&rf=1");
  EXPECT_EQ(MarkupLinkClick("www.pellwick.com/x", "&rf=1", "").URL, "http://www.pellwick.com/x");
  EXPECT_EQ(MarkupLinkClick("www.other.com/x", "&rf=1", "pellwick").URL, "http://www.other.com/x");
}

}  // namespace
