#pragma once

#include <memory>

// Installs the real backends of every platform service for the program's run.
class RealPlatform {
public:
    RealPlatform();
    ~RealPlatform();

private:
    struct Backends;
    std::unique_ptr<Backends> backends_;
};
