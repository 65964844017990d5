#pragma once
// The action library in one include: instant, timed, composed and eased actions and the card turn.
// All timing is in frames (see action.h). Actions are made by the factories of kestrel::actions and
// kestrel::ease (each the same as its class's create()); every action has clone().
#include "kestrel/action.h"
#include "kestrel/actions_compose.h"
#include "kestrel/actions_ease.h"
#include "kestrel/actions_instant.h"
#include "kestrel/actions_interval.h"
#include "kestrel/actions_orbit.h"

namespace kestrel {

// clone() with the action's own type (null when given null).
template <class T> Ptr<T> cloneAction(const T* action) {
    if (!action) return nullptr;
    Ptr<Action> c = action->clone();
    return Ptr<T>(dynamic_cast<T*>(c.get()));
}

} // namespace kestrel
