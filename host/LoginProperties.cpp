#include "host/LoginProperties.h"
