// A stand-in home (HOME and XDG_CONFIG_HOME) for the length of one test, so that nothing a
// test runs looks into or writes to the real one.
#pragma once

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace shelltest {

class HomeAt {
public:
    HomeAt(const std::string& home, const char* configHome) {
        save("HOME");
        save("XDG_CONFIG_HOME");
        setenv("HOME", home.c_str(), 1);
        if (configHome) setenv("XDG_CONFIG_HOME", configHome, 1);
        else unsetenv("XDG_CONFIG_HOME");
    }
    ~HomeAt() {
        for (const auto& [name, value] : m_saved)
            if (value.second) setenv(name.c_str(), value.first.c_str(), 1);
            else unsetenv(name.c_str());
    }

private:
    void save(const char* name) {
        const char* v = std::getenv(name);
        m_saved.push_back({name, {v ? v : "", v != nullptr}});
    }
    std::vector<std::pair<std::string, std::pair<std::string, bool>>> m_saved;
};

}  // namespace shelltest
