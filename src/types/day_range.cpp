// The day queries: the last count of a day and a count wrapped into it.
// Only the type code and TC_FIELDS are read.
#include <cstdint>

#include "tcconv.h"
#include "types/day_rows.h"

int32_t tc2Maximum(uint32_t tctype) {
  return static_cast<int32_t>(tcconv::LastCountOfDay(tctype));
}

int32_t tc2Range(int32_t count, uint32_t tctype) {
  const uint32_t day = tcconv::LastCountOfDay(tctype) + 1;
  const uint32_t bits = static_cast<uint32_t>(count);
  // A negative count gets the day added once, so one below -day stays
  // negative; the sum is taken modulo 2^32 and never overflows.
  const uint32_t wrapped = count < 0 ? bits + day : bits % day;
  return static_cast<int32_t>(wrapped);
}
