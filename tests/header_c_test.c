/* Compiled as strict C99: the public header must need nothing more, and its
 * macros must be integer constant expressions of the documented values. */
#include "tcconv.h"

/* A failed condition makes an array of negative size: a compile error. */
#define HEADER_ASSERT(name, condition) \
  typedef char header_assert_##name[(condition) ? 1 : -1]

HEADER_ASSERT(text_size, TCCONV_TEXT_SIZE == 14);
HEADER_ASSERT(name_size, TCCONV_NAME_SIZE == 19);
HEADER_ASSERT(userbits_size, TCCONV_USERBITS_SIZE == 9);
HEADER_ASSERT(version, TCCONV_VERSION_NUMBER == TCCONV_VERSION_MAJOR * 10000 +
                                                    TCCONV_VERSION_MINOR * 100 +
                                                    TCCONV_VERSION_PATCH);
/* Every type code lies under the type mask, every selector under the
 * selector mask, and the two masks share no bit. */
HEADER_ASSERT(type_mask, (TC_TYPE_FILM_2398_DF & ~TC_TYPE_MASK) == 0 &&
                             (TC_TYPE_IRIG & ~TC_TYPE_MASK) == 0);
HEADER_ASSERT(fmt_mask,
              ((TC_FMT_TEXT | TC_FMT_BCD | TC_FMT_BYTES | TC_FMT_PACKED) &
               ~TC_FMT_MASK) == 0 &&
                  (TC_TYPE_MASK & TC_FMT_MASK) == 0);
/* 23:59:59.999: hours in bits 26-31, minutes 20-25, seconds 14-19,
 * milliseconds 0-13; a part wider than its field is cut to the field. */
HEADER_ASSERT(irig_time, TC_IRIG_TIME(23, 59, 59, 999) == 0x5FBEC3E7u);
HEADER_ASSERT(irig_masked, TC_IRIG_TIME(64, 64, 64, 16384) == 0u);

int tcconv_header_c_use(void);

int tcconv_header_c_use(void) {
  char text[TCCONV_TEXT_SIZE];
  char name[TCCONV_NAME_SIZE];
  char bits[TCCONV_USERBITS_SIZE];
  uint32_t count = 0;
  const uint32_t type = TC_TYPE_DF | TC_SEPARATORS | TC_FULL;
  tc2String(107892u, type, text);
  tctype2String(TC_TYPE_IRIG | (5u << 24), name);
  ub2String(0xDEADBEEFu, type, bits);
  return (int)tc2Frame(text, type, &count);
}
