#include "grep/DirWalk.h"
