// The layout engine is a layer of its own, below the controls around it.
#include "ui/controls/Button.h"
