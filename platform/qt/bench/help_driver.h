// The help viewer for the help benchmark, without exposing Qt: opens a file as the game does
// and lays it out whole, as showing it would.
#pragma once

#include <memory>
#include <string>

namespace zarvik::platform::bench {

class HelpDriver {
public:
    HelpDriver();
    ~HelpDriver();
    // Opens the file at its contents and lays out the whole document; false when it was refused.
    bool openAndLayOut(const std::string& fileName);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace zarvik::platform::bench
