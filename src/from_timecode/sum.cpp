#include "from_timecode/readers.h"

namespace tcconv {

uint32_t SumFields(const NamedFields& fields, const SumRow& row) {
  // Fields are not range-checked: up to 255 each, the sum stays below 2^31.
  // per_ten_minutes (m / 10) + per_minute (m mod 10), with one division:
  // each full ten minutes adds what ten of its shorter minutes lack.
  const uint32_t tens = fields.minutes / 10;
  const uint32_t labels =
      row.per_hour * fields.hours + row.per_minute * fields.minutes +
      (row.per_ten_minutes - 10 * row.per_minute) * tens +
      row.per_second * fields.seconds + fields.frames;
  // 23.98 drop frame: one frame less for every full 1200 labels.
  return row.drops_one_in_1200 ? labels - labels / 1200 : labels;
}

}  // namespace tcconv
