#include "host/Localize.h"
