#include "tcconv.h"
