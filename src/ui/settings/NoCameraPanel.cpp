#include "ui/settings/NoCameraPanel.h"

// Placeholder until the panel lands.
CNoCameraPanel::CNoCameraPanel(Services& services, QWidget* parent)
    : SkinDialog(parent, WindowStyle::kChildPanel), services_(services) {}

CNoCameraPanel::~CNoCameraPanel() = default;
