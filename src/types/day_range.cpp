#include "tcconv.h"
int32_t tc2Maximum(uint32_t) { return 0; }
int32_t tc2Range(int32_t c, uint32_t) { return c; }
