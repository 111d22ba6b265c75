// The guide built from XML events as the reader gives them: what is taken, the times, the missing stops,
// languages, cut documents, and the queries of the guide window and the on-screen title.
#include "guide/GuideBuilder.h"

#include <gtest/gtest.h>

#include <string>

#include "guide/ChannelMatching.h"
#include "guide/GuideDay.h"
#include "tests/unit/TimerTestTimes.h"

using timer_test::at;
using namespace guide;

namespace {

const uint64_t hour = 60 * 600000000ull;

// Local time is one hour ahead of UTC, as in Central Europe in winter.
GuideBuilder builder() {
  return GuideBuilder([](uint64_t utc) { return utc + hour; });
}

// Feeds a document written as a small nested list: element name, attributes, then text or children.
struct Element {
  std::string name;
  std::vector<std::pair<std::string, std::string>> attributes;
  std::string text;
  std::vector<Element> children;
};

void feed(GuideBuilder& b, const Element& e, bool close = true) {
  std::vector<XmlAttribute> attributes;
  for (const auto& a : e.attributes) attributes.push_back({a.first, a.second});
  b.startElement(e.name, attributes.data(), attributes.size());
  if (!e.text.empty()) b.text(e.text);
  for (const Element& child : e.children) feed(b, child);
  if (close) b.endElement();
}

Element programme(const char* channel, const char* start, const char* stop, std::vector<Element> children) {
  if (stop) return {"programme", {{"start", start}, {"stop", stop}, {"channel", channel}}, "", std::move(children)};
  return {"programme", {{"start", start}, {"channel", channel}}, "", std::move(children)};
}

Element title(const char* text, const char* lang = nullptr) {
  if (lang) return {"title", {{"lang", lang}}, text, {}};
  return {"title", {}, text, {}};
}

Element listing() {
  return {"tv", {{"generator-info-name", "grabber"}}, "", {
      {"channel", {{"id", "city2.example"}}, "", {
          {"display-name", {{"lang", "de"}}, "  City\n   Two ", {}},
          {"display-name", {}, "C2", {}},
          {"icon", {{"src", "c2.png"}}, "", {}}}},
      {"channel", {{"id", "valley1.example"}}, "", {{"display-name", {}, "Valley One", {}}}},
      programme("city2.example", "20261226193000 +0000", "20261226210000 +0000", {
          title("Nachrichten", "de"), title("News", "en"),
          {"sub-title", {}, "Late edition", {}},
          {"desc", {{"lang", "en"}}, "The day's\n    news,\tread   slowly. ", {}},
          {"credits", {}, "", {{"presenter", {}, "Someone", {}}}}}),
      // No stop: it ends where the next one of its channel starts, whatever the file's order.
      programme("city2.example", "20261226230000 +0100", nullptr, {title("Film")}),
      programme("valley1.example", "20261226200000 +0100", "20261226210000 +0100", {title("Quiz")}),
      programme("city2.example", "20261227000000 +0100", "20261227013000 +0100", {title("Late \xC3\xA9t\xC3\xA9")}),
      programme("city2.example", "20261227013000 +0100", nullptr, {title("Last")}),  // no stop, nothing after
      programme("city2.example", "bad time", "20261227013000 +0100", {title("Skipped")}),
      programme("", "20261226200000", nullptr, {title("No channel")}),
      programme("unlisted.example", "20261226200000 +0100", "20261226210000 +0100", {title("Elsewhere")}),
  }};
}

TEST(GuideBuilder, TakesChannelsProgrammesAndTheirTexts) {
  GuideBuilder b = builder();
  feed(b, listing());
  BuildReport report;
  GuideModel model = b.finish(report);
  EXPECT_TRUE(report.isXmltv);
  EXPECT_EQ(report.programmes, 6u);
  EXPECT_EQ(report.skipped, 2u);
  EXPECT_EQ(report.stopsFilled, 1u);
  ASSERT_EQ(model.channelCount(), 3u);
  EXPECT_EQ(model.channelId(0), "city2.example");
  EXPECT_EQ(model.displayName(0, 0), "City Two");
  EXPECT_EQ(model.displayName(0, 1), "C2");
  EXPECT_EQ(model.channelId(2), "unlisted.example");  // named by a programme only
  EXPECT_EQ(model.channel(2).nameCount, 0u);

  ProgrammeRange city = model.programmesOf(0);
  ASSERT_EQ(city.end - city.begin, 4u);
  const Programme& news = model.programme(city.begin);
  EXPECT_EQ(news.start, at(2026, 12, 26, 20, 30));  // 19:30 UTC in local time
  EXPECT_EQ(news.stop, at(2026, 12, 26, 22, 0));
  EXPECT_EQ(model.title(news, "en"), "News");
  EXPECT_EQ(model.title(news, "en_GB"), "News");
  EXPECT_EQ(model.title(news, "fr"), "Nachrichten");  // none in French: the first
  EXPECT_EQ(model.title(news, ""), "Nachrichten");
  EXPECT_EQ(model.description(news, "de"), "The day's news, read slowly.");
  const Programme& film = model.programme(city.begin + 1);
  EXPECT_EQ(model.title(film, "de"), "Film");
  EXPECT_EQ(film.stop, at(2026, 12, 27, 0, 0));
  EXPECT_EQ(model.description(film, "de"), "");
  const Programme& last = model.programme(city.begin + 3);
  EXPECT_EQ(last.stop, last.start);  // nothing says when it ends
}

TEST(GuideBuilder, NotXmltvTakesNothingAndACutDocumentKeepsWholeProgrammes) {
  GuideBuilder html = builder();
  feed(html, {"html", {}, "", {{"channel", {{"id", "x"}}, "", {}},
                               programme("x", "20261226200000", "20261226210000", {title("T")})}});
  BuildReport report;
  GuideModel none = html.finish(report);
  EXPECT_FALSE(report.isXmltv);
  EXPECT_EQ(none.channelCount(), 0u);
  EXPECT_EQ(none.programmeCount(), 0u);

  // The file ends inside the second programme's title: the first counts, the second does not.
  GuideBuilder cut = builder();
  cut.startElement("tv", nullptr, 0);
  feed(cut, programme("x", "20261226200000", "20261226210000", {title("Whole")}));
  Element second = programme("x", "20261226210000", "20261226220000", {});
  feed(cut, second, false);
  cut.startElement("title", nullptr, 0);
  cut.text("Cut of");
  GuideModel model = cut.finish(report);
  ASSERT_EQ(model.programmeCount(), 1u);
  EXPECT_EQ(model.title(model.programme(0), ""), "Whole");
}

TEST(GuideBuilder, TextsAreBoundedAtACharacter) {
  GuideBuilder b = builder();
  b.startElement("tv", nullptr, 0);
  feed(b, programme("x", "20261226200000", "20261226210000",
                    {{"title", {}, std::string(GuideBuilder::longestTitle - 1, 'a') + "\xC3\xA9" + "tail", {}},
                     {"desc", {}, std::string(100000, 'd'), {}}}));
  for (int i = 0; i < 200; ++i) b.startElement("deep", nullptr, 0);  // nesting beyond what is kept
  b.text("ignored");
  for (int i = 0; i < 300; ++i) b.endElement();  // and more ends than starts
  BuildReport report;
  GuideModel model = b.finish(report);
  ASSERT_EQ(model.programmeCount(), 1u);
  EXPECT_EQ(model.title(model.programme(0), ""), std::string(GuideBuilder::longestTitle - 1, 'a'));
  EXPECT_EQ(model.description(model.programme(0), "").size(), GuideBuilder::longestDescription);
}

TEST(GuideQueries, ProgrammeAtAMomentAndTheDaysRows) {
  GuideBuilder b = builder();
  feed(b, listing());
  BuildReport report;
  GuideModel model = b.finish(report);
  const struct {
    uint64_t when;
    const char* title;
  } moments[] = {
      {at(2026, 12, 26, 20, 30), "News"},  {at(2026, 12, 26, 21, 59), "News"},
      {at(2026, 12, 26, 22, 0), ""},       {at(2026, 12, 26, 23, 30), "Film"},
      {at(2026, 12, 27, 0, 0), "Late \xC3\xA9t\xC3\xA9"}, {at(2026, 12, 27, 3, 0), ""},
  };
  for (const auto& m : moments) {
    int p = model.programmeAt(0, m.when);
    EXPECT_EQ(p < 0 ? "" : std::string(model.title(model.programme(static_cast<size_t>(p)), "en")), m.title);
  }
  // The list: 0 AV, 1 "valley ONE" (by name), 2 "City Two" picked by id, 3 "C 2" by its second name.
  const std::vector<std::string> names = {"AV", "valley ONE", "My City", "C 2"};
  std::vector<int> matches = matchChannels(model, names, [](const std::string& name) -> std::optional<std::string> {
    if (name == "My City") return std::string("city2.example");
    if (name == "AV") return std::string("gone.example");
    return std::nullopt;
  });
  EXPECT_EQ(matches, (std::vector<int>{-1, 1, 0, 0}));
  std::vector<GuideRow> rows = dayRows(model, matches, at(2026, 12, 26));
  std::vector<std::pair<int, std::string>> shown;
  for (const GuideRow& row : rows) shown.push_back({row.channel, std::string(model.title(model.programme(row.programme), ""))});
  EXPECT_EQ(shown, (std::vector<std::pair<int, std::string>>{
                       {1, "Quiz"}, {2, "Nachrichten"}, {2, "Film"}, {3, "Nachrichten"}, {3, "Film"}}));
  // The film ends at midnight, so the next day begins with the programme that starts then.
  rows = dayRows(model, matches, at(2026, 12, 27));
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(model.title(model.programme(rows[0].programme), ""), "Late \xC3\xA9t\xC3\xA9");
  EXPECT_EQ(titleNow(model, matches, 2, at(2026, 12, 26, 21, 0), "en"), "News");
  EXPECT_EQ(titleNow(model, matches, 0, at(2026, 12, 26, 21, 0), "en"), "");
  EXPECT_EQ(titleNow(model, matches, 9, at(2026, 12, 26, 21, 0), "en"), "");
}

TEST(GuideQueries, ProgrammeRunningOverMidnightBelongsToBothDays) {
  GuideBuilder b = builder();
  feed(b, {"tv", {}, "", {programme("x", "20261226223000 +0100", "20261227003000 +0100", {title("Night")}),
                          programme("x", "20261227003000 +0100", "20261227013000 +0100", {title("After")})}});
  BuildReport report;
  GuideModel model = b.finish(report);
  EXPECT_EQ(model.programmesOfDay(0, at(2026, 12, 26)).end - model.programmesOfDay(0, at(2026, 12, 26)).begin, 1u);
  ProgrammeRange next = model.programmesOfDay(0, at(2026, 12, 27));
  ASSERT_EQ(next.end - next.begin, 2u);
  EXPECT_EQ(model.title(model.programme(next.begin), ""), "Night");
  EXPECT_TRUE(model.programmesOfDay(0, at(2026, 12, 28)).empty());
}

TEST(GuideMatching, KeysIgnoreCaseAndSpaces) {
  EXPECT_EQ(matchKey(" City\tTWO 2 "), "citytwo2");
  const struct {
    const char* name;
    bool usable;
  } keys[] = {{"City Two", true}, {"A=B", false}, {" [Main]", false}, {"", false}, {"x[1]", true}};
  for (const auto& k : keys) EXPECT_EQ(usableAsKey(k.name), k.usable) << k.name;
}

}  // namespace
