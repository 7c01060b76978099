// What a drag-enabled list tells its drag sink about drags over it and drops on it.
#pragma once

#include "plinthar/listctrl/OleDragDrop.h"

template <class TList> class IDragMoveEvent {
public:
    virtual ~IDragMoveEvent() = default;
    // `effect` is what the list answered.
    virtual void OnDragMove(TList* list, DROPEFFECT effect) = 0;
    virtual void OnDragDrop(TList* list, DROPEFFECT effect) = 0;
};
