#include "tcconv.h"
int32_t tctype2String(uint32_t, char*) { return 0; }
