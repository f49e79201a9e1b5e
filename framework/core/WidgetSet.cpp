#include "framework/core/WidgetSet.h"

#include "framework/core/Control.h"

namespace qev {

namespace {
TWidgetSet* current = nullptr;
}

TWidgetSet* WidgetSet() { return current; }
void SetWidgetSet(TWidgetSet* ws) { current = ws; }

void TWidgetSet::Invalidate(TControl& control, const TRect& r) {
  if (auto* w = dynamic_cast<TWinControl*>(&control)) {
    if (w->Peer()) w->Peer()->Invalidate(r);
    return;
  }
  if (TWinControl* p = control.Parent(); p && p->Peer()) p->Peer()->Invalidate(r.Offset(control.Left(), control.Top()));
}

}  // namespace qev
