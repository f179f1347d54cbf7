#include "grep/GrepEngine.h"
