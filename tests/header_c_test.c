/* Compiled as strict C99: the public header must need nothing more. */
#include "tcconv.h"

int tcconv_header_c_use(void);

int tcconv_header_c_use(void) {
  char text[14];
  uint32_t count = 0;
  const uint32_t type = TC_TYPE_DF | TC_SEPARATORS | TC_FULL;
  tc2String(107892u, type, text);
  return (int)tc2Frame(text, type, &count);
}
