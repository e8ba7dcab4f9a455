#include "host/Settings.h"
