// A component below a page that its page wakes once, when the page is created and still hidden,
// inactive objects included; screens and widgets register with their managers here.
#pragma once

class IAwake {
public:
    virtual ~IAwake() = default;
    virtual void OnAwake() = 0;
};
