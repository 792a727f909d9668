// The tolerant markup tree: repair of unclosed and stray tags, self-closing
// tags, attributes, text runs, the selector subset and the text forms.
#include "fileinfo/markup_tree.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "documents/xml_tree.h"
#include "foundation/code_pages.h"
#include "test_support.h"

TEST(MarkupTree, UnclosedTagTakesTheFollowingContentUntilAnEnclosingEndTag) {
  TDocDOM dom;
  ASSERT_TRUE(dom.LoadFromString("<div><p>a<br>b</p>c</div>"));
  const TDOMNode* p = dom.GetFirstNodeWithTagName("p");
  ASSERT_NE(p, nullptr);
  ASSERT_EQ(p->Count(), 2);
  EXPECT_EQ(p->Children[0]->NodeType, dntText);
  EXPECT_EQ(p->Children[0]->Text, "a");
  const TDOMNode* br = p->Children[1];
  EXPECT_EQ(br->TagName, "br");
  EXPECT_EQ(br->ClosingType, dncNone);
  ASSERT_EQ(br->Count(), 1);
  EXPECT_EQ(br->Children[0]->Text, "b");
  // After </p> the text c belongs to the div again.
  const TDOMNode* div = dom.GetFirstNodeWithTagName("div");
  EXPECT_EQ(div->Children.back()->Text, "c");
  EXPECT_EQ(div->AsText(), "<div><p>a<br>b</p>c</div>");
}

TEST(MarkupTree, StrayEndTagsSelfClosingTagsAndTrailingText) {
  TDocDOM dom;
  dom.LoadFromString("<a></x><B>t</b><img src=\"p.png\" alt='q'/><br/>tail");
  const TDOMNode* a = dom.GetFirstNodeWithTagName("a");
  ASSERT_NE(a, nullptr);
  // </b> does not close <B>: letter case counts.
  const TDOMNode* b = dom.GetFirstNodeWithTagName("B");
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->Parent, a);
  const TDOMNode* img = dom.GetFirstNodeWithTagName("img");
  ASSERT_NE(img, nullptr);
  EXPECT_EQ(img->ClosingType, dncSelfClosing);
  EXPECT_EQ(img->GetAttribute("SRC"), "p.png");
  EXPECT_EQ(img->GetAttribute("alt"), "q");
  EXPECT_NE(dom.GetFirstNodeWithTagName("br"), nullptr);
  // The text after the last tag belongs to the element still open.
  ASSERT_EQ(b->Children.back()->NodeType, dntText);
  EXPECT_EQ(b->Children.back()->Text, "tail");
}

// The text after the last tag is part of the tree: in the element still
// open, or at the top level.
TEST(MarkupTree, TextAtTheEndOfTheInput) {
  struct TCase {
    const char* Text;
    const char* Tag;
    const char* Content;  // TextContent of the first element of that name, or of the whole tree
  };
  const TCase cases[] = {
      {"<html><head><title>Quarterly report", "title", "Quarterly report"},
      {"<p>one</p>two", "", "onetwo"},
      {"<r>a<b>b</b>c", "r", "abc"},
      {"plain", "", "plain"},
      {"<r>a<b", "r", "a"},  // a tag cut off is no tag and no text
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Text);
    TDocDOM dom;
    dom.LoadFromString(c.Text);
    const TDOMNode* n = *c.Tag ? dom.GetFirstNodeWithTagName(c.Tag) : dom.Document();
    ASSERT_NE(n, nullptr);
    EXPECT_EQ(n->TextContent(), c.Content);
  }
}

// Markup as the XML and HTML standards read it: comments, processing
// instructions and declarations are no content; CDATA is text in XML;
// attributes may be separated by any white space and quoted values may hold
// ">"; HTML names are read without regard to case, its void elements hold
// nothing and the title is text up to its end tag.
TEST(MarkupTree, CommentsCdataWhiteSpaceAndCase) {
  TDocDOM xml;
  xml.LoadFromString(
      "<?xml version=\"1.0\"?><!DOCTYPE r [<!ENTITY x \"<y>\">]><r><!-- <c>not</c> --><t>A <![CDATA[<b> & c]]>"
      "<?pi x?>B&amp;&eacute;</t><e\ta=\"1\"\n\tb='x > y'/></r>");
  const TDOMNode* t = xml.GetFirstNodeWithTagName("t");
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(xml.GetFirstNodeWithTagName("c"), nullptr);
  EXPECT_EQ(t->TextContent(), "A <b> & cB&\xC3\xA9");
  EXPECT_EQ(t->InnerText(), "A <![CDATA[<b> & c]]>B&amp;&eacute;");
  const TDOMNode* e = xml.GetFirstNodeWithTagName("e");
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->ClosingType, dncSelfClosing);
  EXPECT_EQ(e->GetAttribute("a"), "1");
  EXPECT_EQ(e->GetAttribute("b"), "x > y");
  // XML keeps the letter case of names.
  xml.LoadFromString("<Title>x</title>");
  EXPECT_EQ(xml.GetFirstNodeWithTagName("title"), nullptr);

  TDocDOM html;
  html.ParseAsHTML = true;
  html.LoadFromString(
      "<!DOCTYPE html><HTML LANG=\"fr\"><HEAD><TITLE>Caf&eacute; <!-- draft --> &amp co <b></TITLE>"
      "<META\nNAME=\"Author\"\tCONTENT=\"Ren&eacute; &amp; Co\"><Meta name=k content=v><script>if (a<b) x();</script>"
      "</HEAD><BODY><!-- <p>hidden</p> --><P>one<![CDATA[gone]]>two</P></BODY></HTML>");
  const TDOMNode* title = html.GetFirstNodeWithTagName("title");
  ASSERT_NE(title, nullptr);
  // The title's content is text: the comment is part of it, the references
  // are decoded, the legacy "&amp" without its semicolon too.
  EXPECT_EQ(title->TextContent(), "Caf\xC3\xA9 <!-- draft --> & co <b>");
  const TDOMNode* meta = html.GetFirstNodeWithTagName("meta");
  ASSERT_NE(meta, nullptr);
  EXPECT_TRUE(meta->HasNoChildren());
  EXPECT_EQ(meta->GetAttribute("name"), "Author");
  EXPECT_EQ(meta->GetAttribute("content"), "Ren\xC3\xA9 & Co");
  EXPECT_EQ(html.GetAllNodesWithTagName("meta", true).size(), 2u);
  EXPECT_EQ(html.GetFirstNodeWithTagName("script")->TextContent(), "if (a<b) x();");
  EXPECT_EQ(html.GetFirstNodeWithTagName("p")->TextContent(), "onetwo");
  EXPECT_EQ(html.GetValueOfAttributeOfFirstNodeMatchingCSSSelector("html", "lang", true, ""), "fr");
  // The end tag of the body closes it: nothing is left open under the head.
  EXPECT_EQ(html.GetFirstNodeWithTagName("body")->Parent->TagName, "html");
}

TEST(MarkupTree, HtmlCharacterReferences) {
  struct TCase {
    const char* Text;
    bool Attribute;
    const char* Decoded;
  };
  const TCase cases[] = {
      {"&eacute;&Eacute;&amp;&lt;&NotEqualTilde;", false, "\xC3\xA9\xC3\x89&<\xE2\x89\x82\xCC\xB8"},
      {"&copy 2024 &notit;", false, "\xC2\xA9 2024 \xC2\xACit;"},
      {"?a=1&copy=2&copyx &copy;", true, "?a=1&copy=2&copyx \xC2\xA9"},
      {"&#233;&#xe9&#128;&#0;&#x110000;&#xD800;", false,
       "\xC3\xA9\xC3\xA9\xE2\x82\xAC\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
      {"& &; &#; &bogus;", false, "& &; &#; &bogus;"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Text);
    EXPECT_EQ(DecodeHTMLEntities(c.Text, c.Attribute), c.Decoded);
  }
  // XML knows only complete references.
  EXPECT_EQ(DecodeXMLEntities("&copy 2024 &eacute; &#233 &#x20AC;"), "&copy 2024 \xC3\xA9 &#233 \xE2\x82\xAC");
}

// A tree of a few kinds of elements: the others, however many and however
// deeply nested, cost no nodes.
TEST(MarkupTree, KeptElementsOnly) {
  std::string text = "<r><dc:title><rdf:Alt><rdf:li>T1</rdf:li> <rdf:li>T2</rdf:li></rdf:Alt></dc:title>";
  for (int i = 0; i < 300; ++i) text += "<x>";
  for (int i = 0; i < 20000; ++i) text += "<y>z</y>";
  text += "<meta a=\"1\">m</meta>";
  for (int i = 0; i < 300; ++i) text += "</x>";
  text += "</r>";
  TDocDOM dom;
  dom.KeptTagNames = {"dc:title", "meta"};
  dom.LoadFromString(text);
  ASSERT_EQ(dom.Document()->Count(), 2);
  const TDOMNode* title = dom.GetFirstNodeWithTagName("dc:title");
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->TextContent("|"), "T1| |T2");
  const TDOMNode* meta = dom.GetFirstNodeWithTagName("meta");
  ASSERT_NE(meta, nullptr);
  EXPECT_EQ(meta->GetAttribute("a"), "1");
  EXPECT_EQ(meta->TextContent(), "m");
  EXPECT_EQ(dom.GetFirstNodeWithTagName("x"), nullptr);
}

TEST(MarkupTree, DeclarationsAreSkippedAndNestingIsBounded) {
  TDocDOM dom;
  dom.LoadFromString("<?xml version=\"1.0\"?><!DOCTYPE r><r><x>1</x></r>");
  EXPECT_EQ(dom.Document()->Children[0]->TagName, "r");
  EXPECT_EQ(dom.GetInnerTextOfFirstNodeWithTagNameAsInt("x", 0), 1);
  EXPECT_EQ(dom.GetInnerTextOfFirstNodeWithTagNameAsInt("missing", 42), 42);
  dom.LoadFromString("<?only a declaration?>");
  EXPECT_TRUE(dom.Document()->HasNoChildren());

  std::string deep;
  for (int i = 0; i < 100000; ++i) deep += "<d>";
  dom.LoadFromString(deep + "x");
  int depth = 0;
  for (const TDOMNode* n = dom.Document(); !n->HasNoChildren(); n = n->Children[0]) ++depth;
  EXPECT_LE(depth, kDOMMaxDepth + 1);
  EXPECT_EQ(dom.GetAllNodesWithTagName("d", true).size(), 100000u);
  EXPECT_FALSE(dom.Document()->AsText().empty());
}

TEST(MarkupTree, SelectorSubset) {
  TDocDOM dom;
  dom.LoadFromString(
      "<html lang=\"de\"><div id=\"Main\" class=\"x big\"><p class=\"c\">one</p><span>s</span><p>two</p>"
      "<section><p>deep</p></section></div>"
      "<meta property=\"schema:numberOfPages\">12</meta><a>A</a><b>B</b></html>");
  struct TCase {
    const char* Selector;
    const char* InnerText;  // of the node the document returns
  };
  const TCase cases[] = {
      {"meta[property=schema:numberOfPages]", "12"},
      {"div > p", "two"},  // the last match not inside another match
      {"section p", "deep"},
      {"p.c", "one"},
      {"[class~=x]", nullptr},
      {"#main", nullptr},
      {"span + p", "two"},
      {"a, b", "B"},
      {"nothing", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Selector);
    const TDOMNode* n = dom.GetFirstNodeMatchingCSSSelector(c.Selector);
    if (std::string(c.Selector) == "nothing") {
      EXPECT_EQ(n, nullptr);
      continue;
    }
    ASSERT_NE(n, nullptr);
    if (c.InnerText) {
      EXPECT_EQ(n->InnerText(), c.InnerText);
    }
  }
  EXPECT_EQ(dom.GetFirstNodeMatchingCSSSelector("[class~=x]")->ID, "Main");
  EXPECT_EQ(dom.GetValueOfAttributeOfFirstNodeMatchingCSSSelector("html", "lang", true, "?"), "de");
  EXPECT_EQ(dom.GetValueOfAttributeOfFirstNodeMatchingCSSSelector("nothing", "lang", true, "?"), "?");
  // With case sensitivity the id must match exactly.
  dom.SetCaseSensitive(true);
  EXPECT_EQ(dom.GetFirstNodeMatchingCSSSelector("#main"), nullptr);
  EXPECT_NE(dom.GetFirstNodeMatchingCSSSelector("#Main"), nullptr);
}

TEST(MarkupTree, TextFormsAndEntities) {
  TDocDOM dom;
  dom.LoadFromString("<dc:title><rdf:Alt> <rdf:li>T &amp; &#233;&#x20AC;</rdf:li></rdf:Alt></dc:title>");
  const TDOMNode* t = dom.GetFirstNodeWithTagName("dc:title");
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->InnerText(), "<rdf:Alt> <rdf:li>T &amp; &#233;&#x20AC;</rdf:li></rdf:Alt>");
  EXPECT_EQ(t->InnerTextOfAllSubNodesWithoutMarkup("|"), " |T &amp; &#233;&#x20AC;");
  EXPECT_EQ(DecodeXMLEntities("T &amp; &#233;&#x20AC; &nbsp;&bogus; &#xD800; &"),
            "T & \xC3\xA9\xE2\x82\xAC \xC2\xA0&bogus; &#xD800; &");
}

TEST(TDocDOM, XmlDeclarationNamesTheCodePage) {
  testsupport::TempDir dir;
  testsupport::WriteFileBytes(dir.file("a.xml"),
                              "<?xml version=\"1.0\" encoding=\"windows-1252\"?><r a=\"\x80\">\x93x\x94</r>");
  TDocDOM dom;
  ASSERT_TRUE(dom.LoadFromFile(dir.file("a.xml")));
  const TDOMNode* r = dom.GetFirstNodeWithTagName("r");
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->TextContent(), "\xE2\x80\x9Cx\xE2\x80\x9D");
  EXPECT_EQ(r->GetAttribute("a"), "\xE2\x82\xAC");
}

// The encoding declaration is read with the labels of the encoding standard,
// the Latin-1 labels naming ISO-8859-1 itself, as xmllint reads them.
TEST(TDocDOM, XmlDeclaredEncodingsReadAsDeclared) {
  // 中文标题 😀 in GB 18030; the emoji has no GBK form.
  const std::string hanzi = "\xD6\xD0\xCE\xC4\xB1\xEA\xCC\xE2";
  const std::string hanziUtf8 = "\xE4\xB8\xAD\xE6\x96\x87\xE6\xA0\x87\xE9\xA2\x98";
  const std::string emoji = " \x94\x39\xFC\x36";
  const std::string emojiUtf8 = " \xF0\x9F\x98\x80";
  const std::string quotes = "\x93x\x94 caf\xE9";
  const std::string quotesAs1252 = "\xE2\x80\x9Cx\xE2\x80\x9D caf\xC3\xA9";
  const std::string quotesAsLatin1 = "\xC2\x93x\xC2\x94 caf\xC3\xA9";
  const std::string latin2 =
      "Z\xFCrich \xA3\xF3"
      "d\xBC \xF5";
  const std::string latin2Utf8 =
      "Z\xC3\xBCrich \xC5\x81\xC3\xB3"
      "d\xC5\xBA \xC5\x91";
  struct TCase {
    const char* Encoding;
    std::string Bytes;
    std::string Text;
  };
  const TCase cases[] = {
      {"GB18030", hanzi + emoji, hanziUtf8 + emojiUtf8},
      {"gb18030", hanzi + emoji, hanziUtf8 + emojiUtf8},
      {"GBK", hanzi, hanziUtf8},
      {"GB2312", hanzi, hanziUtf8},
      {"x-gbk", hanzi, hanziUtf8},
      {"csgb2312", hanzi, hanziUtf8},
      {"cp1252", quotes, quotesAs1252},
      {"x-cp1252", quotes, quotesAs1252},
      {"ISO-8859-1", quotes, quotesAsLatin1},
      {"l1", quotes, quotesAsLatin1},
      {"latin1", quotes, quotesAsLatin1},
      {"iso-ir-100", quotes, quotesAsLatin1},
      {"IBM819", quotes, quotesAsLatin1},
      // Š and š: 0x8A and 0x9A in windows-1250, 0xA9 and 0xB9 in ISO-8859-2.
      {"cp1250", "\x8A\x9A", "\xC5\xA0\xC5\xA1"},
      {"l2", "\xA9\xB9", "\xC5\xA0\xC5\xA1"},
      {"csisolatin2", "\xA9\xB9", "\xC5\xA0\xC5\xA1"},
      // xmllint (iconv) reads a name whatever its separators, and the other
      // names of the pages: the Windows pages' MS- names, GBK's names, which
      // GB 18030 decodes, and libxml2's ISO-LATIN-2.
      {"windows1252", quotes, quotesAs1252},
      {"windows_1252", quotes, quotesAs1252},
      {"Windows.1252", quotes, quotesAs1252},
      {"MS-ANSI", quotes, quotesAs1252},
      {"ISO8859_2", "\xA9\xB9", "\xC5\xA0\xC5\xA1"},
      {"LATIN-2", "\xA9\xB9", "\xC5\xA0\xC5\xA1"},
      {"ISO-LATIN-2", "\xA9\xB9", "\xC5\xA0\xC5\xA1"},
      {"MS-EE", "\x8A\x9A", "\xC5\xA0\xC5\xA1"},
      // Привет, Αθήνα.
      {"MS-CYRL", "\xCF\xF0\xE8\xE2\xE5\xF2", "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82"},
      {"MS-GREEK", "\xC1\xE8\xDE\xED\xE1", "\xCE\x91\xCE\xB8\xCE\xAE\xCE\xBD\xCE\xB1"},
      {"GB-18030", hanzi + emoji, hanziUtf8 + emojiUtf8},
      {"CP936", hanzi, hanziUtf8},
      {"MS936", hanzi, hanziUtf8},
      {"WINDOWS-936", hanzi, hanziUtf8},
      {"EUC-CN", hanzi, hanziUtf8},
      {"EUCCN", hanzi, hanziUtf8},
      {"CN-GB", hanzi, hanziUtf8},
      // iconv's GB13000 is GBK, and GBK's names read a lone byte 0x80 as €;
      // GB 18030 and GB2312 have no character there.
      {"GB13000", "\xD6\xD0\xCE\xC4\xB2\xE2\xCA\xD4", "\xE4\xB8\xAD\xE6\x96\x87\xE6\xB5\x8B\xE8\xAF\x95"},
      {"GB13000", "\x80", "\xE2\x82\xAC"},
      {"CP936", hanzi + "\x80", hanziUtf8 + "\xE2\x82\xAC"},
      {"GBK", "\x80", "\xE2\x82\xAC"},
      {"x-gbk", "\x80", "\xE2\x82\xAC"},
      {"windows-936-2000", "\x80", "\xE2\x82\xAC"},
      {"GB18030", "\x80", "\xEF\xBF\xBD"},
      {"GB2312", "\x80", "\xEF\xBF\xBD"},
      // ISO-8859-2 by iconv's IBM and OSF names, ICU's, and with the zeros
      // ICU passes over: Zürich Łódź ő.
      {"CP912", latin2, latin2Utf8},
      {"IBM912", latin2, latin2Utf8},
      {"OSF00010002", latin2, latin2Utf8},
      {"ibm-912", latin2, latin2Utf8},
      {"windows-28592", latin2, latin2Utf8},
      {"cp0912", latin2, latin2Utf8},
      {"iso-8859-02", latin2, latin2Utf8},
      {"OSF00010001", quotes, quotesAsLatin1},
      {"ISO-LATIN-1", quotes, quotesAsLatin1},
      {"ibm-5348", quotes, quotesAs1252},
      {"ANSI1251", "\xCF\xF0\xE8\xE2\xE5\xF2", "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82"},
      // ICU's IBM pages and iconv's IBM5347 read what the Windows page leaves
      // undefined as the C1 control of its number; windows-1251 itself has
      // nothing at 0x98. iconv's CP5347 and CSIBM5347 name windows-1251 as
      // well, and ibm-1386_P100-2001 is ICU's full name of GBK's ibm-1386.
      {"IBM-5347", "\x98\xCF", "\xC2\x98\xD0\x9F"},
      {"CP5347", "\x98\xCF", "\xC2\x98\xD0\x9F"},
      {"CSIBM5347", "\x98\xCF", "\xC2\x98\xD0\x9F"},
      {"x-cp1251", "\x98\xCF", "\xC2\x98\xD0\x9F"},
      {"windows-1251", "\x98\xCF", "\xEF\xBF\xBD\xD0\x9F"},
      {"ibm-5346", "\x81\x8A", "\xC2\x81\xC5\xA0"},
      {"x-cp1252", "\x81\x93", "\xC2\x81\xE2\x80\x9C"},
      {"ibm-5349_P100-1998", "\xAA\xC1", "\xC2\xAA\xCE\x91"},
      {"ibm-1386_P100-2001", hanzi + "\x80", hanziUtf8 + "\xE2\x82\xAC"},
  };
  testsupport::TempDir dir;
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Encoding);
    testsupport::WriteFileBytes(dir.file("e.xml"), std::string("<?xml version=\"1.0\" encoding=\"") + c.Encoding +
                                                       "\"?><r>" + c.Bytes + "</r>");
    TDocDOM dom;
    ASSERT_TRUE(dom.LoadFromFile(dir.file("e.xml")));
    const TDOMNode* r = dom.GetFirstNodeWithTagName("r");
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->TextContent(), c.Text);
  }
  // The declaration the program's own XML writer puts at the head of each
  // code page it writes names that page.
  const std::pair<int32_t, std::pair<std::string, std::string>> written[] = {
      {cpISO88592, {"\xA9\xB9", "\xC5\xA0\xC5\xA1"}},      {cpISO88591, {quotes, quotesAsLatin1}},
      {cpWindows1250, {"\x8A\x9A", "\xC5\xA0\xC5\xA1"}},   {cpWindows1252, {quotes, quotesAs1252}},
      {cpGB18030, {hanzi + emoji, hanziUtf8 + emojiUtf8}},
  };
  for (const auto& [codePage, text] : written) {
    SCOPED_TRACE(codePage);
    TDocXML doc("r");
    doc.XMLEncoding = codePage;
    testsupport::WriteFileBytes(dir.file("w.xml"), doc.GetDeclarationString() + "<r>" + text.first + "</r>");
    TDocDOM dom;
    ASSERT_TRUE(dom.LoadFromFile(dir.file("w.xml")));
    const TDOMNode* r = dom.GetFirstNodeWithTagName("r");
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->TextContent(), text.second);
  }
}

// A page read from its file: without a declaration it knows, bytes that are
// no UTF-8 read as windows-1252, as HTML falls back to it; UTF-8 stays UTF-8.
TEST(TDocDOM, HtmlFileWithoutDeclarationFallsBackToWindows1252) {
  struct TCase {
    const char* Name;
    std::string Head;
    std::string Title;
    std::string Text;
  };
  const TCase cases[] = {
      {"none", "", "\x93Quoted\x94 \x80", "\xE2\x80\x9CQuoted\xE2\x80\x9D \xE2\x82\xAC"},
      {"unknownLabel", "<meta charset=\"win1252\">", "\x93Quoted\x94 \x80",
       "\xE2\x80\x9CQuoted\xE2\x80\x9D \xE2\x82\xAC"},
      {"xUserDefined", "<meta charset=x-user-defined>", "caf\xE9 \x80", "caf\xC3\xA9 \xE2\x82\xAC"},
      {"utf8", "", "\xE2\x80\x9CQuoted\xE2\x80\x9D", "\xE2\x80\x9CQuoted\xE2\x80\x9D"},
  };
  testsupport::TempDir dir;
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    testsupport::WriteFileBytes(dir.file("p.html"),
                                "<html><head>" + c.Head + "<title>" + c.Title + "</title></head></html>");
    TDocDOM dom;
    dom.ParseAsHTML = true;
    ASSERT_TRUE(dom.LoadFromFile(dir.file("p.html")));
    const TDOMNode* title = dom.GetFirstNodeWithTagName("title");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->TextContent(), c.Text);
  }
}

// A page read from its file is read again by the first <meta> the parser
// meets, when the prescan of its first 1,024 bytes did not find it; its
// first <meta> declaring an encoding the program reads tells the tree.
TEST(TDocDOM, HtmlFileIsReadAgainByAMetaBeyondThePrescan) {
  const std::string padding = "<!-- " + std::string(1100, 'x') + " -->";
  struct TCase {
    const char* Name;
    std::string Metas;
    int32_t FromMetas;
    std::string Text;
  };
  const TCase cases[] = {
      // Łódź in windows-1250; £ódŸ in windows-1252.
      {"late", "<meta charset=windows-1250>", cpWindows1250,
       "\xC5\x81\xC3\xB3"
       "d\xC5\xBA"},
      {"lateContent", "<meta http-equiv=content-type content='text/html; charset=windows-1250'>", cpWindows1250,
       "\xC5\x81\xC3\xB3"
       "d\xC5\xBA"},
      {"utf16PassedOver", "<meta charset=UTF-16BE><meta charset=windows-1250>", cpWindows1250,
       "\xC5\x81\xC3\xB3"
       "d\xC5\xBA"},
      {"utf8", "<meta charset=utf-8>", 0,
       "\xC2\xA3\xC3\xB3"
       "d\xC5\xB8"},
      {"none", "<meta charset=klingon><meta name=author content=x>", -1,
       "\xC2\xA3\xC3\xB3"
       "d\xC5\xB8"},
  };
  testsupport::TempDir dir;
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    testsupport::WriteFileBytes(dir.file("p.html"),
                                "<html><head><title>\xA3\xF3"
                                "d\x9F</title>" +
                                    padding + c.Metas + "</head></html>");
    TDocDOM dom;
    dom.ParseAsHTML = true;
    ASSERT_TRUE(dom.LoadFromFile(dir.file("p.html")));
    EXPECT_EQ(dom.DeclaredCodePageOfMetas(), c.FromMetas);
    const TDOMNode* title = dom.GetFirstNodeWithTagName("title");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->TextContent(), c.Text);
  }
}
