#pragma once
// The inset panel in its second flavour: the screens that were laid out on the richer
// panel keep their own class name, with the same client-rectangle behaviour.

#include "ui/QX_Panel.h"

namespace kestova::ui {

class TQXAdvPanel : public TQXPanel {
    Q_OBJECT
public:
    explicit TQXAdvPanel(QWidget* parent = nullptr) : TQXPanel(parent) {}
};

} // namespace kestova::ui
