// Build-time tool: encrypts the plain sources of the embedded remote data sets into the package
// folder, under the stream key of the build's bundle identifier, as "EmbeddedRemoteData_" + cache
// file name, and writes the built-in asset checksums as "RemoteAssetManifest.dat".
//
//   rb_embed_remote_data --settings content/build-settings.txt --sources content/remote-data
//                        --assets content/remote-data/remote_data/files --out build/content
//
// The listing "embedded.txt" in the sources folder names each source and its cache file. Sources
// are checked before anything is written: XML must parse, JSON must be an object.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>
#include <pugixml.hpp>

#include "framework/Crypto/StreamEncryption.h"
#include "framework/Helpers/Base64.h"
#include "framework/RemoteData/cRemoteData.h"
#include "framework/Runtime/KelvaneConfig.h"
#include "framework/Runtime/KelvaneMain.h"
#include "platform/engine/Files.h"

namespace fs = std::filesystem;

namespace {

struct Arguments {
    fs::path settings, sources, assets, out;
};

Arguments Parse(int argc, char** argv) {
    Arguments a;
    for (int i = 1; i < argc; ++i) {
        const std::string flag = argv[i];
        if (i + 1 >= argc) throw std::runtime_error(flag + " needs a value");
        const fs::path value = argv[++i];
        if (flag == "--settings") a.settings = value;
        else if (flag == "--sources") a.sources = value;
        else if (flag == "--assets") a.assets = value;
        else if (flag == "--out") a.out = value;
        else throw std::runtime_error("unknown flag " + flag);
    }
    if (a.settings.empty() || a.sources.empty() || a.out.empty())
        throw std::runtime_error("--settings, --sources and --out are required");
    return a;
}

std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path.string());
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// (source, cache file name) per listing line; blank lines and '#' comments are skipped.
std::vector<std::pair<std::string, std::string>> ReadListing(const fs::path& listing) {
    std::vector<std::pair<std::string, std::string>> sets;
    std::istringstream lines(ReadText(listing));
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) {
        std::istringstream words(line);
        std::string source, cache, extra;
        if (!(words >> source) || source.starts_with("#")) continue;
        if (!(words >> cache) || (words >> extra))
            throw std::runtime_error(listing.string() + ":" + std::to_string(number) +
                                     ": needs a source and a cache file name");
        if (cache.find('/') != std::string::npos || source.find("..") != std::string::npos)
            throw std::runtime_error(listing.string() + ":" + std::to_string(number) +
                                     ": names must stay inside their folders");
        sets.emplace_back(source, cache);
    }
    return sets;
}

void Check(const fs::path& source, const std::string& text) {
    if (source.extension() == ".xml") {
        pugi::xml_document document;
        if (const auto parsed = document.load_buffer(text.data(), text.size()); !parsed)
            throw std::runtime_error(source.string() + " is not XML: " + parsed.description());
    } else if (source.extension() == ".json") {
        if (!nlohmann::json::parse(text, nullptr, false).is_object())
            throw std::runtime_error(source.string() + " is not a JSON object");
    }
}

void WriteEncrypted(const std::vector<std::uint8_t>& key, const fs::path& path, const std::string& text) {
    const auto bytes = Kelvane::Crypto::StreamEncryption::Encrypt(
        key, std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
    if (const engine::WriteResult written = engine::Files::WriteFileAtomic(path, bytes); !written)
        throw std::runtime_error("cannot write " + path.string() + ": " + written.error());
}

int Run(const Arguments& a) {
    const auto config = Kelvane::Base::Runtime::KelvaneConfig::Parse(ReadText(a.settings));
    if (config.appIdentifier.empty()) throw std::runtime_error(a.settings.string() + " names no appIdentifier");
    Kelvane::Base::Runtime::KelvaneMain::SetUniqueGameIDFor(config.appIdentifier);
    const auto key = Kelvane::Base::Helpers::Base64::Decode(Kelvane::Base::Runtime::KelvaneMain::GetUniqueGameID());

    std::map<fs::path, std::string> outputs;
    for (const auto& [source, cache] : ReadListing(a.sources / "embedded.txt")) {
        const std::string text = ReadText(a.sources / source);
        Check(a.sources / source, text);
        outputs[a.out / (std::string(Kelvane::RemoteData::cRemoteData::kEmbeddedPrefix) + cache)] = text;
    }
    nlohmann::ordered_json checksums = nlohmann::ordered_json::object();
    std::error_code ec;
    if (!a.assets.empty() && fs::is_directory(a.assets, ec)) {
        std::vector<fs::path> files;
        for (const auto& entry : fs::directory_iterator(a.assets))
            if (entry.is_regular_file()) files.push_back(entry.path());
        std::sort(files.begin(), files.end());
        for (const auto& file : files)
            checksums[file.filename().string()] = Kelvane::RemoteData::cRemoteData::CrcText(ReadText(file));
    }
    outputs[a.out / "RemoteAssetManifest.dat"] = checksums.dump();

    fs::create_directories(a.out);
    for (const auto& [path, text] : outputs) WriteEncrypted(key, path, text);
    std::printf("rb_embed_remote_data: %zu files for %s in %s\n", outputs.size(), config.appIdentifier.c_str(),
                a.out.string().c_str());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        return Run(Parse(argc, argv));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "rb_embed_remote_data: %s\n", e.what());
        return 1;
    }
}
