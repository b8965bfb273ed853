#include "ui/photos/ShootBar.h"

#include "ui/photos/ShootBarHost.h"

// Placeholder until the panel lands: it only keeps its state.
CShootBar::CShootBar(ShootBarHost& host, Services& services, QWidget* parent)
    : SkinDialog(parent, WindowStyle::kChildPanel), host_(host), services_(services) {}

CShootBar::~CShootBar() = default;

void CShootBar::SetState(ShootBarState state) {
    state_ = state;
}

void CShootBar::CountShot() {}

void CShootBar::RefreshMode() {}
