// tcconv.hpp: the C++ core of tcconv, header-only C++17, over the C library.
//
// One include brings every part:
//   tcconv/calls.hpp        the eight C calls with strong types
//   tcconv/rates.hpp        rates as fractions, counts moved between rates
//   tcconv/type_facts.hpp   the facts of each type (kTypeFacts)
//   tcconv/label_check.hpp  CheckLabel: whether a text is a label, and why not
//   tcconv/spellings.hpp    the spellings of a type, a rate from a decimal
//   tcconv/clock_time.hpp   clock time HH:MM:SS.mmm and seconds to frames
//   tcconv/timecode.hpp     Timecode values: arithmetic, rates, binary forms,
//                           fields and clock time
//
// Every count and every label comes from the C calls; nothing here
// allocates or throws.
#ifndef TCCONV_HPP
#define TCCONV_HPP

#include "tcconv/calls.hpp"
#include "tcconv/clock_time.hpp"
#include "tcconv/label_check.hpp"
#include "tcconv/rate_text.hpp"
#include "tcconv/rates.hpp"
#include "tcconv/spellings.hpp"
#include "tcconv/timecode.hpp"
#include "tcconv/type_facts.hpp"

#endif  // TCCONV_HPP
