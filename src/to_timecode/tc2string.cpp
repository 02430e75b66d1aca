#include "tcconv.h"
int32_t tc2String(uint32_t, uint32_t, char*) { return 0; }
