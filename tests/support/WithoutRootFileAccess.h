#pragma once

// While alive, the calling thread obeys file permissions even when it runs as root, so a test
// can see a write into a read-only folder fail. Only this thread is affected.
class WithoutRootFileAccess {
public:
    WithoutRootFileAccess();
    ~WithoutRootFileAccess();
    WithoutRootFileAccess(const WithoutRootFileAccess&) = delete;
    WithoutRootFileAccess& operator=(const WithoutRootFileAccess&) = delete;

private:
    unsigned savedEffective_[2] = {0, 0};
    bool changed_ = false;
};
