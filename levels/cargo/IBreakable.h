#pragma once

// Cargo that falls apart once it has been delivered.
class IBreakable {
public:
    virtual ~IBreakable() = default;
    virtual void Break() = 0;
};
