/*
 * Builds a GuideModel from an XML reader's events, given in document order, with finish() called
 * once at the end. places_ holds what each open element is, and that decides which children and
 * texts count. Texts are gathered until their element closes; names and programme texts then go
 * into the model when their channel or programme closes. Programmes wait in pending_ in UTC until
 * finish() fills their stops, sorts them and turns them into local time. The model is moved out,
 * so the builder is spent afterwards.
 */
#include "guide/GuideBuilder.h"

#include <algorithm>

#include "guide/XmltvTime.h"

namespace guide {

namespace {

constexpr size_t deepestPlace = 64;        // XMLTV's elements nest a few deep; deeper ones are only counted
constexpr size_t mostTextsOfAKind = 64;    // titles or descriptions of one programme, one a language
// Summer time starts and ends on a quarter hour in every zone, so one lookup serves a whole quarter.
constexpr uint64_t quarterHour = 15 * 600000000ull;

// Returns a view into the caller's attributes. A missing attribute and an empty one look the same
// to the callers.
std::string_view attribute(const XmlAttribute* attributes, size_t count, std::string_view name) {
  for (size_t i = 0; i < count; ++i)
    if (attributes[i].name == name) return attributes[i].value;
  return std::string_view();
}

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// White space runs become one space, none at either end: XMLTV's descriptions are written as paragraphs
// broken over lines, and a title or name read from a pretty-printed file carries its indentation.
std::string collapsed(std::string_view text, size_t longest) {
  std::string out;
  out.reserve(std::min(text.size(), longest));
  bool space = false;
  for (char c : text) {
    if (isSpace(c)) {
      // A blank run is only remembered, and written when another character follows, so none lands
      // at either end: "  a \n b " becomes "a b".
      space = !out.empty();
      continue;
    }
    if (space) out += ' ';
    space = false;
    out += c;
    // Going past the limit is enough to know that the text must be cut.
    if (out.size() > longest) break;
  }
  if (out.size() > longest) {
    // Steps back while the first byte dropped continues a UTF-8 character: with a limit of 5,
    // "abcdé" has its second byte of é at 5, so the cut moves to 4 and leaves "abcd".
    size_t cut = longest;
    while (cut > 0 && (static_cast<unsigned char>(out[cut]) & 0xC0) == 0x80) --cut;  // not within a character
    out.resize(cut);
    while (!out.empty() && out.back() == ' ') out.pop_back();
  }
  return out;
}

}  // namespace

GuideBuilder::GuideBuilder(LocalFromUtc localFromUtc) : localFromUtc_(std::move(localFromUtc)) {}

void GuideBuilder::startElement(std::string_view name, const XmlAttribute* attributes, size_t count) {
  ++depth_;
  // Deeper elements get no entry, and depth_ then exceeds the size of places_, which is how text()
  // and endElement() know them. At depth 65 there are 64 entries: text is ignored, and the closing
  // tag brings depth_ to 64 without a pop.
  if (depth_ > deepestPlace) return;
  Place place = Place::other;
  if (depth_ == 1) {
    // Under a root other than "tv" every element stays Place::other, so nothing is gathered from
    // such a file.
    report_.isXmltv = report_.isXmltv || name == "tv";
    place = name == "tv" ? Place::root : Place::other;
  } else if (report_.isXmltv && !places_.empty()) {
    place = childPlace(name, attributes, count);
  }
  places_.push_back(place);
}

GuideBuilder::Place GuideBuilder::childPlace(std::string_view name, const XmlAttribute* attributes, size_t count) {
  // The parent decides: a title straight under the root, or inside a skipped programme, is not
  // gathered.
  const Place parent = places_.back();
  if (parent == Place::root && name == "channel") {
    int64_t channel = channelFor(attribute(attributes, count, "id"));
    // The first description of a channel gives its names; another one of the same id adds none.
    channel_ = channel >= 0 && model_.channels_[static_cast<size_t>(channel)].nameCount == 0 ? channel : -1;
    names_.clear();
    return Place::channel;
  }
  if (parent == Place::root && name == "programme") {
    startProgramme(attributes, count);
    return Place::programme;
  }
  Place text = Place::other;
  if (parent == Place::channel && name == "display-name") text = Place::displayName;
  if (parent == Place::programme && programmeOpen_ && name == "title") text = Place::title;
  if (parent == Place::programme && programmeOpen_ && name == "desc") text = Place::description;
  if (text != Place::other) {
    textLanguage_ = std::string(attribute(attributes, count, "lang").substr(0, longestName));
    text_.clear();
  }
  return text;
}

void GuideBuilder::startProgramme(const XmlAttribute* attributes, size_t count) {
  programme_ = PendingProgramme();
  titles_.clear();
  descriptions_.clear();
  uint64_t stop = 0;
  // The channel is entered here if it is new, so a programme may come before the element that
  // describes its channel.
  int64_t channel = channelFor(attribute(attributes, count, "channel"));
  programmeOpen_ = channel >= 0 && parseXmltvTime(attribute(attributes, count, "start"), programme_.start);
  if (!programmeOpen_) {
    ++report_.skipped;
    return;
  }
  programme_.channel = static_cast<uint32_t>(channel);
  // A stop that is missing, unreadable or not after the start is not stored; fillStops() takes 0
  // as a stop still to be found.
  if (parseXmltvTime(attribute(attributes, count, "stop"), stop) && stop > programme_.start) programme_.stop = stop;
}

void GuideBuilder::text(std::string_view utf8) {
  if (depth_ > places_.size() || places_.empty()) return;
  // The innermost element counts: text of an element nested in a title is left out, while the
  // title's own text goes on after it.
  const Place place = places_.back();
  if (place != Place::displayName && place != Place::title && place != Place::description) return;
  // Kept a little past the longest text, so the white space collapsed away still leaves a full one.
  const size_t room = 2 * longestDescription + 64;
  // Appends, as one element's text can arrive in several pieces.
  if (text_.size() < room) text_.append(utf8.substr(0, room - text_.size()));
}

void GuideBuilder::endElement() {
  if (depth_ == 0) return;
  --depth_;
  if (depth_ >= places_.size()) return;
  const Place place = places_.back();
  places_.pop_back();
  switch (place) {
    case Place::displayName:
    case Place::title:
    case Place::description: endText(place); break;
    case Place::channel: endChannel(); break;
    case Place::programme: endProgramme(); break;
    default: break;
  }
}

void GuideBuilder::endText(Place place) {
  const size_t longest =
      place == Place::description ? longestDescription : place == Place::title ? longestTitle : longestName;
  std::string text = collapsed(text_, longest);
  text_.clear();
  // A text of white space alone is not counted, so it takes no place among the titles,
  // descriptions or names.
  if (text.empty()) return;
  if (place == Place::displayName) {
    if (names_.size() < mostTextsOfAKind) names_.push_back(std::move(text));
    return;
  }
  std::vector<PendingText>& texts = place == Place::title ? titles_ : descriptions_;
  if (texts.size() < mostTextsOfAKind) texts.push_back({textLanguage_, std::move(text)});
}

void GuideBuilder::endChannel() {
  // Set to -1 for an unusable id or a channel that already has names. A description without any
  // name leaves nameCount at 0, so a later one of the same id can still give them.
  if (channel_ < 0) return;
  GuideChannel& channel = model_.channels_[static_cast<size_t>(channel_)];
  // All names are added in one go, so they lie side by side and a first index with a count
  // describes them.
  channel.firstName = static_cast<uint32_t>(model_.names_.size());
  channel.nameCount = static_cast<uint32_t>(names_.size());
  for (const std::string& name : names_) model_.names_.push_back(model_.arena_.add(name));
  channel_ = -1;
}

void GuideBuilder::endProgramme() {
  if (!programmeOpen_) return;
  programmeOpen_ = false;
  // Descriptions follow straight after the titles, so their start needs no field: with firstTitle
  // 10 and two titles, the first description is text 12.
  programme_.firstTitle = static_cast<uint32_t>(model_.texts_.size());
  // endText() keeps at most 64 of either kind, so the counts fit 16 bits.
  programme_.titleCount = static_cast<uint16_t>(titles_.size());
  programme_.descriptionCount = static_cast<uint16_t>(descriptions_.size());
  for (const std::vector<PendingText>* texts : {&titles_, &descriptions_})
    for (const PendingText& t : *texts) model_.texts_.push_back({language(t.language), model_.arena_.add(t.text)});
  pending_.push_back(programme_);
}

int64_t GuideBuilder::channelFor(std::string_view id) {
  // An overlong id is refused, not cut: two ids cut to the same beginning would become one
  // channel.
  if (id.empty() || id.size() > longestName) return -1;
  std::string key(id);
  auto found = channelIds_.find(key);
  if (found != channelIds_.end()) return found->second;
  GuideChannel channel;
  channel.id = model_.arena_.add(id);
  model_.channels_.push_back(channel);
  const uint32_t index = static_cast<uint32_t>(model_.channels_.size() - 1);
  channelIds_.emplace(std::move(key), index);
  return index;
}

// Stores each code once in the arena; all texts in that language share the reference.
TextRef GuideBuilder::language(std::string_view code) {
  if (code.empty()) return TextRef();
  std::string key(code);
  auto found = languages_.find(key);
  if (found != languages_.end()) return found->second;
  TextRef ref = model_.arena_.add(code);
  languages_.emplace(std::move(key), ref);
  return ref;
}

// In each channel's programmes sorted by start, one without a stop ends where the next one starts.
void GuideBuilder::fillStops() {
  std::stable_sort(pending_.begin(), pending_.end(), [](const PendingProgramme& a, const PendingProgramme& b) {
    return a.channel != b.channel ? a.channel < b.channel : a.start < b.start;
  });
  for (size_t i = 0; i < pending_.size(); ++i) {
    PendingProgramme& p = pending_[i];
    if (p.stop != 0) continue;
    // Passes over programmes with the same start, which would give a stop equal to it. With starts
    // 20:00, 20:00 and 21:00 and no stops, the first two both end at 21:00.
    size_t next = i + 1;
    while (next < pending_.size() && pending_[next].channel == p.channel && pending_[next].start == p.start) ++next;
    if (next < pending_.size() && pending_[next].channel == p.channel) {
      p.stop = pending_[next].start;
      ++report_.stopsFilled;
    } else {
      // Nothing later in this channel: a stop equal to the start is left to show that the end is
      // unknown.
      p.stop = p.start;
    }
  }
}

uint64_t GuideBuilder::toLocal(uint64_t utc) {
  const uint64_t quarter = utc / quarterHour;
  auto found = offsets_.find(quarter);
  if (found == offsets_.end()) {
    const uint64_t at = quarter * quarterHour;
    // The offset may be negative. The unsigned subtraction wraps, and adding it back below wraps
    // again to the right time: a zone five hours behind UTC yields utc less five hours.
    found = offsets_.emplace(quarter, static_cast<int64_t>(localFromUtc_(at) - at)).first;
  }
  return utc + static_cast<uint64_t>(found->second);
}

GuideModel GuideBuilder::finish(BuildReport& report) {
  fillStops();
  model_.programmes_.reserve(pending_.size());
  for (const PendingProgramme& p : pending_) {
    Programme programme;
    programme.start = toLocal(p.start);
    programme.stop = p.stop == p.start ? programme.start : toLocal(p.stop);
    programme.channel = p.channel;
    programme.firstTitle = p.firstTitle;
    programme.titleCount = p.titleCount;
    programme.descriptionCount = p.descriptionCount;
    GuideChannel& channel = model_.channels_[p.channel];
    // fillStops() left pending_ sorted by channel, so a channel's programmes arrive in one run and
    // its first index and count describe them. The sort below stays within each run and keeps
    // these ranges valid.
    if (channel.programmeCount == 0) channel.firstProgramme = static_cast<uint32_t>(model_.programmes_.size());
    ++channel.programmeCount;
    model_.programmes_.push_back(programme);
  }
  // Sorted by UTC, a channel's programmes may step back in local time where summer time ends (02:30 summer
  // time, then 02:00 winter time): the queries search by local start.
  for (const GuideChannel& channel : model_.channels_) {
    auto first = model_.programmes_.begin() + channel.firstProgramme;
    std::stable_sort(first, first + channel.programmeCount,
                     [](const Programme& a, const Programme& b) { return a.start < b.start; });
  }
  report_.programmes = pending_.size();
  // Assigning an empty vector gives the memory back, which clear() would not do; the count has to
  // be taken before.
  pending_ = std::vector<PendingProgramme>();
  model_.arena_.shrink();
  model_.texts_.shrink_to_fit();
  model_.names_.shrink_to_fit();
  model_.channels_.shrink_to_fit();
  report = report_;
  return std::move(model_);
}

}  // namespace guide
