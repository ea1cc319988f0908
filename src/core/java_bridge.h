// The platform's Java bridge, as far as the game uses it: find a class by name, read one of
// its static object fields, call one of its static methods.
#pragma once

#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace mg {

// An object living on the Java side; opaque to the game.
struct JavaObject {
    std::string className;
};

using JavaValue = std::variant<std::monostate, std::string, bool, int, std::shared_ptr<JavaObject>>;

class JavaClass {
public:
    virtual ~JavaClass() = default;
    virtual JavaValue getStatic(const std::string& field) const = 0;
    // False when the class has no such method or the arguments do not fit it.
    virtual bool callStatic(const std::string& method, const std::vector<JavaValue>& args) = 0;
};

class JavaBridge {
public:
    JavaBridge() = delete;
    // Null for a class the platform does not know.
    static std::unique_ptr<JavaClass> findClass(const std::string& name);
};

}  // namespace mg
