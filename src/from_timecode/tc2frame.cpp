#include "tcconv.h"
int32_t tc2Frame(char*, uint32_t, uint32_t*) { return 0; }
