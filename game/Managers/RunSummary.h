// Fields that the game adds to the headless run's summary line ("states", "distance", balances...).
// Each contributor registers once, at static initialisation; the app writes them in name order.
#pragma once

#include <functional>
#include <map>
#include <string>

#include <nlohmann/json.hpp>

class RunSummary {
public:
    using Field = std::function<nlohmann::ordered_json()>;
    // Returns true so that it can initialise a static.
    static bool Register(const std::string& name, Field field) {
        Fields()[name] = std::move(field);
        return true;
    }
    static const std::map<std::string, Field>& All() { return Fields(); }

private:
    static std::map<std::string, Field>& Fields() {
        static std::map<std::string, Field> fields;
        return fields;
    }
};
