// Tools may use everything.
#include "ui/main/VorelDlg.h"
#include "ui/settings/Panel.h"
