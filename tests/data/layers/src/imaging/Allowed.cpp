// Nothing here is against the order: its own folder by both names, a lower layer, a generated
// header of a lower layer, and headers that are not ours.
#include "Effects.h"
#include "imaging/Effects.h"
#include "platform/Metrics.h"
#include "base/Version.h"
#include <QString>
#include <vector>
#include "not_ours.h"
