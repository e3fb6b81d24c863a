#pragma once

// Cargo that an eater can consume.
class IEdible {
public:
    virtual ~IEdible() = default;
    virtual void Consume() = 0;
};
