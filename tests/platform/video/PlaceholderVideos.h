// The placeholder promotion videos the build encodes, read from their list so the tests cover
// every one of them: name, file in the build folder and background colour.
#pragma once

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace testing_support {

struct PlaceholderVideo {
    std::string name;
    std::string path;
    int r = 0, g = 0, b = 0;
};

inline std::vector<PlaceholderVideo> PlaceholderVideos() {
    std::vector<PlaceholderVideo> videos;
    std::ifstream list(RB_SOURCE_DIR "/content/crosspromo/videos.txt");
    std::string line;
    while (std::getline(list, line)) {
        std::istringstream words(line);
        std::string name, colour;
        if (!(words >> name >> colour) || name.front() == '#') continue;
        const unsigned long rgb = std::stoul(colour, nullptr, 16);
        videos.push_back({name, RB_BINARY_DIR "/placeholder-videos/" + name, static_cast<int>(rgb >> 16 & 0xFF),
                          static_cast<int>(rgb >> 8 & 0xFF), static_cast<int>(rgb & 0xFF)});
    }
    return videos;
}

// The clips are 2 s of 160 x 90 at 15 frames a second, a white square crossing a flat background.
constexpr double kPlaceholderLength = 2.0;
constexpr int kPlaceholderWidth = 160;
constexpr int kPlaceholderHeight = 90;

}  // namespace testing_support
