// SPDX-License-Identifier: GPL-3.0-or-later
// A window (or any part) made the first time it is wanted, so that start-up
// does not pay for windows the reader may never open.
#pragma once

#include <functional>
#include <memory>
#include <utility>

namespace velmora {

template <typename T>
class BuiltOnFirstUse {
public:
    // build makes the part and brings it up to date with what is in force.
    explicit BuiltOnFirstUse(std::function<std::unique_ptr<T>()> build = {}) : build_(std::move(build)) {}

    void SetBuild(std::function<std::unique_ptr<T>()> build) { build_ = std::move(build); }
    bool Built() const { return made_ != nullptr; }

    T* get() {
        if (!made_ && build_) made_ = build_();
        return made_.get();
    }
    T* operator->() { return get(); }
    T& operator*() { return *get(); }

private:
    std::function<std::unique_ptr<T>()> build_;
    std::unique_ptr<T> made_;
};

}  // namespace velmora
