#include "tests/support/Fake.h"
