#include "tcconv.h"
int32_t ub2String(uint32_t, uint32_t, char*) { return 0; }
uint32_t ub2Value(const char*, uint32_t, uint32_t*) { return 0; }
