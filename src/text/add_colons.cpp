#include "tcconv.h"
int32_t tc2AddColons(char*, const char*, uint32_t) { return 0; }
