/*
 * Turns the build's text settings into one KelvaneConfig. LoadBuild parses the package file first,
 * then appends the secrets file and environment values to the same flat list, and Build keeps the
 * result for the process. The settings list alternates key and value, so its length must stay
 * even. Malformed input throws instead of being skipped.
 */
#include "framework/Runtime/KelvaneConfig.h"

#include <cstdlib>
#include <sstream>
#include <stdexcept>

#include "platform/engine/Files.h"

namespace Kelvane::Base::Runtime {

namespace {

std::string Trim(const std::string& s) {
    // "\r" is trimmed because getline splits at "\n" only, which lets files with Windows line ends
    // parse alike.
    const auto b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos) return {};
    const auto e = s.find_last_not_of(" \t\r");
    return s.substr(b, e - b + 1);
}

std::runtime_error LineError(const std::string& fileName, int number, const std::string& what) {
    return std::runtime_error(fileName + " line " + std::to_string(number) + ": " + what);
}

// The secrets file holds settings lines only, key=value, with '#' comment lines.
void AppendSecretLines(const std::string& text, const std::string& fileName, std::vector<std::string>& settings) {
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        // Counted before blank and comment lines are skipped, so an error names the line as an
        // editor shows it.
        ++number;
        line = Trim(line);
        if (line.empty() || line[0] == '#') continue;
        // Splits at the first '=' only: "a = b=c" gives the key "a" and the value "b=c".
        const auto eq = line.find('=');
        if (eq == std::string::npos) throw LineError(fileName, number, "expected name=value");
        settings.push_back(Trim(line.substr(0, eq)));
        settings.push_back(Trim(line.substr(eq + 1)));
    }
}

}  // namespace

KelvaneConfig KelvaneConfig::Parse(const std::string& text, const std::string& fileName) {
    KelvaneConfig config;
    std::istringstream in(text);
    std::string line, section;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        line = Trim(line);
        if (line.empty() || line[0] == '#') continue;
        if (line.front() == '[' && line.back() == ']') {
            // The section stays in force until the next header, and it starts empty, so a
            // name=value line above the first header is rejected below.
            section = line.substr(1, line.size() - 2);
            if (section != "identity" && section != "settings")
                throw LineError(fileName, number, "unknown section " + line);
            continue;
        }
        const auto eq = line.find('=');
        if (eq == std::string::npos || section.empty())
            throw LineError(fileName, number, "expected name=value in a section");
        const std::string key = Trim(line.substr(0, eq));
        const std::string value = Trim(line.substr(eq + 1));
        if (section == "settings") {
            // Keys are neither checked nor merged here: a repeated key stays in the list twice, in
            // file order.
            config.settings.push_back(key);
            config.settings.push_back(value);
        } else if (key == "appIdentifier") {
            config.appIdentifier = value;
        } else if (key == "p4Version") {
            try {
                std::size_t used = 0;
                config.p4Version = std::stoi(value, &used);
                // stoi stops at the first character that is not a digit, so "12x" yields 12 with
                // used at 2 while the size is 3, and is refused. Empty and out-of-range text makes
                // stoi itself throw, and the catch turns all three into the same line error.
                if (used != value.size()) throw std::invalid_argument(value);
            } catch (const std::exception&) {
                throw LineError(fileName, number, "p4Version is not a number");
            }
        } else if (key == "buildVersion") {
            config.buildVersion = value;
        } else if (key == "buildYear") {
            config.buildYear = value;
        } else {
            throw LineError(fileName, number, "unknown identity field " + key);
        }
    }
    return config;
}

KelvaneConfig KelvaneConfig::LoadBuild() {
    const std::string settingsFile = (engine::Files::PackagePath() / "build-settings.txt").string();
    std::string reason;
    const auto text = engine::Files::ReadText(settingsFile, &reason);
    if (!text) throw std::runtime_error("the build settings cannot be read: " + reason);
    KelvaneConfig config = Parse(*text, settingsFile);
    // Without the variable this step is skipped, but once it is set, an unreadable file stops the
    // load.
    if (const char* file = std::getenv("RB_SECRETS_FILE")) {
        const auto secrets = engine::Files::ReadText(file, &reason);
        if (!secrets) throw std::runtime_error("the secrets file named by RB_SECRETS_FILE cannot be read: " + reason);
        AppendSecretLines(*secrets, file, config.settings);
    }
    // Each variable is optional by itself and is appended after the file settings, as a key and
    // value pair.
    if (const char* key = std::getenv("RB_GAMEANALYTICS_GAMEKEY"))
        config.settings.insert(config.settings.end(), {"gameanalytics.gamekey", key});
    if (const char* key = std::getenv("RB_GAMEANALYTICS_SECRETKEY"))
        config.settings.insert(config.settings.end(), {"gameanalytics.secretkey", key});
    return config;
}

const KelvaneConfig& KelvaneConfig::Build() {
    // Loaded on the first call and shared afterwards. If LoadBuild throws, the static stays
    // uninitialised and the next call tries again.
    static const KelvaneConfig build = LoadBuild();
    return build;
}

}  // namespace Kelvane::Base::Runtime
