// XMLTV's times: "YYYYMMDDhhmmss" or a leading part of it ("YYYYMMDDhhmm", "YYYYMM", "YYYY"), then after a
// space an offset from UTC ("+0100", "-0500") or the name UTC, GMT, UT, Z or BST (+0100); without one the
// time is UTC. The missing fields are the first of their unit.
#pragma once

#include <cstdint>
#include <string_view>

namespace guide {

// The time as a UTC file-time count; false for text of another form or a date the calendar lacks.
bool parseXmltvTime(std::string_view text, uint64_t& utcFileTime);

}  // namespace guide
