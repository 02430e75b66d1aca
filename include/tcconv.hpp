// tcconv.hpp: the C++ core of tcconv, header-only C++17, over the C library.
//
// One include brings every part:
//   tcconv/calls.hpp        the eight C calls with strong types
//   tcconv/rates.hpp        rates as fractions, counts moved between rates
//   tcconv/uint128.hpp      128-bit arithmetic, portable under TCCONV_NO_INT128
//   tcconv/type_table.hpp   one row per type, read by the library too
//   tcconv/type_facts.hpp   the facts of each type (kTypeFacts)
//   tcconv/label_check.hpp  CheckLabel: whether a text is a label, and why not
//   tcconv/reason.hpp       the words of a refusal: Reason and its appenders
//   tcconv/spellings.hpp    the spellings of a type, a rate from a decimal
//   tcconv/clock_time.hpp   clock time HH:MM:SS.mmm and seconds to frames
//   tcconv/timecode.hpp     Timecode values: arithmetic, rates, binary forms,
//                           fields and clock time
//   tcconv/duration.hpp     Duration values: signed frames past a day, their
//                           labels, arithmetic, real time and conversion
//   tcconv/exact_seconds.hpp  a float's or a big fraction's seconds in the
//                           64-bit terms that FromSeconds takes
//   tcconv/time_range.hpp   TimeRange values: a start and a duration, with
//                           containment, overlap, union and conversion
//
// Every count and every label comes from the C calls; nothing here
// allocates or throws. The file readers (tcconv/files/: edit lists) are
// included on their own: they keep the file's bytes, lines and events in
// standard containers.
#ifndef TCCONV_HPP
#define TCCONV_HPP

#include "tcconv/calls.hpp"
#include "tcconv/clock_time.hpp"
#include "tcconv/duration.hpp"
#include "tcconv/exact_seconds.hpp"
#include "tcconv/label_check.hpp"
#include "tcconv/rate_text.hpp"
#include "tcconv/rates.hpp"
#include "tcconv/reason.hpp"
#include "tcconv/spellings.hpp"
#include "tcconv/time_range.hpp"
#include "tcconv/timecode.hpp"
#include "tcconv/type_facts.hpp"
#include "tcconv/type_table.hpp"
#include "tcconv/uint128.hpp"

#endif  // TCCONV_HPP
