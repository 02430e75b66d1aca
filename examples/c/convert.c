/* Converts a 29.97 drop-frame frame count to timecode text and back.
 * Usage: convert [COUNT]   (decimal, default 107892) */
#include <errno.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>

#include "tcconv.h"

int main(int argc, char** argv) {
  uint32_t count = 107892u;
  if (argc > 2) {
    fprintf(stderr, "usage: %s [COUNT]\n", argv[0]);
    return 2;
  }
  if (argc == 2) {
    char* end = NULL;
    errno = 0;
    const unsigned long long value = strtoull(argv[1], &end, 10);
    /* strtoull skips leading spaces and takes a sign, turning "-1" into a huge number, so the
       first character must be a digit; that also refuses an empty argument. */
    if (argv[1][0] < '0' || argv[1][0] > '9' || *end != '\0' || errno != 0 ||
        value > UINT32_MAX) {
      fprintf(stderr, "%s: not a frame count from 0 to 4294967295: '%s'\n",
              argv[0], argv[1]);
      return 2;
    }
    count = (uint32_t)value;
  }

  /* Both directions need the same type word. At the default, an hour is 108000 numbers less 108
     dropped, so 107892 gives 01:00:00;00. */
  const uint32_t type = TC_TYPE_DF | TC_SEPARATORS | TC_FULL;
  char text[TCCONV_TEXT_SIZE];
  char name[TCCONV_NAME_SIZE];
  uint32_t back = 0;
  tctype2String(type, name);
  tc2String(count, type, text);
  tc2Frame(text, type, &back);
  printf("%s: %lu -> %s -> %lu\n", name, (unsigned long)count, text,
         (unsigned long)back);
  return 0;
}
