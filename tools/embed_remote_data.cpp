// Build-time tool: encrypts the plain sources of the embedded remote data sets into the package
// folder, under the stream key of the build's bundle identifier, as "EmbeddedRemoteData_" + cache
// file name, and writes the built-in asset checksums as "RemoteAssetManifest.dat". With
// --crosspromo it also ships the cross-promotion assets for a first start without network: the
// catalogue (plain text), each video found in the --videos folder (raw bytes) and their checksum
// file (encrypted).
//
//   rb_embed_remote_data --settings content/build-settings.txt --sources content/remote-data
//                        --assets content/remote-data/remote_data/files --out build/content
//                        [--crosspromo content/crosspromo [--videos build/placeholder-videos]]
//
// The listing "embedded.txt" in the sources folder names each source and its cache file. Sources
// are checked before anything is written: XML must parse, JSON must be an object.
#include <algorithm>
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

#include "framework/CrossPromo/cRemoteCrossPromoData.h"
#include "framework/Crypto/StreamEncryption.h"
#include "framework/Helpers/Base64.h"
#include "framework/RemoteData/cRemoteData.h"
#include "framework/Runtime/KelvaneConfig.h"
#include "framework/Runtime/KelvaneMain.h"
#include "platform/engine/Files.h"

namespace fs = std::filesystem;

namespace {

struct Arguments {
    fs::path settings, sources, assets, out, crosspromo, videos;
};

// Flags come in pairs with their values, and a repeated flag keeps its last value. A flag at the
// end of the line fails for want of a value before its name is looked at.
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
        else if (flag == "--crosspromo") a.crosspromo = value;
        else if (flag == "--videos") a.videos = value;
        else throw std::runtime_error("unknown flag " + flag);
    }
    // The other three may stay empty; Run and CrossPromoAssets then skip the matching step.
    if (a.settings.empty() || a.sources.empty() || a.out.empty())
        throw std::runtime_error("--settings, --sources and --out are required");
    return a;
}

std::string ReadText(const fs::path& path) {
    // Binary mode keeps the bytes as they are, which matters because checksums are taken over them
    // and videos pass through here too.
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
    // Skipped lines are counted as well, so the number in an error is the line's place in the
    // file.
    for (int number = 1; std::getline(lines, line); ++number) {
        std::istringstream words(line);
        std::string source, cache, extra;
        if (!(words >> source) || source.starts_with("#")) continue;
        // A third word is refused, so neither name can contain a space.
        if (!(words >> cache) || (words >> extra))
            throw std::runtime_error(listing.string() + ":" + std::to_string(number) +
                                     ": needs a source and a cache file name");
        // Cache files go straight into the output folder, so no slash is allowed in their names. A
        // source may lie in a subfolder, such as a/b.xml, but may not climb out with "..".
        if (cache.find('/') != std::string::npos || source.find("..") != std::string::npos)
            throw std::runtime_error(listing.string() + ":" + std::to_string(number) +
                                     ": names must stay inside their folders");
        sets.emplace_back(source, cache);
    }
    return sets;
}

// The extension alone picks the test; a source with an extension other than these two is passed on
// as it is.
void Check(const fs::path& source, const std::string& text) {
    if (source.extension() == ".xml") {
        pugi::xml_document document;
        if (const auto parsed = document.load_buffer(text.data(), text.size()); !parsed)
            throw std::runtime_error(source.string() + " is not XML: " + parsed.description());
    } else if (source.extension() == ".json") {
        // Parsing with exceptions off turns bad syntax into a discarded value, which is not an
        // object, so one test covers broken JSON and valid JSON of another kind, such as an array.
        if (!nlohmann::json::parse(text, nullptr, false).is_object())
            throw std::runtime_error(source.string() + " is not a JSON object");
    }
}

// The package's copies of the cross-promotion assets: "EmbeddedRemoteData_" + each asset's name (the
// catalogue with ".dat" added) and the checksum file listing them. A video the catalogue names that
// is not in the videos folder is left out, so a first start never looks for it.
struct CrossPromoFiles {
    // Output path to raw bytes; Run writes these unencrypted, but puts the checksum file among its
    // encrypted outputs.
    std::map<fs::path, std::string> plain;
    std::string checksumFile;
};

// The checksum table is filled by `add` alone, so it lists just the files that ship. The catalogue
// goes first, and its video names are compared with the table only after the folder's files are
// in.
CrossPromoFiles CrossPromoAssets(const Arguments& a) {
    using Kelvane::CrossPromo::cRemoteCrossPromoData;
    const std::string prefix = Kelvane::RemoteData::cRemoteData::kEmbeddedPrefix;
    CrossPromoFiles files;
    nlohmann::ordered_json crcs = nlohmann::ordered_json::object();
    const auto add = [&](const std::string& name, const std::string& shippedName, const std::string& bytes) {
        if (!cRemoteCrossPromoData::IsAcceptableAssetName(name))
            throw std::runtime_error("the cross-promotion asset name \"" + name + "\" is not a plain file name");
        // The checksum is filed under the asset's own name while the copy gets the shipped name,
        // so the catalogue is listed as "Catalog.json". It is stored as a number here, unlike the
        // text values in Run's manifest.
        crcs[name] = std::stoll(Kelvane::RemoteData::cRemoteData::CrcText(bytes));
        files.plain[a.out / (prefix + shippedName)] = bytes;
    };

    const fs::path catalogPath = a.crosspromo / "Catalog.json";
    const std::string catalogText = ReadText(catalogPath);
    const auto catalog = nlohmann::json::parse(catalogText, nullptr, false);
    if (!catalog.is_object() || !catalog.contains("catalog") || !catalog["catalog"].is_array())
        throw std::runtime_error(catalogPath.string() + " is not an object with a \"catalog\" array");
    add("Catalog.json", cRemoteCrossPromoData::kCatalogAsset, catalogText);

    std::vector<fs::path> videos;
    std::error_code ec;
    if (!a.videos.empty() && fs::is_directory(a.videos, ec))
        for (const auto& entry : fs::directory_iterator(a.videos))
            if (entry.is_regular_file()) videos.push_back(entry.path());
    // Directory order is unspecified; sorting makes the same input give the same checksum file, as
    // ordered_json keeps insertion order.
    std::sort(videos.begin(), videos.end());
    for (const auto& video : videos) add(video.filename().string(), video.filename().string(), ReadText(video));
    // Entries without a text "video" are passed over, and a missing video earns a warning, not an
    // error: the tool still ships the rest.
    for (const auto& game : catalog["catalog"]) {
        if (!game.is_object() || !game.contains("video") || !game["video"].is_string()) continue;
        const std::string video = game["video"].get<std::string>();
        if (!crcs.contains(video))
            std::fprintf(stderr, "rb_embed_remote_data: warning: the catalogue's video %s is not in %s and is left out\n",
                         video.c_str(), a.videos.string().c_str());
    }
    files.checksumFile = nlohmann::ordered_json{{"crcs", crcs}}.dump();
    return files;
}

// Takes the key already decoded from Base64; a failed write ends the run through the exception
// that main reports.
void WriteEncrypted(const std::vector<std::uint8_t>& key, const fs::path& path, const std::string& text) {
    const auto bytes = Kelvane::Crypto::StreamEncryption::Encrypt(
        key, std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
    if (const engine::WriteResult written = engine::Files::WriteFileAtomic(path, bytes); !written)
        throw std::runtime_error("cannot write " + path.string() + ": " + written.error());
}

// Everything is read, checked and collected in maps before the first file is written, so a bad
// source or listing ends the run with the output folder untouched.
int Run(const Arguments& a) {
    const auto config = Kelvane::Base::Runtime::KelvaneConfig::Parse(ReadText(a.settings));
    if (config.appIdentifier.empty()) throw std::runtime_error(a.settings.string() + " names no appIdentifier");
    // Has to come before GetUniqueGameID, which hands back the ID set here; its Base64 text
    // decodes to the key.
    Kelvane::Base::Runtime::KelvaneMain::SetUniqueGameIDFor(config.appIdentifier);
    const auto key = Kelvane::Base::Helpers::Base64::Decode(Kelvane::Base::Runtime::KelvaneMain::GetUniqueGameID());

    std::map<fs::path, std::string> outputs;
    for (const auto& [source, cache] : ReadListing(a.sources / "embedded.txt")) {
        const std::string text = ReadText(a.sources / source);
        Check(a.sources / source, text);
        // Keyed by output path, so if two listing lines name the same cache file the later one
        // wins.
        outputs[a.out / (std::string(Kelvane::RemoteData::cRemoteData::kEmbeddedPrefix) + cache)] = text;
    }
    nlohmann::ordered_json checksums = nlohmann::ordered_json::object();
    std::error_code ec;
    // With the error code passed in, an assets folder that does not exist is skipped and raises no
    // exception.
    if (!a.assets.empty() && fs::is_directory(a.assets, ec)) {
        std::vector<fs::path> files;
        for (const auto& entry : fs::directory_iterator(a.assets))
            if (entry.is_regular_file()) files.push_back(entry.path());
        std::sort(files.begin(), files.end());
        for (const auto& file : files)
            checksums[file.filename().string()] = Kelvane::RemoteData::cRemoteData::CrcText(ReadText(file));
    }
    // Written even when there are no assets to list; the manifest is then the empty object {}.
    outputs[a.out / "RemoteAssetManifest.dat"] = checksums.dump();

    CrossPromoFiles crossPromo;
    if (!a.crosspromo.empty()) {
        crossPromo = CrossPromoAssets(a);
        outputs[a.out / (std::string(Kelvane::RemoteData::cRemoteData::kEmbeddedPrefix) +
                         Kelvane::CrossPromo::cCrossPromoCRC::kDefaultSaveAsFileName)] = crossPromo.checksumFile;
    }

    fs::create_directories(a.out);
    for (const auto& [path, text] : outputs) WriteEncrypted(key, path, text);
    for (const auto& [path, bytes] : crossPromo.plain)
        if (const engine::WriteResult written = engine::Files::WriteFileAtomic(path, bytes); !written)
            throw std::runtime_error("cannot write " + path.string() + ": " + written.error());
    std::printf("rb_embed_remote_data: %zu files for %s in %s\n", outputs.size() + crossPromo.plain.size(),
                config.appIdentifier.c_str(), a.out.string().c_str());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        // A failure in either call arrives below as an exception and becomes exit code 1, which
        // lets a build step that runs the tool notice it.
        return Run(Parse(argc, argv));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "rb_embed_remote_data: %s\n", e.what());
        return 1;
    }
}
