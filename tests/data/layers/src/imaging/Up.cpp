#include "imaging/Effects.h"
#include "ui/main/VorelDlg.h"
  #  include "../ui/main/VorelDlg.h"
#include <ui/main/VorelDlg.h>
#include "ui/main/NotWrittenYet.h"
