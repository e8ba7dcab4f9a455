#include "host/WaitHelp.h"
