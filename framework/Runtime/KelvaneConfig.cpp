#include "framework/Runtime/KelvaneConfig.h"

#include <cstdlib>
#include <sstream>
#include <stdexcept>

#include "platform/engine/Files.h"

namespace Kelvane::Base::Runtime {

namespace {

std::string Trim(const std::string& s) {
    const auto b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos) return {};
    const auto e = s.find_last_not_of(" \t\r");
    return s.substr(b, e - b + 1);
}

void AppendSecretLines(const std::string& text, std::vector<std::string>& settings) {
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        line = Trim(line);
        if (line.empty() || line[0] == '#') continue;
        const auto eq = line.find('=');
        if (eq == std::string::npos) continue;
        settings.push_back(Trim(line.substr(0, eq)));
        settings.push_back(Trim(line.substr(eq + 1)));
    }
}

}  // namespace

KelvaneConfig KelvaneConfig::Parse(const std::string& text) {
    KelvaneConfig config;
    std::istringstream in(text);
    std::string line, section;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        line = Trim(line);
        if (line.empty() || line[0] == '#') continue;
        if (line.front() == '[' && line.back() == ']') {
            section = line.substr(1, line.size() - 2);
            if (section != "identity" && section != "settings")
                throw std::runtime_error("build-settings.txt line " + std::to_string(number) + ": unknown section " + line);
            continue;
        }
        const auto eq = line.find('=');
        if (eq == std::string::npos || section.empty())
            throw std::runtime_error("build-settings.txt line " + std::to_string(number) + ": expected name=value in a section");
        const std::string key = Trim(line.substr(0, eq));
        const std::string value = Trim(line.substr(eq + 1));
        if (section == "settings") {
            config.settings.push_back(key);
            config.settings.push_back(value);
        } else if (key == "appIdentifier") {
            config.appIdentifier = value;
        } else if (key == "p4Version") {
            try {
                std::size_t used = 0;
                config.p4Version = std::stoi(value, &used);
                if (used != value.size()) throw std::invalid_argument(value);
            } catch (const std::exception&) {
                throw std::runtime_error("build-settings.txt line " + std::to_string(number) + ": p4Version is not a number");
            }
        } else if (key == "buildVersion") {
            config.buildVersion = value;
        } else if (key == "buildYear") {
            config.buildYear = value;
        } else {
            throw std::runtime_error("build-settings.txt line " + std::to_string(number) + ": unknown identity field " + key);
        }
    }
    return config;
}

KelvaneConfig KelvaneConfig::LoadBuild() {
    const auto bytes = engine::Files::ReadPackageFile("build-settings.txt");
    if (!bytes) throw std::runtime_error("build-settings.txt is missing from the package folder");
    KelvaneConfig config = Parse(std::string(bytes->begin(), bytes->end()));
    if (const char* file = std::getenv("RB_SECRETS_FILE")) {
        if (auto secrets = engine::Files::ReadText(file)) AppendSecretLines(*secrets, config.settings);
        else throw std::runtime_error(std::string("the secrets file named by RB_SECRETS_FILE cannot be read: ") + file);
    }
    if (const char* key = std::getenv("RB_GAMEANALYTICS_GAMEKEY")) config.settings.insert(config.settings.end(), {"gameanalytics.gamekey", key});
    if (const char* key = std::getenv("RB_GAMEANALYTICS_SECRETKEY"))
        config.settings.insert(config.settings.end(), {"gameanalytics.secretkey", key});
    return config;
}

const KelvaneConfig& KelvaneConfig::Build() {
    static const KelvaneConfig build = LoadBuild();
    return build;
}

}  // namespace Kelvane::Base::Runtime
