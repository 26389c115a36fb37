// A receiver of the page manager's notice that a user-interface selectable was pressed.
#pragma once

namespace engine {
class Selectable;
}

class IUIManagerSelectable {
public:
    virtual ~IUIManagerSelectable() = default;
    virtual void CancellingSelectablePressed(engine::Selectable* selectable) = 0;
};
