#include "platform/Metrics.h"
