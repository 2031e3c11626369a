#pragma once

namespace game {

// A match object that can be put back where it started (puck, paddles).
class IResettable {
public:
    virtual ~IResettable() = default;
    virtual void ResetPosition() = 0;

protected:
    IResettable() = default;
    IResettable(const IResettable&) = default;
    IResettable& operator=(const IResettable&) = default;
};

}  // namespace game
