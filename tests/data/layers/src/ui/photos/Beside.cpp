#include "imaging/Effects.h"
#include "ui/settings/Panel.h"
